// The web links file, filled into the links window's list.
#include "FuzzSupport.h"
#include "platform/Form.h"
#include "shell/Links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  shell::Links& links = platform::form<shell::Links>();
  links.load();
  fuzzing::writeInput("Links.TXT", fuzzing::bytesOf(data, size));
  links.FillListBox();
  fuzzing::forgetMessages();
  return 0;
}
