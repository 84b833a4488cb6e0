// The field reader of skin control files.
#include "player/skin/SkinFields.h"

#include <QStringList>

#include <gtest/gtest.h>

using player::SkinFailure;
using player::SkinFieldReader;

namespace {

// Reads the text with a script of reads: 'f' a field, 'l' a whole line, 'c' a comment
// line (end of file allowed), 'n' a number (shown as decimal text).
QStringList readAll(const QString& text, const std::string& script) {
  SkinFieldReader r(text);
  QStringList out;
  for (char c : script) {
    switch (c) {
      case 'f': out << r.field(); break;
      case 'l': out << r.line(); break;
      case 'c': out << r.lineOrEmpty(); break;
      case 'n': out << QString::number(r.number()); break;
    }
  }
  // The marker shows whether the reads used up the text, including the line end after the last
  // field: "a\r\nb\r\n" read with "ff" gives "<end>", not "<more>".
  out << (r.atEnd() ? "<end>" : "<more>");
  return out;
}

// The expected list holds one entry for each letter of the script plus the closing marker, so "ff"
// needs three.
struct FieldCase {
  const char* name;
  const char* text;
  std::string script;
  QStringList expected;
};

class FieldReader : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReader, ReadsFieldsAndLines) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(readAll(QString::fromUtf8(c.text), c.script), c.expected) << c.name;
}

// A field takes its separator with it, and this decides what a following line read sees. After
// ";," the rest of the same line is left; after ";no comma" the line end is already gone, so the
// next line is taken whole. Numbers round halves to even, so 1.5 and 2.5 both give 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReader,
    ::testing::Values(
        FieldCase{"plain fields end at commas and the line end", "B1,10,20\nE", "fff", {"B1", "10", "20", "<more>"}},
        FieldCase{"blanks before a field are skipped, trailing ones dropped", "  Play ,  x  \n", "ff",
                  {"Play", "x", "<end>"}},
        FieldCase{"a quoted field keeps its commas and blanks", "\"Stop, then play\", \" a \"\n", "ff",
                  {"Stop, then play", " a ", "<end>"}},
        FieldCase{"text after a closing quote is dropped", "\"ab\"cd,ef\n", "ff", {"ab", "ef", "<end>"}},
        FieldCase{"an open quote ends with its line", "\"ab,cd\nnext\n", "ff", {"ab,cd", "next", "<end>"}},
        FieldCase{"a quoted comma as the key of a button", "K,\",\",tip\n", "fff", {"K", ",", "tip", "<end>"}},
        FieldCase{"CRLF line ends are consumed with the field", "a\r\nb\r\n", "ff", {"a", "b", "<end>"}},
        FieldCase{"an empty line is an empty field", "a\n\nb", "fff", {"a", "", "b", "<end>"}},
        FieldCase{"a line read after a comma takes the rest of that line", ";,rest, of it\nB1\n", "fl",
                  {";", "rest, of it", "<more>"}},
        FieldCase{"a line read after a line end takes the whole next line", ";no comma\nswallowed\nB1\n", "fl",
                  {";no comma", "swallowed", "<more>"}},
        FieldCase{"a comment read at the end of the file is empty", ";last", "fc", {";last", "", "<end>"}},
        FieldCase{"numbers: fractions round to even, text reads 0", "1.5,2.5,-3,abc,&H10\n", "nnnnn",
                  {"2", "2", "-3", "0", "16", "<end>"}}));

// The first read takes "only" and succeeds; the second finds nothing left and must throw. Only
// lineOrEmpty may meet the end of the file and return an empty text.
TEST(FieldReader, EndOfFileInsideFieldsOrLinesFails) {
  for (const std::string script : {"ff", "fl", "fn"}) {
    SkinFieldReader r(QStringLiteral("only"));
    EXPECT_THROW(
        {
          for (char c : script) {
            if (c == 'f') r.field();
            if (c == 'l') r.line();
            if (c == 'n') r.number();
          }
        },
        SkinFailure)
        << script;
  }
}

// A number that fails has still been consumed: after 2147483648 throws, the next read returns the
// lowest int, not the same field again.
TEST(FieldReader, NumbersBeyondTheirRangeFail) {
  SkinFieldReader r(QStringLiteral("2147483647,2147483648,-2147483648,1e30"));
  EXPECT_EQ(r.number(), 2147483647);
  EXPECT_THROW(r.number(), SkinFailure);
  EXPECT_EQ(r.number(), -2147483647 - 1);
  EXPECT_THROW(r.number(), SkinFailure);
}

// The argument is what follows the kind letter, "12" for B12. Negative numbers pass here down to
// the 16-bit limit; refusing them is left to the loading of the elements, as a button numbered -1
// shows.
TEST(ElementNumber, IsTheRestRoundedToEvenWithin16Bits) {
  struct Case {
    const char* rest;
    int expected;
  } cases[] = {{"12", 12}, {"1.5", 2}, {"2.5", 2}, {"", 0}, {"x", 0}, {"-3", -3}, {"32767", 32767}};
  for (const Case& c : cases) EXPECT_EQ(player::elementNumber(c.rest), c.expected) << c.rest;
  EXPECT_THROW(player::elementNumber("32768"), SkinFailure);
  EXPECT_THROW(player::elementNumber("-40000"), SkinFailure);
}

}  // namespace
