#pragma once
// The CD drives and the CD writer that the environment may name in place of the
// system's, so the CD windows work on disc images where there is no drive:
//
//   DOVOZAD_CD_DEVICES  drive paths and .cue disc images, separated by ":"; when set,
//                       these are the only drives the CD layers list
//   DOVOZAD_CD_WRITER   a folder; when set, the writer writes each disc there as a
//                       BIN/CUE image under the next free name
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

inline constexpr const char* kCdDevicesVariable = "DOVOZAD_CD_DEVICES";
inline constexpr const char* kCdWriterVariable = "DOVOZAD_CD_WRITER";

// The drives DOVOZAD_CD_DEVICES names, empty entries left out; nullopt when it is unset.
std::optional<QStringList> cdDevicesFromEnvironment();

// A drive entry that names a CUE sheet: a disc image (cdimage::DiscImage reads it); it
// has no door.
bool isDiscImage(const QString& device);

// The folder DOVOZAD_CD_WRITER names; empty when it is unset or empty.
QString cdWriterFolderFromEnvironment();

}  // namespace platform
