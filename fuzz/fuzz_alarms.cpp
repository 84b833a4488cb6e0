// The alarm list "autolist.txt": read at the player's start, scanned every minute.
#include "FuzzSupport.h"
#include "platform/Form.h"
#include "player/Redaze.h"
#include "support/FakeServices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  player::Redaze& r = platform::form<player::Redaze>();
  r.load();
  r.AutoList.Clear();
  fuzzing::writeInput("autolist.txt", fuzzing::bytesOf(data, size));
  r.LoadAutoList();
  // A minute passes: the clock's minute step scans the list.
  testing_support::fakes().clock->advance(60000);
  fuzzing::forgetMessages();
  return 0;
}
