/*
 * Runs the life of the player window: it builds the controls, restores place, settings, skin and
 * start list on load, and writes them back on unload. One event filter, sitting on the window and
 * on the playlist box, and two timers feed the handlers, each call passing through handle. Songs
 * from the command line, a configured start file or a drop take the same route: AddPath, AddName
 * and AddTitle are filled, then PlAdd is called. The window's place and its drag offsets are kept
 * in twips, while Qt reports pixels, so handlers convert on the way in and out.
 */
#include "player/Redaze.h"

#include "platform/FileNames.h"
#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/mp3info/StreamScan.h"
#include "player/modCommon.h"
#include "shell/Windows.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace player {

namespace {
// The optional tells "not asked yet" from an empty command line, so an empty one is not worked out
// again.
std::optional<QString>& commandLineSlot() {
  static std::optional<QString> text;
  return text;
}

QString programFile(const QString& name) { return platform::joinPath(platform::programFolder(), name); }

// The local files of a drop, in the order offered.
QStringList droppedFiles(const QMimeData* data) {
  QStringList files;
  // Null data or data without URLs gives an empty list, which OLEDragOver turns into a refusal.
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << platform::localFileOf(url);
  return files;
}

// Hands the window's mouse, activation and drop events to its handlers.
class WindowEvents : public QObject {
 public:
  explicit WindowEvents(Redaze& r) : r_(r) {}

 protected:
  // Returning true ends the event here; false lets Qt deliver it as usual, as activation and
  // clicks within the playlist box need.
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::WindowActivate:
        if (watched == r_.widgetIfLoaded()) r_.handle([this] { r_.Form_Activate(); });
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        // Only presses on the face itself, not on its elements, move the window.
        if (watched != r_.widgetIfLoaded()) break;
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        if (e->type() == QEvent::MouseButtonPress) r_.handle([&] { r_.Form_MouseDown(m->buttons(), p.x(), p.y()); });
        else if (e->type() == QEvent::MouseMove) r_.handle([&] { r_.Form_MouseMove(p.x(), p.y()); });
        else r_.handle([&] { r_.Form_MouseUp(); });
        return true;
      }
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Qt derives the enter event from the move event, so one cast serves both cases.
        auto* d = static_cast<QDragMoveEvent*>(e);
        if (Redaze::OLEDragOver(d->mimeData())) {
          // Copy tells the source of the drag to keep its files; a move could make it remove them.
          d->setDropAction(Qt::CopyAction);
          d->accept();
        } else {
          d->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!Redaze::OLEDragOver(d->mimeData())) {
          d->ignore();
          return true;
        }
        d->setDropAction(Qt::CopyAction);
        d->accept();
        const QMimeData* data = d->mimeData();
        r_.handle([&] { r_.OLEDragDrop(data); });
        return true;
      }
      default:
        break;
    }
    return false;
  }

 private:
  Redaze& r_;
};

}  // namespace

// The reference lets start-up assign the text before the first read. Once filled, the slot is not
// recomputed, even if that first read came before the application object existed and stored an
// empty text.
QString& CommandLine() {
  auto& slot = commandLineSlot();
  if (!slot)
    // Qt hands the arguments over decoded as UTF-8; a name that is not comes back from its folder.
    slot = QCoreApplication::instance()
               ? platform::recoverFileName(CommandLineOf(QCoreApplication::arguments().mid(1), platform::startFolder()))
               : QString();
  return *slot;
}

// All arguments together count as one path: "my" and "song.mp3" become "my song.mp3", then placed
// under startFolder.
QString CommandLineOf(const QStringList& args, const QString& startFolder) {
  const QString line = args.join(' ');
  // A relative path means the folder the program was started from, wherever the list
  // that keeps it is read again.
  if (line.isEmpty() || QDir::isAbsolutePath(line)) return line;
  return platform::joinPath(startFolder, line);
}

PlayerState& state() { return platform::form<Redaze>(); }

Redaze::Redaze() : Form(QStringLiteral("Redaze")), streamScan_(std::make_unique<platform::mp3info::StreamScan>()) {
  face_ = makeFace(*this);
  Timer1.setInterval(kTickMs);
  Timer1.onTimer = [this] { handle([this] { Timer1_Timer(); }); };
  Timer2.setInterval(kClockTickMs);
  Timer2.onTimer = [this] { handle([this] { Timer2_Timer(); }); };
}

// Defined here, not in the header, because unique_ptr needs the complete StreamScan type to delete
// it.
Redaze::~Redaze() = default;

void Redaze::createControls(platform::FormWidget* w) {
  w->setWindowTitle(kCaption);
  w->setWindowFlag(Qt::FramelessWindowHint, true);
  placeTwips(w, 2640, 2640, 4470, 1755);
  // Fresh list boxes: what the last opening held went with its controls.
  PlNames.Clear();
  PlPath.Clear();
  AutoList.Clear();
  face_->createElements(w);
  // Must follow createElements: the filter also goes onto the playlist box, which exists only from
  // then on.
  windowEvents(w);
}

void Redaze::windowEvents(platform::FormWidget* w) {
  events_ = std::make_unique<WindowEvents>(*this);
  w->installEventFilter(events_.get());
  w->setAcceptDrops(true);
  // Without tracking, Qt reports moves only while a button is held, and a button's hover look
  // would not end when the pointer reaches the face.
  w->setMouseTracking(true);
  w->client()->setMouseTracking(true);
  if (QWidget* box = face_->playlistBox()) {
    QWidget* target = box;
    // A scroll area receives mouse and drop events on its viewport, so the filter has to sit
    // there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) target = area->viewport();
    target->setAcceptDrops(true);
    target->installEventFilter(events_.get());
  }
}

void Redaze::controlsDestroyed() {
  // The timer is one of the window's controls.
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  events_.reset();
  face_->elementsDestroyed();
  coverInBox_ = false;
  // A drag cut short by closing would otherwise leave the flag set, and Form_MouseDown would
  // refuse the next press.
  DragFlag = false;
}

void Redaze::Form_Load() {
  platform::FormWidget* w = widgetIfLoaded();
  // The clock runs from the window's creation to its unload.
  Timer2.setEnabled(true);
  TwipX = platform::kTwipsPerPixel;
  TwipY = platform::kTwipsPerPixel;

  Prg = PlayerSettings::kApp;
  Sect = PlayerSettings::kSection;
  cfg.load();

  // Stored places are in twips; without a stored one the window's present place serves as default.
  const int x = platform::intOf(PlayerSettings::get("X", QString::number(w->x() * TwipX)));
  const int y = platform::intOf(PlayerSettings::get("Y", QString::number(w->y() * TwipY)));
  w->move(platform::twipsToPixels(x), platform::twipsToPixels(y));

  TNum = 1;
  ScrollStart = 1;
  show();
  Stereo = Playing = Paused = Intro = STP = Repeat = false;

  if (!cfg.Skin.isEmpty() && !FileExists(cfg.Skin)) {
    platform::msgBox("Previously selected skin not found (" + cfg.Skin + ")! Using default", platform::mb::OKOnly);
    cfg.Skin.clear();
  }
  if (cfg.Skin.isEmpty()) cfg.Skin = programFile("default.skin");
  show();

  Balance = 0.5f;
  SetSlider(1, 0);
  SetSlider(2, GetVolume());
  SetSlider(3, Balance);
  // Slider 4 mirrors the volume of slider 2, as ApplySlider does later on.
  SetSlider(4, face_->sliderValue(2));
  SetSlider(5, 0.5f);
  // The random numbers come from the services, seeded by them.

  face_->ClearInf();
  face_->LoadSkin(cfg.Skin, true);
  LoadAutoList();
  MakeDayStr();
  if (cfg.StartMin == 1) hide();

  // Just one start source is used: a command line wins over the saved list (StartMd 1), and that
  // over the start file (StartMd 2).
  const QString commandLine = CommandLine();
  if (!commandLine.isEmpty()) {
    AddPath = commandLine;
    AddName = "Commandline";
    AddTitle = FriendlyName(AddPath);
    PlAdd();
    TNum = 1;
  } else if (cfg.StartMd == 1) {
    // A read-only program folder: the list beside the program until there is a copy.
    const QString list = platform::readableCopy(programFile("playlist.m3u"));
    // Without a list file TNum keeps the 1 set above.
    if (FileExists(list)) {
      PlRead(list);
      TNum = platform::intOf(PlayerSettings::get("LastTrack", "0"));
    }
    const QString cover = PlayerSettings::get("LastCover", "");
    if (!cover.isEmpty()) {
      LoadCover(cover);
      PLCover = cover;
    }
  } else if (cfg.StartMd == 2) {
    AddPath = cfg.StartFile;
    AddName = AddPath;
    AddTitle = FriendlyName(AddPath);
    PlAdd();
  }

  // Ticking and autoplay come last, once the list and TNum are settled.
  Timer1.setEnabled(true);
  if (cfg.AutoPlay == 1) PlayIt();
}

// The cancel argument is left untouched, so closing is not refused here. The window must still
// exist, since its place is read below.
void Redaze::Form_Unload(bool& /*cancel*/) {
  Timer2.setEnabled(false);
  CleanUP();
  // Without its window nothing plays: no other window may take the song up again.
  Playing = false;
  Paused = false;
  streamScan_->cancel();
  // Every key of the unload in one write of the store, in the unload's order.
  PlayerSettings::Values extra;
  if (cfg.WinSavePos == 1) {
    const platform::FormWidget* w = widgetIfLoaded();
    extra.emplace_back("X", QString::number(w->x() * TwipX));
    extra.emplace_back("Y", QString::number(w->y() * TwipY));
  }
  extra.emplace_back("LastCover", LastCover);
  // Form_Load reads this back as the track to start from when StartMd is 1.
  extra.emplace_back("LastTrack", QString::number(TNum));
  cfg.save(extra);
  SaveAutoList();
  WritePL(programFile("playlist.m3u"));
  shell::ShowMain();
}

void Redaze::Form_Activate() {
  TwipX = platform::kTwipsPerPixel;
  TwipY = platform::kTwipsPerPixel;
  SetOnTop(widgetIfLoaded(), cfg.WinOnTop != 0);
}

// Notes the grab point (IX, IY) and the window's place (FX, FY). Slider drags use the same four
// fields with pixel values, so each drag has to set what it needs at its press. A second press
// during a drag is ignored and keeps the first grab point.
void Redaze::Form_MouseDown(Qt::MouseButtons buttons, int X, int Y) {
  const platform::FormWidget* w = widgetIfLoaded();
  if (!w || !(buttons & Qt::LeftButton) || DragFlag) return;
  IX = X * TwipX;
  IY = Y * TwipY;
  FX = w->x() * TwipX;
  FY = w->y() * TwipY;
  DragFlag = true;
}

void Redaze::Form_MouseMove(int X, int Y) {
  platform::FormWidget* w = widgetIfLoaded();
  if (!w) return;
  if (DragFlag) {
    // X is measured within the window, which itself moves. In pixels: grabbed at 10 with the
    // window at 100, a pointer at 14 gives 14 - 10 + 100 = 104. The pointer is then at 10 again
    // within the window, so FX must take the new place or the next step would jump back.
    w->move(platform::twipsToPixels(X * TwipX - IX + FX), platform::twipsToPixels(Y * TwipY - IY + FY));
    FX = w->x() * TwipX;
    FY = w->y() * TwipY;
  }
  else if (LastIndex != 0) {
    face_->endButtonHover();
    LastIndex = 0;
  }
}

// Releasing any button ends the drag. Snapping waits until then, so the window follows the pointer
// freely while it is dragged.
void Redaze::Form_MouseUp() {
  DragFlag = false;
  if (cfg.WinSnap != 0) SnapToEdges(widgetIfLoaded());
}

// One local file is enough to accept; web links offered beside it are skipped when the drop is
// read.
bool Redaze::OLEDragOver(const QMimeData* data) { return !droppedFiles(data).isEmpty(); }

// Adds one entry per file, in the order offered, with the full path as its name; playback is not
// started here.
void Redaze::OLEDragDrop(const QMimeData* data) {
  for (const QString& file : droppedFiles(data)) {
    AddName = file;
    AddPath = file;
    AddTitle = FriendlyName(file);
    PlAdd();
  }
}

}  // namespace player
