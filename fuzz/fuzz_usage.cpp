// The usage-time file: any text gives a total or nothing; a total written reads back.
#include "FuzzSupport.h"
#include "platform/Text.h"
#include "shell/Usage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  const auto total = shell::ParseUsage(platform::decodeText(fuzzing::bytesOf(data, size)));
  if (total && *total >= 0) {
    (void)shell::UsageClock(*total);
    if (shell::ParseUsage(shell::FormatUsage(*total)) != total) __builtin_trap();
  }
  return 0;
}
