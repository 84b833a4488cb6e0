/*
 * Shows a small fixed-size window with one line of a text file as a tip, picked at random. The
 * widgets are built first, and loading then reads the startup setting: the window either unloads
 * at once, or starts its hover captions and reads the tips. Picks go from the list through a
 * 1-based index to setTipText, which the missing-file message uses too. That function keeps the
 * original text beside the label's copy, and it tolerates a label that is gone. When the controls
 * are destroyed, the widget pointers are reset.
 */
#include "shell/frmTip.h"

#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "shell/Gradient.h"
#include "shell/ShellWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace shell {

const char* const kTipSettingsSection = "Options";
const char* const kTipSettingsKey = "Show Tips at Startup";

QString TipSettingsApp() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  // A path such as /opt/app/tool gives "tool"; the application name is used only when the path
  // yields no file name.
  return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

namespace {

const char* const kTipsFile = "TIPOFDAY.TXT";
const QColor kCyan(0, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0);

// The picture of the tip panel: a lit bulb in its top left corner, on black.
QPixmap TipPanelPicture(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it must be filled before anything is drawn on it.
  img.fill(kBlack);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF glass(8, 5, 18, 18);
  // The glass is centred on (17, 14) with radius 9, and the glow has radius 16. The rim therefore
  // lies at 9 / 16 = 0.56 of the gradient, just short of the full yellow at 0.6.
  QRadialGradient glow(glass.center(), 16);
  glow.setColorAt(0, QColor(255, 255, 200));
  glow.setColorAt(0.6, QColor(255, 220, 60));
  glow.setColorAt(1, QColor(200, 140, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(glass);
  p.setBrush(QColor(170, 170, 180));
  p.drawRect(QRectF(12.5, 22, 9, 6));
  p.setPen(QPen(QColor(90, 90, 100), 1));
  p.drawLine(QPointF(12.5, 24), QPointF(21.5, 24));
  p.drawLine(QPointF(12.5, 26), QPointF(21.5, 26));
  p.setPen(QPen(QColor(255, 240, 150), 1.2));
  // One pair has to name its type so that the element type of the list can be deduced; the braced
  // ones follow it.
  for (const auto& [a, b] : {std::pair{QPointF(3, 8), QPointF(6, 10)}, {QPointF(31, 8), QPointF(28, 10)},
                             {QPointF(17, 0.5), QPointF(17, 3)}})
    p.drawLine(a, b);
  // Painting must be finished before the image is converted.
  p.end();
  return QPixmap::fromImage(img);
}

void colourLabel(QLabel* label, const QColor& text) {
  // Works on a copy of the label's palette, so its other colour roles stay as they were.
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, text);
  label->setPalette(pal);
}

}  // namespace

QString TipsFilePath() { return platform::dataFile(kTipsFile); }

QString MissingTipsText() {
  const QString name = QString::fromLatin1(kTipsFile);
  return "That the " + name + " file was not found? " + "\r\n\r\n" + "Create a text file named " + name +
         " using NotePad with 1 tip per line. " + "Then place it in the same directory as the application. ";
}

frmTip::frmTip() : Form("frmTip"), Timer1(*this) {}

void frmTip::createControls(platform::FormWidget* w) {
  // No minimise or maximise button.
  SetUpFixedWindow(w, "Tip of the Day!", 4350, 3000);

  Picture1 = new QLabel(w->client());
  Picture1->setObjectName("Picture1");
  platform::placeTwips(Picture1, 60, 60, 3615, 2535);
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without this the label would not fill its own background, and the black set below would not
  // show.
  Picture1->setAutoFillBackground(true);
  QPalette pal = Picture1->palette();
  pal.setColor(QPalette::Window, kBlack);
  Picture1->setPalette(pal);
  // The picture is drawn at the label's current size, so this must come after the placing.
  Picture1->setPixmap(TipPanelPicture(Picture1->size()));

  // The two text labels are children of the picture, so their positions count from its corner and
  // not from the window's.
  Label1 = new QLabel("Did you know...", Picture1);
  Label1->setObjectName("Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  colourLabel(Label1, kCyan);
  platform::placeTwips(Label1, 540, 180, 2895, 285);

  lblTipText = new QLabel(Picture1);
  lblTipText->setObjectName("lblTipText");
  // Tips come from a file; as plain text, a tip holding something like <b> is shown as typed.
  lblTipText->setTextFormat(Qt::PlainText);
  lblTipText->setWordWrap(true);
  lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  colourLabel(lblTipText, kCyan);
  platform::placeTwips(lblTipText, 120, 570, 3375, 1815);

  cmdOK = new QPushButton("OK", w->client());
  cmdOK->setObjectName("cmdOK");
  platform::placeTwips(cmdOK, 3750, 90, 525, 285);
  // The connection names no receiver, so it lasts as long as the button does; the form must
  // outlive its buttons.
  QObject::connect(cmdOK, &QPushButton::clicked, [this] { handle([this] { cmdOK_Click(); }); });

  cmdNextTip = new QPushButton("&Next", w->client());
  cmdNextTip->setObjectName("cmdNextTip");
  platform::placeTwips(cmdNextTip, 3750, 420, 525, 285);
  QObject::connect(cmdNextTip, &QPushButton::clicked, [this] { handle([this] { cmdNextTip_Click(); }); });

  // Ticked and disabled: the setting is not the user's to change here.
  chkLoadTipsAtStartup = new QCheckBox("&Show Tips at Startup", w->client());
  chkLoadTipsAtStartup->setObjectName("chkLoadTipsAtStartup");
  chkLoadTipsAtStartup->setChecked(true);
  chkLoadTipsAtStartup->setEnabled(false);
  // Placed first, because the resize below starts from this width and can only enlarge it.
  platform::placeTwips(chkLoadTipsAtStartup, 60, 2640, 2055, 315);
  // This desktop's font is wider than the design's: the caption must not be cut off.
  chkLoadTipsAtStartup->resize(std::max(chkLoadTipsAtStartup->width(), chkLoadTipsAtStartup->sizeHint().width()),
                               chkLoadTipsAtStartup->height());
}

void frmTip::Form_Load() {
  PaintDefaultGradient(*this);
  const QString preset = ReadGradientPreset(*this);

  // Only 0 keeps the window away; text that is no number at all reads as the default.
  const QString setting =
      platform::SettingsStore::get(TipSettingsApp(), kTipSettingsSection, kTipSettingsKey, "1").trimmed();
  bool numeric = false;
  const double show = setting.toDouble(&numeric);
  // "0", " 0 " and "0.0" all end here, while "2", "no" and a missing setting show the window.
  if (numeric && show == 0) {
    // Returning at once means that no hover timer is started and no tips are read for a window
    // that is not shown.
    unload();
    return;
  }

  Timer1.setRows({{cmdOK, kRed, kBlack, " Check Here to\r\n  Turn Off Tip Screen"},
                  {cmdNextTip, kBlack, kRed, " Click For\r\n  Next Tip"}});
  Timer1.start();
  ApplyGradientPreset(*this, preset);
  chkLoadTipsAtStartup->setChecked(true);
  // The random service is seeded from the system when the program starts.
  if (!LoadTips(TipsFilePath())) setTipText(MissingTipsText());
}

// The tip list and index are kept, but the widget pointers must not outlast the widgets:
// setTipText tests its label for null before use.
void frmTip::controlsDestroyed() {
  Picture1 = Label1 = lblTipText = nullptr;
  cmdOK = cmdNextTip = nullptr;
  chkLoadTipsAtStartup = nullptr;
  tipText_.clear();
}

bool frmTip::LoadTips(const QString& path) {
  // Each load reads the file afresh: tips of an earlier showing do not stay behind.
  TipList.clear();
  // A folder of that name is no file either and is refused here.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  // A file that exists but cannot be read counts as missing.
  const std::optional<QStringList> lines = ReadTextLines(path);
  if (!lines) return false;
  TipList = *lines;
  PickRandomTip();
  return true;
}

void frmTip::PickRandomTip() {
  const double r = platform::services().random->next();
  // For r from 0 up to but not including 1 this gives 1 to the list's size: with 9 tips, r = 0.5
  // gives int(4.5) + 1 = 5. The last index is not looked at, so the same tip can come twice
  // running.
  TipIndex = int(r * TipList.size()) + 1;
  DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
  // With no tips the label keeps what it shows, so the missing-file message survives a click on
  // Next.
  if (TipList.isEmpty()) return;
  // TipIndex is public and counts from 1, hence the range check and the step down to the list's
  // 0-based index.
  if (TipIndex >= 1 && TipIndex <= TipList.size()) setTipText(TipList[TipIndex - 1]);
}

void frmTip::setTipText(const QString& text) {
  tipText_ = text;
  // The text is already stored at this point, so TipText() answers even without a label.
  if (!lblTipText) return;
  QString shown = text;
  // Only the label's copy gets single line feeds; TipText() still returns the CR LF pairs.
  shown.replace("\r\n", "\n");
  lblTipText->setText(shown);
}

// Picks again from the list in memory; the file is not read a second time.
void frmTip::cmdNextTip_Click() { PickRandomTip(); }

void frmTip::cmdOK_Click() {
  hide();
  unload();
}

}  // namespace shell
