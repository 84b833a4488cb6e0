#pragma once
// A window that wears skins the way the player window does, with player values and
// settings that a test sets, and helpers that write skin files and bitmaps.
#include "platform/Form.h"
#include "player/skin/SkinEngine.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <functional>
#include <vector>

namespace skintest {

class SkinTestWindow : public platform::Form, public player::SkinHost {
 public:
  SkinTestWindow() : platform::Form(QStringLiteral("SkinTest")), engine(*this) {}

  player::SkinEngine engine;
  QListWidget* plNames = nullptr;
  QLabel* iCover = nullptr;
  player::SkinPlayerView view;
  QString skin, skinPath, skinImport;
  std::vector<bool> timerSwitches;
  int sizeResets = 0;
  QSize screen{1024, 768};

  QWidget* skinWindow() override { return widget(); }
  QImage& skinCanvas() override { return canvas(); }
  void canvasChanged(const QRect&) override { refresh(); }
  QWidget* playlistWidget() override { return plNames; }
  QWidget* coverWidget() override { return iCover; }
  QSize screenPixels() const override { return screen; }
  void setPlaybackTimer(bool on) override { timerSwitches.push_back(on); }
  void resetSizeFlags() override { ++sizeResets; }
  QString skinSetting(player::SkinSetting key) const override {
    switch (key) {
      case player::SkinSetting::Skin: return skin;
      case player::SkinSetting::SkinPath: return skinPath;
      case player::SkinSetting::SkinImport: return skinImport;
    }
    return {};
  }
  void setSkinSetting(player::SkinSetting key, const QString& value) override {
    switch (key) {
      case player::SkinSetting::Skin: skin = value; break;
      case player::SkinSetting::SkinPath: skinPath = value; break;
      case player::SkinSetting::SkinImport: skinImport = value; break;
    }
  }
  player::SkinPlayerView playerView() const override { return view; }

  // The colour of one pixel of the window's backing image.
  QColor pixel(int x, int y) { return canvas().pixelColor(x, y); }

 protected:
  void createControls(platform::FormWidget* w) override {
    w->setWindowFlag(Qt::FramelessWindowHint);
    plNames = new QListWidget(w);
    iCover = new QLabel(w);
    engine.createControls();
  }
  void controlsDestroyed() override {
    plNames = nullptr;
    iCover = nullptr;
    engine.controlsDestroyed();
  }
};

inline SkinTestWindow& window() {
  SkinTestWindow& w = platform::form<SkinTestWindow>();
  w.load();
  return w;
}

// Writes a file into the test's program folder (sub-folders are made) and gives its path.
inline QString writeFile(const QString& name, const QByteArray& bytes) {
  const QString path = testing_support::inProgramFolder(name);
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

inline QString writeSkin(const QString& name, const QString& text) { return writeFile(name, text.toUtf8()); }

// A picture filled with one colour, with draw() painted on top, saved in format.
inline QString writeBitmap(const QString& name, QSize size, QColor fill,
                           const std::function<void(QPainter&)>& draw = {}, const char* format = "BMP") {
  QImage img(size, QImage::Format_RGB32);
  img.fill(fill);
  if (draw) {
    QPainter p(&img);
    draw(p);
  }
  const QString path = testing_support::inProgramFolder(name);
  QDir().mkpath(QFileInfo(path).path());
  img.save(path, format);
  return path;
}

// The header of a skin: identifier, description, three sizes, bitmap line, settings line.
inline QString header(const QString& bitmaps = QStringLiteral("main.bmp,res.bmp"), QSize size = {200, 100},
                      const QString& settings = QStringLiteral("1,0,0,0,0,0,0,0")) {
  return QStringLiteral("RU-Vud Skin\nA test skin\n%1,%2\n%1,50\n%1,20\n%3\n%4\n")
      .arg(size.width())
      .arg(size.height())
      .arg(bitmaps, settings);
}

// The messages shown so far.
inline QStringList messages() {
  QStringList out;
  for (const auto& c : testing_support::fakes().messageBox->calls) out << c.prompt;
  return out;
}

}  // namespace skintest
