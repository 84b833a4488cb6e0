#pragma once
// The public face of the side menu bar library Dovivur.
//
// The host need not link against the library: it loads libDovivur.so at run time with loadBar()
// below, which resolves the exported factory and hands back an oBar. Everything the host needs
// is in this header: the abstract control interface (called through its vtable), the
// property bag for the saved properties, and the image-list contract.
//
// Typical use by a host window:
//     QString error;
//     dovivur::oBar* bar = dovivur::loadBar(this, &error);   // a child widget of this window
//     if (!bar) { show error; }
//     bar->widget()->setGeometry(...);
//     bar->ReadProperties(savedProperties);
//     bar->onItemClick([](int16_t& page, int16_t& item, int16_t&) { ... });
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>

#if defined(DOVIVUR_BUILDING)
#define DOVIVUR_EXPORT Q_DECL_EXPORT
#else
#define DOVIVUR_EXPORT
#endif

namespace dovivur {

// Where item captions go relative to their icons.
enum Label_Orientation : std::int32_t { BesideIcon = 0, BelowIcon = 1 };

// A colour as the bar stores it: red in the low byte, then green, then blue; a value with the
// top bit set names a system colour by its index.
using OleColor = std::uint32_t;

constexpr OleColor rgb(int red, int green, int blue) {
  return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr OleColor SystemDesktop = 0x80000001u;
constexpr OleColor SystemButtonFace = 0x8000000Fu;
constexpr OleColor SystemButtonText = 0x80000012u;

// A font object: what the bar keeps of a label font.
struct StdFont {
  QString Name;
  double Size = 8.25;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  bool operator==(const StdFont&) const = default;
};

// Status numbers of the members that can fail: 0 is success, otherwise the error's number.
constexpr int StatusOk = 0;
constexpr int InvalidProcedureCallOrArgument = 5;

// The host's saved property set of one control. Names match without regard to case; a value
// equal to its default is not stored, so a saved control holds only what differs.
class PropertyBag {
 public:
  QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const {
    const int at = find(name);
    return at < 0 ? defaultValue : entries_.at(at).second;
  }

  void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant()) {
    const int at = find(name);
    if (defaultValue.isValid() && sameValue(value, defaultValue)) {
      if (at >= 0) entries_.removeAt(at);
      return;
    }
    if (at >= 0)
      entries_[at].second = value;
    else
      entries_.append({name, value});
  }

  bool contains(const QString& name) const { return find(name) >= 0; }
  int count() const { return static_cast<int>(entries_.size()); }
  bool isEmpty() const { return entries_.isEmpty(); }
  // The stored names in the order they were first written.
  QStringList names() const {
    QStringList out;
    for (const auto& entry : entries_) out.append(entry.first);
    return out;
  }

 private:
  int find(const QString& name) const {
    for (int i = 0; i < entries_.size(); ++i)
      if (entries_.at(i).first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  static bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
      case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Short:
      case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
      default:
        return false;
    }
  }
  static bool sameValue(const QVariant& a, const QVariant& b) {
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return a == b;
  }
  QList<std::pair<QString, QVariant>> entries_;
};

// The image-list contract: the host window holds a child object whose objectName is the bar's
// image source and whose dynamic property "ListImages" is a list of QPixmap or QImage values,
// picture i being element i - 1. ImageList maintains such an object.
inline constexpr char ListImagesProperty[] = "ListImages";

class ImageList : public QObject {
 public:
  explicit ImageList(QObject* parent, const QString& name = QStringLiteral("ImageList1")) : QObject(parent) {
    setObjectName(name);
    setProperty(ListImagesProperty, QVariantList());
  }
  // Appends a picture; the result is its 1-based index.
  int Add(const QPixmap& picture) {
    QVariantList list = property(ListImagesProperty).toList();
    list.append(QVariant::fromValue(picture));
    setProperty(ListImagesProperty, list);
    return static_cast<int>(list.size());
  }
  int Count() const { return static_cast<int>(property(ListImagesProperty).toList().size()); }
  QPixmap ListImage(int index) const {
    const QVariantList list = property(ListImagesProperty).toList();
    if (index < 1 || index > list.size()) return QPixmap();
    return list.at(index - 1).value<QPixmap>();
  }
};

// Events: the arguments refer to the control's own variables, so a value a handler writes
// into them stays in the control and the control goes on with it.
using PageClickHandler = std::function<void(std::int16_t& newpage, std::int16_t& oldpage)>;
using ItemClickHandler =
    std::function<void(std::int16_t& CurrentPage, std::int16_t& selecteditem, std::int16_t& olditem)>;

// The side menu bar control: pages with header buttons, each with a list of icon items.
class oBar {
 public:
  virtual ~oBar() = default;

  // The control's widget, a child of the host window; the host places and sizes it.
  virtual QWidget* widget() = 0;

  virtual Label_Orientation LabelOrientation() const = 0;
  virtual void LabelOrientation(Label_Orientation value) = 0;
  virtual void ForeColor(OleColor value) = 0;
  virtual OleColor ForeColor() const = 0;
  virtual void LabelFont(const StdFont& font) = 0;
  // The control's own label font, the same object every time: a caller may change it in place.
  virtual StdFont& LabelFont() = 0;
  virtual void CurrentPage(std::int16_t value) = 0;
  virtual void CurrentItem(std::int16_t value) = 0;
  virtual std::int16_t CurrentPage() const = 0;
  virtual std::int16_t CurrentItem() const = 0;
  virtual void ImageSource(const QString& value) = 0;
  virtual QString ImageSource() const = 0;
  virtual std::int16_t Pagecount() const = 0;
  virtual std::int16_t ItemCount() const = 0;
  virtual void RemoveItem(std::int16_t selItem, std::int16_t ipage) = 0;
  // StatusOk, or InvalidProcedureCallOrArgument when no page has the number pn.
  virtual int RemovePage(std::int16_t pn) = 0;
  virtual OleColor backgroundcolor() const = 0;
  virtual void backgroundcolor(OleColor value) = 0;
  virtual std::int16_t AddItem(const QString& itemname, std::int16_t pagenum, const QString& itemtooltip,
                               std::int16_t itemicon, bool Updatenow = false) = 0;
  virtual std::int16_t AddPage(const QString& pagename, const QString& pagetip) = 0;

  virtual void onPageClick(PageClickHandler handler) = 0;
  virtual void onItemClick(ItemClickHandler handler) = 0;

  // The saved properties: read when the host holds a saved set for the control, written when
  // the host saves it.
  virtual void ReadProperties(const PropertyBag& bag) = 0;
  virtual void WriteProperties(PropertyBag& bag) const = 0;
};

// Bumped whenever oBar's members change, so a host never calls through a stale vtable.
constexpr int InterfaceVersion = 1;

using CreateBarFunction = oBar* (*)(QWidget* hostWindow);
using InterfaceVersionFunction = int (*)();

inline QString libraryFileName() { return QStringLiteral("libDovivur.so"); }

// Loads the bar library and creates a control as a child of hostWindow. By default the library
// is looked for beside the executable, then by the system's search. Returns nullptr and a text
// for the user in *error when the library is missing, broken or of another version.
inline oBar* loadBar(QWidget* hostWindow, QString* error, const QString& libraryPath = QString()) {
  const QString besideProgram = QCoreApplication::applicationDirPath() + QLatin1Char('/') + libraryFileName();
  const QString path = libraryPath.isEmpty() ? besideProgram : libraryPath;
  auto fail = [&](const QString& why) -> oBar* {
    if (error)
      *error = QStringLiteral("The side menu bar could not be loaded from %1: %2").arg(path, why);
    return nullptr;
  };
  QLibrary library(path);
  if (!QFileInfo::exists(path)) {
    if (!libraryPath.isEmpty()) return fail(QStringLiteral("the file does not exist."));
    // An installed library, by the system's search: by the name it is installed under (a host
    // linked against the library has it loaded under that name already), else unversioned.
    library.setFileNameAndVersion(QStringLiteral("Dovivur"), InterfaceVersion);
    if (!library.load()) {
      library.setFileName(QStringLiteral("Dovivur"));
      if (!library.load()) return fail(QStringLiteral("the file does not exist."));
    }
  }
  if (!library.load()) return fail(library.errorString());
  auto version = reinterpret_cast<InterfaceVersionFunction>(library.resolve("dovivur_interface_version"));
  auto create = reinterpret_cast<CreateBarFunction>(library.resolve("dovivur_create_bar"));
  if (!version || !create) return fail(QStringLiteral("it is not the side menu bar library."));
  if (version() != InterfaceVersion)
    return fail(QStringLiteral("it is version %1 of the side menu bar, this program needs version %2.")
                    .arg(version())
                    .arg(InterfaceVersion));
  oBar* bar = create(hostWindow);
  if (!bar) return fail(QStringLiteral("the control could not be created."));
  if (error) error->clear();
  return bar;  // the library stays loaded for as long as the program runs
}

}  // namespace dovivur

extern "C" {
DOVIVUR_EXPORT dovivur::oBar* dovivur_create_bar(QWidget* hostWindow);
DOVIVUR_EXPORT int dovivur_interface_version();
}
