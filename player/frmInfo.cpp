#include "player/frmInfo.h"

#include "platform/FileNames.h"
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/mp3info/Id3v1.h"
#include "player/Covers.h"
#include "player/PlaybackText.h"
#include "player/Redaze.h"
#include "player/modCommon.h"
#include "shell/Gradient.h"
#include "shell/ShellWindows.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace player {

namespace {

const QColor kBlack(0, 0, 0), kCyan(0, 255, 255), kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255),
    kLilac(128, 128, 255);

// The genre byte of "Unknown" as the window writes it.
constexpr int kUnknownGenre = 254;
// In bytes, twice the length of a 128-byte tag; SaveIDTag leaves smaller files alone.
constexpr int kShortestSong = 256;

// Text, window and button roles are all set, so the same routine suits line edits and the genre
// box.
void blackAndCyan(QWidget* w) {
  QPalette pal = w->palette();
  for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) pal.setColor(role, kBlack);
  for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, kCyan);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// Positions and sizes are in twips. A maxLength of 0 leaves Qt's own limit, as the file name box
// needs for long paths.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (maxLength > 0) box->setMaxLength(maxLength);
  blackAndCyan(box);
  platform::placeTwips(box, left, top, width, 285);
  return box;
}

void label(QWidget* parent, const QString& text, int left, int top, int width) {
  auto* l = new QLabel(text, parent);
  platform::placeTwips(l, left, top, width, 285);
}

// The byte a one-character tag field holds (the character read through Windows-1252).
int byteOf(const QString& field) {
  const QByteArray b = platform::encodeCp1252(field.left(1));
  // The unsigned cast keeps bytes above 127 positive: 254 stays 254 and does not become -2. An
  // empty field counts as 0.
  return b.isEmpty() ? 0 : static_cast<unsigned char>(b[0]);
}

Redaze& player() { return platform::form<Redaze>(); }

// The track byte a track text gives: the number it begins with, 0 to 255; 0 is none.
int trackOf(const QString& text) {
  // A text without a leading number gives 0, which elsewhere means "no track". The clamp also
  // keeps a minus sign out of the byte: "-5" gives 0.
  return static_cast<int>(std::clamp<long long>(platform::roundHalfEven(platform::valOf(text)), 0, 255));
}

}  // namespace

// The order is part of the tag format: an entry's index is its genre byte plus one, with "Unknown"
// put in front. "Blues" at index 1 is byte 0 and "Hard Rock" at index 80 is byte 79. GetInfo and
// SaveIDTag both count on this, so entries must not be sorted, inserted or removed.
const QStringList& GenreNames() {
  static const QStringList names{
      "Unknown", "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
      "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
      "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal",
      "Jazz+Funk", "Fusion", "Trance", "Classical", "Intrumental", "Acid", "House", "Game", "Sound Clip", "Gospel",
      "Noise", "Alternate Rock", "Bass", "Soul", "Punk", "Space", "Meditative", "Intrumental Pop",
      "Intrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk",
      "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
      "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
      "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock"};
  return names;
}

frmInfo::frmInfo() : Form("frmInfo"), Timer2(*this) {
  Timer1.setInterval(kFollowMs);
  Timer1.onTimer = [this] { handle([this] { Timer1_Timer(); }); };
}

void frmInfo::createControls(platform::FormWidget* w) {
  shell::SetUpFixedWindow(w, kCaption, 5535, 3480);
  QWidget* c = w->client();

  label(c, "File", 120, 120, 735);
  txtFileName = textBox(c, "txtFileName", 0, 900, 120, 4500);
  txtFileName->setReadOnly(true);
  label(c, "Title", 120, 480, 735);
  txtTitle = textBox(c, "txtTitle", 30, 900, 480, 4500);
  label(c, "Artist", 120, 840, 735);
  txtArtist = textBox(c, "txtArtist", 30, 900, 840, 4500);
  label(c, "Album", 120, 1200, 735);
  txtAlbum = textBox(c, "txtAlbum", 30, 900, 1200, 4500);
  label(c, "Year", 120, 1560, 735);
  txtYear = textBox(c, "txtYear", 4, 900, 1560, 615);
  label(c, "Track", 1680, 1560, 555);
  // Three digits: a tag's track runs to 255.
  txtTrack = textBox(c, "txtTrack", 3, 2280, 1560, 450);
  label(c, "Genre", 2760, 1560, 555);
  cboGenre = new QComboBox(c);
  cboGenre->setObjectName("cboGenre");
  cboGenre->setEditable(false);
  cboGenre->addItems(GenreNames());
  blackAndCyan(cboGenre);
  platform::placeTwips(cboGenre, 3360, 1545, 2040, 315);
  label(c, "Comment", 120, 1920, 735);
  txtComment = textBox(c, "txtComment", platform::mp3info::kCommentWidth, 900, 1920, 4500);
  // A tag with a track number keeps one comment byte for the zero before it.
  QObject::connect(txtTrack, &QLineEdit::textChanged, [this](const QString& text) {
    txtComment->setMaxLength(trackOf(text) != 0 ? platform::mp3info::kTrackCommentWidth
                                                : platform::mp3info::kCommentWidth);
  });

  cbEdit = new QCheckBox("Edit", c);
  cbEdit->setObjectName("cbEdit");
  platform::placeTwips(cbEdit, 120, 2340, 975, 375);
  QObject::connect(cbEdit, &QCheckBox::toggled, [this] { handle([this] { cbEdit_Click(); }); });

  auto button = [this, c](const char* name, const QString& text, int left, void (frmInfo::*click)()) {
    auto* b = new QPushButton(text, c);
    b->setObjectName(name);
    platform::placeTwips(b, left, 2340, 1215, 375);
    QObject::connect(b, &QPushButton::clicked, [this, click] { handle([this, click] { (this->*click)(); }); });
    return b;
  };
  cmdCurrent = button("cmdCurrent", "Current", 1560, &frmInfo::cmdCurrent_Click);
  cmdSave = button("cmdSave", "Save", 2880, &frmInfo::cmdSave_Click);
  cmdSave->setEnabled(false);
  cmdOk = button("cmdOk", "OK", 4200, &frmInfo::cmdOK_Click);

  lblNote = new QLabel(kNote, c);
  lblNote->setObjectName("lblNote");
  lblNote->setWordWrap(true);
  lblNote->setFont(shell::SerifFont(8.25, false));
  lblNote->setAutoFillBackground(true);
  QPalette pal = lblNote->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::HighlightedText));
  lblNote->setPalette(pal);
  platform::placeTwips(lblNote, 120, 2880, 5295, 480);

  // Switched on by design: the window follows the player from its first moment.
  Timer1.setEnabled(true);
}

void frmInfo::controlsDestroyed() {
  // Stopped before the pointers are cleared, so that no tick works on controls that are gone.
  Timer1.setEnabled(false);
  txtFileName = txtTitle = txtArtist = txtAlbum = txtYear = txtTrack = txtComment = nullptr;
  cboGenre = nullptr;
  cbEdit = nullptr;
  cmdCurrent = cmdSave = cmdOk = nullptr;
  lblNote = nullptr;
}

void frmInfo::Form_Load() {
  shell::PaintDefaultGradient(*this);
  const QString preset = shell::ReadGradientPreset(*this);
  // The player object can exist without its window, in which case this window keeps its own icon.
  if (const platform::FormWidget* p = player().widgetIfLoaded()) widgetIfLoaded()->setWindowIcon(p->windowIcon());
  show();
  GetInfo();
  // The rows are given the controls of this load, so they are set anew each time the window is
  // loaded.
  Timer2.setRows({
      {cbEdit, kRed, kBlack, " Check Here to\r\n  Change And Edit MP3 Tags"},
      {txtFileName, kLilac, kWhite, " File Name And Location"},
      {txtTitle, kLilac, kWhite, " Title Of The MP3 Song"},
      {txtArtist, kLilac, kWhite, " Artists Who Sing The Song"},
      {txtAlbum, kLilac, kWhite, " Album Which The Song Came From"},
      {txtTrack, kLilac, kWhite, " Redaze Track Number"},
      {txtYear, kLilac, kWhite, " Year The Song Came Out"},
      {cboGenre, kLilac, kWhite, " Click For Drop Down List Of Genre's"},
      {txtComment, kLilac, kWhite, " Add Your Comments To The MP3 Tag !!! "},
      {cmdSave, kWhite, kBlue, " Save Changes To MP3 Tag "},
      {cmdCurrent, kWhite, kBlue, " Reset To Current MP3 Tag \r\n  Works as long as you haven't saved"},
      {cmdOk, kWhite, kBlue, " Turn Off Tag Editor"},
  });
  Timer2.start();
  shell::ApplyGradientPreset(*this, preset);
}

void frmInfo::GetInfo() {
  if (!isLoaded()) return;
  const Redaze& r = player();
  const SongTagRecord& tag = r.SongTag;
  txtFileName->setText(r.SongPath);
  txtTitle->setText(TrimBlanks(tag.Title));
  txtArtist->setText(TrimBlanks(tag.Artist));
  txtAlbum->setText(TrimBlanks(tag.Album));
  txtYear->setText(TrimBlanks(tag.Year));
  // A tag without a track (ID3v1.0, or no tag at all) shows an empty box.
  const int track = byteOf(tag.Track);
  txtTrack->setText(track != 0 ? QString("%1").arg(track, 2, 10, QChar('0')) : QString());
  txtComment->setText(TrimBlanks(tag.Comment));
  const int genre = byteOf(tag.Genre);
  int g = genre + 1;
  if (g > 80) g = 0;
  // Code 80 is also the record's value for a song without a tag, so it is not kept.
  keptGenre_ = genre > 80 ? genre : -1;
  cboGenre->setCurrentIndex(g);
  SetCover();
}

QString frmInfo::SetCover() {
  if (!isLoaded() || txtAlbum->text().isEmpty()) return {};
  // Looks up the cover by what the boxes show, in the folder of the shown file; without an album
  // text there is no lookup.
  return TagCoverPicture(GetDir(txtFileName->text()), txtArtist->text(), txtAlbum->text());
}

void frmInfo::Timer1_Timer() {
  // While Edit is checked the boxes stay on their file even if the player goes on to another song,
  // so typed changes are not overwritten. Following resumes at the first tick after Edit is
  // unchecked.
  if (!isLoaded() || cbEdit->isChecked()) return;
  if (txtFileName->text() != player().SongPath) GetInfo();
}

void frmInfo::cbEdit_Click() {
  // The null tests cover the time before the Save button is made and after controlsDestroyed.
  if (cmdSave && cbEdit) cmdSave->setEnabled(cbEdit->isChecked());
}

void frmInfo::SaveIDTag() {
  if (!isLoaded()) return;
  const QString f = txtFileName->text();
  // Only an existing file of a tag's size is tagged: an empty name or a vanished file
  // is left alone rather than created.
  if (f.isEmpty() || !FileExists(f) || platform::fileSizeOf(f) < kShortestSong) return;

  platform::mp3info::Id3v1Tag tag;
  tag.title = txtTitle->text();
  tag.artist = txtArtist->text();
  tag.album = txtAlbum->text();
  tag.year = txtYear->text();
  tag.comment = txtComment->text();
  tag.track = trackOf(txtTrack->text());
  const int item = cboGenre->currentIndex();
  tag.genre = item > 0 ? item - 1 : item == 0 && keptGenre_ >= 0 ? keptGenre_ : kUnknownGenre;

  Redaze& r = player();
  const bool current = f == r.SongPath;
  double position = 0;
  if (current) {
    if (r.MediaControl) position = r.MediaControl->position();
    r.CleanUP();
    Timer1.setEnabled(false);
  }

  // A real tag (the last 128 bytes, from "TAG") is overwritten where it stands; any
  // other file gets one appended, so stray letters in the audio are never written over.
  const platform::mp3info::TagWrite result = platform::mp3info::writeId3v1(f, tag);
  // The record holds what the file now holds, read back by the same rule.
  if (current && result != platform::mp3info::TagWrite::Failed) {
    if (const auto back = platform::mp3info::decodeId3v1(platform::mp3info::encodeId3v1(tag)))
      FillSongTag(r.SongTag, *back);
  }

  // A closed player plays nothing, so the write is all there is to do.
  if (current && r.Playing && r.isLoaded()) {
    platform::MediaGraphFactory* media = platform::services().media.get();
    r.MediaControl = media ? media->create() : nullptr;
    if (r.MediaControl && r.MediaControl->renderFile(r.SongPath)) {
      r.MediaControl->setPosition(position);
      r.MediaControl->setRate(RateOf(r.face().sliderValue(5)));
      r.MediaControl->run();
      // A paused song stays paused at its place rather than playing behind the lights.
      if (r.Paused) r.MediaControl->pause();
      r.Timer1.setEnabled(true);
    } else {
      r.StopIt();
    }
  }
  // The window goes on following the player whatever the player was doing.
  if (current) Timer1.setEnabled(true);

  switch (result) {
    case platform::mp3info::TagWrite::Updated: platform::msgBox("Tag Updated!", platform::mb::OKOnly); break;
    case platform::mp3info::TagWrite::Added: platform::msgBox("Tag Added!", platform::mb::OKOnly); break;
    case platform::mp3info::TagWrite::Failed:
      platform::msgBox("Tag not written!", static_cast<int>(platform::mb::OKOnly) | platform::mb::Exclamation);
      break;
  }
}

}  // namespace player
