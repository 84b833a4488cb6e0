// The per-user settings store over a hostile file: what is written reads back exactly.
#include "FuzzSupport.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  using platform::SettingsStore;
  const QByteArray bytes = fuzzing::bytesOf(data, size);
  const QString file = SettingsStore::fileOf("Fuzz");
  QDir().mkpath(QFileInfo(file).absolutePath());
  platform::writeFileAtomically(file, bytes);
  (void)SettingsStore::get("Fuzz", "Settings", "Skin");
  // A value taken from the input itself, odd characters and all.
  const QString value = platform::decodeText(bytes.left(64)).remove('\r').remove('\n').remove(QChar(0)).trimmed();
  if (SettingsStore::save("Fuzz", "Settings", "Skin", value) &&
      SettingsStore::get("Fuzz", "Settings", "Skin") != value)
    __builtin_trap();
  SettingsStore::remove("Fuzz", "Settings", "Skin");
  return 0;
}
