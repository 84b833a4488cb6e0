/*
 * Checks the conversion of filter strings and a dialog object whose members are filled in first,
 * sent to a file box by ShowOpen or ShowSave, and updated from the answer. The fake box takes its
 * reply from the answers set beforehand and keeps each request, so a test sets an answer, makes
 * the call, then compares the last request and the members. Filter positions count from 1 in the
 * dialog's members but from 0 in requests and answers. The last test uses the dialog held by
 * frmOpenDlg, which its users share.
 */
#include "shell/FileDialog.h"
#include "shell/frmOpenDlg.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

using namespace shell;
using testing_support::fakes;

namespace {
// A confirmed box with one chosen file. filterIndex counts from 0, so the default means the first
// filter. A cancelled box is std::nullopt instead.
platform::FileAnswer answer(const QString& file, int filterIndex = 0) {
  platform::FileAnswer a;
  a.files = QStringList{file};
  a.filterIndex = filterIndex;
  return a;
}
}  // namespace

// Bars separate descriptions from patterns in turn, and semicolons between patterns become spaces.
// Patterns are appended in parentheses unless the description already ends with the same ones:
// "Bitmap|*.gif;*.bmp;*.jpg" gains them, "Wave File (*.wav)|*.wav" stays as it is, and "Media
// (*.mp3)|*.mp3;*.wav" gains a second pair because its own differs.
TEST(FileDialogFilter, ConvertsPairsIntoNameFilters) {
  // The edge rows: an empty or absent pattern becomes *, an empty description is replaced by its
  // pattern, a closing bar adds no further filter, and an empty string gives no filters at all.
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"Wave File (*.wav)|*.wav", {"Wave File (*.wav)"}},
      {"MIDI File (*.mid)|*.mid", {"MIDI File (*.mid)"}},
      {"MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS", {"MP3 Playlists (*.M3U)", "Playlists (*.PLS)"}},
      {"Bitmap|*.gif;*.bmp;*.jpg", {"Bitmap (*.gif *.bmp *.jpg)"}},
      {"Images (*.gif;*.bmp)|*.gif;*.bmp", {"Images (*.gif *.bmp)"}},
      {"Mp3(*.mp3)|*.mp3", {"Mp3 (*.mp3)"}},
      {"Skin control file (*.skin)|*.skin", {"Skin control file (*.skin)"}},
      {"Skins (old)|*.skin", {"Skins (old) (*.skin)"}},
      {"Media (*.mp3)|*.mp3;*.wav", {"Media (*.mp3) (*.mp3 *.wav)"}},
      {"ALL Files|", {"ALL Files (*)"}},
      {"ALL Files", {"ALL Files (*)"}},
      {"|*.txt", {"*.txt (*.txt)"}},
      {"Text|*.txt|", {"Text (*.txt)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertFilter(c.filter), c.expected) << c.filter;
}

TEST(FileDialog, OpenPassesMembersAndReturnsTheChoice) {
  CommonDialog dlg;
  dlg.CancelError = true;
  dlg.DialogTitle = "Load Playlist";
  dlg.InitDir = "/home/ann/music";
  dlg.Flags = dlgflags::HideReadOnly;
  dlg.Filter = "MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS";
  dlg.FilterIndex = 2;
  dlg.FileName = "";
  // The index makes a round trip: member 2 is sent as 1, the box answers 1, and the member must
  // read 2 again.
  fakes().fileDialog->answers = {answer("/home/ann/music/Road trip.pls", 1)};

  ASSERT_TRUE(dlg.ShowOpen());
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Load Playlist");
  EXPECT_EQ(r.initialDir, "/home/ann/music");
  EXPECT_EQ(r.filters, (QStringList{"MP3 Playlists (*.M3U)", "Playlists (*.PLS)"}));
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_FALSE(r.mustExist);  // flags 4: a typed name need not exist
  EXPECT_EQ(dlg.FileName, "/home/ann/music/Road trip.pls");
  EXPECT_EQ(dlg.FileTitle, "Road trip.pls");
  EXPECT_EQ(dlg.FilterIndex, 2);
}

TEST(FileDialog, CancelLeavesEveryMemberAsItWas) {
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    CommonDialog dlg;
    dlg.CancelError = true;
    dlg.Filter = "Text|*.txt|All|*.*";
    dlg.FilterIndex = 1;
    dlg.FileName = "/tmp/before.txt";
    dlg.FileTitle = "before.txt";
    // With CancelError set, a cancel is reported by a false return value, and the values set above
    // must survive it for both kinds of box.
    fakes().fileDialog->answers = {std::nullopt};
    EXPECT_FALSE(save ? dlg.ShowSave() : dlg.ShowOpen());
    EXPECT_EQ(dlg.FileName, "/tmp/before.txt");
    EXPECT_EQ(dlg.FileTitle, "before.txt");
    EXPECT_EQ(dlg.FilterIndex, 1);
  }
}

TEST(FileDialog, FilterIndexOutOfRangeOpensOnTheFirstFilter) {
  // Index 2 with a single filter falls back to the first, while with two filters it is valid and
  // becomes 1. Zero, negative numbers and an empty filter list also give 0.
  const struct {
    const char* filter;
    int index;
    int shown;  // 0-based filter the box opens on
  } cases[] = {{"Mp3(*.mp3)|*.mp3", 2, 0}, {"A|*.a|B|*.b", 2, 1}, {"A|*.a|B|*.b", 0, 0},
               {"A|*.a|B|*.b", -3, 0},     {"", 1, 0}};
  for (const auto& c : cases) {
    CommonDialog dlg;
    dlg.Filter = c.filter;
    // The member is 16 bits wide, so the cast is spelled out; the values in the table all fit.
    dlg.FilterIndex = static_cast<std::int16_t>(c.index);
    fakes().fileDialog->answers = {answer("/x/y.mp3")};
    ASSERT_TRUE(dlg.ShowOpen()) << c.filter << " " << c.index;
    // Requests pile up over the rows, so the current one is the last.
    EXPECT_EQ(fakes().fileDialog->requests.back().filterIndex, c.shown) << c.filter << " " << c.index;
  }
}

TEST(FileDialog, FlagsChooseWhatTheBoxDemands) {
  // 0x1804 is 0x1000 + 0x800 + 4, and since 4 alone demands nothing, the demand for an existing
  // file comes from the higher bits. For saving, 6 differs from 4 by the bit 2, which asks before
  // overwriting. A save box with 0x1000 still does not demand an existing file.
  const struct {
    bool save;
    std::int32_t flags;
    bool mustExist, confirmOverwrite;
  } cases[] = {{false, 0, false, false},      {false, 4, false, false}, {false, 0x1804, true, false},
               {true, 4, false, false},       {true, 6, false, true},   {true, 0x1000, false, false}};
  for (const auto& c : cases) {
    CommonDialog dlg;
    dlg.Flags = c.flags;
    fakes().fileDialog->answers = {answer("/out/new.m3u")};
    ASSERT_TRUE(c.save ? dlg.ShowSave() : dlg.ShowOpen());
    const platform::FileRequest& r = fakes().fileDialog->requests.back();
    EXPECT_EQ(r.save, c.save);
    EXPECT_EQ(r.mustExist, c.mustExist) << c.flags;
    EXPECT_EQ(r.confirmOverwrite, c.confirmOverwrite) << c.flags;
    // A save box gives the name as typed, existing or not.
    EXPECT_EQ(dlg.FileName, "/out/new.m3u");
  }
}

TEST(FileDialog, ProposedNameGoesToTheBox) {
  CommonDialog dlg;
  dlg.FileName = "/skins/default.skin";
  fakes().fileDialog->answers = {answer("/skins/other.skin")};
  ASSERT_TRUE(dlg.ShowOpen());
  // FileName carries the proposal in and the choice out, so the proposal is read from the request.
  EXPECT_EQ(fakes().fileDialog->requests.back().fileName, "/skins/default.skin");
}

TEST(OpenDlgWindow, CreatedAtFirstUseAndKeepsTheFilterForItsUsers) {
  EXPECT_FALSE(platform::Forms::isLoaded<frmOpenDlg>());
  platform::form<frmOpenDlg>().dlgOpenFile().Filter = "Wave File (*.wav)|*.wav";
  EXPECT_TRUE(platform::Forms::isLoaded<frmOpenDlg>());
  EXPECT_FALSE(platform::form<frmOpenDlg>().isVisible());
  // Both writes reach the same dialog, so this one replaces the wave filter.
  platform::form<frmOpenDlg>().dlgOpenFile().Filter = "MIDI File (*.mid)|*.mid";

  // A player prepares and shows it; the filter is the one set last.
  CommonDialog& dlg = platform::form<frmOpenDlg>().dlgOpenFile();
  dlg.FilterIndex = 1;
  dlg.Flags = 0;
  dlg.CancelError = true;
  dlg.FileName = "";
  fakes().fileDialog->answers = {answer("/songs/tune.mid")};
  ASSERT_TRUE(dlg.ShowOpen());
  EXPECT_EQ(fakes().fileDialog->requests.back().filters, QStringList{"MIDI File (*.mid)"});
  // dlg refers to the form's own dialog, so the choice can be read through the form as well. The
  // box opens without its form ever becoming visible.
  EXPECT_EQ(platform::form<frmOpenDlg>().dlgOpenFile().FileName, "/songs/tune.mid");
  EXPECT_FALSE(platform::form<frmOpenDlg>().isVisible());
}
