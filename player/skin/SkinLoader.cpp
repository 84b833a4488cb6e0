// Reading a skin control file and rebuilding the player window from it.
#include "platform/BoundedFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Fonts.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "player/skin/SkinEngine.h"
#include "player/skin/SkinFields.h"
#include "player/skin/SkinFiles.h"
#include "player/skin/SkinLayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <limits>

namespace player {

using namespace skinfiles;

namespace {

const QString kIdentifier = QStringLiteral("RU-Vud Skin");
const QString kForeignIdentifier = QStringLiteral("Zevaz Skin");
struct Cancelled {};

// A shipped file looked up in the program's folder, then beside the executable.
std::optional<QString> findInProgramFolders(const QString& fileName) {
  if (fileName.isEmpty()) return std::nullopt;
  if (auto f = findFile(addSlash(platform::programFolder()) + fileName)) return f;
  if (QCoreApplication::instance())
    if (auto f = findFile(addSlash(QCoreApplication::applicationDirPath()) + fileName)) return f;
  return std::nullopt;
}

std::int32_t twips(std::int32_t pixels, int perPixel) {
  const long long v = static_cast<long long>(pixels) * perPixel;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw SkinFailure{QStringLiteral("window size out of range")};
  return static_cast<std::int32_t>(v);
}

// Stores numbers in 16-bit fields, in order; a number beyond their range fails.
void store16(std::initializer_list<std::int16_t*> fields, const std::int32_t* values, const char* what) {
  for (std::int16_t* f : fields) *f = checked16(*values++, what);
}

// A font size as the field gives it, made positive; 0 keeps the font's own size.
int fontPoints(std::int32_t field) { return std::abs(int(checked16(field, "font size"))); }

}  // namespace

struct SkinEngine::Load {
  explicit Load(QString text) : reader(std::move(text)) {}
  SkinFieldReader reader;
  QString skinFolder;
  QString missing;   // " B121 L26": the elements that do not exist
  QString skipLabel;
  std::int16_t rResult = 0;
};

void SkinEngine::LoadSkin(const QString& name, bool startUp) {
  // A window without its elements has nothing to wear a skin.
  if (!host_.skinWindow() || !Lbl(1)) return;
  const QString previous = host_.skinSetting(SkinSetting::Skin);
  QString path;
  const LoadResult result = loadOnce(name, startUp, path);
  if (result == LoadResult::Loaded || result == LoadResult::Cancelled) return;
  // A skin that failed once the window was reset has taken its controls away: the skin
  // that was in force comes back. At start-up there is none, and the player must not
  // start without a face: a broken stored skin gives way to the default skin, once.
  if (!startUp && result != LoadResult::Broken) return;
  std::vector<QString> tried{path};
  auto untried = [&](const QString& candidate) {
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    for (const QString& t : tried)
      if (!t.isEmpty() && QFileInfo(t).canonicalFilePath() == canonical) return false;
    return true;
  };
  if (!startUp && !previous.isEmpty() && untried(previous)) {
    QString again;
    if (loadOnce(previous, true, again) == LoadResult::Loaded) return;
    tried.push_back(again);
  }
  const auto fallback = findInProgramFolders(QStringLiteral("default.skin"));
  if (!fallback || !untried(*fallback)) return;
  QString ignored;
  loadOnce(*fallback, true, ignored);
}

SkinEngine::LoadResult SkinEngine::loadOnce(const QString& givenName, bool startUp, QString& path) {
  const int twipX = host_.twipsPerPixelX();
  QString shownName = givenName;

  // Finding the file.
  QString folder = addSlash(fromSkinText(host_.skinSetting(SkinSetting::SkinPath)));
  if (folder.isEmpty())
    folder = !state_.LastSkinFolder.isEmpty() ? state_.LastSkinFolder : addSlash(platform::programFolder());
  if (shownName.endsWith('*')) {
    // A name ending in "*" picks the skin made for this screen's width.
    shownName.chop(1);
    shownName += QString::number(host_.screenPixels().width()) + QStringLiteral(".skin");
  }
  const QString name = fromSkinText(shownName);
  path = QFileInfo(name).isAbsolute() ? name : folder + name;
  if (auto found = findFile(path)) {
    path = *found;
  } else if (auto shipped = findInProgramFolders(fileNameOf(name))) {
    path = *shipped;
  } else {
    platform::msgBox(QStringLiteral("Skin not found!\rSkinName=%1\rSkinPath=%2")
                         .arg(shownName, host_.skinSetting(SkinSetting::SkinPath)));
    path.clear();
    return LoadResult::NotFound;
  }
  state_.LastSkinFolder = dirOf(path);

  const auto text = platform::readTextFile(path, platform::fileLimit::kSkin);
  Load load(text.value_or(QString()));
  load.skinFolder = state_.LastSkinFolder;
  bool timerOff = false;
  bool reset = false;
  try {
    if (!text) throw SkinFailure{QStringLiteral("the file cannot be read")};
    // Header.
    const QString id = load.reader.field();
    if (id == kForeignIdentifier) {
      platform::msgBox(QStringLiteral("This skin is designed for Zevaz Only!"));
      return LoadResult::Refused;
    }
    if (id != kIdentifier) {
      platform::msgBox(QStringLiteral("Invalid Skin!"));
      return LoadResult::Refused;
    }
    load.reader.line();  // the description
    std::array<TwipSize, 3> sizes;
    for (TwipSize& s : sizes) {
      const std::int32_t w = load.reader.number();
      const std::int32_t h = load.reader.number();
      // A window of no size is unmapped and cannot be reached again; the window's canvas
      // is an image the skin makes.
      if (w < 1 || h < 1) throw SkinFailure{QStringLiteral("window size below 1")};
      checkImageSize(w, h, "window size");
      s = {twips(w, twipX), twips(h, host_.twipsPerPixelY())};
    }
    host_.setPlaybackTimer(false);
    timerOff = true;

    const QString main = fromSkinText(load.reader.field());
    const QString resource = fromSkinText(load.reader.field());
    if (main == "*") startImport(load, resource, startUp);
    else loadBitmaps(load, main, resource);
    state_.WindowSizes = sizes;

    reset = true;
    resetWindow();
    loadSteps(load);
  } catch (const Cancelled&) {
    if (timerOff) host_.setPlaybackTimer(true);
    return LoadResult::Cancelled;
  } catch (const SkinFailure& failure) {
    host_.setPlaybackTimer(true);
    platform::msgBox(QStringLiteral("Error in skin file!\r%1").arg(failure.why));
    return reset ? LoadResult::Broken : LoadResult::Failed;
  }
  // Only a skin that loaded whole becomes the one the player starts with.
  host_.setSkinSetting(SkinSetting::Skin, path);
  return LoadResult::Loaded;
}

void SkinEngine::startImport(Load& load, const QString& folder, bool startUp) {
  const QString filter = load.reader.field();
  const QString defaultName = load.reader.field();
  if (startUp) {
    load.skinFolder = addSlash(fromSkinText(host_.skinSetting(SkinSetting::SkinImport)));
    return;
  }
  platform::FileRequest r;
  r.title = QStringLiteral("Import Skin");
  QString start = folder;
  if (!start.isEmpty() && !QFileInfo(start).isAbsolute()) start = load.skinFolder + start;
  r.initialDir = findFolder(start).value_or(start);
  r.filters = dialogFilters(filter);
  r.filterIndex = 0;
  r.fileName = defaultName;
  const auto answer = platform::services().fileDialog->ask(r);
  if (!answer || answer->files.isEmpty()) throw Cancelled{};
  load.skinFolder = dirOf(answer->files.front());
  host_.setSkinSetting(SkinSetting::SkinImport, load.skinFolder);
}

void SkinEngine::loadBitmaps(Load& load, const QString& main, const QString& resource) {
  // Both pictures are read before either is shown, so a picture that cannot be decoded
  // leaves the window as it was.
  std::optional<QImage> newMain, newRes;
  const QString mainPath = load.skinFolder + main;
  if (auto f = findFile(mainPath)) {
    newMain = readPicture(*f);
    if (!newMain) throw SkinFailure{QStringLiteral("The main bitmap cannot be read: ") + mainPath};
  } else {
    platform::msgBox(QStringLiteral("Main bitmap not found: ") + mainPath);
  }
  if (!resource.isEmpty()) {
    const QString resPath = load.skinFolder + resource;
    if (auto f = findFile(resPath)) {
      newRes = readPicture(*f);
      if (!newRes) throw SkinFailure{QStringLiteral("The resource bitmap cannot be read: ") + resPath};
    } else {
      platform::msgBox(QStringLiteral("Resource bitmap not found: ") + resPath);
    }
  }
  if (newMain) setBackground(*newMain);
  if (newRes) resBmp_ = *newRes;
}

void SkinEngine::resetWindow() {
  if (QWidget* b = host_.playlistWidget()) b->hide();
  if (QWidget* c = host_.coverWidget()) c->hide();
  for (int i = 1; i <= kButtonCount; ++i) btn_[i]->hide();
  for (int i = 1; i <= kTextFieldCount; ++i) lbl_[i]->hide();
  img1_->hide();
  for (int i = 1; i <= kLightCount; ++i) {
    ind_[i]->hide();
    ind_[i]->setGeometry(-10, -10, 5, 5);
  }
  for (int i = 1; i <= kDisplayCount; ++i) {
    dig_[i]->hide();
    state_.DisplayDefs[i].SrcX = 0;
  }
  for (int i = 1; i <= kSliderCount; ++i) {
    slider_[i]->hide();
    sliderPlaced_[i] = false;
    state_.SliderDefs[i].W = 0;
    state_.SliderDefs[i].H = 0;
  }
  for (int i = 1; i <= kLinkCount; ++i) state_.LinkTargets[i].clear();
  region_.startLoad();
  QWidget* w = host_.skinWindow();
  w->clearMask();
  const TwipSize normal = state_.WindowSizes[0];
  w->resize(normal.width / host_.twipsPerPixelX(), normal.height / host_.twipsPerPixelY());
  paintBackground();
}

void SkinEngine::placeWindow(int mode) {
  QWidget* w = host_.skinWindow();
  const int tx = host_.twipsPerPixelX(), ty = host_.twipsPerPixelY();
  const QSize screen = host_.screenPixels();
  const TwipSize size = state_.WindowSizes[0];
  const QPoint at = player::placeWindow(mode, QPoint(w->x() * tx, w->y() * ty), QSize(size.width, size.height),
                                        QSize(screen.width() * tx, screen.height() * ty));
  w->move(at.x() / tx, at.y() / ty);
}

void SkinEngine::loadSteps(Load& load) {
  SkinFieldReader& in = load.reader;
  // Settings line: the feedback style, the position mode and six fields kept for later use.
  state_.CoolFlag = checked16(in.number(), "CoolFlag");
  const std::int32_t positionMode = in.number();
  for (int i = 0; i < 6; ++i) checked16(in.number(), "setting");
  placeWindow(positionMode);

  readElements(load);

  applyRegion();
  for (QImage& p : pics_) p = QImage();
  host_.resetSizeFlags();
  Form_Paint();
  ShowLights();
  platform::services().pump->pumpOnce();
  for (int i = 1; i <= kSliderCount; ++i) SetSlider(i, state_.SliderDefs[i].Value);
  if (!load.missing.isEmpty())
    platform::msgBox(QStringLiteral("Error in skin file!\rThe skin file contains references to the following "
                                    "elements that do not exist!:\r") +
                     load.missing);
  host_.setPlaybackTimer(true);
}

void SkinEngine::readElements(Load& load) {
  QString token;
  load.skipLabel.clear();
  load.rResult = 0;
  load.missing.clear();
  region_.startLoad();
  while (!load.reader.atEnd() && token != "E") {
    const QString raw = load.reader.field();
    token = raw.left(1);
    const QString rest = raw.mid(1);
    if (token == ":" && rest == load.skipLabel) load.skipLabel.clear();
    // While a skip runs, every field is read as a token of its own and nothing is done.
    if (load.skipLabel.isEmpty() && !token.isEmpty()) processElement(load, token[0], rest, raw);
  }
}

void SkinEngine::processElement(Load& load, QChar token, const QString& rest, const QString& raw) {
  SkinFieldReader& in = load.reader;
  auto collect = [&] { load.missing += ' ' + raw; };
  auto numbers = [&](int count) {
    std::array<std::int32_t, 11> v{};
    for (int i = 0; i < count; ++i) v[i] = in.number();
    return v;
  };
  auto refuseNegative = [](int number) {
    if (number < 0) throw SkinFailure{QStringLiteral("negative element number")};
  };

  switch (token.unicode()) {
    case 'B':
    case 'K': {
      int number = elementNumber(rest);
      const auto v = numbers(6);
      const QString key = in.field();
      const QString tip = in.field();
      if (token == 'K') {
        if (number > kLinkCount) return collect();
        refuseNegative(number);
        state_.LinkTargets[number] = in.field();
        number += 100;  // link n is button 100 + n
      }
      if (number == 0) return;
      if (number > kButtonCount) return collect();
      const std::int32_t x = v[0], y = v[1], w = v[2], h = v[3], px = v[4], py = v[5];
      if (w < 1 || h < 1) return;
      refuseNegative(number);
      // The pressed image is a picture of the button's size.
      const QRect area = checkedBox(x, y, w, h, "button");
      HotArea* b = btn_[number];
      b->setGeometry(area);
      b->setToolTip(tip);
      b->show();
      state_.ButtonKeys[number] = key.isEmpty() ? QChar(' ') : key[0];
      // Without a pressed position the pressed image sits where the button does.
      const bool given = static_cast<long long>(px) + py != 0;
      state_.PressX[number] = checked16(given ? px : x, "pressed x");
      state_.PressY[number] = checked16(given ? py : y, "pressed y");
      return;
    }
    case 'L': {
      const int number = elementNumber(rest);
      const auto v = numbers(8);
      const QString font = in.field();
      const QString tip = in.field();
      if (number == 0 || v[2] < 1 || v[3] < 1) return;
      if (number > kSkinTextFields) return collect();
      refuseNegative(number);
      const QRect area = checkedBox(v[0], v[1], v[2], v[3], "text field");
      const int points = fontPoints(v[7]);
      TextField* l = lbl_[number];
      l->setGeometry(area);
      l->setToolTip(TipText(tip));
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
      l->setPalette(pal);
      const SkinFont style = parseFontField(font);
      QFont f = l->font();
      f.setFamily(style.name);
      if (points) f.setPixelSize(platform::designPixels(points));
      f.setBold(style.bold);
      f.setItalic(style.italic);
      f.setUnderline(style.underline);
      l->setFont(f);
      l->show();
      return;
    }
    case 'I': {
      const int number = elementNumber(rest);
      const auto v = numbers(8);
      in.field();  // the tip: lights have none
      if (number == 0 || v[2] < 1 || v[3] < 1) return;
      if (number > kLightCount) return collect();
      refuseNegative(number);
      const QRect area = checkedBox(v[0], v[1], v[2], v[3], "light");
      Light* light = ind_[number];
      light->setGeometry(area);
      const std::int32_t colour = skinColour(v[4], v[5], v[6]);
      if (v[7] < 0 || v[7] > 5) throw SkinFailure{QStringLiteral("unknown light shape")};
      light->setFill(colourOf(colour), v[7]);
      return;  // ShowLights decides whether it is seen
    }
    case 'S': {
      const int number = elementNumber(rest);
      const auto v = numbers(8);
      const QString tip = in.field();
      if (number == 0) return;
      if (number > kSliderCount) return collect();
      refuseNegative(number);
      SliderDef checkedDef = state_.SliderDefs[number];
      SliderDef& c = checkedDef;
      store16({&c.X, &c.Y, &c.W, &c.H, &c.ThumbX, &c.ThumbY, &c.ThumbW, &c.ThumbH}, v.data(), "slider");
      // The thumb is a picture; the track is where it travels.
      const QRect thumbArea = checkedBox(c.X, c.Y, c.ThumbW, c.ThumbH, "slider thumb");
      checkedBox(c.X, c.Y, c.W, c.H, "slider track");
      SliderDef& d = state_.SliderDefs[number];
      d = checkedDef;
      // The coordinate the thumb now has, so that placing it at its value always lands.
      const bool vertical = sliderIsVertical(d);
      d.LastPos = number == 4 ? (vertical ? d.ThumbH : d.ThumbW) : (vertical ? d.Y : d.X);
      PictureBox* thumb = slider_[number];
      thumb->setToolTip(TipText(tip));
      thumb->setGeometry(thumbArea);
      thumb->show();
      thumb->copyFrom(resBmp_, QRect(d.ThumbX, d.ThumbY, d.ThumbW, d.ThumbH));
      sliderPlaced_[number] = true;
      return;
    }
    case 'D': {
      const int number = elementNumber(rest);
      const auto v = numbers(10);
      const QString tip = in.field();
      if (number == 0) return;
      if (number > kDisplayCount) return collect();
      refuseNegative(number);
      // The fields are 16-bit; they are checked before the width is computed from them.
      DisplayDef c{};
      store16({&c.SrcX, &c.SrcY, &c.CharW, &c.CharH, &c.SepW, &c.Font, &c.Spacing, &c.Mode}, v.data() + 2, "display");
      const QRect area = checkedBox(v[0], v[1], displayWidth(c.Mode, c.CharW, c.SepW), c.CharH, "display");
      state_.DisplayDefs[number] = c;
      QWidget* dig = dig_[number];
      dig->setGeometry(area);
      dig->setToolTip(tip);
      dig->show();
      return;
    }
    case 'C': {
      const int number = elementNumber(rest);
      const auto v = numbers(4);
      const QString tip = in.field();
      if (number == 0 || number > 1 || v[2] < 1 || v[3] < 1) return;
      // The cover picture is stretched to the box: an image of its size.
      const QRect area = checkedBox(v[0], v[1], v[2], v[3], "cover box");
      if (QWidget* cover = host_.coverWidget()) {
        cover->setGeometry(area);
        cover->setToolTip(TipText(tip));
        cover->show();
      }
      return;
    }
    case 'X': {
      const int number = elementNumber(rest);
      const auto v = numbers(11);
      const QString font = in.field();
      const QString tip = in.field();
      if (number == 0) return;
      if (number > 1) return collect();
      if (v[2] < 1 || v[3] < 1) return;
      const QRect area = checkedBox(v[0], v[1], v[2], v[3], "playlist box");
      const int points = fontPoints(v[10]);
      const std::int32_t back = skinColour(v[7], v[8], v[9]);
      if (QWidget* list = host_.playlistWidget()) {
        list->setToolTip(TipText(tip));
        QPalette pal = list->palette();
        for (auto role : {QPalette::Text, QPalette::WindowText}) pal.setColor(role, QColor(0, 255, 255));
        for (auto role : {QPalette::Base, QPalette::Window}) pal.setColor(role, colourOf(back));
        list->setPalette(pal);
        list->setAutoFillBackground(true);
        QFont f = list->font();
        f.setFamily(font);
        f.setBold(false);
        if (points) f.setPixelSize(platform::designPixels(points));
        list->setFont(f);
        list->setGeometry(area);
        list->show();
      }
      return;
    }
    case 'N': {
      const int count = elementNumber(rest);
      if (count < -1) throw SkinFailure{QStringLiteral("negative point count")};
      region_.startPolygon(static_cast<std::int16_t>(count));
      return;
    }
    case 'M': {
      const int count = elementNumber(rest);
      if (count < -1) throw SkinFailure{QStringLiteral("negative point count")};
      const std::int16_t polygons = checked16(in.number(), "polygon count");
      if (polygons < 0) throw SkinFailure{QStringLiteral("negative polygon count")};
      std::vector<std::int32_t> counts;
      for (int i = 0; i < polygons; ++i) counts.push_back(in.number());
      region_.startPolyPolygon(static_cast<std::int16_t>(count), std::move(counts));
      return;
    }
    case 'P': {
      const std::int16_t x = elementNumber(rest);
      if (region_.wantsPoint()) region_.addPoint(x, checked16(in.number(), "region point"));
      return;
    }
    case 'R': {
      const int i = elementNumber(rest);
      if (i > 2) return collect();
      refuseNegative(i);
      const QString file = fromSkinText(in.field());
      const auto found = findFile(load.skinFolder + file);
      if (!found) {
        load.rResult = 0;
        return;
      }
      auto picture = readPicture(*found);
      if (!picture) throw SkinFailure{QStringLiteral("The picture cannot be read: ") + *found};
      pics_[i] = *picture;
      load.rResult = 1;
      return;
    }
    case '?': {
      const int v = elementNumber(rest);
      const QString label = in.field();
      if (v == load.rResult) load.skipLabel = label;
      return;
    }
    case 'W': {
      const int i = elementNumber(rest);
      if (i > 1) return collect();
      refuseNegative(i);
      const std::int32_t w = in.number();
      const std::int32_t h = in.number();
      if (w < 0 || h < 0) throw SkinFailure{QStringLiteral("negative work bitmap size")};
      checkImageSize(w, h, "work bitmap");
      QImage sized(w, h, QImage::Format_RGB32);
      sized.fill(Qt::black);
      if (!pics_[i].isNull() && !sized.isNull()) {
        QPainter p(&sized);
        p.drawImage(0, 0, pics_[i]);
      }
      pics_[i] = sized;
      return;
    }
    case 'Z': {
      const int i = elementNumber(rest);
      if (i > 1) return collect();
      refuseNegative(i);
      const auto v = numbers(6);
      const QImage& from = pics_[2];
      QImage& to = pics_[i];
      // Only the part that lies inside both pictures is copied.
      // In 64 bits: a rectangle far outside both pictures copies nothing.
      const long long x0 = std::max<long long>(v[0], 0), y0 = std::max<long long>(v[1], 0);
      const long long x1 = std::min<long long>(static_cast<long long>(v[0]) + std::max(0, v[2]), from.width());
      const long long y1 = std::min<long long>(static_cast<long long>(v[1]) + std::max(0, v[3]), from.height());
      if (x1 <= x0 || y1 <= y0 || to.isNull()) return;
      const QRect source(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
      const long long tx = v[4] + (x0 - v[0]), ty = v[5] + (y0 - v[1]);
      if (tx >= to.width() || ty >= to.height() || tx + source.width() <= 0 || ty + source.height() <= 0) return;
      const QPoint target{int(tx), int(ty)};
      QPainter p(&to);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(target, from, source);
      return;
    }
    case 'U':
      setBackground(pics_[0]);
      resBmp_ = pics_[1];
      return;
    case ';':
    case '/':
      in.lineOrEmpty();
      return;
    default: return;  // "E", ":" and any other letter: the token alone
  }
}

void SkinEngine::applyRegion() {
  // A region is built of spans; a shape that needs more of them than a window can have
  // pixels is no window shape.
  if (region_.spanCost() > kMaxImageArea) throw SkinFailure{QStringLiteral("window region too complex")};
  QWidget* w = host_.skinWindow();
  // Only the part over the window shapes it. A polygon that reaches further than the
  // margin beyond the window is clipped there first: it would otherwise cost a row of the
  // region for each of its up to 65536 rows. Clipping moves its edges by less than a
  // pixel, and shapes within the margin are built as they are.
  constexpr int kMargin = 1024;
  const QRect within(-kMargin, -kMargin, w->width() + 2 * kMargin, w->height() + 2 * kMargin);
  if (const auto shape = region_.region(within)) w->setMask(*shape);
  else w->clearMask();
}

}  // namespace player
