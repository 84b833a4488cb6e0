#pragma once
// The window model shared by every window of the suite.
//
// A Form is a single-instance window. The Form object lives for the whole program and
// holds the window's own variables; its widget and controls exist only while it is
// loaded. Touching a window that is not loaded (show, hide, widget) loads it first,
// which creates the controls and runs Form_Load. Unloading asks Form_QueryUnload and
// Form_Unload (either may cancel), then destroys the controls; the variables stay.
// An unload requested from inside one of the window's own handlers takes effect when
// that handler returns.
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace platform {

// Why a window is asked to close.
enum class UnloadReason {
  ControlMenu = 0,  // the close box, the window menu, Alt+F4
  Code = 1,         // Unload from code
  AppWindows = 2,   // the session ends
  TaskManager = 3,
  MdiForm = 4,
  FormOwner = 5,
};

// Design positions are in twips: 15 to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
// Places a control by its design position and size in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);

class Form;

// The client area of a form: below its menu bar, if it has one; it shows the form's
// backing image as its background.
class ClientArea : public QWidget {
  Q_OBJECT
 public:
  ClientArea(Form& form, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Form& form_;
};

// The top-level widget of a loaded form. It forwards close requests and resizes to its
// Form. Controls go on client(), or on the widget itself when there is no menu bar.
class FormWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FormWidget(Form& form);
  Form& form() { return form_; }
  ClientArea* client() { return client_; }
  // Puts a menu bar above the client area.
  void setMenuBar(QWidget* bar);
  QWidget* menuBar() const { return menuBar_; }
  // Sizes the window so that its client area has this size in pixels.
  void setClientSize(int width, int height);
  // The client area's size, right even before the window was first shown.
  QSize clientSize() const;
  // Where the window goes as it is shown for the first time, unless its own code placed
  // it: centred on the work area. Having a place of its own, it comes back there each
  // time it is shown again, where a window manager would otherwise choose a new one.
  void placeForShow();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void layoutParts();
  Form& form_;
  ClientArea* client_;
  QWidget* menuBar_ = nullptr;
};

class Form {
 public:
  explicit Form(QString name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const QString& name() const { return name_; }

  bool isLoaded() const { return widget_ != nullptr; }
  // Loads the window if it is not loaded: creates its controls, then runs Form_Load.
  void load();
  // Asks the window to unload for reason; false when a handler cancelled it.
  // Inside one of the window's own handlers the unload is carried out on return.
  bool unload(UnloadReason reason = UnloadReason::Code);
  // Unloads now, even inside one of the window's own handlers: for the orderly end of
  // the program, after which that handler never goes on. Inside the window's own unload
  // step it does nothing more.
  bool unloadNow(UnloadReason reason);
  void show();
  void hide();
  bool isVisible() const;

  // The top-level widget; loads the window first.
  FormWidget* widget();
  // The widget if loaded, else nullptr; never loads.
  FormWidget* widgetIfLoaded() const { return widget_; }

  // The window's persistent background picture, shown under its controls. It keeps
  // what was painted while the window is hidden; it is sized to the client area.
  QImage& canvas();
  void refresh();
  // Shows what changed within area of the backing picture; the rest is not repainted.
  void refresh(const QRect& area);

  // Runs one of the window's handlers: an unload asked for inside it waits until the
  // outermost handler returns.
  void handle(const std::function<void()>& handler);

  // Called by FormWidget.
  void closeRequested(QCloseEvent* e);
  void resized();

 protected:
  // Creates the controls on the new widget, at their design positions.
  virtual void createControls(FormWidget* w) = 0;
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(bool& /*cancel*/, UnloadReason /*reason*/) {}
  virtual void Form_Unload(bool& /*cancel*/) {}
  virtual void Form_Resize() {}
  // Called after the controls are destroyed; drop every pointer to them here.
  virtual void controlsDestroyed() {}

 private:
  bool runUnload(UnloadReason reason);
  void finishPending();

  QString name_;
  FormWidget* widget_ = nullptr;
  QImage canvas_;
  int handlerDepth_ = 0;
  bool unloadPending_ = false;
  bool unloading_ = false;  // inside Form_QueryUnload or Form_Unload
  UnloadReason pendingReason_ = UnloadReason::Code;
};

// The one instance of each window class, created on first use.
class Forms {
 public:
  template <class T>
  static T& get() {
    auto& slot = all()[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>();
    return static_cast<T&>(*slot);
  }
  // The instance if it was ever created, else nullptr.
  template <class T>
  static T* find() {
    auto it = all().find(std::type_index(typeid(T)));
    return it == all().end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  static bool isLoaded() {
    T* f = find<T>();
    return f && f->isLoaded();
  }
  // Destroys every window and its variables (tests start each case afresh).
  static void reset();

 private:
  static std::map<std::type_index, std::unique_ptr<Form>>& all();
};

template <class T>
T& form() {
  return Forms::get<T>();
}

}  // namespace platform
