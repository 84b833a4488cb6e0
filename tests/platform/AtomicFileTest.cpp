// The whole-file writer's temporary files: names that fit beside any target, and the
// leftovers of killed writers, which the next writer of the same target removes without
// touching anything else.
#include "platform/AtomicFile.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes files through the atomic writer with both kinds of temporary file and checks that nothing
// hidden stays in the folder. The parameter is true for named temporaries, so SetUp passes its
// negation. That switch outlives a test, which is why both fixtures here turn it back to true in
// TearDown. The second fixture stays with named temporaries, learns a real name from an open
// writer, plants things under it and watches what the next write removes.
class AtomicFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    platform::useUnnamedTemporaryFiles(!GetParam());
  }
  void TearDown() override { platform::useUnnamedTemporaryFiles(true); }

  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
  // The wildcard also matches "." and "..", so NoDotAndDotDot has to drop them; Dirs and System
  // let a stray folder, FIFO or broken link count as a leftover too.
  QStringList hidden() const { return QDir(tmp_.path()).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot); }

  QTemporaryDir tmp_;
};

// An unreadable file gives nullopt, not empty bytes; callers turn that into "?", which equals none
// of the contents they write.
std::optional<QByteArray> bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

TEST_P(AtomicFileTest, TheLongestNameAFolderTakesIsWrittenNewAndReplaced) {
  // 255 bytes is the usual Linux limit for one name: 251 letters and ".m3u". A temporary name made
  // by adding letters to the target's would not fit.
  for (int length : {250, 255}) {
    const QString target = path(QString(length - 4, 'n') + ".m3u");
    // The first round creates the target, the second replaces it.
    for (const QByteArray& bytes : {QByteArray("first\r\n"), QByteArray("second\r\n")}) {
      EXPECT_TRUE(platform::writeFileAtomically(target, bytes)) << length;
      EXPECT_EQ(bytesOf(target).value_or("?"), bytes) << length;
    }
  }
  EXPECT_TRUE(hidden().isEmpty()) << hidden().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

// Names in the form of this target's temporary files come from a real writer, held open.
class StaleTemporaries : public ::testing::Test {
 protected:
  // An unnamed temporary has no entry in the folder, so only named ones can be found and planted
  // here.
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    platform::useUnnamedTemporaryFiles(false);
  }
  void TearDown() override { platform::useUnnamedTemporaryFiles(true); }

  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
  QStringList hidden() const {
    return QDir(tmp_.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)
        .filter(QRegularExpression("^\\."));
  }
  // The name a writer of target gives its temporary file, while it writes.
  QString tempNameOf(const QString& target) {
    // What was hidden before is taken away from the later listing, so leftovers already there are
    // not mistaken for the new name.
    const QStringList before = hidden();
    platform::AtomicFile f(target);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList now = hidden();
    for (const QString& b : before) now.removeAll(b);
    EXPECT_EQ(now.size(), 1);
    // value(0) gives an empty string if no name turned up, since the EXPECT above does not end the
    // method.
    return now.value(0);
  }

  QTemporaryDir tmp_;
};

TEST_F(StaleTemporaries, TheNextWriterRemovesOnlyItsOwnDeadOnes) {
  const QString target = path("playlist.m3u"), other = path("autolist.txt");
  const QString own = tempNameOf(target), ofOther = tempNameOf(other);
  // The cases below cut the name at fixed places: left(20) + "x.tmp" makes 25 characters of these
  // 24, and index 15 lies behind the 12 that depend on the target.
  ASSERT_EQ(own.size(), 24) << own.toStdString();
  ASSERT_NE(own.mid(0, 12), ofOther.mid(0, 12)) << "the letters of the target tell the two apart";
  // The file closes as the lambda ends, so no writer holds it any more, just as after a kill.
  const auto plain = [this](const QString& name) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left behind");
  };
  QString changed = own;
  changed[15] = 'A';  // in the random letters, which are lower case
  struct Case {
    const char* what;
    QString name;
    std::function<void(const QString&)> make;
    bool removed;
  };
  const Case cases[] = {
      {"its own, left by a killed writer", own, plain, true},
      {"another target's", ofOther, plain, false},
      {"a letter outside the form", changed, plain, false},
      {"one letter longer", own.left(20) + "x.tmp", plain, false},
      {"the older form", ".playlist.m3u.1a2b3c.tmp", plain, false},
      {"a link in its form", own, [this](const QString& n) { ASSERT_EQ(::symlink("/etc/hostname", QFile::encodeName(path(n)).constData()), 0); }, false},
      {"a folder in its form", own, [this](const QString& n) { ASSERT_TRUE(QDir().mkpath(path(n))); }, false},
      {"a file with a second name", own,
       [this, plain](const QString& n) {
         plain(n);
         ASSERT_EQ(::link(QFile::encodeName(path(n)).constData(), QFile::encodeName(path("kept")).constData()), 0);
       },
       false},
  };
  for (const Case& c : cases) {
    // Several cases use the same name, so each starts in an emptied folder; its path stays the
    // same, and with it the target the names were made for.
    QDir(tmp_.path()).removeRecursively();
    QDir().mkpath(tmp_.path());
    c.make(c.name);
    // exists() follows a link and is false when its end is missing; isSymLink() sees the link
    // itself.
    ASSERT_TRUE(QFileInfo(path(c.name)).exists() || QFileInfo(path(c.name)).isSymLink()) << c.what;
    EXPECT_TRUE(platform::writeFileAtomically(target, "new\r\n")) << c.what;
    EXPECT_EQ(!QFileInfo(path(c.name)).exists() && !QFileInfo(path(c.name)).isSymLink(), c.removed) << c.what;
    EXPECT_EQ(bytesOf(target).value_or("?"), "new\r\n") << c.what;
  }
}

TEST_F(StaleTemporaries, AWriterStillAtWorkKeepsItsFile) {
  const QString target = path("playlist.m3u");
  platform::AtomicFile first(target);
  ASSERT_TRUE(first.open(QIODevice::WriteOnly));
  // The first writer's temporary file is open and holds 7 bytes while the second one looks for
  // leftovers.
  ASSERT_EQ(first.write("first\r\n"), 7);
  // A second writer of the same file, in this process or another, meanwhile.
  EXPECT_TRUE(platform::writeFileAtomically(target, "second\r\n"));
  // This commit comes last, so its bytes replace "second"; had the second writer removed the
  // temporary file, there would be nothing to put in place.
  EXPECT_TRUE(first.commit());
  EXPECT_EQ(bytesOf(target).value_or("?"), "first\r\n");
  EXPECT_TRUE(hidden().isEmpty()) << hidden().join(' ').toStdString();
}

TEST_F(StaleTemporaries, AnotherUsersFileIsNotTouched) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  const QString target = path("playlist.m3u");
  const QString own = tempNameOf(target);
  QFile f(path(own));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Closed and in the right form, the file differs from a removable leftover by its owner alone.
  f.close();
  ASSERT_EQ(::chown(QFile::encodeName(path(own)).constData(), 65534, 65534), 0);
  EXPECT_TRUE(platform::writeFileAtomically(target, "new\r\n"));
  EXPECT_TRUE(QFileInfo::exists(path(own)));
}

}  // namespace
