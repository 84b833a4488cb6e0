#include "platform/Form.h"
#include "platform/Look.h"
#include "shell/Gradient.h"
#include "shell/Settings.h"
#include "support/FakeServices.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

using namespace shell;

namespace {

// A bare window of a given name and client size, to paint on.
class Sheet : public platform::Form {
 public:
  Sheet(const QString& name, QSize client) : Form(name), client_(client) {}

 protected:
  void createControls(platform::FormWidget* w) override { w->setClientSize(client_.width(), client_.height()); }

 private:
  QSize client_;
};

// The main window's client area (7440 x 4125 twips) and the links window's (3630 x 3120).
const QSize kMainClient(496, 275);
const QSize kLinksClient(242, 208);

QColor pixel(Sheet& s, int x, int y) { return s.canvas().pixelColor(x, y); }

void writeSettings(const QByteArray& text) {
  QFile f(IniPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

QByteArray settingsBytes() {
  QFile f(IniPath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Bands as numbers: count, and chosen bands' rectangle rows and colours.
TEST(GradientBands, PresetsAndDefaultsAsNumbers) {
  struct Band {
    size_t index;
    int top, bottom, r, g, b;
  };
  struct Case {
    const char* what;
    DrawingScale scale;
    Gradient g;
    std::int16_t endY;
    size_t count;
    std::vector<Band> checks;
  };
  const DrawingScale main{496, 275};
  const DrawingScale links{3630, 3120};
  const Case cases[] = {
      {"18: the main window's default, 23-pixel bands", main, PresetTable[17], 275, 12,
       {{0, -1, 23, 0, 133, 255}, {1, 22, 46, 0, 122, 234}, {6, 137, 161, 0, 66, 127}, {11, 252, 276, 0, 11, 20}}},
      {"1: divisor 2 paints y-1 to y+25 of each 50", main, PresetTable[0], 275, 6,
       {{0, -1, 25, 3, 193, 207}, {1, 49, 75, 35, 191, 202}, {5, 249, 275, 164, 181, 182}}},
      {"7: green's product overflows, stays 0", links, PresetTable[6], 3120, 17,
       {{0, -1, 192, 95, 0, 255}, {1, 191, 384, 100, 0, 250}, {8, 1535, 1728, 136, 0, 217},
        {16, 3071, 3264, 177, 0, 179}}},
      {"10: red's product overflows, stays 181", links, PresetTable[9], 3120, 13,
       {{0, -1, 255, 181, 40, 171}, {1, 254, 510, 181, 41, 161}, {12, 3059, 3315, 181, 52, 54}}},
      {"12: blue stays 0, red capped, green climbs to 255", links, PresetTable[11], 3120, 31,
       {{0, -1, 102, 255, 120, 0}, {18, 1835, 1938, 255, 250, 0}, {19, 1937, 2040, 255, 255, 0},
        {30, 3059, 3162, 255, 255, 0}}},
      {"6: channels past 255 stay 255", links, PresetTable[5], 3120, 63,
       {{0, -1, 50, 11, 105, 219}, {11, 549, 600, 80, 158, 252}, {12, 599, 650, 87, 163, 255},
        {62, 3099, 3150, 255, 255, 255}}},
      {"16: starts above 255 show 255", links, PresetTable[15], 3120, 98,
       {{0, -1, 32, 255, 255, 255}}},
      {"about box: one band, one flat colour", DrawingScale{0.9984438, 1.003329}, Gradient{201, 95, 245, 222, 231, 1},
       1, 1, {{0, -1, 231, 201, 95, 245}}},
      {"scale height rounds to 0: one band in the start colour", DrawingScale{100, 0.4}, PresetTable[1], 0, 1,
       {{0, -1, 50, 150, 251, 232}}},
      {"divisor 0 draws nothing", links, Gradient{10, 10, 10, 0, 50, 0}, 3120, 0, {}},
      {"band 0 draws nothing and ends", links, Gradient{10, 10, 10, 0, 0, 1}, 3120, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bands = GradientBands(c.scale, c.g.r, c.g.g, c.g.b, c.g.target, c.g.band, 0, c.endY, c.g.div);
    ASSERT_EQ(bands.size(), c.count);
    for (const Band& e : c.checks) {
      SCOPED_TRACE(e.index);
      const GradientBand& b = bands[e.index];
      EXPECT_EQ(b.left, -1);
      EXPECT_EQ(b.right, int(c.scale.width + 0.5));
      EXPECT_EQ(b.top, e.top);
      EXPECT_EQ(b.bottom, e.bottom);
      EXPECT_EQ(b.red, e.r);
      EXPECT_EQ(b.green, e.g);
      EXPECT_EQ(b.blue, e.b);
    }
  }
  // A flat channel is flat over every band, not just the ones checked above.
  for (const auto& b : GradientBands(links, 95, 0, 255, 178, 192, 0, 3120, 1)) EXPECT_EQ(b.green, 0);
  for (const auto& b : GradientBands(links, 181, 40, 171, 52, 255, 0, 3120, 1)) EXPECT_EQ(b.red, 181);
  EXPECT_EQ(GradientBand({0, 0, 0, 0, 1, 2, 3}).colour(), 1 + 2 * 256 + 3 * 65536);
}

// With divisor 1 the bands leave no row of the window unpainted, in pixels and twips.
TEST(PaintGradient, EveryPresetCoversTheWholeWindow) {
  Sheet main("Main", kMainClient);
  Sheet links("Links", kLinksClient);
  for (Sheet* s : {&main, &links}) {
    s->load();
    for (int n = 1; n <= 18; ++n) {
      if (PresetTable[n - 1].div != 1) continue;
      SCOPED_TRACE(s->name().toStdString() + " preset " + std::to_string(n));
      const QColor unpainted(1, 2, 3);  // a colour no preset gives
      s->canvas().fill(unpainted);
      PaintGradient(*s, PresetTable[n - 1]);
      for (int y = 0; y < s->canvas().height(); ++y) ASSERT_NE(pixel(*s, 3, y), unpainted) << "row " << y;
      EXPECT_NE(pixel(*s, s->canvas().width() - 1, 0), unpainted);
    }
  }
}

// Preset 1 over the main window's default: its stripes show preset 1, the gaps the default.
TEST(PaintGradient, StripesLeaveTheEarlierGradientBetweenThem) {
  Sheet main("Main", kMainClient);
  main.load();
  PaintDefaultGradient(main);
  PaintGradient(main, PresetTable[0]);
  const struct {
    int row;
    QColor colour;
  } rows[] = {
      {0, QColor(3, 193, 207)},   {25, QColor(3, 193, 207)},  {26, QColor(0, 122, 234)},
      {30, QColor(0, 122, 234)},  {48, QColor(0, 111, 212)},  {49, QColor(35, 191, 202)},
      {274, QColor(164, 181, 182)},
  };
  for (const auto& r : rows) EXPECT_EQ(pixel(main, 100, r.row), r.colour) << "row " << r.row;
  // What the window shows is its backing image.
  const QImage shown = main.widget()->client()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(100, 30), QColor(0, 122, 234));
  EXPECT_EQ(shown.pixelColor(100, 10), QColor(3, 193, 207));
}

// A text drawn over the gradient takes a readable shade of its own colour at each
// painting, always starting again from the colour the window gave it; a text on a
// background of its own is left alone.
TEST(PaintGradient, TextsOverThePictureTakeAReadableShadeEachTime) {
  Sheet main("Main", kMainClient);
  main.load();
  QWidget* client = main.widget()->client();
  auto* over = new QLabel("00:00:00", client);
  over->setGeometry(400, 250, 90, 20);
  QPalette yellow = over->palette();
  yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
  over->setPalette(yellow);
  auto* boxed = new QLabel("boxed", client);
  boxed->setGeometry(10, 250, 90, 20);
  boxed->setAutoFillBackground(true);
  QPalette own = boxed->palette();
  own.setColor(QPalette::Window, Qt::black);
  own.setColor(QPalette::WindowText, QColor(0, 0, 255));
  boxed->setPalette(own);
  auto inkOf = [](QLabel* l) { return l->palette().color(QPalette::Active, QPalette::WindowText); };

  PaintDefaultGradient(main);  // near black at the bottom: yellow reads as it is
  EXPECT_EQ(inkOf(over), QColor(255, 255, 0));
  PaintGradient(main, PresetTable[5]);  // near white at the bottom
  const QColor shade = inkOf(over);
  EXPECT_LT(shade.lightness(), 128);
  EXPECT_NEAR(shade.hslHue(), 60, 2);
  EXPECT_GE(platform::contrastRatio(shade, pixel(main, 450, 260)), 4.5);
  PaintGradient(main, PresetTable[17]);
  EXPECT_EQ(inkOf(over), QColor(255, 255, 0));
  EXPECT_EQ(inkOf(boxed), QColor(0, 0, 255));
}

TEST(PaintGradient, AboutBoxIsOneFlatColour) {
  Sheet about("frmAboutbox", QSize(330, 270));
  about.load();
  PaintDefaultGradient(about);
  for (QPoint p : {QPoint(0, 0), QPoint(329, 0), QPoint(165, 135), QPoint(0, 269), QPoint(329, 269)})
    EXPECT_EQ(about.canvas().pixelColor(p), QColor(201, 95, 245)) << p.x() << "," << p.y();
}

TEST(PresetRule, OnlyExactNumbersNameAPreset) {
  const std::pair<const char*, int> cases[] = {{"1", 1},   {"18", 18}, {"5", 5}, {"0", 0},  {"19", 0},
                                               {"05", 0},  {"5.0", 0}, {"abc", 0}, {"", 0}, {"-1", 0},
                                               {"+5", 0},  {"1 8", 0}};
  for (auto [text, n] : cases) EXPECT_EQ(PresetNumber(text), n) << text;
}

// What a window shows at load for what is stored; writing back the value the file holds
// leaves the file as it was, byte for byte (quotes included).
TEST(PresetRule, StoredPresetPaintsAndTheFileKeepsItsBytes) {
  struct Case {
    const char* window;
    const char* section;  // as stored in the file
    std::optional<const char*> stored;
    std::optional<QColor> top;  // colour of the top row; nullopt: left unpainted
  };
  const QColor linksDefault(108, 255, 207), preset5(0, 0, 0), preset12(255, 120, 0);
  const Case cases[] = {
      {"Links", "LinksFormGradientSettings", "5", preset5},
      {"Links", "LinksFormGradientSettings", "12", preset12},
      {"Links", "LinksFormGradientSettings", "0", linksDefault},
      {"Links", "LinksFormGradientSettings", "19", linksDefault},
      {"Links", "LinksFormGradientSettings", "05", linksDefault},
      {"Links", "LinksFormGradientSettings", "abc", linksDefault},
      {"Links", "LinksFormGradientSettings", std::nullopt, linksDefault},
      {"Ripper", "RipperFormGradientSettings", std::nullopt, std::nullopt},
      {"Ripper", "RipperFormGradientSettings", "5", preset5},
      {"MP32Wave", "MP32WaveFormGradientSettings", "5", preset5},
      {"mp3encoder", "Mp3EncoderFormGradientSettings", "5", preset5},
      {"mp3encoder", "Mp3EncoderFormGradientSettings", "19", std::nullopt},
      {"frmInfo", "InfoGradientSettings", "12", preset12},
      // The about box and the changer apply no stored preset.
      {"frmAboutbox", "LinksFormGradientSettings", "5", QColor(201, 95, 245)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.stored.value_or("<missing>"));
    QByteArray file = QByteArray("[") + c.section + "]\r\n";
    if (c.stored) file += QByteArray("Gradient=\"") + *c.stored + "\"\r\n";
    file += "[Other]\r\nGradient=\"7\"\r\n";
    writeSettings(file);

    Sheet w(c.window, kLinksClient);
    w.load();
    w.canvas().fill(Qt::magenta);
    ApplyGradientRule(w);

    EXPECT_EQ(pixel(w, 10, 1), c.top.value_or(QColor(Qt::magenta)));
    // A write-back of the value the file already holds keeps its bytes.
    EXPECT_EQ(settingsBytes(), file);
  }
}

// The main window reads its preset early and applies it later; the read text is what counts.
TEST(PresetRule, ApplyingAReadTextPaintsThatPreset) {
  writeSettings("[MainFormGradientSettings]\r\nGradient=7\r\n");
  Sheet main("Main", kMainClient);
  main.load();
  PaintDefaultGradient(main);
  const QString stored = ReadGradientPreset(main);
  EXPECT_EQ(stored, "7");
  ApplyGradientPreset(main, stored);
  for (int y : {0, 100, 274}) EXPECT_EQ(pixel(main, 50, y).green(), 0) << y;
  EXPECT_EQ(pixel(main, 50, 0), QColor(95, 0, 255));
}

TEST(WindowGradients, EveryWindowHasItsUnitsSectionAndDefault) {
  const WindowGradient mp3info = WindowGradientOf("Mp3info");
  EXPECT_EQ(mp3info.section, "MP3IDFormGradientSettings");
  EXPECT_EQ(mp3info.defaultGradient, (Gradient{255, 255, 0, 255, 50, 9}));
  EXPECT_EQ(WindowGradientOf("frmInfo").units, DrawingUnits::Pixels);
  EXPECT_EQ(WindowGradientOf("midi").defaultGradient, (Gradient{3, 193, 207, 180, 17, 1}));
  EXPECT_FALSE(WindowGradientOf("Ripper").defaultGradient.has_value());
  EXPECT_TRUE(WindowGradientOf("CC00").section.isEmpty());
  // A window not in the table still paints, in twips, with nothing stored.
  const WindowGradient other = WindowGradientOf("Anything");
  EXPECT_EQ(other.units, DrawingUnits::Twips);
  EXPECT_TRUE(other.section.isEmpty());
  EXPECT_FALSE(other.defaultGradient.has_value());
  int withSection = 0;
  for (const WindowGradient& w : WindowGradients()) withSection += w.section.isEmpty() ? 0 : 1;
  EXPECT_EQ(withSection, 10);
}
