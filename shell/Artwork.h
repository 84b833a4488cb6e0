#pragma once
// The suite's own pictures, drawn in code: the main window's picture, the splash, the
// program icon and the fourteen side-bar item icons.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace shell {

QImage MainPicture(QSize size);
QImage SplashPicture(QSize size);
QIcon ProgramIcon();

// The side bar's item pictures by 1-based index: 1 CD player, 2 wave player, 3 MIDI
// player, 4 the suite, 5 MP3 player, 6 RealAudio, 7 ripper, 8 encoder, 9 decoder,
// 10 CD writer, 11 video, 12 tagger, 13 links, 14 gradient changer.
QPixmap ItemIcon(int index, int size = 32);
constexpr int kItemIconCount = 14;

}  // namespace shell
