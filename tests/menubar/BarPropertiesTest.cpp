// The saved properties: the property bag, reading the host's values, writing only what differs.
#include "FakeBarSurface.h"

#include <gtest/gtest.h>

using namespace dovivur;

namespace {

TEST(PropertyBag, NamesMatchWithoutRegardToCaseAndDefaultsAreNotStored) {
  PropertyBag bag;
  bag.WriteProperty("LabelFontName", "MS Serif", "Arial");
  bag.WriteProperty("LabelfontBold", false, false);
  EXPECT_EQ(bag.names(), QStringList{"LabelFontName"});
  EXPECT_EQ(bag.ReadProperty("labelfontname", "Arial").toString(), "MS Serif");
  // The value false was written with the default false, so nothing was stored. Reading with the
  // default true gives true, which a stored false would not.
  EXPECT_EQ(bag.ReadProperty("LabelfontBold", true).toBool(), true);  // the reader's default

  bag.WriteProperty("LABELFONTNAME", "Arial", "Arial");  // back to its default: gone
  EXPECT_TRUE(bag.isEmpty());
}

TEST(PropertyBag, NumbersCompareByValueWithTheirDefault) {
  PropertyBag bag;
  // The value is a double and the default an int, so comparing their types as well would store
  // this 8.
  bag.WriteProperty("LabelfontSize", 8.0, 8);
  bag.WriteProperty("ForeColor", 0, 0);
  EXPECT_TRUE(bag.isEmpty());
  bag.WriteProperty("LabelfontSize", 8.25, 8);
  EXPECT_EQ(bag.ReadProperty("labelfontsize").toDouble(), 8.25);
}

// The engine is constructed with a reference to the surface, so the surface must be declared
// first: it is then built before the engine and destroyed after it.
class SavedProperties : public ::testing::Test {
 protected:
  bar_testing::FakeBarSurface surface;
  BarEngine bar{surface};
};

// What the main window's saved control holds.
PropertyBag hostValues() {
  PropertyBag bag;
  // No default is passed, so the value is stored in any case, under the lower-case name given
  // here.
  bag.WriteProperty("imagelist", "ImageList1");
  bag.WriteProperty("labelfontsize", 8.25);
  bag.WriteProperty("labelfontname", "MS Serif");
  return bag;
}

TEST_F(SavedProperties, TheHostsValuesReachTheControlAndTheTemplateCaption) {
  // Styles the template already has stay: reading brings only face and size to it.
  bar.LabelFont(StdFont{"Liberation Sans", 10, true, false, true, false});
  bar.ReadProperties(hostValues());

  EXPECT_EQ(bar.ImageSource(), "ImageList1");
  EXPECT_EQ(bar.LabelOrientation(), BesideIcon);
  EXPECT_EQ(bar.ForeColor(), 0u);
  EXPECT_EQ(bar.LabelFont(), (StdFont{"MS Serif", 8.25, false, false, false, false}));
  // The control's own font loses the styles, as the bag holds none and they default to false. The
  // template caption keeps its two and takes only the name and the size.
  EXPECT_EQ(bar.elements().lblIcon[0].font, (StdFont{"MS Serif", 8.25, true, false, true, false}));
}

TEST_F(SavedProperties, MissingValuesTakeTheirDefaults) {
  bar.ReadProperties(PropertyBag());
  EXPECT_TRUE(bar.ImageSource().isEmpty());
  // The fallback is Arial 8, not the surface's standard font, which the fake reports as Standard
  // Sans 9.
  EXPECT_EQ(bar.LabelFont(), (StdFont{"Arial", 8, false, false, false, false}));
  EXPECT_EQ(bar.elements().lblIcon[0].font.Name, "Arial");
  EXPECT_EQ(bar.elements().lblIcon[0].font.Size, 8);

  PropertyBag written;
  bar.WriteProperties(written);
  // Each property now equals its default, and a value equal to its default is not stored.
  EXPECT_TRUE(written.isEmpty());
}

TEST_F(SavedProperties, TheHostsValuesRoundTrip) {
  bar.ReadProperties(hostValues());
  PropertyBag written;
  bar.WriteProperties(written);
  EXPECT_EQ(written.count(), 3);
  EXPECT_EQ(written.ReadProperty("Imagelist").toString(), "ImageList1");
  EXPECT_EQ(written.ReadProperty("LabelfontSize").toDouble(), 8.25);
  EXPECT_EQ(written.ReadProperty("LabelFontName").toString(), "MS Serif");

  // Written back into the host's own set, the lower-case names stay and nothing else is added.
  PropertyBag host = hostValues();
  // The engine writes "Imagelist" and "LabelFontName", but a name that matches an entry without
  // regard to case updates that entry and keeps its spelling and place.
  bar.WriteProperties(host);
  EXPECT_EQ(host.names(), (QStringList{"imagelist", "labelfontsize", "labelfontname"}));
}

TEST_F(SavedProperties, EveryValueIsWrittenUnderItsNameInOrder) {
  PropertyBag bag;
  // The colour goes in as a signed 32-bit number. The cast back to OleColor further down restores
  // the unsigned value.
  bag.WriteProperty("Forecolor", static_cast<qint32>(SystemButtonText));
  bag.WriteProperty("Imagelist", "Pictures");
  bag.WriteProperty("LabelOrientation", 1);
  bag.WriteProperty("LabelfontName", "Liberation Serif");
  bag.WriteProperty("LabelfontBold", true);
  bag.WriteProperty("LabelfontItalic", true);
  bag.WriteProperty("LabelfontUnderline", true);
  bag.WriteProperty("LabelfontStrikethrough", true);
  bag.WriteProperty("LabelfontSize", 11.123456);
  bar.ReadProperties(bag);
  EXPECT_EQ(bar.ForeColor(), SystemButtonText);
  EXPECT_EQ(bar.LabelOrientation(), BelowIcon);
  // 11.123456 is rounded, not cut off, which would give 11.1234. The rounded size is also the one
  // written back below.
  EXPECT_EQ(bar.LabelFont().Size, 11.1235);  // four decimal places

  PropertyBag written;
  bar.WriteProperties(written);
  // The order is that of the engine's writing, not of the bag that was read: the font's name was
  // read before its styles and size but is written last.
  EXPECT_EQ(written.names(),
            (QStringList{"ForeColor", "Imagelist", "LabelOrientation", "LabelfontBold", "LabelfontItalic",
                         "LabelfontUnderline", "LabelfontStrikethrough", "LabelfontSize", "LabelFontName"}));
  EXPECT_EQ(static_cast<OleColor>(written.ReadProperty("ForeColor").toLongLong()), SystemButtonText);
  EXPECT_EQ(written.ReadProperty("LabelfontSize").toDouble(), 11.1235);
}

}  // namespace
