// Reading a skin control file and rebuilding the player window from it.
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
// Work bitmaps larger than this are refused: a skin cannot make the player allocate
// without bound.
constexpr int kMaxWorkBitmap = 8192;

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

QRect box(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return QRect(x, y, std::max(0, w), std::max(0, h));
}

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
  QString path;
  const LoadResult result = loadOnce(name, startUp, path);
  if (!startUp || result == LoadResult::Loaded || result == LoadResult::Cancelled) return;
  // The player must not start without a face: a broken stored skin gives way to the
  // default skin, once.
  const auto fallback = findInProgramFolders(QStringLiteral("default.skin"));
  if (!fallback) return;
  if (!path.isEmpty() && QFileInfo(path).canonicalFilePath() == QFileInfo(*fallback).canonicalFilePath()) return;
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

  const auto text = platform::readTextFile(path);
  Load load(text.value_or(QString()));
  load.skinFolder = state_.LastSkinFolder;
  bool timerOff = false;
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
      s = {twips(w, twipX), twips(h, host_.twipsPerPixelY())};
    }
    host_.setPlaybackTimer(false);
    timerOff = true;

    const QString main = fromSkinText(load.reader.field());
    const QString resource = fromSkinText(load.reader.field());
    if (main == "*") startImport(load, resource, startUp);
    else loadBitmaps(load, main, resource);
    state_.WindowSizes = sizes;

    resetWindow();
    loadSteps(load);
  } catch (const Cancelled&) {
    if (timerOff) host_.setPlaybackTimer(true);
    return LoadResult::Cancelled;
  } catch (const SkinFailure& failure) {
    host_.setPlaybackTimer(true);
    platform::msgBox(QStringLiteral("Error in skin file!\r%1").arg(failure.why));
    return LoadResult::Failed;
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
      HotArea* b = btn_[number];
      b->setGeometry(x, y, w, h);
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
      TextField* l = lbl_[number];
      l->setGeometry(v[0], v[1], v[2], v[3]);
      l->setToolTip(TipText(tip));
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
      l->setPalette(pal);
      const SkinFont style = parseFontField(font);
      QFont f = l->font();
      f.setFamily(style.name);
      if (const int size = std::abs(v[7])) f.setPixelSize(platform::designPixels(size));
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
      Light* light = ind_[number];
      light->setGeometry(v[0], v[1], v[2], v[3]);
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
      SliderDef& d = state_.SliderDefs[number];
      store16({&d.X, &d.Y, &d.W, &d.H, &d.ThumbX, &d.ThumbY, &d.ThumbW, &d.ThumbH}, v.data(), "slider");
      // The coordinate the thumb now has, so that placing it at its value always lands.
      const bool vertical = sliderIsVertical(d);
      d.LastPos = number == 4 ? (vertical ? d.ThumbH : d.ThumbW) : (vertical ? d.Y : d.X);
      PictureBox* thumb = slider_[number];
      thumb->setToolTip(TipText(tip));
      thumb->setGeometry(box(d.X, d.Y, d.ThumbW, d.ThumbH));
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
      const int width = displayWidth(v[9], v[4], v[6]);
      refuseNegative(number);
      DisplayDef& d = state_.DisplayDefs[number];
      store16({&d.SrcX, &d.SrcY, &d.CharW, &d.CharH, &d.SepW, &d.Font, &d.Spacing, &d.Mode}, v.data() + 2, "display");
      QWidget* dig = dig_[number];
      dig->setGeometry(box(v[0], v[1], width, d.CharH));
      dig->setToolTip(tip);
      dig->show();
      return;
    }
    case 'C': {
      const int number = elementNumber(rest);
      const auto v = numbers(4);
      const QString tip = in.field();
      if (number == 0 || number > 1 || v[2] < 1 || v[3] < 1) return;
      if (QWidget* cover = host_.coverWidget()) {
        cover->setGeometry(v[0], v[1], v[2], v[3]);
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
        if (const int size = std::abs(v[10])) f.setPixelSize(platform::designPixels(size));
        list->setFont(f);
        list->setGeometry(v[0], v[1], v[2], v[3]);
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
      if (region_.wantsPoint()) region_.addPoint(x, in.number());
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
      QImage sized(std::min(w, kMaxWorkBitmap), std::min(h, kMaxWorkBitmap), QImage::Format_RGB32);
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
      const QRect wanted(v[0], v[1], std::max(0, v[2]), std::max(0, v[3]));
      const QRect source = wanted.intersected(from.rect());
      if (source.isEmpty() || to.isNull()) return;
      const QPoint target(v[4] + (source.x() - wanted.x()), v[5] + (source.y() - wanted.y()));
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
  QWidget* w = host_.skinWindow();
  if (const auto shape = region_.region()) w->setMask(*shape);
  else w->clearMask();
}

}  // namespace player
