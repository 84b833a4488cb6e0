/*
 * Shows a window with a list filled from a text file and fifteen buttons that open fixed
 * addresses. createControls builds the widgets, then Form_Load paints the gradient and hands those
 * same widgets to the hover timer, so it relies on them existing. Clicks go through the form's
 * handle to the click methods, and unloading brings up the main window. The button number n links
 * the address, position, hover text and Command entry, mostly as index n - 1.
 */
#include "shell/Links.h"

#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "shell/Gradient.h"
#include "shell/ShellWindows.h"
#include "shell/Windows.h"

#include <QListWidget>
#include <QPushButton>

namespace shell {

// Slots 1 and 3 are the suite's own pages; the others are pages about music, MP3 files
// and software.
const std::array<const char*, 15> kLinkSlots = {
    "https://www.dovozad.example/",
    "https://music.dovozad.example/charts/",
    "https://www.dovozad.example/downloads.html",
    "https://mp3.dovozad.example/",
    "https://music.dovozad.example/news/",
    "https://software.dovozad.example/audio/",
    "https://mp3.dovozad.example/encoders/",
    "https://music.dovozad.example/lyrics/",
    "https://software.dovozad.example/skins/",
    "https://mp3.dovozad.example/tags/",
    "https://music.dovozad.example/radio/",
    "https://software.dovozad.example/cd-tools/",
    "https://mp3.dovozad.example/players/",
    "https://music.dovozad.example/midi/",
    "https://software.dovozad.example/free/",
};

namespace {

const QColor kBlue(0, 0, 255), kLightBlue(128, 128, 255), kWhite(255, 255, 255), kYellow(255, 255, 0),
    kBlack(0, 0, 0);

// Left edges in twips for buttons 1 to 9 and 10 to 15. Another button needs another entry here, as
// well as an address and a larger Command array.
constexpr int kFirstRowX[9] = {120, 510, 900, 1290, 1680, 2070, 2430, 2790, 3180};
constexpr int kSecondRowX[6] = {120, 600, 1110, 1620, 2160, 2700};

// The wording changes with the number: 9 gives "Open #9", 10 and 11 give "Open the #10", and from
// 12 on it is "Open The #12".
QString hoverText(int n) {
  if (n <= 9) return QString(" Click To Open #%1 URL").arg(n);
  if (n <= 11) return QString(" Click To Open the #%1 URL").arg(n);
  return QString(" Click To Open The #%1 URL").arg(n);
}

}  // namespace

QString LinksFilePath() { return platform::dataFile("Links.TXT"); }

// The name "Links" is also the key by which the gradient table finds this window's default and
// settings section, so the two must stay equal.
Links::Links() : Form("Links"), Timer1(*this) {}

void Links::createControls(platform::FormWidget* w) {
  // No maximise button.
  SetUpFixedWindow(w, "Cool! Web Links", 3630, 3120, Qt::WindowMinimizeButtonHint);
  w->move(platform::twipsToPixels(3675), platform::twipsToPixels(2940));

  lstPeople = new QListWidget(w->client());
  lstPeople->setObjectName("lstPeople");
  QPalette pal = lstPeople->palette();
  pal.setColor(QPalette::Base, kBlack);
  pal.setColor(QPalette::Text, QColor(0, 255, 255));
  lstPeople->setPalette(pal);
  platform::placeTwips(lstPeople, 60, 60, 3495, 1815);

  cmdFill = new QPushButton("&Fill List Box", w->client());
  cmdFill->setObjectName("cmdFill");
  platform::placeTwips(cmdFill, 120, 2010, 1125, 315);
  QObject::connect(cmdFill, &QPushButton::clicked, [this] { handle([this] { cmdFill_Click(); }); });

  for (int n = 1; n <= 15; ++n) {
    auto* button = new QPushButton(QString::number(n), w->client());
    button->setObjectName(QString("Command%1").arg(n));
    // The second row counts from its own start: button 10 takes kSecondRowX[0] and button 15 takes
    // kSecondRowX[5].
    if (n <= 9) platform::placeTwips(button, kFirstRowX[n - 1], 2430, 285, 255);
    else platform::placeTwips(button, kSecondRowX[n - 10], 2790, 375, 255);
    // n is captured by value, so each button keeps its own number after the loop has moved on.
    QObject::connect(button, &QPushButton::clicked, [this, n] { handle([this, n] { Command_Click(n); }); });
    Command[std::size_t(n - 1)] = button;
  }
}

void Links::Form_Load() {
  ApplyGradientRule(*this);
  std::vector<HoverCaptionTable::Row> rows = {{cmdFill, kYellow, kBlack, " Click To Fill the ListBox with Links"},
                                              {lstPeople, kBlue, kWhite, " Cool Web Links!"}};
  for (int n = 1; n <= 15; ++n)
    rows.push_back({Command[std::size_t(n - 1)], n <= 9 ? kBlue : kLightBlue, kWhite, hoverText(n)});
  // The rows are in place before the timer starts, so its first tick already has controls to
  // compare.
  Timer1.setRows(std::move(rows));
  Timer1.start();
}

void Links::Form_Unload(bool&) { ShowMain(); }

// The widgets go with their window, so the plain pointers are cleared rather than left dangling.
// The hover rows need no such step, as they hold QPointer.
void Links::controlsDestroyed() {
  lstPeople = nullptr;
  cmdFill = nullptr;
  Command.fill(nullptr);
}

void Links::cmdFill_Click() { FillListBox(); }

void Links::FillListBox() {
  // Clearing first keeps a second click from listing the lines twice; the file is read again on
  // each fill.
  lstPeople->clear();
  // A file that is missing or cannot be read leaves the list empty, without a message.
  const std::optional<QStringList> lines = ReadTextLines(LinksFilePath());
  if (lines) lstPeople->addItems(*lines);
}

void Links::Command_Click(int n) {
  // The range is checked before the index is formed, because n = 0 would turn into a huge unsigned
  // index.
  if (n < 1 || n > int(kLinkSlots.size())) return;
  // Whether the browser could be started is not looked at: the window stays either way.
  platform::services().launcher->openUrl(QString::fromLatin1(kLinkSlots[std::size_t(n - 1)]));
}

}  // namespace shell
