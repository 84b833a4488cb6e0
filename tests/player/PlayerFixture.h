#pragma once
// The player window on fake services: a fresh window object per test case, its media
// graphs on the virtual clock and files made in the test case's program folder.
#include "platform/Form.h"
#include "player/Redaze.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace player_testing {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { player::CommandLine() = QString(); }

  static player::Redaze& redaze() { return platform::form<player::Redaze>(); }
  // The window, loaded.
  static player::Redaze& loaded() {
    player::Redaze& r = redaze();
    r.load();
    return r;
  }
  static platform::SimulatedMediaFactory& media() { return *testing_support::fakes().media; }
  static void advance(qint64 ms) { testing_support::fakes().clock->advance(ms); }

  // A file in the program folder (folders made as needed); returns its path.
  static QString makeFile(const QString& name, const QByteArray& bytes = "x") {
    const QString path = testing_support::inProgramFolder(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // Appends an entry to the playlist as a drop would, with a media length.
  static QString addSong(const QString& name, double seconds = 60) {
    const QString path = makeFile(name);
    media().durations[path] = seconds;
    player::Redaze& r = redaze();
    r.AddName = r.AddPath = path;
    r.AddTitle = QFileInfo(path).completeBaseName();
    r.PlAdd();
    return path;
  }

  static int renders() { return static_cast<int>(media().calls.filter("render ").size()); }
};

}  // namespace player_testing
