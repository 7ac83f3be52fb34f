/*
 * Loads small JSON scenarios into a simulated Mac and checks how their applications appear on
 * disk. With a disk directory set before the load, each bundle path is expected below that
 * directory, and the folder list, Finder path and index queries use the same prefix. Without one,
 * the scenario's own paths stay as they are. The fixture holds the directory, the Mac and the
 * bundle reader, so one load feeds all the checks in a test. The last test needs no fixture and
 * looks only at what the JSON parser accepts, stores and rejects.
 */
#include "platform/sim/sim_disk.h"

#include "platform/host/info_plist_bundles.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "support/virtual_runtime.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload through argument-dependent lookup. QString lives in the global
// namespace, so this function must stay there too; moved into ovinta::test it would no longer be
// picked up and failures would print less readably.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

// Splices extra in directly after the applications array, so a non-empty value must begin with a
// comma and a key, as in `, "disk": {...}`. An empty string leaves the JSON valid as it stands.
SimScenario read(const QString& extra) {
    auto result = SimScenario::fromJson(QStringLiteral(R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [
        {"name": "Musikk", "bundleIdentifier": "com.apple.Music", "bundlePath": "/System/Applications/Music.app"},
        {"name": "Safari", "bundlePath": "/Applications/Safari.app"},
        {"name": "Verktøy", "bundlePath": "/Users/kari/Applications/Tool.app"},
        {"name": "Utenfor", "bundlePath": "/../../Utenfor.app"}]%1})").arg(extra).toUtf8());
    // The streamed message is evaluated only on failure, so std::get<QString> does not throw for a
    // good scenario. The expectation does not stop the function: for a rejected scenario the
    // return below throws std::bad_variant_access and ends the test.
    EXPECT_TRUE(std::holds_alternative<SimScenario>(result)) << std::get<QString>(result).toStdString();
    return std::get<SimScenario>(result);
}

class SimDiskTest : public RuntimeTest {
protected:
    // Returns the path of the first application with this name, or a null string if there is none.
    // The name is decoded as UTF-8 because "Verktøy" is not plain ASCII.
    QString bundlePathOf(const char* name) const {
        for (const auto& app : mac.desktop().applications())
            if (app.name == QString::fromUtf8(name)) return app.bundlePath;
        return {};
    }
    // Declared before mac so that it is destroyed after it: the directory is removed only once the
    // simulated Mac is gone.
    QTemporaryDir dir;
    SimMac mac;
    InfoPlistBundles bundles;
};

TEST_F(SimDiskTest, LaysTheApplicationsOutAsBundles) {
    mac.setDisk(dir.path());
    // "Borte.app" is in the index but not among the applications, so the query below can show that
    // index entries need no matching application.
    mac.load(read(QStringLiteral(R"(, "disk": {"user": "kari", "indexed": ["/Applications/Safari.app", "/Applications/Borte.app",
                                                                     "/System/Applications/Music.app"]})")));
    const QString music = dir.path() + QStringLiteral("/System/Applications/Music.app");
    EXPECT_EQ(bundlePathOf("Musikk"), music);
    EXPECT_EQ(bundles.values(music).localizedName, QStringLiteral("Musikk"));
    EXPECT_EQ(bundles.values(music).isApplication, true);
    // Its icon is found by the laid-out path and by the Mac's own.
    const QImage icon = mac.workspace().iconForFile(music);
    EXPECT_EQ(icon.size(), QSize(128, 128));
    EXPECT_EQ(mac.workspace().iconForFile(QStringLiteral("/System/Applications/Music.app")), icon);
    EXPECT_EQ(bundlePathOf("Verktøy"), dir.path() + QStringLiteral("/Users/kari/Applications/Tool.app"));
    // A path that climbs out of the disk is not laid out.
    EXPECT_EQ(bundlePathOf("Utenfor"), QStringLiteral("/../../Utenfor.app"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/../Utenfor.app")));

    SimDisk& disk = mac.applicationFolders();
    // The order matters in this comparison: the user's own folder comes first, then /Applications,
    // then /System/Applications.
    EXPECT_EQ(disk.applicationDirectories(),
              QStringList({dir.path() + QStringLiteral("/Users/kari/Applications"), dir.path() + QStringLiteral("/Applications"),
                           dir.path() + QStringLiteral("/System/Applications")}));
    EXPECT_EQ(disk.finderPath(), dir.path() + QStringLiteral("/System/Library/CoreServices/Finder.app"));
    const QString query = QString::fromLatin1(ApplicationFolders::applicationBundleQuery);
    // The scope filters the index: of its three entries, Music lies under /System/Applications and
    // drops out. Safari and Borte remain, in the order the scenario lists them.
    EXPECT_EQ(disk.metadataQuery(query, {dir.path() + QStringLiteral("/Applications")}),
              QStringList({dir.path() + QStringLiteral("/Applications/Safari.app"),
                           dir.path() + QStringLiteral("/Applications/Borte.app")}));
    // A query text other than applicationBundleQuery gives nullopt, which is a different answer
    // from an empty list of hits.
    EXPECT_EQ(disk.metadataQuery(QStringLiteral("kMDItemKind == 'x'"), disk.applicationDirectories()), std::nullopt);

    // Loading again replaces the earlier scenario while the disk reference stays in use, so load()
    // must keep the same SimDisk object. With "fails" as the index, even the known query gives
    // nullopt. No user is named here, so the folder falls back to "bruker".
    mac.load(read(QStringLiteral(R"(, "disk": {"indexed": "fails"})")));
    EXPECT_EQ(disk.metadataQuery(query, disk.applicationDirectories()), std::nullopt);
    EXPECT_TRUE(disk.applicationDirectories().front().endsWith(QStringLiteral("/Users/bruker/Applications")));
}

TEST_F(SimDiskTest, WithoutADiskNothingIsLaidOut) {
    mac.load(read({}));
    EXPECT_EQ(bundlePathOf("Musikk"), QStringLiteral("/System/Applications/Music.app"));
    EXPECT_TRUE(mac.applicationFolders().applicationDirectories().isEmpty());
    EXPECT_EQ(mac.applicationFolders().metadataQuery(QString::fromLatin1(ApplicationFolders::applicationBundleQuery), {}),
              std::nullopt);
}

// The symbolicHotKeys field nests two optionals to tell three cases apart: a missing key leaves
// the outer one empty, "fails" fills the outer but leaves the inner empty, and an array fills
// both.
TEST(SimDiskScenario, ReadsTheDiskAndTheSymbolicTable) {
    // One entry mixes three value types to show that each keeps its own: 49 is read as an integer,
    // 256.5 as a real and "yes" as text, not as a boolean.
    SimScenario s = read(QStringLiteral(R"(, "symbolicHotKeys": [{"kHISymbolicHotKeyCode": 49, "kHISymbolicHotKeyModifiers": 256.5,
                                                                 "kHISymbolicHotKeyEnabled": "yes"}])"));
    ASSERT_TRUE(s.symbolicHotKeys && *s.symbolicHotKeys);
    const DefaultsArray* table = (*s.symbolicHotKeys)->array();
    ASSERT_TRUE(table && table->size() == 1);
    const DefaultsDictionary& entry = *table->front().dictionary();
    EXPECT_EQ(entry.at(QStringLiteral("kHISymbolicHotKeyCode")).integer(), 49);
    EXPECT_EQ(entry.at(QStringLiteral("kHISymbolicHotKeyModifiers")).real(), 256.5);
    EXPECT_EQ(*entry.at(QStringLiteral("kHISymbolicHotKeyEnabled")).text(), QStringLiteral("yes"));
    EXPECT_FALSE(read(QStringLiteral(R"(, "symbolicHotKeys": "fails")")).symbolicHotKeys->has_value());
    EXPECT_FALSE(read({}).symbolicHotKeys.has_value());

    // Each value is inserted as raw JSON, quotes included: a name that climbs out of its folder,
    // an empty name, and a number instead of a string.
    for (const char* user : {R"("../x")", R"("")", R"(7)"}) {
        // Calls fromJson directly because read() expects success, whereas here the variant must
        // hold the error text.
        auto result = SimScenario::fromJson(
            QStringLiteral(R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [], "disk": {"user": %1}})")
                .arg(QString::fromLatin1(user))
                .toUtf8());
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << user;
        EXPECT_TRUE(std::get<QString>(result).startsWith(QStringLiteral("disk.user: "))) << std::get<QString>(result).toStdString();
    }
}

}  // namespace
}  // namespace ovinta::test
