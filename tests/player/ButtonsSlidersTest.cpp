// The skin's buttons, hotkeys, text fields and sliders on the shipped full skin.
#include "PlayerFixture.h"
#include "player/modCommon.h"
#include "player/skin/SkinFace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

using player::Redaze;
using testing_support::fakes;

namespace player_testing {
namespace {

// Drives the player window through its mouse and key handlers and checks the outcome on the skin
// engine's widgets, the window's own fields and the recorded media calls. SkinControls installs
// the skin face before a test and clears the face factory after it; its helpers reach the engine
// through the window's face, so a test calls loaded() first. Hover, Hotkeys and Placing run tables
// of cases. Dragging adds a playing song and the press and move of a drag, leaving the release to
// the test, so that the state during the drag can be checked.
class SkinControls : public PlayerTest {
 protected:
  // The skin face must be in place before loaded() is called, because engine() relies on the
  // window's face being a SkinFace.
  void SetUp() override {
    PlayerTest::SetUp();
    player::SkinFace::install();
  }
  void TearDown() override { player::SetFaceFactory({}); }
  // The cast is unchecked, so it holds only while the window's face is the one SetUp installed.
  static player::SkinEngine& engine() { return static_cast<player::SkinFace&>(redaze().face()).engine(); }
  // Returns a reference into the engine's live state, so tests can change a slider's geometry
  // through it.
  static player::SliderDef& def(int i) { return engine().state().SliderDefs[i]; }
  static QWidget* thumb(int i) { return engine().iSlider(i); }
  // Frames of hot areas 1..9 as digits.
  static QString frames() {
    // The first digit belongs to area 1: "000010000" means that area 5 alone has a border.
    QString s;
    for (int i = 1; i <= 9; ++i) s += QString::number(engine().Btn(i)->borderStyle());
    return s;
  }
  // Form_KeyPress takes the code by reference and may change it. The return value is what it left
  // there; 0 means the key was used up.
  static int key(Redaze& r, int ascii) {
    r.Form_KeyPress(ascii);
    return ascii;
  }
  static void sendKey(QWidget* to, Qt::Key k, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &e);
  }
};

// Flag 1 marks the hovered area with a border, flag 2 with the pressed image; 0 and 3 show
// nothing.
struct HoverCase {
  int coolFlag;
  std::vector<int> moves;  // hot areas the pointer enters in turn
  const char* frames;      // borders of hot areas 1..9 afterwards
  bool pressedShown;
};

class Hover : public SkinControls, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, ShowsTheSkinsLook) {
  Redaze& r = loaded();
  const HoverCase& c = GetParam();
  r.CoolFlag = c.coolFlag;
  // The pointer goes from area to area without crossing the face, so each move has to undo the
  // look of the area before.
  for (int m : c.moves) r.Btn_MouseMove(m);
  EXPECT_EQ(frames(), c.frames);
  EXPECT_EQ(!engine().TmpBtn()->isHidden(), c.pressedShown);
  // The hovered area is remembered in every mode, even where nothing is shown.
  EXPECT_EQ(r.LastIndex, c.moves.back());
}

// The row 5, 7, 7 enters the same area twice: the border must stay rather than toggle off.
INSTANTIATE_TEST_SUITE_P(Skin, Hover,
                         ::testing::Values(HoverCase{1, {5}, "000010000", false},
                                           HoverCase{1, {5, 7}, "000000100", false},
                                           HoverCase{1, {5, 7, 7}, "000000100", false},
                                           HoverCase{2, {5, 7}, "000000000", true},
                                           HoverCase{0, {5, 7}, "000000000", false},
                                           HoverCase{3, {5}, "000000000", false}));

TEST_F(SkinControls, TheHoverEndsOverTheFace) {
  Redaze& r = loaded();
  // With flag 2 the hover shows the pressed image, so the move over the face has something to take
  // away. LastIndex 0 then means that no area is hovered.
  r.CoolFlag = 2;
  r.Btn_MouseMove(12);
  r.Form_MouseMove(1, 1);
  EXPECT_EQ(r.LastIndex, 0);
  EXPECT_TRUE(engine().TmpBtn()->isHidden());
}

TEST_F(SkinControls, APressShowsThePressedImageAndTheReleaseRunsTheCommand) {
  Redaze& r = loaded();
  // Without a hover look, the pressed image seen below can come only from the press.
  r.CoolFlag = 0;
  addSong("s.mp3");
  r.Btn_MouseMove(12);
  r.Btn_MouseDown(12);
  EXPECT_FALSE(engine().TmpBtn()->isHidden());
  EXPECT_EQ(engine().TmpBtn()->geometry(), engine().Btn(12)->geometry());
  EXPECT_FALSE(r.Playing);  // not on the press
  r.Btn_MouseUp(12);
  EXPECT_TRUE(engine().TmpBtn()->isHidden());
  EXPECT_TRUE(r.Playing);

  // With the pressed image shown on hover, the press lands on it and its release runs
  // the hovered button's command.
  r.CoolFlag = 2;
  // Area 10 is the stop command. TmpBtn_MouseUp gets no index, so playback ends only if the window
  // still knows which button was hovered.
  r.Btn_MouseMove(10);
  r.TmpBtn_MouseUp();
  EXPECT_FALSE(r.Playing);
}

TEST_F(SkinControls, TheReleaseOfARealClickRunsTheButton) {
  Redaze& r = loaded();
  // Intro is switched on first, so a command run too early, on the press, would already turn it
  // off and fail the check between the two events.
  r.DoIt(25);
  QWidget* b = engine().Btn(25);
  const QPointF at(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // At a release the left button is the one that changed but is no longer held, hence LeftButton
  // followed by NoButton.
  QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  EXPECT_TRUE(r.Intro);
  QApplication::sendEvent(b, &release);
  EXPECT_FALSE(r.Intro);
}

struct KeyCase {
  int ascii;
  bool intro, stopAfter;  // the hotkeys I and T of the full skin
};

class Hotkeys : public SkinControls, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Hotkeys, RunTheirButtonsCommand) {
  Redaze& r = loaded();
  const KeyCase& c = GetParam();
  // Typed keys are matched in upper case: 'i' and 'I' both find the stored 'I', while 't' becomes
  // 'T' and misses the stored 't'.
  engine().state().ButtonKeys[26] = 't';  // stored in lower case: never typed
  engine().state().ButtonKeys[41] = 'Q';  // beyond the searched buttons
  // The key is used up whether or not a button matched.
  EXPECT_EQ(key(r, c.ascii), 0);
  EXPECT_EQ(r.Intro, c.intro) << c.ascii;
  EXPECT_EQ(r.STP, c.stopAfter) << c.ascii;
  // Button 1 closes the window, so a false match on a button without a hotkey would show here.
  EXPECT_TRUE(r.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Skin, Hotkeys,
                         ::testing::Values(KeyCase{'i', true, false}, KeyCase{'I', true, false},
                                           KeyCase{'t', false, false}, KeyCase{'T', false, false},
                                           KeyCase{'q', false, false},
                                           // Buttons without a hotkey, close among them, get none.
                                           KeyCase{' ', false, false}, KeyCase{'7', false, false}));

TEST_F(SkinControls, DesignKeysShowTheLayoutOfTheFirstElementsOnly) {
  Redaze& r = loaded();
  // Two digits, the button's back style first and the label's second.
  const auto backs = [](int btn, int lbl) {
    return QString("%1%2").arg(engine().Btn(btn)->backStyle()).arg(engine().Lbl(lbl)->backStyle());
  };
  key(r, '`');
  EXPECT_EQ(backs(1, 1), "11");
  // Button 50 and label 20 are the last ones the key changes; 51 and 21 below are the first it
  // leaves alone.
  EXPECT_EQ(backs(50, 20), "11");
  EXPECT_EQ(backs(51, 21), "00");
  key(r, '~');
  EXPECT_EQ(engine().Btn(50)->borderStyle(), 1);
  EXPECT_EQ(engine().Btn(51)->borderStyle(), 0);
  // Code 27 is Escape, which takes back both the back styles and the borders.
  key(r, 27);
  EXPECT_EQ(backs(1, 1), "00");
  EXPECT_EQ(backs(50, 20), "00");
  EXPECT_EQ(engine().Btn(50)->borderStyle(), 0);
}

TEST_F(SkinControls, TypedKeysReachTheWindowAndDeleteTheList) {
  Redaze& r = loaded();
  addSong("a.mp3");
  addSong("b.mp3");
  QWidget* list = r.face().playlistBox();
  // The key goes to the list widget, not to the window, so Intro changes only if the key is passed
  // on.
  sendKey(list, Qt::Key_I, "i");
  EXPECT_TRUE(r.Intro);
  // Delete removes the selected row, so one is chosen first: row 0 is "a" and "b" remains.
  r.PlNames.setListIndex(0);
  sendKey(list, Qt::Key_Delete, "");
  EXPECT_EQ(r.PlNames.items(), QStringList({"b"}));
  EXPECT_EQ(static_cast<QListWidget*>(list)->palette().color(QPalette::Text), QColor(0, 0, 255));
}

TEST_F(SkinControls, TextFieldClicksToggleTheTimeShown) {
  Redaze& r = loaded();
  r.Lbl_Click(1);
  EXPECT_EQ(r.TimeFlag, -1);
  r.Lbl_Click(1);
  EXPECT_EQ(r.TimeFlag, 0);
  r.Lbl_Click(3);
  EXPECT_EQ(r.TimeFlag, 0);
}

// A slider with H 0 runs across and one with W 0 runs upwards; x and y are its origin.
struct PlaceCase {
  int slider;
  std::int16_t x, y, w, h;
  float value;
  int left, top, width, height;  // -1: not checked
};

class Placing : public SkinControls, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placing, PutsTheThumbOrBar) {
  Redaze& r = loaded();
  const PlaceCase& c = GetParam();
  player::SliderDef& d = def(c.slider);
  d.X = c.x;
  d.Y = c.y;
  d.W = c.w;
  d.H = c.h;
  d.LastPos = -1;
  // The thumb starts at the slider's origin and is shown, since SetSlider does not move a hidden
  // one.
  thumb(c.slider)->setGeometry(c.x, c.y, 8, 8);
  thumb(c.slider)->show();
  r.SetSlider(c.slider, c.value);
  const QRect g = thumb(c.slider)->geometry();
  if (c.left >= 0) {
    EXPECT_EQ(g.left(), c.left);
  }
  if (c.top >= 0) {
    EXPECT_EQ(g.top(), c.top);
  }
  if (c.width >= 0) {
    EXPECT_EQ(g.width(), c.width);
  }
  if (c.height >= 0) {
    EXPECT_EQ(g.height(), c.height);
  }
  // The value is kept exactly as passed, not worked back from the pixel: 0.5 over 101 pixels lands
  // on 60, which would give 50/101.
  EXPECT_EQ(d.Value, c.value);
}

// Across: 10 + 0.5 * 101 = 60.5, cut to 60. Upwards, the value counts from the bottom: 20 + 50 *
// (1 - 0.5) = 45, so 1.0 gives 20 and 0.0 gives 70. Slider 4 changes its size instead of its
// place: 40 * (1 - 0.3) = 28 high when upright, 40 * 0.3 = 12 wide when lying.
INSTANTIATE_TEST_SUITE_P(Skin, Placing,
                         ::testing::Values(PlaceCase{2, 10, 5, 101, 0, 0.5f, 60, 5, -1, -1},
                                           PlaceCase{2, 10, 20, 0, 50, 0.5f, 10, 45, -1, -1},
                                           PlaceCase{2, 10, 20, 0, 50, 1.0f, -1, 20, -1, -1},
                                           PlaceCase{2, 10, 20, 0, 50, 0.0f, -1, 70, -1, -1},
                                           PlaceCase{4, 10, 20, 0, 40, 0.3f, 10, 20, -1, 28},
                                           PlaceCase{4, 10, 20, 40, 0, 0.3f, 10, 20, 12, -1}));

TEST_F(SkinControls, AHiddenSliderKeepsItsValueOnly) {
  Redaze& r = loaded();
  thumb(3)->hide();
  const QPoint at = thumb(3)->pos();
  r.SetSlider(3, 0.9f);
  EXPECT_EQ(def(3).Value, 0.9f);
  EXPECT_EQ(thumb(3)->pos(), at);
}

class Dragging : public SkinControls {
 protected:
  // Plays a 200-second song; the position slider runs from x 10 over 404 pixels.
  static Redaze& playingLong() {
    Redaze& r = loaded();
    addSong("long.mp3", 200);
    r.PlayIt();
    advance(1000);
    return r;
  }
  // Drags slider i by (dx, dy) pixels from its thumb's corner.
  static void drag(Redaze& r, int i, int dx, int dy) {
    // The grab point 3, 3 is in both calls and cancels out, leaving a travel of dx, dy. The slider
    // stays held until the test releases it.
    r.iSlider_MouseDown(i, 3, 3);
    r.iSlider_MouseMove(i, 3 + dx, 3 + dy);
  }
  // Counts every seek since the start of the test, so callers compare with an earlier count.
  static int seeks() { return static_cast<int>(media().calls.filter("seek").size()); }
};

TEST_F(Dragging, APositionDragPreviewsAndSeeksOnRelease) {
  Redaze& r = playingLong();
  r.TimeFlag = -1;
  const int before = seeks();
  // Subtracting the thumb's present x makes the target 212 wherever playback has moved it; 202 of
  // 404 pixels is 0.5.
  drag(r, 1, 10 + 202 - thumb(1)->x(), 0);  // to the middle of the track
  EXPECT_FALSE(r.Timer1.enabled());
  // Half of 200 seconds leaves 100, shown as time remaining because TimeFlag is -1.
  EXPECT_EQ(r.caption(1), "-1:40");
  EXPECT_FLOAT_EQ(r.NewP, 0.5f);
  EXPECT_EQ(thumb(1)->x(), 212);
  EXPECT_EQ(seeks(), before);  // only the release seeks
  r.iSlider_MouseUp(1);
  EXPECT_EQ(media().calls.filter("seek").last(), "seek 100");
  EXPECT_TRUE(r.Timer1.enabled());
  EXPECT_EQ(r.SlideFlag, 0);
}

TEST_F(Dragging, DragsBeyondTheEndsClamp) {
  Redaze& r = playingLong();
  struct Case {
    int slider, dx, dy;
    float value;
  };
  // Slider 2 is upright, so dragging up by 500 gives 1 and down by 500 gives 0. Its last case ends
  // at 0, which the volume checks after the loop rely on.
  for (const Case& c : {Case{1, 5000, 0, 1.0f}, Case{1, -5000, 0, 0.0f}, Case{2, 0, -500, 1.0f}, Case{2, 0, 500, 0.0f},
                        Case{3, 900, 0, 1.0f}, Case{5, -900, 0, 0.0f}}) {
    drag(r, c.slider, c.dx, c.dy);
    EXPECT_EQ(r.NewP, c.value) << c.slider << " " << c.dx << " " << c.dy;
    EXPECT_EQ(def(c.slider).Value, c.value);
    r.iSlider_MouseUp(c.slider);
  }
  EXPECT_EQ(thumb(2)->y(), def(2).Y + def(2).H);
  EXPECT_NEAR(player::GetVolume(), 0.0, 0.001);
  EXPECT_EQ(r.caption(18), " 0");
  // The rate goes from 50% at 0 through 100% at 0.5 to 150% at 1.
  EXPECT_EQ(r.caption(24), "50%");
}

TEST_F(Dragging, AClickWithoutAMoveLeavesThePosition) {
  Redaze& r = playingLong();
  // This leaves NewP at 0. A click on the position slider that reused it would seek to the start
  // of the song.
  drag(r, 3, -900, 0);  // the balance dragged last, to 0
  r.iSlider_MouseUp(3);
  advance(60000);
  const float at = def(1).Value;
  r.iSlider_MouseDown(1, 2, 2);
  r.iSlider_MouseUp(1);
  EXPECT_EQ(media().calls.filter("seek").last(), "seek " + QString::number(static_cast<int>(at * 200)));
  EXPECT_GT(r.Elapsed, 59);
}

TEST_F(Dragging, OnlyOneSliderAtATimeAndNotOneWithoutTravel) {
  Redaze& r = playingLong();
  r.iSlider_MouseDown(3, 1, 1);
  r.iSlider_MouseDown(1, 1, 1);  // ignored while the balance is held
  EXPECT_EQ(r.SlideFlag, 3);
  const int before = seeks();
  // Releasing a slider that is not the held one must not seek.
  r.iSlider_MouseUp(1);
  EXPECT_EQ(seeks(), before);
  r.iSlider_MouseUp(3);
  EXPECT_EQ(r.SlideFlag, 0);

  def(5).W = 0;  // a broken skin's slider without travel
  r.iSlider_MouseDown(5, 1, 1);
  // Without travel a pixel offset cannot be turned into a value, so the press is refused and the
  // timer keeps running.
  r.iSlider_MouseMove(5, 50, 1);
  EXPECT_EQ(r.SlideFlag, 0);
  EXPECT_TRUE(r.Timer1.enabled());
  def(5).H = -4;
  r.iSlider_MouseDown(5, 1, 1);
  EXPECT_EQ(r.SlideFlag, 0);
}

TEST_F(Dragging, DoubleClicksCentreBalanceAndRate) {
  Redaze& r = playingLong();
  // Both sliders go to an end first, so that the return to the middle can be seen.
  drag(r, 3, -900, 0);
  r.iSlider_MouseUp(3);
  drag(r, 5, 900, 0);
  r.iSlider_MouseUp(5);
  EXPECT_EQ(r.caption(24), "150%");
  r.iSlider_DblClick(3);
  EXPECT_EQ(r.Balance, 0.5f);
  EXPECT_EQ(r.caption(25), "Centre");
  EXPECT_EQ(def(3).Value, 0.5f);
  r.iSlider_DblClick(5);
  EXPECT_EQ(r.caption(24), "100%");
  EXPECT_EQ(def(5).Value, 0.5f);
  EXPECT_EQ(media().calls.filter("rate").last(), "rate 1");
  const float volume = def(2).Value;
  r.iSlider_DblClick(2);  // no reset of its own
  EXPECT_EQ(def(2).Value, volume);
}

TEST_F(Dragging, RealMouseEventsDragTheBalanceThumbAndClickTheTimeField) {
  Redaze& r = playingLong();
  QWidget* t = thumb(3);
  // Positions are relative to the thumb, and the global one is worked out at each send because the
  // thumb moves between events.
  const auto send = [t](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, t->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(t, &e);
  };
  send(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
  EXPECT_EQ(r.SlideFlag, 3);
  send(QEvent::MouseMove, {-500, 2}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {-500, 2}, Qt::NoButton);
  EXPECT_EQ(r.SlideFlag, 0);
  EXPECT_EQ(r.Balance, 0.0f);
  EXPECT_EQ(r.caption(25), "100% left");

  QWidget* field = engine().Lbl(1);
  const QPointF at(1, 1);
  QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(field, &press);
  QApplication::sendEvent(field, &release);
  // One click must toggle once: acting on both the press and the release would bring the flag back
  // to 0.
  EXPECT_EQ(r.TimeFlag, -1);
}

}  // namespace
}  // namespace player_testing
