#pragma once
// The test case of the windows that play through the MCI layer: those windows
// registered, the main window's return counted, simulated players, and scripted answers
// of the file box.
#include "platform/MciFixtures.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/cdplayer/Register.h"

#include <optional>

namespace mci_fixtures {

class ToolWindowTest : public SimulatedPlayersTest {
 protected:
  void SetUp() override {
    SimulatedPlayersTest::SetUp();
    tools::RegisterMciWindows();
    shell::SetShowMain([this] { ++mainShown; });
  }
  void TearDown() override {
    SimulatedPlayersTest::TearDown();
    shell::SetShowMain({});
  }
  // The next file box chooses the path, or is cancelled.
  void answer(const std::optional<QString>& path) {
    if (path) testing_support::fakes().fileDialog->answers.push_back(platform::FileAnswer{{*path}, 0});
    else testing_support::fakes().fileDialog->answers.push_back(std::nullopt);
  }

  int mainShown = 0;
};

}  // namespace mci_fixtures
