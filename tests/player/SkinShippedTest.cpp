// The suite's own skins, as the build places them beside the program.
#include "SkinTestWindow.h"

#include <QBitmap>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace skintest;

QString shipped(const QString& name) { return QStringLiteral(DOVOZAD_BIN_DIR "/") + name; }

// Every element the skin shows lies inside the window's shape.
void expectInsideShape(SkinTestWindow& w, const char* skin) {
  const QRegion shape = w.widget()->mask();
  ASSERT_FALSE(shape.isEmpty()) << skin;
  const QRect window(QPoint(0, 0), w.widget()->size());
  for (QWidget* child : w.widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Lights the skin does not place wait outside the window, unseen.
    if (child->isHidden() || child == w.widget()->client() || child->geometry() == QRect(-10, -10, 5, 5)) continue;
    const QRect r = child->geometry();
    EXPECT_TRUE(window.contains(r)) << skin << ": " << child->objectName().toStdString();
    EXPECT_EQ(shape.intersected(r), QRegion(r)) << skin << ": " << child->objectName().toStdString();
  }
}

// Writes what the window shows, cut to its shape, when DOVOZAD_SKIN_SNAPSHOT names a folder.
void snapshot(SkinTestWindow& w, const QString& name) {
  const QString folder = qEnvironmentVariable("DOVOZAD_SKIN_SNAPSHOT");
  if (folder.isEmpty()) return;
  const QPixmap shot = w.widget()->grab();
  QImage out(shot.size(), QImage::Format_ARGB32);
  out.fill(QColor(236, 238, 240));
  QPainter p(&out);
  p.setClipRegion(w.widget()->mask().isEmpty() ? QRegion(out.rect()) : w.widget()->mask());
  p.drawPixmap(0, 0, shot);
  p.end();
  out.save(folder + '/' + name + ".png");
}

void playSomething(SkinTestWindow& w) {
  w.view.Elapsed = 83.4;
  w.view.TNum = 3;
  w.view.SongName = QStringLiteral("Morning Light - Open Road");
  w.view.Playing = -1;
  w.view.Repeat = -1;
  w.view.TimeFmt = 1;
  player::SkinEngine& e = w.engine;
  e.Lbl(10)->setText("128");
  e.Lbl(11)->setText("44.1");
  e.Lbl(13)->setText("4:07");
  e.Lbl(14)->setText("Evening list");
  e.Lbl(16)->setText("12 entries");
  e.Lbl(18)->setText(" 75");
  e.Lbl(24)->setText("100%");
  e.Lbl(25)->setText("Centre");
  e.iSlider(1)->show();
  e.SetSlider(1, 0.34);
  e.SetSlider(2, 0.75);
  e.SetSlider(4, 0.75);
  e.SetSlider(3, 0.5);
  e.SetSlider(5, 0.5);
  w.plNames->addItems({"Morning Light - Open Road", "Harbour Lights - Slow Tide", "Paper Kites - Northern Wind"});
  w.plNames->setCurrentRow(0);
  e.ShowLights();
  e.Form_Paint();
}

TEST(ShippedSkins, TheDefaultSkinLoadsWholeAndShowsAPlayer) {
  SkinTestWindow& w = window();
  ASSERT_TRUE(QFileInfo::exists(shipped("default-face.png"))) << "the skin bitmaps are painted by the build";
  w.engine.LoadSkin(shipped("default.skin"), true);
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
  EXPECT_EQ(w.widget()->size(), QSize(440, 310));
  EXPECT_EQ(w.skin, shipped("default.skin"));
  expectInsideShape(w, "default");
  // The corners are cut away.
  EXPECT_FALSE(w.widget()->mask().contains(QPoint(1, 1)));
  EXPECT_TRUE(w.widget()->mask().contains(QPoint(220, 150)));

  // The commands a player needs, each with its hotkey among those the keyboard reaches.
  const auto& keys = w.engine.state().ButtonKeys;
  for (int command : {10, 11, 12, 13, 14, 15, 25, 26, 27, 28, 7, 8, 9}) {
    EXPECT_FALSE(w.engine.Btn(command)->isHidden()) << command;
    EXPECT_NE(keys[command], ' ') << command;
  }
  for (int i = 1; i <= 40; ++i)
    for (int j = i + 1; j <= 40; ++j) {
      if (keys[i] != ' ' && !w.engine.Btn(i)->isHidden() && !w.engine.Btn(j)->isHidden()) {
        EXPECT_NE(keys[i], keys[j]) << i << " " << j;
      }
    }
  for (int d = 1; d <= 6; ++d) EXPECT_FALSE(w.engine.Dig(d)->isHidden()) << d;
  for (int s = 1; s <= 5; ++s) EXPECT_GT(w.engine.state().SliderDefs[s].ThumbW, 0) << s;
  EXPECT_FALSE(w.plNames->isHidden());
  EXPECT_FALSE(w.iCover->isHidden());

  // Pressed images differ from the face where the buttons sit.
  const QImage play = w.engine.pressedImage(12);
  const QImage face = w.engine.background().copy(w.engine.Btn(12)->geometry());
  EXPECT_NE(play, face);

  playSomething(w);
  // The time display drew over the resting face.
  const QRect time = w.engine.Dig(1)->geometry();
  EXPECT_NE(w.canvas().copy(time), w.engine.background().copy(time));
  // A press lays the pressed image over its button.
  w.engine.showPressed(12);
  EXPECT_FALSE(w.engine.TmpBtn()->isHidden());
  EXPECT_EQ(w.engine.TmpBtn()->geometry(), w.engine.Btn(12)->geometry());
  EXPECT_EQ(w.engine.TmpBtn()->image(), play);
  snapshot(w, "default");
  w.engine.hidePressed();
  EXPECT_TRUE(w.engine.TmpBtn()->isHidden());
}

TEST(ShippedSkins, TheLinkSwitchesToTheCompactSkinAndBack) {
  SkinTestWindow& w = window();
  w.engine.LoadSkin(shipped("default.skin"), true);
  ASSERT_EQ(w.engine.state().LinkTargets[1], "compact.skin");
  w.engine.LoadSkin(w.engine.state().LinkTargets[1], false);
  EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
  EXPECT_EQ(w.widget()->size(), QSize(300, 48));
  EXPECT_EQ(w.skin, shipped("compact.skin"));
  expectInsideShape(w, "compact");
  // Two polygons: the badge and the bar, with a gap between them.
  EXPECT_TRUE(w.widget()->mask().contains(QPoint(20, 24)));
  EXPECT_FALSE(w.widget()->mask().contains(QPoint(42, 24)));
  EXPECT_TRUE(w.widget()->mask().contains(QPoint(150, 24)));
  playSomething(w);
  snapshot(w, "compact");

  ASSERT_EQ(w.engine.state().LinkTargets[1], "default.skin");
  w.engine.LoadSkin(w.engine.state().LinkTargets[1], false);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(w.widget()->size(), QSize(440, 310));
}

// The bounding box of the pixels where two pictures of one size differ.
QRect changedArea(const QImage& a, const QImage& b) {
  QRect area;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
  return area;
}

// Every display of every shipped skin, drawn with a long value and then a short one, shows
// over its whole area, and wherever the long one reached, exactly what the short one alone
// shows: song 100 and then song 2 leave no third digit behind.
TEST(ShippedSkins, EveryDisplayShowsOnlyItsLatestValue) {
  struct Values {
    player::DisplayValue wide, narrow;
  };
  const std::vector<Values> numbers{{100.0, 2.0}, {123456.0, 2.0}, {6000.0, 5.0}};
  const std::vector<Values> texts{{QStringLiteral("Morning Light - Open Road - Live"), QStringLiteral("Ab")}};
  SkinTestWindow& w = window();
  for (const char* skin : {"default.skin", "compact.skin"}) {
    for (int d = 1; d <= 6; ++d) {
      for (const Values& v : d == 6 ? texts : numbers) {
        SCOPED_TRACE(std::string(skin) + " display " + std::to_string(d));
        w.engine.LoadSkin(shipped(skin), true);
        ASSERT_TRUE(messages().isEmpty());
        if (w.engine.Dig(d)->isHidden()) continue;
        const QImage clean = w.canvas().copy();
        w.engine.SetDD(d, v.narrow);
        const QImage alone = w.canvas().copy();

        w.engine.LoadSkin(shipped(skin), true);
        ASSERT_EQ(w.canvas(), clean);
        w.engine.SetDD(d, v.wide);
        const QRect reached = changedArea(clean, w.canvas()) | w.engine.Dig(d)->geometry();
        if (std::string(skin) == "default.skin" && d == 2) {
          EXPECT_FALSE(w.engine.Dig(d)->geometry().contains(reached)) << "the long number spills";
        }
        w.engine.SetDD(d, v.narrow);
        EXPECT_EQ(w.canvas().copy(reached), alone.copy(reached));
        EXPECT_EQ(w.canvas(), alone);
      }
    }
  }
}

}  // namespace
