/*
 * Checks the text given for MCI error numbers and the message box that shows it, using the fake
 * box's record.
 */
#include "shell/MciError.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

using namespace shell;
using testing_support::fakes;

// Unlisted numbers, even 30258 among the known ones, are quoted in the text. A space takes the
// place of the sign when the number is not negative: "( 12)" but "(-1)".
TEST(MciError, TextForEachNumber) {
  const std::pair<int, const char*> cases[] = {
      {30257, "Invalid device id."},
      {30263, "The device is not open or is not known."},
      {30266, "Error load media device driver."},
      {30274, "Action not available for this device."},
      {30304, "Invalid filename."},
      {12, "Unknown error ( 12)."},
      {0, "Unknown error ( 0)."},
      {-1, "Unknown error (-1)."},
      {30258, "Unknown error ( 30258)."},
  };
  for (auto [number, text] : cases) EXPECT_EQ(MciErrorText(number), text) << number;
}

TEST(MciError, ShownWithExclamationOkAndEmptyTitle) {
  ShowMciError(30304);
  ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
  const auto& call = fakes().messageBox->calls[0];
  EXPECT_EQ(call.prompt, "Invalid filename.");
  EXPECT_EQ(call.style, platform::mb::Exclamation);  // with the OK button alone
  EXPECT_EQ(call.title, "");
}
