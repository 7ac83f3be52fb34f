/*
 * Takes one bundle through setting, replacing and removing info values, resources and strings,
 * reading it back between the steps. A lookup that finds nothing gives std::nullopt instead of an
 * empty text. The steps share the one object, so later expectations rest on what earlier lines
 * left in it.
 */
#include "platform/sim/sim_bundle.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(SimBundle, InfoKeysResourcesAndStrings) {
    SimBundle b("/Applications/Ovinta.app");
    EXPECT_EQ(b.identifier(), std::nullopt);
    b.setInfoValue(Bundle::identifierKey, "no.ovinta.Ovinta");
    b.setInfoValue(Bundle::shortVersionKey, "2.1");
    b.setInfoValue("LSUIElement", true);
    EXPECT_EQ(b.identifier(), "no.ovinta.Ovinta");
    EXPECT_EQ(b.infoText(Bundle::shortVersionKey), "2.1");
    // A key of another kind is not a text.
    EXPECT_EQ(b.infoText("LSUIElement"), std::nullopt);
    EXPECT_EQ(b.infoValue("LSUIElement"), DefaultsValue(true));
    // A number now replaces the text under the same key, so identifier(), which gave that text
    // before, finds none.
    b.setInfoValue(Bundle::identifierKey, 42);
    EXPECT_EQ(b.identifier(), std::nullopt);
    b.removeInfoValue(Bundle::shortVersionKey);
    EXPECT_EQ(b.infoValue(Bundle::shortVersionKey), std::nullopt);

    b.addResource("OvintaMenuBarTemplate", "pdf");
    // A path given here comes back as it is; without one, resourcePath() builds it from the bundle
    // path, Contents/Resources, the name and the extension.
    b.addResource("Ovinta", "mp4", QString("/tmp/brand.mp4"));
    EXPECT_EQ(b.resourcePath("OvintaMenuBarTemplate", "pdf"),
              "/Applications/Ovinta.app/Contents/Resources/OvintaMenuBarTemplate.pdf");
    EXPECT_EQ(b.resourcePath("OvintaMenuBarTemplate", ".pdf"),
              b.resourcePath("OvintaMenuBarTemplate", "pdf"));
    EXPECT_EQ(b.resourcePath("Ovinta", "mp4"), "/tmp/brand.mp4");
    EXPECT_EQ(b.resourcePath("Ovinta", "svg"), std::nullopt);
    b.removeResource("Ovinta", "mp4");
    EXPECT_EQ(b.resourcePath("Ovinta", "mp4"), std::nullopt);

    EXPECT_TRUE(b.strings().isEmpty());
    b.setStrings(StringsTable({{"Av", "Slått av"}}));
    ASSERT_NE(b.strings().find("Av"), nullptr);
    EXPECT_EQ(*b.strings().find("Av"), "Slått av");
    EXPECT_EQ(b.bundlePath(), "/Applications/Ovinta.app");
}

}  // namespace
}  // namespace ovinta
