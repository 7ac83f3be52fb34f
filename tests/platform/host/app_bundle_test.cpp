/*
 * Builds a small app bundle in a temporary folder and checks how AppBundle reads its property
 * list, its strings table and its resource paths. The fixture writes a complete bundle before each
 * of its tests, and a test that needs broken or missing files changes them before it makes its
 * AppBundle. The parser is also fed malformed lists directly, and the last test reads the bundle
 * named by the build.
 */
#include "platform/host/app_bundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ovinta {
namespace {

// Holds one value of each kind that the tests read back, including an escaped ampersand, a nested
// list and base64 data broken over two lines, whose white space must not count.
const char* kInfoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>no.ovinta.Test</string>
	<key>CFBundleName</key>
	<string>Ovinta Test</string>
	<key>CFBundleShortVersionString</key>
	<string>3.2.1</string>
	<key>LSUIElement</key>
	<true/>
	<key>NSHighResolutionCapable</key>
	<false/>
	<key>Build</key>
	<integer>42</integer>
	<key>Scale</key>
	<real>1.5</real>
	<key>Blob</key>
	<data>
	AAH+
	/w==
	</data>
	<key>Types</key>
	<array>
		<string>public.folder</string>
		<dict>
			<key>Rank</key>
			<integer>-1</integer>
		</dict>
	</array>
	<key>SUFeedURL</key>
	<string>https://example.invalid/feed.xml?a=1&amp;b=2</string>
</dict>
</plist>
)";

// Covers both comment forms, a key with spaces and a placeholder, and escaped quotes inside a
// value.
const char* kStrings = R"(/* The strings table. */
// A line comment.
"Av" = "Slått av";
"Kunne ikke åpne %@." = "Klarte ikke å åpne %@.";
"Sitat" = "«\"sitert\"»";
)";

// Creates the folders on the way and replaces an existing file, which the broken-file test uses to
// overwrite what SetUp wrote. A failed ASSERT leaves only this helper, not the test that called
// it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class AppBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(app + "/Contents/Info.plist", kInfoPlist);
        writeFile(app + "/Contents/MacOS/ovinta", "");
        // The content does not matter for this file: the tests only look up its path.
        writeFile(app + "/Contents/Resources/OvintaMenuBarTemplate.pdf", "%PDF");
        writeFile(app + "/Contents/Resources/nb.lproj/Localizable.strings", kStrings);
        writeFile(app + "/Contents/Resources/nb.lproj/Local.txt", "lokal");
    }
    // Must stay before app, whose initialiser asks it for a path. The folder is removed with the
    // fixture.
    QTemporaryDir dir;
    QString app = dir.filePath("Ovinta.app");
};

TEST_F(AppBundleTest, ReadsInformationKeys) {
    // The slash at the end is dropped: bundlePath() is expected to equal the path without it.
    AppBundle b(app + "/");
    EXPECT_TRUE(b.infoError().isEmpty()) << b.infoError().toStdString();
    EXPECT_EQ(b.bundlePath(), app);
    EXPECT_EQ(b.identifier(), "no.ovinta.Test");
    EXPECT_EQ(b.infoText(Bundle::nameKey), "Ovinta Test");
    EXPECT_EQ(b.infoText(Bundle::shortVersionKey), "3.2.1");
    EXPECT_EQ(b.infoText(Bundle::feedURLKey), "https://example.invalid/feed.xml?a=1&b=2");
    EXPECT_EQ(b.infoValue("LSUIElement"), DefaultsValue(true));
    EXPECT_EQ(b.infoValue("NSHighResolutionCapable"), DefaultsValue(false));
    EXPECT_EQ(b.infoValue("Build"), DefaultsValue(42));
    EXPECT_EQ(b.infoValue("Scale"), DefaultsValue(1.5));
    // The length is given because the first byte is zero; without it the literal would be read as
    // an empty string.
    EXPECT_EQ(b.infoValue("Blob"), DefaultsValue(QByteArray("\x00\x01\xfe\xff", 4)));
    EXPECT_EQ(b.infoValue("Types"),
              DefaultsValue(DefaultsArray{"public.folder", DefaultsDictionary{{"Rank", -1}}}));
    // Present but not a text.
    EXPECT_EQ(b.infoText("LSUIElement"), std::nullopt);
    EXPECT_EQ(b.infoValue("CFBundleVersion"), std::nullopt);
}

TEST_F(AppBundleTest, FindsResourcesByNameAndType) {
    AppBundle b(app);
    const QString resources = app + "/Contents/Resources/";
    // The type may come with or without its dot, or as part of the name with an empty type. All
    // three forms give the same path.
    EXPECT_EQ(b.resourcePath("OvintaMenuBarTemplate", "pdf"), resources + "OvintaMenuBarTemplate.pdf");
    EXPECT_EQ(b.resourcePath("OvintaMenuBarTemplate", ".pdf"), resources + "OvintaMenuBarTemplate.pdf");
    EXPECT_EQ(b.resourcePath("OvintaMenuBarTemplate.pdf", ""), resources + "OvintaMenuBarTemplate.pdf");
    // This file exists only in nb.lproj, so the search also covers the language folder.
    EXPECT_EQ(b.resourcePath("Local", "txt"), resources + "nb.lproj/Local.txt");
    EXPECT_EQ(b.resourcePath("OvintaMenuBarTemplate", "svg"), std::nullopt);
    EXPECT_EQ(b.resourcePath("Ovinta", "mp4"), std::nullopt);
    // An empty name gives nothing, rather than the path of the resources folder itself.
    EXPECT_EQ(b.resourcePath("", ""), std::nullopt);
}

TEST_F(AppBundleTest, ReadsTheStringsTable) {
    AppBundle b(app);
    EXPECT_TRUE(b.stringsError().isEmpty()) << b.stringsError().toStdString();
    EXPECT_EQ(b.strings().entries().size(), 3);
    EXPECT_EQ(*b.strings().find("Av"), "Slått av");
    EXPECT_EQ(*b.strings().find("Kunne ikke åpne %@."), "Klarte ikke å åpne %@.");
    EXPECT_EQ(*b.strings().find("Sitat"), "«\"sitert\"»");
}

TEST_F(AppBundleTest, BrokenOrMissingFilesReadAsEmpty) {
    // The key has no value, and the strings line below lacks its closing semicolon. Either mistake
    // discards the whole file: even the "Av" entry, complete but for the semicolon, is not kept.
    writeFile(app + "/Contents/Info.plist", "<plist><dict><key>A</key></dict></plist>");
    writeFile(app + "/Contents/Resources/nb.lproj/Localizable.strings", "\"Av\" = \"Slått av\"");
    AppBundle broken(app);
    EXPECT_FALSE(broken.infoError().isEmpty());
    EXPECT_EQ(broken.identifier(), std::nullopt);
    EXPECT_FALSE(broken.stringsError().isEmpty());
    EXPECT_TRUE(broken.strings().isEmpty());

    QFile::remove(app + "/Contents/Info.plist");
    QFile::remove(app + "/Contents/Resources/nb.lproj/Localizable.strings");
    AppBundle missing(app);
    // A missing property list is an error, just like a broken one.
    EXPECT_FALSE(missing.infoError().isEmpty());
    EXPECT_EQ(missing.identifier(), std::nullopt);
    // No strings table is no error: the texts show as written.
    EXPECT_TRUE(missing.stringsError().isEmpty());
    EXPECT_TRUE(missing.strings().isEmpty());
}

TEST(PropertyList, RefusesMalformedLists) {
    // The cases cover a missing root, keys and values that do not pair up, numbers and data that
    // do not parse (a decimal comma among them), an unknown element, wrong nesting and a list that
    // ends too early.
    const char* cases[] = {
        "",
        "not xml",
        "<dict></dict>",
        "<plist></plist>",
        "<plist><dict><key>A</key></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><dict><key>A</key><integer>x</integer></dict></plist>",
        "<plist><dict><key>A</key><real>1,5</real></dict></plist>",
        "<plist><dict><key>A</key><data>!!</data></dict></plist>",
        "<plist><dict><key>A</key><colour/></dict></plist>",
        "<plist><dict><key>A</key><array><string>x</array></dict></plist>",
        "<plist><dict><key>A</key><string>x</string>",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        // Declared anew for each case, so a message left by an earlier one cannot satisfy the
        // check.
        QString error;
        EXPECT_EQ(AppBundle::parsePropertyList(c, &error), std::nullopt);
        EXPECT_FALSE(error.isEmpty());
    }
    // An empty dictionary is a valid list and gives an empty result, which is not the same as
    // none.
    EXPECT_EQ(AppBundle::parsePropertyList("<plist><dict/></plist>"), DefaultsDictionary{});
}

// The bundle this build assembled.
TEST(BuiltBundle, ReadsItsOwnInformationAndStrings) {
    // The path comes from the build as a macro. Only the name is compared with a fixed text;
    // identifier, version and feed address need only be present, so changing them does not break
    // the test.
    AppBundle b(OVINTA_BUNDLE_DIR);
    EXPECT_TRUE(b.infoError().isEmpty()) << b.infoError().toStdString();
    EXPECT_TRUE(b.stringsError().isEmpty()) << b.stringsError().toStdString();
    EXPECT_EQ(b.infoText(Bundle::nameKey), "Ovinta");
    EXPECT_TRUE(b.identifier().has_value());
    EXPECT_TRUE(b.infoText(Bundle::shortVersionKey).has_value());
    EXPECT_TRUE(b.infoText(Bundle::feedURLKey).has_value());
    EXPECT_TRUE(b.resourcePath("Localizable", "strings").has_value());
}

}  // namespace
}  // namespace ovinta
