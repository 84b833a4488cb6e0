#include "platform/realaudio/RealAudioControl.h"

#include "platform/BoundedFile.h"
#include "platform/FileNames.h"
#include "platform/TextLines.h"
#include "platform/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace platform::realaudio {

namespace {

const QColor kPanel(24, 24, 40), kText(255, 200, 64);

bool isStreamScheme(const QString& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "rtsp";
}

}  // namespace

// Goes by the file name's last suffix alone, in either case; the content is not looked at.
bool IsPlaylist(const QString& path) { return QFileInfo(path).suffix().compare("ram", Qt::CaseInsensitive) == 0; }

QStringList PlaylistEntries(const QString& playlistPath) {
  const std::optional<QByteArray> bytes = platform::readBoundedFile(playlistPath, platform::fileLimit::kRam).bytes;
  QStringList out;
  if (!bytes) return out;
  const QDir folder = QFileInfo(playlistPath).absoluteDir();
  const std::vector<platform::TextLine> lines = platform::splitTextLines(*bytes);
  for (const platform::TextLine& l : lines) {
    QByteArrayView raw(l.bytes);
    // The text comes without the byte-order mark; the bytes keep it.
    if (&l == &lines.front() && raw.startsWith("\xEF\xBB\xBF")) raw = raw.sliced(3);
    const QString line = l.text.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QUrl url(line);
    const QString scheme = url.scheme().toLower();
    // One letter before a colon is a drive, not a scheme.
    if (scheme.size() > 1) {
      // "file:" with no path names nothing.
      if (scheme == "file") {
        if (const QString local = localFileOf(url); !local.isEmpty()) out << local;
      }
      else if (isStreamScheme(scheme)) out << line;
      continue;
    }
    // A line whose bytes name a file names that file, whatever its encoding; one that
    // names none keeps its bytes unless its text, as read, names a file.
    const QString byBytes = QDir::cleanPath(folder.absoluteFilePath(decodeFileName(raw.trimmed())));
    const QString byText = QDir::cleanPath(folder.absoluteFilePath(line));
    out << (byText != byBytes && !isRegularFile(byBytes) && isRegularFile(byText) ? byText : byBytes);
  }
  return out;
}

RealAudioControl::RealAudioControl(QWidget* parent) : QWidget(parent) {
  title_ = new QLabel(this);
  title_->setObjectName("Title");
  QPalette pal = title_->palette();
  pal.setColor(QPalette::WindowText, kText);
  title_->setPalette(pal);
  controls_ = new mci::TransportBar(this);
  controls_->setObjectName("Controls");
  QPalette bar = controls_->palette();
  bar.setColor(QPalette::WindowText, kText);
  controls_->setPalette(bar);
}

// player_ is destroyed right after this body, but the transport bar is a child widget and lives on
// until the QWidget base is destroyed.
RealAudioControl::~RealAudioControl() {
  // The controls must not follow a player that is gone.
  controls_->setPlayer(nullptr);
}

bool RealAudioControl::setSource(const QString& fileOrPlaylist) {
  const QStringList entries = IsPlaylist(fileOrPlaylist) ? PlaylistEntries(fileOrPlaylist) : QStringList{fileOrPlaylist};
  // The new source is opened before the playing one is let go: a source of which no
  // entry opens leaves the control as it was.
  int at = 0;
  std::unique_ptr<mci::MediaPlayer> next = openFirst(entries, at);
  if (!next) return false;
  source_ = fileOrPlaylist;
  // Set before take(), whose title update reads entries_ through current().
  entries_ = entries;
  take(std::move(next), at);
  return true;
}

QString RealAudioControl::current() const {
  return player_ && index_ >= 0 && index_ < entries_.size() ? entries_[index_] : QString();
}

std::unique_ptr<mci::MediaPlayer> RealAudioControl::openFirst(const QStringList& entries, int& i) {
  for (; i < entries.size(); ++i) {
    std::unique_ptr<mci::MediaPlayer> p = mci::mediaPlayers().create(mci::MediaKind::Stream);
    // Without a player to create, the later entries would fare no better.
    if (!p) break;
    if (p->open(entries[i])) return p;
  }
  return nullptr;
}

// The bar lets go of the old player before the assignment destroys it, and gets the new one last.
// A null player is allowed: index_ becomes -1 whatever index says, and the title is cleared.
void RealAudioControl::take(std::unique_ptr<mci::MediaPlayer> p, int index) {
  controls_->setPlayer(nullptr);
  player_ = std::move(p);
  index_ = player_ ? index : -1;
  if (player_) player_->onEnd = [this] { entryEnded(); };
  controls_->setPlayer(player_.get());
  showTitle();
}

bool RealAudioControl::load(int i) {
  std::unique_ptr<mci::MediaPlayer> p = openFirst(entries_, i);
  take(std::move(p), i);
  return player_ != nullptr;
}

// With three entries of which the second does not open, the end of entry 0 calls load(1),
// openFirst() moves on to 2 and the third plays.
void RealAudioControl::entryEnded() {
  // A playlist goes on with its next entry; the last one stays at its end.
  if (index_ + 1 < entries_.size() && load(index_ + 1)) player_->play();
  controls_->follow();
}

void RealAudioControl::showTitle() {
  const QString now = current();
  if (now.isEmpty()) title_->clear();
  else title_->setText(QUrl(now).scheme().size() > 1 ? now : shownFileName(QFileInfo(now).fileName()));
}

void RealAudioControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kPanel);
  p.setPen(QColor(70, 70, 110));
  // An outline is drawn one pixel beyond the rectangle's right and bottom, so it is shrunk to stay
  // inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void RealAudioControl::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int margin = 10, row = 24;
  title_->setGeometry(margin, margin, std::max(0, width() * 2 / 3 - margin), 20);
  controls_->setGeometry(margin, std::max(0, height() - row - margin), std::max(0, width() - 2 * margin), row);
}

}  // namespace platform::realaudio
