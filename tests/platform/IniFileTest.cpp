/*
 * Checks reading and writing of INI files down to the byte, the settings store that keeps its
 * values in such files, and the decoding of text line by line. Most tests put exact bytes into a
 * file, call the code under test and compare the raw bytes afterwards, so line ends, spelling and
 * encoding count as well as values. Expected text is given as UTF-8, while file contents may mix
 * UTF-8 and Windows-1252 from line to line. Cases share one file name and each writes the file
 * anew before using it.
 */
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/TextLines.h"
#include "support/FakeServices.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <gtest/gtest.h>

using platform::IniFile;
using testing_support::inProgramFolder;

namespace {

// Returns nothing because ASSERT needs a void function. A failure here ends only the helper, and
// the calling test goes on. The file is closed, and so flushed, on return.
void putFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's content is raw bytes in whatever encoding the case needs; the expected value is UTF-8
// and is converted before the comparison.
struct ReadCase {
  const char* name;
  QByteArray file;
  const char* section;
  const char* key;
  const char* expected;
};

}  // namespace

TEST(IniFile, ReadsWithProfileSemantics) {
  // "dflt" as the expected value means that the key was not found, which keeps it distinct from a
  // key that is there with an empty value.
  const ReadCase cases[] = {
      {"present key", "[Settings]\r\nUserName=Ann\r\n", "Settings", "UserName", "Ann"},
      {"names ignore case", "[settings]\r\nusername=Ann\r\n", "SETTINGS", "UserName", "Ann"},
      {"empty value is not the default", "[Settings]\r\nUserName=\r\n", "Settings", "UserName", ""},
      {"missing key gives default", "[Settings]\r\nCompany=X\r\n", "Settings", "UserName", "dflt"},
      {"missing section gives default", "[Other]\r\nUserName=X\r\n", "Settings", "UserName", "dflt"},
      {"first section wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "1"},
      {"first key wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
      {"blanks around names and value", "[ A ]\r\n  k  =  v w  \r\n", "A", "k", "v w"},
      {"quotes are removed", "[A]\r\nk=\" v \"\r\n", "A", "k", " v "},
      {"comment lines hold no key", "[A]\r\n;k=1\r\nk=2\r\n", "A", "k", "2"},
      {"bare LF line ends", "[A]\nk=1\n", "A", "k", "1"},
      {"key of a later section is not seen", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", "dflt"},
      {"Windows-1252 text", "[A]\r\nk=Caf\xe9\r\n", "A", "k", "Caf\xc3\xa9"},
  };
  for (const ReadCase& c : cases) {
    const QString path = inProgramFolder("t.ini");
    putFile(path, c.file);
    EXPECT_EQ(IniFile::read(path, c.section, c.key, "dflt"), QString::fromUtf8(c.expected)) << c.name;
  }
  EXPECT_EQ(IniFile::read(inProgramFolder("none.ini"), "A", "k", "dflt"), "dflt");
}

TEST(IniFile, SizeLimitCutsValueAndDefault) {
  const QString path = inProgramFolder("t.ini");
  const QString longValue(300, 'x');
  ASSERT_TRUE(IniFile::write(path, "A", "k", longValue));
  // The limit counts a closing zero as the Windows profile calls do, so 255 leaves 254 characters.
  // Without a limit the full 300 come back, and the default is cut by the same rule as a stored
  // value.
  EXPECT_EQ(IniFile::read(path, "A", "k", "", 255), QString(254, 'x'));
  EXPECT_EQ(IniFile::read(path, "A", "k", ""), longValue);
  EXPECT_EQ(IniFile::read(path, "A", "none", longValue, 255).size(), 254);
}

TEST(IniFile, WriteKeepsOtherLinesAndSpelling) {
  const QString path = inProgramFolder("t.ini");
  putFile(path, "; note\r\n[Settings]\r\nUserName=Ann\r\nCompany=X\r\n\r\n[Other]\r\nk=1\r\n");
  // Finds the line whatever the case of the names and changes only the value: the file keeps its
  // own "UserName". The new key of the next call goes after the section's last key, before the
  // blank line, and a new section goes to the end of the file.
  ASSERT_TRUE(IniFile::write(path, "SETTINGS", "username", "Bob"));
  ASSERT_TRUE(IniFile::write(path, "settings", "New", "n"));
  ASSERT_TRUE(IniFile::write(path, "Third", "a", "b"));
  EXPECT_EQ(fileBytes(path),
            "; note\r\n[Settings]\r\nUserName=Bob\r\nCompany=X\r\nNew=n\r\n\r\n[Other]\r\nk=1\r\n"
            "[Third]\r\na=b\r\n");
}

TEST(IniFile, FirstWriteCreatesFile) {
  const QString path = inProgramFolder("new.ini");
  ASSERT_TRUE(IniFile::write(path, "Settings", "UserName", ""));
  EXPECT_EQ(fileBytes(path), "[Settings]\r\nUserName=\r\n");
  // An empty value that was written is read back as empty and does not fall back to the default.
  EXPECT_EQ(IniFile::read(path, "Settings", "UserName", "?"), "");
}

TEST(IniFile, FailedWriteLeavesFileAndReportsIt) {
  // The folder does not exist, and the write reports failure instead of creating it.
  EXPECT_FALSE(IniFile::write(inProgramFolder("missing-folder/t.ini"), "A", "k", "v"));
  // Something that is there but is no file it can read is never replaced by one key.
  const QString fifo = inProgramFolder("fifo.ini");
  // Opening a named pipe for reading normally blocks until someone writes to it, so the read must
  // give the default without waiting, or the test would hang.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(IniFile::read(fifo, "A", "k", "dflt"), "dflt");
  EXPECT_FALSE(IniFile::write(fifo, "A", "k", "v"));
  // The pipe is still there and is still no regular file, so the refused write did not put a new
  // file in its place.
  EXPECT_TRUE(QFileInfo(fifo).isReadable() && !QFileInfo(fifo).isFile());
}

// Each line is decoded on its own, and a write changes only the line of its key.
TEST(IniFile, LinesKeepTheirBytes) {
  struct Case {
    const char* name;
    QByteArray before;
    const char *section, *key, *value;
    QByteArray after;
  };
  // New lines take the line end the file already uses, as the CR-only cases show, and a last line
  // without an end stays so. A rewritten line drops only its old value; one whose value is already
  // right keeps even its blanks and quotes.
  const Case cases[] = {
      {"8-bit comment beside a UTF-8 name", "; Caf\xe9\r\n[Settings]\r\nUserName=Zo\xc3\xab\r\n", "Main", "Gradient",
       "5", "; Caf\xe9\r\n[Settings]\r\nUserName=Zo\xc3\xab\r\n[Main]\r\nGradient=5\r\n"},
      {"8-bit value kept, UTF-8 value changed", "[A]\r\nold=Z\xfcrich\r\nnew=x\r\n", "A", "new", "Zo\xc3\xab",
       "[A]\r\nold=Z\xfcrich\r\nnew=Zo\xc3\xab\r\n"},
      {"CR-only line ends", "[Settings]\rUserName=Ann\rCompany=X\r", "Settings", "Company", "Y",
       "[Settings]\rUserName=Ann\rCompany=Y\r"},
      {"new key after a CR-only line", "[Settings]\rUserName=Ann\r", "Settings", "Company", "Y",
       "[Settings]\rUserName=Ann\rCompany=Y\r"},
      {"LF ends and no end on the last line", "[A]\nk=1\nj=2", "A", "k", "3", "[A]\nk=3\nj=2"},
      {"same value: nothing changes", "[A]\r\n k = \"1\" \r\n", "A", "K", "1", "[A]\r\n k = \"1\" \r\n"},
      {"byte-order mark", "\xef\xbb\xbf[A]\r\nk=1\r\n", "A", "k", "2", "\xef\xbb\xbf[A]\r\nk=2\r\n"},
  };
  for (const Case& c : cases) {
    const QString path = inProgramFolder("t.ini");
    putFile(path, c.before);
    // The write reports success also where the value is the same and no byte changes.
    ASSERT_TRUE(IniFile::write(path, c.section, c.key, QString::fromUtf8(c.value))) << c.name;
    EXPECT_EQ(fileBytes(path), c.after) << c.name;
  }
  const QString path = inProgramFolder("t.ini");
  // With CR as the only line end, the two encodings must still be told apart line by line:
  // UserName is UTF-8 and Company is Windows-1252. Decoding the file as a whole would spoil one of
  // them.
  putFile(path, "; Caf\xe9\r[Settings]\rUserName=Zo\xc3\xab\rCompany=M\xfcller\r");
  EXPECT_EQ(IniFile::read(path, "Settings", "UserName", "?"), QString::fromUtf8("Zo\xc3\xab"));
  EXPECT_EQ(IniFile::read(path, "Settings", "Company", "?"), QString::fromUtf8("M\xc3\xbcller"));
}

TEST(SettingsStore, ManyKeysInOneWrite) {
  const QString file = platform::SettingsStore::fileOf("Redaze");
  const QString e = QString::fromUtf8("\xc3\xa9");
  ASSERT_TRUE(platform::SettingsStore::save("Redaze", "config", "Keep", e));
  QByteArray before = fileBytes(file);
  before.replace("\xc3\xa9", "\xe9");  // as an older 8-bit store would hold it
  putFile(file, before);
  // KEEP matches the stored Keep and has the same value once decoded, so that line keeps its
  // single byte E9 and its spelling. The value with blanks at its edges is stored in quotes, since
  // a read would otherwise trim them.
  ASSERT_TRUE(platform::SettingsStore::saveAll("Redaze", "config", {{"A", "1"}, {"b", " 2 "}, {"KEEP", e}}));
  EXPECT_EQ(fileBytes(file), "[config]\r\nKeep=\xe9\r\nA=1\r\nb=\" 2 \"\r\n");
  EXPECT_EQ(platform::SettingsStore::get("Redaze", "config", "B"), " 2 ");
}

TEST(SettingsStore, RoundTripsValuesExactly) {
  // Each value would suffer from a plain write and read: edge blanks are trimmed, outer quotes are
  // removed, an empty value could pass for a missing one, and the last holds the characters that
  // mark keys and comments.
  const QString values[] = {"plain", " edge blanks ", "\"quoted\"", "", "a=b;c"};
  for (const QString& v : values) {
    ASSERT_TRUE(platform::SettingsStore::save("Redaze", "config", "Key", v));
    EXPECT_EQ(platform::SettingsStore::get("Redaze", "config", "key", "dflt"), v);
  }
  EXPECT_EQ(platform::SettingsStore::get("Redaze", "config", "Missing", "dflt"), "dflt");
  // The store's file lies in the folder the test support provides, so these tests do not write to
  // the user's own settings.
  EXPECT_TRUE(platform::SettingsStore::fileOf("Redaze").startsWith(testing_support::fakes().configFolder));
}

TEST(Text, EachLineIsDecodedOnItsOwn) {
  // Four lines with four different ends: CRLF, CR, LF and none. The lone E9 and 80 are not valid
  // UTF-8, so their lines are read as Windows-1252, where 80 is the euro sign. The byte-order mark
  // is not part of the decoded text.
  const QByteArray mixed = "\xef\xbb\xbfZo\xc3\xab\r\ncaf\xe9\rM\xc3\xbcller\n\x80 5";
  EXPECT_EQ(platform::decodeText(mixed),
            QString::fromUtf8("Zo\xc3\xab\r\ncaf\xc3\xa9\rM\xc3\xbcller\n\xe2\x82\xac 5"));
  const auto lines = platform::splitTextLines(mixed);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, QString::fromUtf8("Zo\xc3\xab"));
  EXPECT_EQ(lines[1].end, "\r");
  EXPECT_EQ(lines[3].end, "");
  // Joining gives back the original bytes, with the byte-order mark and the single-byte
  // characters, so a split line has to keep more than its decoded text.
  EXPECT_EQ(platform::joinTextLines(lines), mixed);
}
