// A whole skin load on a window like the player's, in a scratch folder that holds a
// main bitmap, a resource bitmap and a work picture. A skin that fails must leave the
// window with a working skin.
#include "FuzzSupport.h"
#include "SkinTestWindow.h"

namespace {

QString goodSkin;

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  using namespace skintest;
  writeBitmap("main.bmp", {200, 100}, QColor(40, 60, 80));
  writeBitmap("res.bmp", {400, 200}, QColor(200, 0, 0));
  writeBitmap("pic.bmp", {64, 32}, QColor(0, 200, 0));
  goodSkin = writeSkin("good.skin", header() + "B1,0,0,20,20,0,0,P,Play\n");
  window().engine.LoadSkin(goodSkin, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  prepare();
  skintest::SkinTestWindow& w = skintest::window();
  const QString path = fuzzing::writeInput("fuzz.skin", fuzzing::bytesOf(data, size));
  w.engine.LoadSkin(path, false);
  // Either the input loaded, or the good skin is still (or again) in force.
  if (w.skin != path && w.skin != goodSkin) __builtin_trap();
  if (w.skin == goodSkin && w.engine.Btn(1)->isHidden()) __builtin_trap();
  if (w.widget()->width() < 1 || w.widget()->height() < 1) __builtin_trap();
  if (w.skin == path) w.engine.LoadSkin(goodSkin, false);
  fuzzing::forgetMessages();
  return 0;
}
