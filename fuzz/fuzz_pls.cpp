// PLS lists: the entries and where each lies.
#include "FuzzSupport.h"
#include "FuzzLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::readList("PLS", data, size);
  return 0;
}
