// The bounded whole-file reader and the line splitter every text reader shares.
#include "platform/BoundedFile.h"
#include "platform/Text.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::ReadFailure;

// Creates a file with these bytes and returns its path. The QFile closes when the function
// returns, so the content is on disk before the caller reads it. A failed open is reported with
// EXPECT because ASSERT cannot be used in a function that returns a value.
QString makeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
  QFile f(dir.filePath(name));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return f.fileName();
}

TEST(BoundedFile, ReadsRegularFilesUpToTheLimitAndNothingElse) {
  QTemporaryDir tmp;
  const QDir dir(tmp.path());
  const QString fifo = dir.filePath("list.m3u");
  ASSERT_TRUE(testing_support::makeSpecialFile(fifo, testing_support::SpecialFile::Fifo));
  const QString toZero = dir.filePath("zero.m3u");
  ASSERT_TRUE(testing_support::makeSpecialFile(toZero, testing_support::SpecialFile::LinkToZero));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray sockName = QFile::encodeName(dir.filePath("sock"));
  // sun_path has a fixed size. The name must be shorter than it, so that a zero byte from the
  // initialisation of addr remains as its end.
  ASSERT_LT(std::size_t(sockName.size()), sizeof addr.sun_path);
  std::copy(sockName.begin(), sockName.end(), addr.sun_path);
  // Binding creates the socket's entry in the folder, which the read near the end of this test
  // needs.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  QDir().mkpath(dir.filePath("folder.m3u"));

  // Empty bytes mean that the read must fail, and why is compared only then; the Missing in the
  // successful rows is never looked at. The limit is inclusive: 100 bytes pass and 101 are
  // TooLarge. An empty file succeeds with zero bytes, which differs from no result.
  struct Case {
    const char* what;
    QString path;
    qint64 limit;
    std::optional<QByteArray> bytes;
    ReadFailure why;
  } cases[] = {
      {"a regular file", makeFile(dir, "a.txt", "one\r\ntwo"), 100, QByteArray("one\r\ntwo"), ReadFailure::Missing},
      {"an empty file", makeFile(dir, "empty.txt", ""), 100, QByteArray(""), ReadFailure::Missing},
      {"a file at the limit", makeFile(dir, "at.txt", QByteArray(100, 'x')), 100, QByteArray(100, 'x'), ReadFailure::Missing},
      {"a file one byte over", makeFile(dir, "over.txt", QByteArray(101, 'x')), 100, std::nullopt, ReadFailure::TooLarge},
      {"a missing file", dir.filePath("none.txt"), 100, std::nullopt, ReadFailure::Missing},
      {"an empty name", QString(), 100, std::nullopt, ReadFailure::Missing},
      // A FIFO that nobody writes into must not block the open.
      {"a FIFO", fifo, 100, std::nullopt, ReadFailure::NotRegular},
      {"a device", QStringLiteral("/dev/null"), 100, std::nullopt, ReadFailure::NotRegular},
      {"a link to /dev/zero", toZero, 1 << 20, std::nullopt, ReadFailure::NotRegular},
      {"a folder", dir.filePath("folder.m3u"), 100, std::nullopt, ReadFailure::NotRegular},
  };
  for (const Case& c : cases) {
    const platform::BoundedRead r = platform::readBoundedFile(c.path, c.limit);
    EXPECT_EQ(r.bytes, c.bytes) << c.what;
    if (!c.bytes) {
      EXPECT_EQ(r.why, c.why) << c.what;
    }
  }
  // A socket cannot be opened as a file at all.
  EXPECT_FALSE(platform::readBoundedFile(dir.filePath("sock"), 100).bytes);
  ::close(sock);
  // Text reading goes the same way.
  EXPECT_FALSE(platform::readTextFile(fifo));
  EXPECT_FALSE(platform::readTextFile(toZero));
  // The text comes back with its line ends unchanged; splitting is a separate step.
  EXPECT_EQ(platform::readTextFile(dir.filePath("a.txt")), QString("one\r\ntwo"));
}

// A CR followed by LF is one line end, and a lone CR or LF is one too. So "a\r\r\nb" has two ends
// and an empty line between them, as has "a\n\rb". An end at the close of the text starts no
// further line: "\r" gives one empty line and "" gives none.
TEST(BoundedFile, SplitsLinesAtEveryKindOfLineEnd) {
  struct Case {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::splitTextLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

}  // namespace
