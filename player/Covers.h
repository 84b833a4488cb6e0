#pragma once
// The cover picture named after a song's artist and album, beside the song.
#include <QString>

namespace platform::mp3info {
struct Id3v1Tag;
}

namespace player {

struct SongTagRecord;

// The record's fields from a tag read from a file, each at its width.
void FillSongTag(SongTagRecord& record, const platform::mp3info::Id3v1Tag& tag);

// The picture in folder (ending in "/") for the artist and album, both taken without
// their blanks: "artist - album" before "artist-album" before "album", each by the
// picture preference of FindPicture; empty when none exists or the album is empty
// and no artist picture exists.
QString TagCoverPicture(const QString& folder, const QString& artist, const QString& album);

// The text without leading and trailing blanks (only blanks, not other white space).
QString TrimBlanks(const QString& text);

}  // namespace player
