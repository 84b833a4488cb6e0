/*
 * Ties the three MP3 tool classes to their shell::Win identifiers, which is how the shell finds
 * the class to open.
 */
#include "tools/common/RegisterMp3Windows.h"

#include "shell/Windows.h"
#include "tools/mp32wave/MP32Wave.h"
#include "tools/mp3encoder/mp3encoder.h"
#include "tools/mp3info/Mp3info.h"

namespace tools {

void RegisterMp3Windows() {
  shell::registerWindow<mp3encoder>(shell::Win::mp3encoder);
  shell::registerWindow<MP32Wave>(shell::Win::MP32Wave);
  shell::registerWindow<Mp3info>(shell::Win::Mp3info);
}

}  // namespace tools
