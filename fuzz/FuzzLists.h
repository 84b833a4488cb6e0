#pragma once
// A list file read the way the player reads one: the entries, each resolved against the
// list's folder, and the whole file through the player's own list reading.
#include "FuzzSupport.h"
#include "platform/Form.h"
#include "platform/Text.h"
#include "player/Playlist.h"
#include "player/Redaze.h"

namespace fuzzing {

inline void readList(const char* ext, const std::uint8_t* data, std::size_t size) {
  init();
  const QByteArray bytes = bytesOf(data, size);
  for (const QString& e : player::ListFileEntries(ext, platform::decodeText(bytes)))
    (void)player::ResolveListEntry("C:/lists/", e);
  player::Redaze& r = platform::form<player::Redaze>();
  r.PlRead(writeInput(QStringLiteral("list.") + ext, bytes));
  r.PlClear();
  forgetMessages();
}

}  // namespace fuzzing
