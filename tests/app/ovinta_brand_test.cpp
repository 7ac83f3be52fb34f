/*
 * Checks the menu bar image and the brand artwork against a simulated bundle. One test varies the
 * symbol source handed to the image maker; the other fills the bundle with a resource and a
 * version and reads them back.
 */
#include "app/ovinta_brand.h"

#include "platform/sim/sim_bundle.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(OvintaBrandTest, MenuBarImageFallsBackButIsAlways18PointTemplate) {
    SimBundle bundle;
    // Draws two pixels per point, so 18 points give a 36 by 36 image. Only "rectangle.stack" gets
    // visible pixels; another name yields a fully transparent image.
    auto symbol = [](const QString& name, double points) {
        QImage image(int(points * 2), int(points * 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(name == "rectangle.stack" ? Qt::black : Qt::transparent);
        return image;
    };
    struct Case {
        const char* name;
        OvintaBrand::SymbolImage symbols;
        const char* source;
    };
    const Case cases[] = {{"symbol", symbol, "symbol"}, {"nothing", {}, "empty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = OvintaBrand::makeMenuBar(&bundle, c.symbols);
        EXPECT_EQ(image.source, c.source);
        EXPECT_TRUE(image.isTemplate);
        EXPECT_EQ(image.accessibilityDescription, "Ovinta");
        EXPECT_EQ(image.image.deviceIndependentSize(), QSizeF(18, 18));
    }
}

TEST(OvintaBrandTest, OwnArtworkAndVersionFromTheBundle) {
    SimBundle bundle;
    bundle.addResource("brand/Ovinta-on-dark", "svg", QStringLiteral(OVINTA_SOURCE_DIR "/resources/brand/Ovinta-on-dark.svg"));
    bundle.setInfoValue("CFBundleShortVersionString", QStringLiteral("1.0.0"));
    auto signature = OvintaBrand::asset(&bundle, "Ovinta-on-dark", "svg");
    ASSERT_TRUE(signature);
    EXPECT_FALSE(signature->isNull());
    EXPECT_FALSE(OvintaBrand::asset(&bundle, "Vovez", "png"));
    EXPECT_EQ(OvintaBrand::makeVersion(&bundle), "1.0.0");
    // The same key now holds a number instead of text, and the version must then be absent rather
    // than "3".
    bundle.setInfoValue("CFBundleShortVersionString", qint64(3));
    EXPECT_FALSE(OvintaBrand::makeVersion(&bundle));
}

}  // namespace
}  // namespace ovinta
