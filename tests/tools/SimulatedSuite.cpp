/*
 * Gives window tests a complete set of simulated devices and a table of the windows to open.
 * Installing replaces four process-wide layers: CD audio, media players, CD reader and CD writer.
 * Each stays in force until the matching removal, so the two calls belong in pairs around a test,
 * with installation before the first window opens.
 */
#include "SimulatedSuite.h"

#include "platform/Form.h"
#include "platform/cdreader/SimulatedCdReader.h"
#include "platform/cdwriter/SimulatedCdWriter.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "platform/mci/SimulatedMediaPlayer.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterAll.h"

namespace suite_testing {

using shell::Win;

const ToolEntry kTools[15] = {
    {Win::Mp3info, 1, 1},    {Win::Links, 1, 2},      {Win::CC00, 1, 3},        {Win::Ripper, 2, 1},
    {Win::mp3encoder, 2, 2}, {Win::MP32Wave, 2, 3},   {Win::wave2cd, 2, 4},     {Win::mpegview, 2, 5},
    {Win::frmAboutbox, 3, 1}, {Win::CDPlayer, 3, 2},  {Win::WavePlayer, 3, 3},  {Win::midi, 3, 4},
    {Win::Redaze, 3, 5},     {Win::RAPlay, 3, 6},     {Win::frmTip, 0, 0},
};

void installSimulatedHardware() {
  auto cd = std::make_unique<platform::mci::SimulatedCdAudioBackend>();
  cd->driveList = {"/dev/sr0"};
  cd->drive("/dev/sr0").disc = platform::mci::SimulatedCdAudioBackend::discOf({180, 200, 220});
  platform::mci::setCdAudioBackend(std::move(cd));
  platform::mci::setMediaPlayerFactory(std::make_unique<platform::mci::SimulatedMediaPlayers>());
  platform::cdreader::setReaderFactory([] {
    auto r = std::make_unique<platform::cdreader::SimulatedCdReader>();
    // The same three tracks as the audio disc above, in a unit a thousand times smaller: 180 there
    // is 180000 here.
    r->drives = {{"ATAPI CD-ROM 1.0", {180000, 200000, 220000}}};
    return r;
  });
  platform::cdwriter::setWriterFactory([] {
    return std::make_unique<platform::cdwriter::SimulatedCdWriter>(testing_support::inProgramFolder("disc.cue"));
  });
}

void removeSimulatedHardware() {
  // Windows go first, so that closing them still finds the simulated devices they were opened on.
  platform::Forms::reset();
  platform::cdreader::setReaderFactory({});
  platform::cdwriter::setWriterFactory({});
  platform::mci::setMediaPlayerFactory(nullptr);
  platform::mci::setCdAudioBackend(std::make_unique<platform::mci::SimulatedCdAudioBackend>());
}

}  // namespace suite_testing
