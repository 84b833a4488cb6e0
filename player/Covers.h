#pragma once
// The cover picture named after a song's artist and album, beside the song.
#include <QString>

namespace player {

// The picture in folder (ending in "/") for the artist and album, both taken without
// their blanks: "artist - album" before "artist-album" before "album", each by the
// picture preference of FindPicture; empty when none exists or the album is empty
// and no artist picture exists.
QString TagCoverPicture(const QString& folder, const QString& artist, const QString& album);

// The text without leading and trailing blanks (only blanks, not other white space).
QString TrimBlanks(const QString& text);

}  // namespace player
