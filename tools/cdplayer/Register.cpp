/*
 * Ties the window classes of the disc and media tools to their shell::Win identifiers; each class
 * must be paired with the identifier the shell opens it by.
 */
#include "tools/cdplayer/Register.h"

#include "shell/Windows.h"
#include "tools/cdplayer/CDPlayer.h"
#include "tools/mpegview/mpegview.h"
#include "tools/raplay/RAPlay.h"
#include "tools/waveplayer/WavePlayer.h"

namespace tools {

void RegisterMciWindows() {
  shell::registerWindow<CDPlayer>(shell::Win::CDPlayer);
  shell::registerWindow<WavePlayer>(shell::Win::WavePlayer);
  shell::registerWindow<midi>(shell::Win::midi);
  shell::registerWindow<mpegview>(shell::Win::mpegview);
  shell::registerWindow<RAPlay>(shell::Win::RAPlay);
}

}  // namespace tools
