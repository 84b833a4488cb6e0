#include "shell/Main.h"

#include "platform/Fonts.h"
#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/mp3enc/ConversionThread.h"
#include "menubar/Dovivur.h"
#include "shell/Artwork.h"
#include "shell/Gradient.h"
#include "shell/HoverCaption.h"
#include "shell/frmOpenDlg.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "shell/Usage.h"
#include "shell/Waits.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QUrl>
#include <QWindow>

namespace shell {

// A constant pointer at namespace scope is private to its file by default; the extern declarations
// in Main.h, included above, are what let other files link to these three.
const char* const kMainPageAddress = "https://www.dovozad.example/";
const char* const kUpdatePageAddress = "https://www.dovozad.example/update.html";
const char* const kSkinsPageAddress = "https://www.dovozad.example/skins.html";

namespace {
const QColor kUsageColour(255, 255, 0);
}  // namespace

Main::Main() : Form("Main") {
  // Other windows bring this one back through ShowMain(), which calls this hook, so they need not
  // know the Main class.
  SetShowMain([this] { show(); });
}

// The hook holds this pointer; left in place, a later ShowMain() would call into a destroyed
// object.
Main::~Main() { SetShowMain({}); }

void Main::createControls(platform::FormWidget* w) {
  w->setWindowTitle("Dovozad Standard 2.4.0");
  w->setWindowIcon(ProgramIcon());
  // Fixed thin border, no maximise button.
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  createMenus(w);
  // A twip is 1/1440 inch, so at 96 dots per inch 7440 by 4125 twips make 496 by 275 pixels. The
  // fixed size on the next line is read back from the window and therefore has to come after this.
  w->setClientSize(platform::twipsToPixels(7440), platform::twipsToPixels(4125));
  w->setFixedSize(w->size());

  ImageList1 = new dovivur::ImageList(w, "ImageList1");
  for (int i = 1; i <= kItemIconCount; ++i) ImageList1->Add(ItemIcon(i));

  QString error;
  // A null result leaves the reason in error and the window opens without a bar. Code that uses
  // oBar1 later, such as FillBar, has to test it first.
  oBar1 = dovivur::loadBar(w->client(), &error);
  if (oBar1) {
    oBar1->widget()->setObjectName("oBar1");
    // The control's stored properties on this window.
    dovivur::PropertyBag stored;
    // The bar is given its pictures by name, so this text must stay equal to the name passed to
    // the ImageList above.
    stored.WriteProperty("imagelist", "ImageList1");
    stored.WriteProperty("labelfontname", "MS Serif");
    stored.WriteProperty("labelfontsize", 8.25);
    oBar1->ReadProperties(stored);
    platform::placeTwips(oBar1->widget(), 90, 120, 2235, 3885);
    // The event hands over references, but obar1_ItemClick takes plain values, so a click cannot
    // change the bar's own numbers. The inner lambda refers to these parameters and is valid only
    // during this call.
    oBar1->onItemClick([this](std::int16_t& page, std::int16_t& item, std::int16_t& old) {
      handle([&] { obar1_ItemClick(page, item, old); });
    });
  } else {
    platform::msgBox(error, platform::mb::Exclamation);
  }

  Image1 = new QLabel(w->client());
  Image1->setObjectName("Image1");
  platform::placeTwips(Image1, 2490, 240, 4845, 3645);
  Image1->setPixmap(QPixmap::fromImage(MainPicture(Image1->size())));
  // The bar widens over the picture when the user drags its right edge.
  if (oBar1) Image1->stackUnder(oBar1->widget());

  // The zero time is a placeholder until Form_Load calls ShowUsage with the stored total.
  lblUsage = new QLabel("00:00:00", w->client());
  lblUsage->setObjectName("lblUsage");
  lblUsage->setFont(platform::designFont("MS Sans Serif", 8.25, true));
  QPalette pal = lblUsage->palette();
  pal.setColor(QPalette::WindowText, kUsageColour);
  lblUsage->setPalette(pal);
  lblUsage->setAttribute(Qt::WA_TranslucentBackground);
  platform::placeTwips(lblUsage, 6570, 3900, 825, 315);

  TrayIcon1 = platform::services().tray->create();
  TrayIcon1->setIcon(ProgramIcon());
  TrayIcon1->setToolTip("Dovozad Standard 2.4.0");
  // The callback keeps this pointer. TrayIcon1 is owned by the window and released in
  // controlsDestroyed, together with the menu that the click opens.
  TrayIcon1->onRightClick = [this] { handle([this] { TrayIcon1_RightClick(); }); };
  TrayIcon1->setVisible(true);
}

// Creates the menu action and files it and its function under the same name in two maps. The click
// carries just the name and looks the function up through runEntry, so names must be unique across
// the menu bar and the tray menu: a repeated name would replace the earlier function, and both
// entries would then run the later one.
QAction* Main::addEntry(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut,
                        std::function<void()> action) {
  auto* a = menu->addAction(caption);
  a->setObjectName(name);
  // The tray entries pass an empty text and get no key, so a shortcut such as Ctrl+C belongs to
  // one action and Qt does not find it ambiguous.
  if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
  QObject::connect(a, &QAction::triggered, [this, name] { runEntry(name); });
  entries_.insert(name, a);
  actions_.insert(name, std::move(action));
  return a;
}

void Main::createMenus(platform::FormWidget* w) {
  // The controls can be built again after an unload, and entries from an earlier build would point
  // at deleted actions.
  entries_.clear();
  actions_.clear();
  menuBar = new QMenuBar(w);
  w->setMenuBar(menuBar);

  QMenu* file = menuBar->addMenu("&File");
  addEntry(file, "fmnucd", "&CD Player", "Ctrl+C", [this] { OpenWindow(Win::CDPlayer); });
  addEntry(file, "fmnuc2w", "CD &Ripper", "Ctrl+R", [this] { OpenWindow(Win::Ripper); });
  file->addSeparator();
  addEntry(file, "fmnuwave", "&Wave Player", "Ctrl+W", [this] {
    // The caption prefix, file filter and device type have to be in place before the player is
    // shown; the MIDI entry keeps the same order.
    WavePreparation();
    OpenWindow(Win::WavePlayer);
  });
  file->addSeparator();
  addEntry(file, "fmnumidi", "&Midi Player", "Ctrl+M", [this] {
    MidiPreparation();
    OpenWindow(Win::midi);
  });
  file->addSeparator();
  addEntry(file, "fmnump3", "MP&3 Player", "Ctrl+P", [this] { OpenWindow(Win::Redaze); });
  addEntry(file, "fenc", "MP3 &Encoder", "Ctrl+E", [this] { OpenWindow(Win::mp3encoder); });
  addEntry(file, "we", "MP3 &Decoder", "Ctrl+D", [this] {
    platform::msgBox("Set The Save As Before You Open Your File, Then Press Decode", platform::mb::Information,
                     "MP3 2 Wave Help File");
    OpenWindow(Win::MP32Wave);
  });
  addEntry(file, "were", "MP3 &Tagger", "Ctrl+Y", [this] { OpenWindow(Win::Mp3info); });
  file->addSeparator();
  addEntry(file, "h", "&RaPlay", "Ctrl+A", [this] { OpenWindow(Win::RAPlay); });
  file->addSeparator();
  // Shown directly and not through OpenWindow, so the main window stays visible beside the
  // gradient changer. The tip window below is opened the same way.
  addEntry(file, "search", "&Change Gradient", "Ctrl+G", [] { window(Win::CC00).show(); });

  QMenu* help = menuBar->addMenu("&Help");
  addEntry(help, "hmnuupdate", "&Update", "Ctrl+U", [this] { OpenWebPage(kUpdatePageAddress); });
  addEntry(help, "hmnuweb", "&Web Page", "Ctrl+I", [this] { OpenWebPage(kMainPageAddress); });
  addEntry(help, "hmnuskins", "&Skins Redaze Page", "Ctrl+S", [this] { OpenWebPage(kSkinsPageAddress); });
  help->addSeparator();
  addEntry(help, "hmnuhelp", "&Help File", "Ctrl+H", [this] { OpenHelpFile(); });
  addEntry(help, "MNUTIP", "&Tips Of The Day", "Ctrl+T", [] { window(Win::frmTip).show(); });
  help->addSeparator();
  addEntry(help, "hmnuabout", "&About Dovozad", "Ctrl+F", [this] { AboutAction(); });
  help->addSeparator();
  addEntry(help, "fmexit", "&Exit", "Ctrl+Q", [] { platform::endProgram(0); });

  // The tray menu never shows in the menu bar.
  mnuPop = new QMenu(w);
  mnuPop->setObjectName("mnuPop");
  QAction* ud = addEntry(mnuPop, "mnuud", "&UpDate", "", [this] { OpenWebPage(kUpdatePageAddress); });
  mnuPop->setDefaultAction(ud);
  addEntry(mnuPop, "mnuweb", "&Web Page", "", [this] { OpenWebPage(kMainPageAddress); });
  addEntry(mnuPop, "mnuskins", "Redaze &Skins Page", "", [this] { OpenWebPage(kSkinsPageAddress); });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnuabout", "&About", "", [this] { AboutAction(); });
  addEntry(mnuPop, "mnhelp", "&Help File", "", [this] { OpenHelpFile(); });
  mnuPop->addSeparator();
  // The tray entries for tools use TraySwitch where the File menu uses OpenWindow, because the
  // tray can be used while another tool is open and that one has to give way.
  addEntry(mnuPop, "mnucd", "&CD Player", "", [this] { TraySwitch(Win::CDPlayer); });
  addEntry(mnuPop, "mnuc2w", "CD &Ripper", "", [this] { TraySwitch(Win::Ripper); });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnuwave", "&Wave Player", "", [this] {
    WavePreparation();
    TraySwitch(Win::WavePlayer);
  });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnumidi", "&Midi Player", "", [this] {
    MidiPreparation();
    TraySwitch(Win::midi);
  });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnump3", "MP&3 Player", "", [this] { TraySwitch(Win::Redaze); });
  addEntry(mnuPop, "mnuenc", "MP3 &Encoder", "", [this] { TraySwitch(Win::mp3encoder); });
  addEntry(mnuPop, "mnudec", "MP3 &Decoder", "", [this] { TraySwitch(Win::MP32Wave); });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnuburn", "CD &Burner", "", [this] { TraySwitch(Win::wave2cd); });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnulyrics", "&RAPlay", "", [this] { TraySwitch(Win::RAPlay); });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnugrad", "&Gradient Change", "", [] { window(Win::CC00).show(); });
  mnuPop->addSeparator();
  addEntry(mnuPop, "mnuexit", "&Exit", "", [] { platform::endProgram(0); });
}

QAction* Main::menuEntry(const QString& name) const { return entries_.value(name, nullptr); }

// value() returns a copy of the function, which keeps it alive while it runs even if the action
// unloads this window and controlsDestroyed clears the map. An unknown name yields an empty
// function and nothing happens.
void Main::runEntry(const QString& name) {
  const auto action = actions_.value(name);
  if (action) handle(action);
}

void Main::Form_Load() {
  // 1. The default gradient.
  PaintDefaultGradient(*this);

  // 2. The owner's lines and the stored preset.
  const QString ini = IniPath();
  // The default "?" marks a key that is not in the file, which keeps it apart from an answer
  // stored as empty text.
  const QString userName = ReadIni(ini, "Settings", "UserName", "?");
  const QString company = ReadIni(ini, "Settings", "Company", "?");
  const QString gradient = ReadIni(ini, "MainFormGradientSettings", "Gradient", "");

  // 3, 4. Asked once; a cancelled box stores the empty text like any answer.
  if (userName == "?") WriteIni(ini, "Settings", "UserName", platform::inputBox("Enter Your Name Please:"));
  if (company == "?")
    WriteIni(ini, "Settings", "Company",
             platform::inputBox(QString::fromUtf8(
                 "Enter Your Company Please Or Anything Else You Want On The Second Line :\u00b7\u00de~ :")));

  // 5. The stored preset.
  ApplyGradientPreset(*this, gradient);

  // 6-9. The splash, owned by the main window so it stays above it.
  Splash& splash = platform::form<Splash>();
  splash.show();
  hide();
  // Use time counts from here, so the time spent in the two input boxes is left out, while the
  // splash pauses below are included.
  RunStart = platform::services().clock->monotonicMs();
  ShowUsage();
  if (splash.isLoaded() && splash.widget()->windowHandle()) {
    // Qt gives a widget a window handle only once its native window exists. Asking for winId()
    // forces that, so the handle used as the transient parent on the next line is not null.
    widget()->winId();
    splash.widget()->windowHandle()->setTransientParent(widget()->windowHandle());
  }

  // 10. The progress steps, each after its pause.
  const std::pair<int, float> steps[] = {{10, 0.1f}, {20, 0.2f}, {30, 0.2f}, {40, 0.2f}, {50, 0.1f},
                                         {60, 0.1f}, {70, 0.1f}, {80, 0.1f}, {90, 0.2f}, {100, 0.2f}};
  // The ten pauses add up to 1.5 seconds; with the full second after the loop the splash stays for
  // about 2.5 seconds.
  for (auto [value, pause] : steps) {
    PauseSeconds(pause);
    // PauseSeconds pumps messages, so the splash may be unloaded between two steps. Its
    // controlsDestroyed then sets Progress to null, and this test skips the remaining updates.
    if (splash.Progress) splash.Progress->setValue(value);
  }

  // 11-14.
  PauseSeconds(1.0f);
  splash.unload();
  show();
  window(Win::frmTip).show();
  FillBar();
}

// Fills the bar in the order that obar1_ItemClick relies on. That table expects page 1 to exist
// beforehand, the Tools page to become 2 and Standard 3, with items numbered by their order within
// a page. "Links!" is added after the five Tools items but is the second item of page 1, hence
// case 102. Moving or inserting an AddItem or AddPage call means renumbering the cases.
void Main::FillBar() {
  if (!oBar1) return;
  dovivur::oBar& bar = *oBar1;
  bar.LabelOrientation(dovivur::BelowIcon);
  const std::int16_t p = bar.AddPage("Tools", "Images Page");
  bar.AddItem("Tagger", 1, "Tag Your MP3 Files", 12);
  bar.AddItem("CD Ripper", p, "Click to access the CD Ripper!", 7);
  bar.AddItem("Encoder", p, "Encode Wave Files Into MP3's", 8);
  bar.AddItem("Decoder", p, "Decode MP3 Files Into Wave Files", 9);
  bar.AddItem("Wave 2 CD", p, "Burn Wave Files TO Cd's", 10);
  bar.AddItem("Mpeg", p, "Vazu Zareer", 11);
  bar.AddItem("Links!", 1, "Cool Links!", 13);
  bar.AddItem("Gradient Changer!", 1, "Gradient Changer!", 14);
  const std::int16_t q = bar.AddPage("Standard", "Dovozad Standard");
  bar.AddItem("Dovozad", q, "Welcome To Dovozad Standard!", 4);
  bar.AddItem("CD Player", q, "Click to access the CD Player!", 1);
  bar.AddItem("Wave Player", q, "Click to access the Wave Player!", 2);
  bar.AddItem("Midi Player", q, "Click to access the Midi Player!", 3);
  bar.AddItem("Redaze", q, "Click to access the Redaze Player!", 5);
  bar.AddItem("RaPlay", q, "Click to access the Real Audio Player", 6);
  bar.backgroundcolor(dovivur::rgb(64, 64, 64));
  bar.ForeColor(dovivur::rgb(255, 255, 255));
  // Writing the open page back lays the bar out and draws that page's items at once.
  bar.CurrentPage(bar.CurrentPage());
}

// The cancel flag is left untouched, so this step never refuses the close. The use time has to be
// saved before endProgram, and find() looks for the help window without creating one.
void Main::Form_Unload(bool&) {
  if (FrmHelp* help = platform::Forms::find<FrmHelp>(); help && help->isLoaded()) help->unload();
  SaveUsage();
  platform::endProgram(0);
}

// The raw pointers refer to controls that go away with the window. Clearing them makes the null
// tests in ShowUsage, FillBar and TrayIcon1_RightClick work after an unload; the tray icon is
// owned here and is destroyed by the reset.
void Main::controlsDestroyed() {
  Image1 = nullptr;
  lblUsage = nullptr;
  oBar1 = nullptr;
  ImageList1 = nullptr;
  menuBar = nullptr;
  mnuPop = nullptr;
  entries_.clear();
  actions_.clear();
  TrayIcon1.reset();
}

void Main::ShowUsage() {
  if (lblUsage) lblUsage->setText(UsageClock(ReadUsageTotal()));
}

void Main::SaveUsage() {
  const qint64 now = platform::services().clock->monotonicMs();
  // Whole seconds of this run, never below zero whatever the clocks did.
  const qint64 run = std::max<qint64>(0, platform::roundHalfEven((now - RunStart) / 1000.0));
  WriteUsageTotal(ReadUsageTotal() + run);
  // Moving the start forward keeps a second save from counting the same seconds again.
  RunStart = now;
}

void Main::obar1_ItemClick(int CurrentPage, int selecteditem, int) {
  // Page and item are joined into one number: page 2, item 5 gives 205 and opens mpegview. This
  // stays unambiguous as long as a page has fewer than 100 items, since item 101 of page 1 would
  // also give 202 - 1 = 201.
  switch (CurrentPage * 100 + selecteditem) {
    case 101: OpenWindow(Win::Mp3info); break;
    case 102: OpenWindow(Win::Links); break;
    case 103: window(Win::CC00).show(); break;
    case 201: OpenWindow(Win::Ripper); break;
    case 202: OpenWindow(Win::mp3encoder); break;
    case 203: OpenWindow(Win::MP32Wave); break;
    case 204: OpenWindow(Win::wave2cd); break;
    case 205: OpenWindow(Win::mpegview); break;
    case 301: AboutAction(); break;
    case 302: OpenWindow(Win::CDPlayer); break;
    case 303:
      WavePreparation();
      OpenWindow(Win::WavePlayer);
      break;
    case 304:
      MidiPreparation();
      OpenWindow(Win::midi);
      break;
    case 305: OpenWindow(Win::Redaze); break;
    case 306:
      platform::msgBox("You Have To Have Real Audio Player Installed On Your HardDrive (Preferably on Your C "
                       "Drive) to use this Function. ",
                       platform::mb::Information, "RAPlay Help");
      OpenWindow(Win::RAPlay);
      break;
    default: break;
  }
}

void Main::TrayIcon1_RightClick() {
  if (mnuPop) TrayIcon1->popup(mnuPop);
}

// The tool is shown before this window hides. The main window then stays hidden until something
// calls ShowMain() or shows it directly, which a tool has to do when it closes.
void Main::OpenWindow(Win w) {
  window(w).show();
  hide();
}

// Opens a tool from the tray whatever else is open. The player is unloaded first unless it is the
// one chosen, while the tools listed in the loop are merely hidden and stay loaded.
void Main::TraySwitch(Win w) {
  // The player saves its work before the chosen tool's load step runs, whatever that
  // step does.
  if (w != Win::Redaze) {
    if (platform::Form* player = findWindow(Win::Redaze); player && player->isLoaded()) player->unload();
  }
  window(w).show();
  hide();
  for (Win tool : {Win::CDPlayer, Win::Ripper, Win::WavePlayer, Win::midi, Win::mp3encoder, Win::MP32Wave,
                   Win::wave2cd}) {
    if (tool == w) continue;
    // findWindow returns null for a window not created so far, so the loop does not create tools
    // just to hide them.
    if (platform::Form* f = findWindow(tool); f && f->isLoaded()) f->hide();
  }
  hide();
}

namespace {
// Sets up what the wave and MIDI players share before one of them opens. The prefix and the dialog
// filter exist once for both, so the latest call wins and it must be repeated before each opening.
void prepare(Win player, const char* prefix, const char* filter, const char* deviceType) {
  CaptionPrefix() = QString::fromLatin1(prefix);
  platform::form<frmOpenDlg>().dlgOpenFile().Filter = QString::fromLatin1(filter);
  // The device type goes only to windows that also implement MciDeviceWindow; for others the cast
  // gives null and the step is skipped. SetDeviceType may already load the window, as StandIn
  // does, so prefix and filter are set before it.
  if (auto* mci = dynamic_cast<MciDeviceWindow*>(&window(player))) mci->SetDeviceType(deviceType);
}
}  // namespace

void Main::WavePreparation() { prepare(Win::WavePlayer, "Wave -  ", "Wave File (*.wav)|*.wav", "WaveAudio"); }

void Main::MidiPreparation() { prepare(Win::midi, "MIDI -  ", "MIDI File (*.mid)|*.mid", "Sequencer"); }

void Main::AboutAction() {
  platform::Form& about = window(Win::frmAboutbox);
  about.show();
  // Fifty rounds of pending messages give the box a chance to draw itself before the main window
  // disappears.
  DoEventsTimes(50);
  // The box may have been closed during the pumps; its close already showed this window.
  if (about.isLoaded()) hide();
}

void EndSession() {
  // An encoding or decoding cut short by the end keeps the old output, not half a new one.
  platform::mp3enc::cancelRunningConversions();
  Main& main = platform::form<Main>();
  if (main.Ending) platform::endProgram(0);
  main.Ending = true;
  // At once, even inside a handler of either window: the program ends in this call.
  if (platform::Form* player = findWindow(Win::Redaze); player && player->isLoaded())
    player->unloadNow(platform::UnloadReason::AppWindows);
  if (main.isLoaded()) main.unloadNow(platform::UnloadReason::AppWindows);
  platform::endProgram(0);
}

// The about box is unloaded first because the main window's unload step ends the program.
void CloseAll(int reason) {
  if (reason != 0 && reason != 3) return;
  if (platform::Form* about = findWindow(Win::frmAboutbox)) about->unload();
  platform::form<Main>().unload();
}

void Main::OpenWebPage(const QString& address) { platform::services().launcher->openUrl(address); }

void Main::OpenHelpFile() {
  // The help file goes through the same launcher call as the web pages, so its path is first
  // turned into a file URL.
  platform::services().launcher->openUrl(QUrl::fromLocalFile(platform::dataFile("dovozad.html")).toString());
}

}  // namespace shell
