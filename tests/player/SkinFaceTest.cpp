// The player window wearing its skin: start-up, displays while a file plays, link buttons.
#include "PlayerFixture.h"
#include "player/skin/SkinFace.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>

namespace {

using player::SkinFace;
using testing_support::fakes;

// Runs the complete player window with a skin on it and looks at what the user would see. SetUp
// installs the skin face before a test calls loaded(), so the window comes up wearing it, and
// TearDown empties the face factory, which lives outside the fixture. The tests then click, play a
// song or move the clock with advance(), and read the result from the engine's widgets, the drawn
// canvas and the stored configuration. Settings that start-up should read have to be put before
// loaded().
class SkinnedPlayer : public player_testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SkinFace::install();
  }
  void TearDown() override { player::SetFaceFactory({}); }

  static SkinFace& face() { return static_cast<SkinFace&>(redaze().face()); }
  static QString shipped(const QString& name) { return QStringLiteral(DOVOZAD_BIN_DIR "/") + name; }

  // Both events are built before the press is delivered, so a window that resizes on the press
  // does not shift the release. sendEvent calls the handlers directly, so their effects can be
  // checked when click returns.
  static void click(QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
};

TEST_F(SkinnedPlayer, ANewUserGetsTheDefaultSkinShaped) {
  player::Redaze& r = loaded();
  EXPECT_TRUE(fakes().messageBox->calls.empty());
  EXPECT_EQ(r.cfg.Skin, shipped("default.skin"));
  EXPECT_EQ(r.widget()->size(), QSize(440, 310));
  EXPECT_FALSE(r.widget()->mask().isEmpty());
  EXPECT_FALSE(face().engine().Btn(12)->isHidden());
  // Stopped: the stop light shows.
  EXPECT_FALSE(face().engine().Ind(2)->isHidden());
  EXPECT_TRUE(face().engine().Ind(4)->isHidden());
}

TEST_F(SkinnedPlayer, TheDisplaysShowTimeTrackAndTitleWhileAFilePlays) {
  player::Redaze& r = loaded();
  player::SkinEngine& e = face().engine();
  addSong("Harbour Lights.mp3", 200);
  r.PlayIt();
  advance(5000);
  ASSERT_TRUE(r.Playing);
  EXPECT_FALSE(e.Ind(4)->isHidden());
  // Each display drew its characters over the face.
  for (int d : {1, 2, 6}) {
    const QRect area = e.Dig(d)->geometry();
    EXPECT_NE(r.canvas().copy(area), e.background().copy(area)) << d;
  }
  // The title display shows the song's name: its first cell is the letter H.
  const player::DisplayDef& title = e.state().DisplayDefs[6];
  const QPoint cellH = player::letterCell('H');
  // Only the column of the cell is used, with SrcY unshifted, so the check relies on H standing in
  // the first row of the character sheet.
  EXPECT_EQ(r.canvas().copy(QRect(e.Dig(6)->pos(), QSize(title.CharW, title.CharH))),
            e.resourceBitmap().copy(title.SrcX + cellH.x() * title.CharW, title.SrcY, title.CharW, title.CharH));
  EXPECT_FALSE(e.iSlider(1)->isHidden());
}

TEST_F(SkinnedPlayer, TheTrackDisplayKeepsNoDigitOfALongerNumber) {
  player::Redaze& r = loaded();
  player::SkinEngine& e = face().engine();
  for (int i = 1; i <= 101; ++i) addSong(QStringLiteral("list/song%1.mp3").arg(i), 200);
  r.TNum = 100;
  r.PlayIt();
  const QRect display = e.Dig(2)->geometry();
  const player::DisplayDef& d = e.state().DisplayDefs[2];
  // The third digit of 100 lies beyond the display's two cells.
  const QRect third(display.x() + 2 * (d.CharW + d.Spacing), display.y(), d.CharW, d.CharH);
  ASSERT_NE(r.canvas().copy(third), e.background().copy(third));
  r.TNum = 2;
  r.PlayIt();
  const QImage shown = r.canvas().copy(display | third);
  // What a window drawn afresh shows for song 2.
  e.Form_Paint();
  EXPECT_EQ(shown, r.canvas().copy(display | third));
  EXPECT_EQ(r.canvas().copy(third), e.background().copy(third));
}

// Records what a widget repaints.
class PaintLog : public QObject {
 public:
  QRegion painted;
  int paints = 0;
  // Returning false passes the event on, so the watched widget still paints itself.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(e)->region();
      ++paints;
    }
    return false;
  }
};

// The rectangles of a QRegion do not overlap, so their areas add up exactly: 10 x 5 and 4 x 3 give
// 62. An empty region gives 0.
long long areaOf(const QRegion& region) {
  long long a = 0;
  for (const QRect& r : region) a += static_cast<long long>(r.width()) * r.height();
  return a;
}

TEST_F(SkinnedPlayer, ASecondOfPlayingRepaintsOnlyWhatChanged) {
  player::Redaze& r = loaded();
  addSong("Harbour Lights.mp3", 200);
  r.PlayIt();
  advance(1000);
  // Paints left over from starting the song are delivered here, before the filters go in, and so
  // are not counted.
  QApplication::processEvents();
  PaintLog faceLog, listLog;
  QWidget* client = r.widget()->client();
  client->installEventFilter(&faceLog);
  QWidget* list = qobject_cast<QAbstractScrollArea*>(r.face().playlistBox())->viewport();
  list->installEventFilter(&listLog);
  advance(1000);  // the time moves on by one second
  QApplication::processEvents();
  client->removeEventFilter(&faceLog);
  list->removeEventFilter(&listLog);
  // The time display's cells, its text field and the position thumb: a small part of the face.
  EXPECT_GT(faceLog.paints, 0);
  EXPECT_TRUE(faceLog.painted.contains(face().engine().Dig(1)->pos()));
  // For a client of 440 x 310 pixels the limit is 136400 / 10 = 13640 pixels.
  EXPECT_LT(areaOf(faceLog.painted), areaOf(QRegion(client->rect())) / 10);
  EXPECT_EQ(listLog.paints, 0);
}

TEST_F(SkinnedPlayer, TheLinkButtonSwitchesSkinsAndBack) {
  player::Redaze& r = loaded();
  click(face().engine().Btn(101));
  EXPECT_TRUE(fakes().messageBox->calls.empty());
  EXPECT_EQ(r.widget()->size(), QSize(300, 48));
  EXPECT_EQ(r.cfg.Skin, shipped("compact.skin"));
  EXPECT_EQ(r.CoolFlag, 2);
  EXPECT_TRUE(face().engine().TmpBtn()->isHidden());
  click(face().engine().Btn(101));
  EXPECT_EQ(r.widget()->size(), QSize(440, 310));
  EXPECT_EQ(r.cfg.Skin, shipped("default.skin"));
}

TEST_F(SkinnedPlayer, ABrokenStoredSkinGivesItsMessageAndTheDefaultFace) {
  const QString broken = makeFile("mine.skin", "RU-Vud Skin\nbroken\n100,100\n100,100\n100,20\nnone.png,none.png\n");
  // The stored file has a valid identifier, a description, three sizes and the bitmap names, but
  // ends before the line of numbers that closes a header. It must be stored before loaded(), which
  // is where start-up reads it.
  player::PlayerSettings::put("Skin", broken);
  player::Redaze& r = loaded();
  ASSERT_FALSE(fakes().messageBox->calls.empty());
  EXPECT_TRUE(fakes().messageBox->calls.back().prompt.startsWith("Error in skin file!"));
  EXPECT_EQ(r.cfg.Skin, shipped("default.skin"));
  EXPECT_EQ(r.widget()->size(), QSize(440, 310));
}

}  // namespace

namespace {

TEST_F(SkinnedPlayer, DoubleClickOnTheCoverAsksForACoverPicture) {
  loaded();
  QWidget* cover = face().coverWidget();
  ASSERT_NE(cover, nullptr);
  const QPointF at(2, 2);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, cover->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(cover, &dbl);
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  EXPECT_EQ(fakes().fileDialog->requests[0].title, "Select Cover");
}

}  // namespace

namespace {

// The cover the box showed before the window was closed is shown again in the new box:
// found again by the song's tag when it plays, or restored from "LastCover" at start.
struct ReopenCase {
  const char* name;
  const char* picture;  // made in the program folder, blue
  bool tagCover;        // the song plays and finds it (else it is chosen and restored)
};

class CoverAfterReopen : public SkinnedPlayer, public ::testing::WithParamInterface<ReopenCase> {
 protected:
  // A song whose tag names the artist Band and the album Record.
  static void addTaggedSong() {
    QByteArray tag(128, ' ');
    tag.replace(0, 3, "TAG");
    tag.replace(33, 4, "Band");
    tag.replace(63, 6, "Record");
    const QString path = makeFile("songs/song.mp3", QByteArray(1000, '\x55') + tag);
    media().durations[path] = 200;
    player::Redaze& r = redaze();
    r.AddName = r.AddPath = path;
    r.AddTitle = "song";
    r.PlAdd();
  }
  static QImage shown() {
    auto* box = qobject_cast<QLabel*>(face().coverWidget());
    return box ? box->pixmap().toImage() : QImage();
  }
};

TEST_P(CoverAfterReopen, IsShownAgain) {
  const ReopenCase& c = GetParam();
  QImage blue(4, 4, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  const QString picture = testing_support::inProgramFolder(c.picture);
  QDir().mkpath(QFileInfo(picture).absolutePath());
  ASSERT_TRUE(blue.save(picture, "BMP"));
  player::PlayerSettings::put("StartMd", c.tagCover ? "0" : "1");
  player::PlayerSettings::put("UseTagCover", c.tagCover ? "1" : "0");

  player::Redaze& r = loaded();
  addTaggedSong();
  if (c.tagCover) r.PlayIt();
  else r.LoadCover(picture);
  ASSERT_FALSE(shown().isNull());
  ASSERT_EQ(r.LastCover, picture);

  r.unload();
  loaded();
  if (c.tagCover) {
    addTaggedSong();
    r.PlayIt();
  }
  ASSERT_FALSE(shown().isNull());
  EXPECT_EQ(shown().pixelColor(1, 1), QColor(Qt::blue));
  EXPECT_EQ(r.LastCover, picture);
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverAfterReopen,
                         ::testing::Values(ReopenCase{"TagCover", "songs/Record.bmp", true},
                                           ReopenCase{"Placeholder", "nocover.bmp", true},
                                           ReopenCase{"SavedCover", "chosen.bmp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
