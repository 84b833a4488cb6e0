// The playback engine: plays entry TNum of the playlist through a media graph or as a
// timed picture, follows the position every 25 ms and moves on by the play modes.
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "platform/mp3info/StreamScan.h"
#include "player/PlaybackText.h"
#include "player/Redaze.h"
#include "player/modCommon.h"

#include <algorithm>
#include <cmath>

namespace player {

namespace {

constexpr const char* kNotFound = "[FILE NOT FOUND]";
constexpr double kPictureSeconds = 5;
constexpr double kIntroSeconds = 10;

enum class EntryKind { Mpeg, Picture, NotPlayed, Media };

EntryKind kindOf(const QString& path) {
  const QString ext = GetExt(path).toUpper();
  if (ext == "MP2" || ext == "MP3" || ext == "MPA") return EntryKind::Mpeg;
  if (ext == "BMP" || ext == "GIF" || ext == "JPG") return EntryKind::Picture;
  for (const char* k : {"TXT", "DOC", "BAT", "COM", "EXE", "LNK"})
    if (ext == QLatin1String(k)) return EntryKind::NotPlayed;
  return EntryKind::Media;
}

}  // namespace

void Redaze::PlayIt() {
  const int count = PlPath.ListCount();
  if (count == 0) return;
  if (TNum < 1) TNum = count;
  if (TNum > count) {
    TNum = 1;
    StopIt();
    return;
  }

  Timer1.setEnabled(false);
  CleanUP();
  // A scan of the song left behind must not reach the next one's figures.
  streamScan_->cancel();
  songStream_ = {};
  ownLength_ = false;
  setCaption(10, {});
  setCaption(11, {});
  setCaption(12, {});
  Stereo = false;
  RptA = 0;
  RptB = 0;

  const int entry = TNum - 1;
  SongPath = PlPath.List(entry);
  if (!FileExists(SongPath)) {
    // The path stays, so a list on a disc that is not mounted is not lost when saved.
    if (!PlNames.List(entry).contains(kNotFound)) PlNames.setList(entry, PlNames.List(entry) + ' ' + kNotFound);
    Dev.clear();
    StopIt();
    return;
  }

  Dev = "DX";
  switch (kindOf(SongPath)) {
    case EntryKind::Mpeg:
      GetMP3Info();
      if (cfg.UseTagCover == 1) LoadTagCover(GetDir(SongPath), SongTag.Artist, SongTag.Album);
      break;
    case EntryKind::Picture:
      Dev = "Delay";
      SongLen = kPictureSeconds;
      Elapsed = 0;
      LoadCover(SongPath);
      PlNames.setListIndex(entry);
      Timer1.setEnabled(true);
      break;
    case EntryKind::NotPlayed:
      Dev = "Delay";
      return;
    case EntryKind::Media:
      break;
  }

  SetSlider(1, 0);
  if (face_->sliderDefined(1)) face_->setSliderThumbVisible(1, true);
  SongName = PlNames.List(entry);
  SetDD(6, SongName);
  setCaption(2, SongName);
  setCaption(4, ' ' + QString::number(TNum));
  SetDD(2, TNum);

  if (Dev != "Delay") {
    MediaControl = platform::services().media ? platform::services().media->create() : nullptr;
    if (!MediaControl) {
      platform::msgBox("Cannot create the IMediaControl object", platform::mb::OKOnly);
      return;
    }
    // An entry without a length (a still image, a broken stream) cannot be timed: it is
    // stopped on like one that cannot be rendered. Moving on could loop for ever under
    // repeat or shuffle, and no earlier length stays shown.
    const bool rendered = MediaControl->renderFile(SongPath);
    const double length = rendered ? MediaControl->duration() : 0;
    if (!(length > 0)) {
      setCaption(13, {});
      StopIt();
      return;
    }
    MediaControl->setPosition(0);
    MediaControl->setRate(RateOf(face_->sliderValue(5)));
    // An MPEG stream's length is its own: the graph's is only an estimate for a stream
    // that tells no frame count, and it drifts while the song plays.
    ownLength_ = songStream_.found && songStream_.seconds > 0;
    SongLen = ownLength_ ? songStream_.seconds : length;
    MediaControl->run();
    if (songStream_.needsMeasuring())
      streamScan_->start(SongPath, songStream_, [this](const platform::mp3info::MpegStream& s) {
        handle([this, s] { showMeasured(s); });
      });
  }

  Paused = false;
  Playing = true;
  ShowLights();
  PlNames.setListIndex(entry);
  setCaption(13, LengthText(SongLen));
  Timer1.setEnabled(true);
}

void Redaze::StopIt() {
  CleanUP();
  face_->setSliderThumbVisible(1, false);
  setCaption(1, {});
  Paused = false;
  Playing = false;
  ShowLights();
}

void Redaze::PauseIt() {
  if (!Playing) return;
  if (MediaControl) {
    if (Paused) MediaControl->run();
    else MediaControl->pause();
  }
  Paused = !Paused;
  ShowLights();
}

void Redaze::PlayPause() {
  if (Playing) PauseIt();
  else PlayIt();
}

void Redaze::Reverse() { PlayFrom(platform::roundHalfEven(Elapsed - 10)); }

void Redaze::Forward() { PlayFrom(platform::roundHalfEven(Elapsed + 10)); }

void Redaze::nexttrack() {
  ++TNum;
  PlayIt();
}

void Redaze::PrevTrack() {
  --TNum;
  PlayIt();
}

void Redaze::PlayFrom(long long SPos) {
  if (!MediaControl) return;
  if (SPos < 0) SPos = 0;
  if (SPos > SongLen) SPos = platform::roundHalfEven(SongLen - 1);
  MediaControl->setPosition(static_cast<double>(SPos));
}

void Redaze::SetRate(float v) {
  const float r = RateOf(v);
  if (Playing && MediaControl) MediaControl->setRate(r);
  setCaption(24, RateText(r));
}

void Redaze::SetBalance(float Pct) {
  Balance = Pct;
  setCaption(25, BalanceText(Balance));
  SetVolume(face_->sliderValue(2));
}

void Redaze::CleanUP() {
  if (!MediaControl) return;
  MediaControl->stop();
  MediaControl.reset();
  Timer1.setEnabled(false);
}

void Redaze::Timer1_Timer() {
  if (SongLen == 0 || !Playing) return;

  const bool graph = Dev != "Delay" && MediaControl;
  if (graph) {
    Elapsed = MediaControl->position();
    if (!ownLength_) followLength();
  }
  if (Dev == "Delay" && !Paused) Elapsed += Timer1.interval() / 1000.0;
  Remain = SongLen - Elapsed;
  TimeDisp = static_cast<int>(platform::roundHalfEven(TimeFlag != 0 ? Remain : Elapsed));

  const QString text = TimeText(TimeDisp, TimeFlag != 0);
  if (text != LastTimeText) {
    setCaption(1, text);
    SetDD(1, TimeDisp);
    LastTimeText = text;
  }

  if (face_->sliderThumbVisible(1) && SlideFlag != 1)
    SetSlider(1, static_cast<float>(std::min(1.0, std::floor(Elapsed / SongLen * 10000) / 10000)));

  if (Intro && Elapsed > kIntroSeconds) {
    // The next entry starts now; its own ticks decide what follows.
    advance();
    return;
  }
  if (RptB > 0 && Elapsed >= RptB) PlayFrom(RptA);
  // A graph's song ends where its stream ends: a length first estimated too short must
  // not cut it off.
  if (graph ? MediaControl->ended() : Elapsed >= SongLen) advance();
}

void Redaze::followLength() {
  const double length = MediaControl->duration();
  if (length <= 0 || length == SongLen) return;
  SongLen = length;
  setCaption(13, LengthText(SongLen));
}

void Redaze::showMeasured(const platform::mp3info::MpegStream& s) {
  if (!(s.seconds > 0)) return;
  SongLen = s.seconds;
  setCaption(13, LengthText(SongLen));
  showBitRate(QString::number(s.bitRateKbps));
}

void Redaze::showBitRate(const QString& kbps) {
  setCaption(10, kbps);
  SetDD(4, platform::valOf(kbps));
}

void Redaze::advance() {
  if (!Repeat) {
    if (Shuffle) TNum = static_cast<int>(std::floor(platform::services().random->next() * PlPath.ListCount())) + 1;
    else ++TNum;
  }
  PlayIt();
  if (STP) StopIt();
}

}  // namespace player
