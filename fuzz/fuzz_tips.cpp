// The tip of the day file: loaded, a tip picked and shown, the next ones shown.
#include "FuzzSupport.h"
#include "platform/Form.h"
#include "shell/frmTip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  shell::frmTip& tip = platform::form<shell::frmTip>();
  tip.load();
  if (tip.LoadTips(fuzzing::writeInput("TIPOFDAY.TXT", fuzzing::bytesOf(data, size))))
    for (int i = 0; i < 3; ++i) tip.cmdNextTip_Click();
  fuzzing::forgetMessages();
  return 0;
}
