// Where the program keeps the user's files: beside a program run from its build, and in the
// per-user data folder once the program is installed, even where the user could write the
// installed folder.
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    exe = root.path() + "/lib/dovozad";
    data = root.path() + "/data";
    QDir().mkpath(exe);
    savedHome = qgetenv("DOVOZAD_HOME");
    savedData = qgetenv("XDG_DATA_HOME");
    qunsetenv("DOVOZAD_HOME");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    platform::setExecutableFolder(exe);
  }
  void TearDown() override {
    platform::setExecutableFolder(QString());
    qputenv("DOVOZAD_HOME", savedHome);
    if (savedData.isNull())
      qunsetenv("XDG_DATA_HOME");
    else
      qputenv("XDG_DATA_HOME", savedData);
  }
  QTemporaryDir root;
  QString exe, data;
  QByteArray savedHome, savedData;
};

TEST_F(ProgramFolder, IsTheExecutablesFolderUnlessTheProgramIsInstalled) {
  EXPECT_EQ(platform::programFolder(), exe);
  EXPECT_FALSE(QDir(data + "/dovozad").exists());

  writeFile(exe + '/' + platform::kInstalledMarker, "installed\n");
  EXPECT_EQ(platform::programFolder(), data + "/dovozad");
  EXPECT_TRUE(QDir(data + "/dovozad").exists());

  // DOVOZAD_HOME still names it outright.
  qputenv("DOVOZAD_HOME", (root.path() + "/home").toUtf8());
  EXPECT_EQ(platform::programFolder(), root.path() + "/home");
}

// Installed: the shipped files are read beside the program until the user's folder has its
// own, and the first change of the settings file goes to a copy there.
TEST_F(ProgramFolder, AnInstalledProgramReadsBesideItselfAndWritesToTheUsersFolder) {
  writeFile(exe + '/' + platform::kInstalledMarker, "installed\n");
  writeFile(exe + "/TIPOFDAY.TXT", "A tip\r\n");
  writeFile(exe + "/dovozad.INI", "[Settings]\r\nUserName=Ann\r\n");
  const QString mine = data + "/dovozad";
  EXPECT_EQ(platform::dataFile("TIPOFDAY.TXT"), exe + "/TIPOFDAY.TXT");
  EXPECT_EQ(platform::readableCopy(mine + "/dovozad.INI"), exe + "/dovozad.INI");

  ASSERT_TRUE(platform::copyOverBesideFile(mine + "/dovozad.INI"));
  QFile copy(mine + "/dovozad.INI");
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), "[Settings]\r\nUserName=Ann\r\n");
  EXPECT_EQ(platform::readableCopy(mine + "/dovozad.INI"), mine + "/dovozad.INI");

  writeFile(mine + "/TIPOFDAY.TXT", "My own tip\r\n");
  EXPECT_EQ(platform::dataFile("TIPOFDAY.TXT"), mine + "/TIPOFDAY.TXT");
}

}  // namespace
