// The skin file's field reader: fields, numbers and lines in an order the input picks.
#include "FuzzSupport.h"
#include "platform/Text.h"
#include "player/skin/SkinFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzing::init();
  const std::uint8_t plan = data[0];
  player::SkinFieldReader in(platform::decodeText(fuzzing::bytesOf(data + 1, size - 1)));
  try {
    for (int step = 0; !in.atEnd(); ++step) {
      switch ((plan >> (2 * (step % 4))) & 3) {
        case 0: (void)player::elementNumber(in.field()); break;
        case 1: (void)in.number(); break;
        case 2: (void)in.line(); break;
        default: (void)in.lineOrEmpty(); break;
      }
    }
  } catch (const player::SkinFailure&) {
  }
  return 0;
}
