// Test entry point: a QApplication on the offscreen platform with the design look, and
// fresh fake services, windows and folders around every test case.
#include "platform/Look.h"
#include "support/FakeServices.h"
#include "support/MemoryCap.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class FreshCase : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { testing_support::startTestCase(); }
  void OnTestEnd(const ::testing::TestInfo&) override { testing_support::endTestCase(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing_support::capMemory();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  // The design fonts and colours, as the program sets them.
  platform::installDesignLook();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCase);
  return RUN_ALL_TESTS();
}
