// The Qt backends of the services, used by the real program.
#include "platform/Services.h"

#include "platform/FileNames.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The style number holds two choices, split by masks: the low four bits pick the buttons, the next
// four the icon. Style 36 (0x24) gives 4 for YesNo and 32 for Question. Unknown values fall back
// to a lone OK button and no icon.
class QtMessageBox : public MessageBoxService {
 public:
  int show(const QString& prompt, int style, const QString& title) override {
    QMessageBox box;
    box.setWindowTitle(title);
    // Texts break lines with CR LF or a lone CR; Qt's box breaks on LF.
    QString text = prompt;
    // The pairs must go first: with lone CRs replaced first, each CR LF would turn into two line
    // feeds and show as an empty line.
    text.replace("\r\n", "\n").replace('\r', '\n');
    box.setText(text);
    switch (style & 0xF0) {
      case mb::Critical: box.setIcon(QMessageBox::Critical); break;
      case mb::Question: box.setIcon(QMessageBox::Question); break;
      case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
      case mb::Information: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon);
    }
    // Pairs Qt's button with the number the callers expect, since Qt's own button values differ
    // from the mb results.
    struct B { QMessageBox::StandardButton qt; int result; };
    std::vector<B> buttons;
    switch (style & 0x0F) {
      case mb::OKCancel: buttons = {{QMessageBox::Ok, mb::OK}, {QMessageBox::Cancel, mb::Cancel}}; break;
      case mb::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
        break;
      case mb::YesNoCancel:
        buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
        break;
      case mb::YesNo: buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
      case mb::RetryCancel: buttons = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}}; break;
      default: buttons = {{QMessageBox::Ok, mb::OK}};
    }
    QMessageBox::StandardButtons set;
    for (const B& b : buttons) set |= b.qt;
    box.setStandardButtons(set);
    // The first entry is the default button, so the order of the lists above matters to the user,
    // not only to this loop.
    box.setDefaultButton(buttons.front().qt);
    const int clicked = box.exec();
    for (const B& b : buttons)
      if (clicked == b.qt) return b.result;
    // Escape answers Cancel where there is one, else the only button.
    for (const B& b : buttons)
      if (b.result == mb::Cancel) return mb::Cancel;
    // With no Cancel in the list its last entry answers: OK in a plain box, No in a YesNo box.
    return buttons.back().result;
  }
};

class QtInputBox : public InputBoxService {
 public:
  // Qt returns an empty text both for a cancelled box and for an empty entry that was confirmed;
  // only ok tells them apart, so an empty entry still comes back as a value.
  std::optional<QString> ask(const QString& prompt, const QString& title, const QString& initial) override {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
  }
};

// Qt's box neither lists nor finds names that are not UTF-8. It says which names of the
// folder it leaves out, and takes one typed as the suite shows it.
class NameBox : public QFileDialog {
 public:
  explicit NameBox(const FileRequest& r) : QFileDialog(nullptr, r.title, r.initialDir), mustExist_(!r.save && r.mustExist) {
    // Only an open box finds a name typed as shown, and only Qt's own box has a place for
    // the note (a system's box lists such names itself).
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Leaving here also skips the connections below, so showUnlisted never runs without its label.
    if (r.save || !grid) return;
    unlisted_ = new QLabel(this);
    unlisted_->setObjectName("Unlisted");
    unlisted_->setWordWrap(true);
    grid->addWidget(unlisted_, grid->rowCount(), 0, 1, -1);
    // The box's model follows every way into a folder; the box's own signal misses a
    // folder typed into the name line.
    const auto follow = [this](const QString& dir) { showUnlisted(dir); };
    if (auto* model = findChild<QFileSystemModel*>()) connect(model, &QFileSystemModel::rootPathChanged, this, follow);
    else connect(this, &QFileDialog::directoryEntered, this, follow);
    // The connection reports only later changes of folder, so the starting folder is examined once
    // by hand.
    showUnlisted(directory().absolutePath());
  }

  // Checks the chosen names before Qt closes the box. A folder passes too, because
  // QFileDialog::accept then enters it instead of returning it.
  void accept() override {
    if (mustExist_) {
      for (const QString& f : selectedFiles()) {
        if (isRegularFile(findShownFileName(recoverFileName(f))) || isFolder(f)) continue;
        QMessageBox::warning(this, windowTitle(),
                             QFileInfo(f).fileName() + "\nFile not found.\nPlease verify the correct file name was given.");
        // The first missing name ends the check without calling the base accept, which keeps the
        // box open for another try.
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  void showUnlisted(const QString& dir) {
    QStringList names;
    // A name counts as left out when encodeFileName gives other bytes for it than plain UTF-8
    // would.
    for (const QString& e : folderEntries(recoverFileName(dir), FolderEntries::VisibleFiles))
      if (encodeFileName(e) != e.toUtf8()) names << shownFileName(e);
    names.sort(Qt::CaseInsensitive);
    constexpr int kShown = 5;
    // Eight such names show as the first five in sorted order and "and 3 more". With five or
    // fewer, the difference is zero or negative and the list stays whole.
    const qsizetype more = names.size() - kShown;
    if (more > 0) names = names.mid(0, kShown) << QStringLiteral("and %1 more").arg(more);
    unlisted_->setVisible(!names.isEmpty());
    unlisted_->setText(QStringLiteral("Not listed, as their names are not UTF-8 (type one as shown to choose it): ") +
                       names.join(QStringLiteral(", ")));
  }

  // False for every save box, whatever the request says, as a name to be saved need not exist yet.
  bool mustExist_;
  // Owned by the box as its child; null when the box carries no note.
  QLabel* unlisted_ = nullptr;
};

class QtFileDialog : public FileDialogService {
 protected:
  // Runs one box to its end and turns its state into an answer. FileDialogService::ask then
  // applies recoverFileName to the files again, so opened names pass through it twice.
  std::optional<FileAnswer> askBox(const FileRequest& r) override {
    NameBox d(r);
    d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A file that must exist is checked by the box itself, which finds every name.
    if (r.save) d.setFileMode(QFileDialog::AnyFile);
    else d.setFileMode(r.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    // Qt's option is worded in the negative, hence the inversion.
    d.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    if (!r.filters.isEmpty()) {
      d.setNameFilters(r.filters);
      if (r.filterIndex >= 0 && r.filterIndex < r.filters.size()) d.selectNameFilter(r.filters[r.filterIndex]);
    }
    if (!r.fileName.isEmpty()) d.selectFile(r.fileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    FileAnswer a;
    a.files = d.selectedFiles();
    // A name to be made is taken as typed; one to be opened may be typed as shown.
    if (!r.save)
      for (QString& f : a.files) f = findShownFileName(recoverFileName(f));
    // indexOf gives -1 when the request had no filters; max turns that into 0, so callers never
    // get a negative index.
    a.filterIndex = std::max(0, static_cast<int>(r.filters.indexOf(d.selectedNameFilter())));
    return a;
  }
  std::optional<QString> browseBox(const QString& title, const QString& startDir) override {
    const QString dir = QFileDialog::getExistingDirectory(nullptr, title, startDir);
    if (dir.isEmpty()) return std::nullopt;
    return findShownFileName(recoverFileName(dir));
  }
};

class SystemClock : public Clock {
 public:
  // Started at construction because elapsed means nothing on a timer that never ran. monotonicMs
  // therefore counts from the making of this clock, and only differences between its values are
  // useful.
  SystemClock() { timer_.start(); }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  qint64 monotonicMs() override { return timer_.elapsed(); }

 private:
  QElapsedTimer timer_;  // monotonic where the system offers it
};

class SystemRandom : public Random {
 public:
  double next() override { return QRandomGenerator::global()->generateDouble(); }
};

class QtTimer : public TimerBackend {
 public:
  explicit QtTimer(std::function<void()> tick) {
    // The connection owns the callback and ends with timer_, so no tick arrives once the QtTimer
    // is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, [t = std::move(tick)] { t(); });
    // Qt's default coarse timer may drift by about 5 percent, so 1000 ms could become 950 or 1050.
    timer_.setTimerType(Qt::PreciseTimer);
  }
  // Ticks repeat until stop, as the timer is not single-shot.
  void start(int intervalMs) override { timer_.start(intervalMs); }
  void stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

class QtTimerEngine : public TimerEngine {
 public:
  std::unique_ptr<TimerBackend> create(std::function<void()> tick) override {
    return std::make_unique<QtTimer>(std::move(tick));
  }
};

class QtPump : public EventPump {
 public:
  void pumpOnce() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
  // After the pending events, a nested loop sleeps and handles new ones for maxMs or 10 ms,
  // whichever is shorter. A call with 250 returns after about 10 ms, so longer waits need repeated
  // calls.
  void pumpWait(int maxMs) override {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (maxMs <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(std::min(maxMs, 10), &loop, &QEventLoop::quit);
    loop.exec();
  }
};

// The system tray where the desktop offers one; otherwise the icon is kept but not shown.
class QtTray : public TrayIcon {
 public:
  // Whether a tray exists is asked once, here. Without one icon_ stays null, which the setters
  // check.
  QtTray() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
      icon_ = std::make_unique<QSystemTrayIcon>();
      QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
        // A plain click (Trigger) opens the same handler as a right click. The handler is looked
        // up at each click, so it may be set after construction; an empty one must be skipped,
        // since calling it would throw.
        if ((r == QSystemTrayIcon::Context || r == QSystemTrayIcon::Trigger) && onRightClick) onRightClick();
      });
    }
  }
  void setIcon(const QIcon& icon) override {
    if (icon_) icon_->setIcon(icon);
  }
  void setToolTip(const QString& text) override {
    if (icon_) icon_->setToolTip(text);
  }
  void setVisible(bool visible) override {
    // Remembered even without a tray, so isVisible reports what was last asked for, not what the
    // desktop shows.
    visible_ = visible;
    if (icon_) icon_->setVisible(visible);
  }
  bool isVisible() const override { return visible_; }
  void popup(QMenu* menu) override {
    // Returns at once, before the user has chosen, so the menu must outlive this call.
    if (menu) menu->popup(QCursor::pos());
  }

 private:
  std::unique_ptr<QSystemTrayIcon> icon_;
  bool visible_ = false;
};

class QtTrayFactory : public TrayFactory {
 public:
  std::unique_ptr<TrayIcon> create() override { return std::make_unique<QtTray>(); }
};

class QtLauncher : public Launcher {
 public:
  // The started program is detached and keeps running after this one ends; true says only that it
  // started.
  bool startProgram(const QString& program, const QStringList& args) override {
    return QProcess::startDetached(program, args);
  }
  bool openUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
};

class ProcessEnd : public ProgramEnd {
 public:
  [[noreturn]] void endNow(int code) override {
    // _Exit runs no destructors or exit handlers and need not write out buffered C streams, so
    // they are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
  }
};

}  // namespace

// Each member needs a backend here, as callers use the pointers without checking them.
std::unique_ptr<Services> makeQtServices() {
  auto s = std::make_unique<Services>();
  s->messageBox = std::make_unique<QtMessageBox>();
  s->inputBox = std::make_unique<QtInputBox>();
  s->fileDialog = std::make_unique<QtFileDialog>();
  s->clock = std::make_unique<SystemClock>();
  s->random = std::make_unique<SystemRandom>();
  s->timers = std::make_unique<QtTimerEngine>();
  s->pump = std::make_unique<QtPump>();
  s->tray = std::make_unique<QtTrayFactory>();
  s->launcher = std::make_unique<QtLauncher>();
  s->programEnd = std::make_unique<ProcessEnd>();
  s->media = makeGstMediaFactory();
  return s;
}

}  // namespace platform
