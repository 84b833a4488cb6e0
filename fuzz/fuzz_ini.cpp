// The profile (INI) engine on a hostile file: reads, a write that keeps the other lines,
// a removal.
#include "FuzzSupport.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  const QString path = fuzzing::writeInput("fuzz.ini", fuzzing::bytesOf(data, size));
  (void)platform::IniFile::read(path, "Options", "Skin", "none");
  (void)platform::IniFile::read(path, "", "", "none");
  platform::IniFile::write(path, "Options", "Skin", "x=y");
  if (platform::IniFile::read(path, "Options", "Skin", "") != "x=y") __builtin_trap();
  platform::IniFile::remove(path, "Options", "Skin");
  return 0;
}
