// File names as bytes: every name comes back as the bytes it was, a UTF-8 name reads as
// Qt reads it, and names made on disk with other encodings are found, listed and opened.
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using platform::decodeFileName;
using platform::encodeFileName;

TEST(FileNames, AnyBytesComeBackAsTheyWere) {
  QRandomGenerator random(20261230);
  for (int i = 0; i < 20000; ++i) {
    QByteArray name(random.bounded(1, 24), Qt::Uninitialized);
    // Mostly high bytes, some ASCII: broken, valid and overlong sequences alike.
    for (char& c : name) c = char(random.bounded(4) == 0 ? random.bounded(0x20, 0x80) : random.bounded(0x80, 0x100));
    ASSERT_EQ(encodeFileName(decodeFileName(name)), name) << name.toHex().constData();
  }
}

TEST(FileNames, UnicodeNamesReadAsQtReadsThem) {
  struct Case {
    const char* bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"plain.mp3", true},          {"caf\xc3\xa9.mp3", true},   {"\xf0\x9f\x8e\xb5 song.mp3", true},
      {"caf\xe9.mp3", false},       {"\xff.mp3", false},         {"\xc0\xaf overlong", false},
      {"\xed\xa0\x80 surrogate", false}, {"cut \xe2\x82", false},
  };
  for (const Case& c : cases) {
    const QByteArray b(c.bytes);
    const QString name = decodeFileName(b);
    EXPECT_EQ(name == QFile::decodeName(b), c.utf8) << c.bytes;
    if (c.utf8) EXPECT_EQ(encodeFileName(QFile::decodeName(b)), b) << c.bytes;
    // As the user reads it: a Latin-1 name shows its letters.
    if (b == "caf\xe9.mp3") EXPECT_EQ(platform::shownFileName(name), QString::fromUtf8("caf\xc3\xa9.mp3"));
    // A file URL holds it byte for byte, and a UTF-8 one as Qt writes it.
    const QString url = platform::fileUrlOf("/music/" + name);
    EXPECT_EQ(encodeFileName(platform::localFileOf(QUrl(url))), "/music/" + b) << url.toStdString();
    if (c.utf8) EXPECT_EQ(url, QUrl::fromLocalFile("/music/" + name).toString(QUrl::FullyEncoded));
  }
}

TEST(FileNames, NamesOnDiskAreFoundListedAndOpened) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QByteArray dir = QFile::encodeName(tmp.path());
  const QByteArray names[] = {"\xff.mp3", "caf\xe9.mp3", "caf\xc3\xa9.mp3"};
  for (const QByteArray& n : names) {
    const int fd = ::open((dir + '/' + n).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, n.constData(), size_t(n.size())), n.size());
    ::close(fd);
  }
  ASSERT_EQ(::mkdir((dir + "/\xe9t\xe9").constData(), 0755), 0);

  QStringList listed = platform::folderEntries(tmp.path(), platform::FolderEntries::VisibleFiles);
  listed.sort();
  QStringList expected;
  for (const QByteArray& n : names) expected << decodeFileName(n);
  expected.sort();
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(platform::folderEntries(tmp.path(), platform::FolderEntries::VisibleFoldersNoLinks),
            QStringList{decodeFileName("\xe9t\xe9")});

  for (const QByteArray& n : names) {
    const QString path = tmp.path() + '/' + decodeFileName(n);
    EXPECT_TRUE(platform::isRegularFile(path)) << n.toHex().constData();
    EXPECT_EQ(platform::fileSizeOf(path), n.size());
    QFile f;
    ASSERT_TRUE(platform::openExistingFile(f, path, QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), n);
  }
  // What a dialog hands back for the Latin-1 folder and a file in it: U+FFFD in place of
  // the byte. One entry matches, so the real name comes back; "\xff.mp3" and "caf\xe9.mp3"
  // differ in their letters, so each is found.
  EXPECT_EQ(encodeFileName(platform::recoverFileName(tmp.path() + "/" + QFile::decodeName("\xff.mp3"))),
            dir + "/\xff.mp3");
  EXPECT_EQ(encodeFileName(platform::recoverFileName(tmp.path() + "/" + QFile::decodeName("\xe9t\xe9") + "/new.m3u")),
            dir + "/\xe9t\xe9/new.m3u");
  // Two entries that read alike stay as they were handed over.
  const int fd = ::open((dir + "/\xfe.mp3").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const QString ambiguous = tmp.path() + "/" + QFile::decodeName("\xfe.mp3");
  EXPECT_EQ(platform::recoverFileName(ambiguous), ambiguous);

  // Names typed as the suite shows them (Windows-1252 for the odd bytes), since the box
  // does not list such names; a name that exists as typed, or that reads like two
  // entries, is taken as typed.
  const struct {
    QString typed;
    QByteArray found;
  } typed[] = {
      {QString::fromUtf8("/\xc3\xbf.mp3"), dir + "/\xff.mp3"},
      {QString::fromUtf8("/\xc3\xa9t\xc3\xa9/x.mp3"), dir + "/\xe9t\xe9/x.mp3"},
      {QString::fromUtf8("/caf\xc3\xa9.mp3"), dir + "/caf\xc3\xa9.mp3"},  // it exists as typed
      {QString::fromUtf8("/\xc5\xbe.mp3"), dir + "/\xc5\xbe.mp3"},        // no entry shows as it
  };
  for (const auto& t : typed)
    EXPECT_EQ(encodeFileName(platform::findShownFileName(tmp.path() + t.typed)).toHex(), t.found.toHex())
        << t.typed.toStdString();

  // Qt's own removal of the folder passes over these names.
  for (const QByteArray& n : names) ::unlink((dir + '/' + n).constData());
  ::unlink((dir + "/\xfe.mp3").constData());
  ::rmdir((dir + "/\xe9t\xe9").constData());
}

}  // namespace
