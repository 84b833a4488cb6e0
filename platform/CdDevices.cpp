/*
 * Looks the variables up again at each call, and tells a disc image from a drive by the name's
 * ending alone, without opening it.
 */
#include "platform/CdDevices.h"

namespace platform {

std::optional<QStringList> cdDevicesFromEnvironment() {
  if (!qEnvironmentVariableIsSet(kCdDevicesVariable)) return std::nullopt;
  return qEnvironmentVariable(kCdDevicesVariable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool isDiscImage(const QString& device) { return device.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive); }

QString cdWriterFolderFromEnvironment() { return qEnvironmentVariable(kCdWriterVariable); }

}  // namespace platform
