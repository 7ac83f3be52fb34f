/*
 * Builds small trees of application bundles in a temporary directory, scans them with
 * ApplicationCatalog and checks what is listed, under which name and path, and in what order. The
 * fixture places disk paths such as /Applications below the temporary root, SimDisk works on that
 * root, and scan() cuts the root off again so that expectations read as plain disk paths. Bundles
 * and index must be in place before a scan starts. The last test runs the scan as a coroutine with
 * a serial executor, driven by the runtime of the base fixture.
 */
#include "launcher/application_catalog.h"

#include "platform/host/info_plist_bundles.h"
#include "platform/sim/sim_disk.h"
#include "platform/sim/sim_scenario.h"
#include "support/virtual_runtime.h"
#include "runtime/serial_executor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace, where
// QString is declared.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta {
namespace {

class ApplicationCatalogTest : public test::RuntimeTest {
protected:
    // The braces make an empty optional, not an empty list, so each test starts in the same state
    // as after index(std::nullopt).
    ApplicationCatalogTest() : disk(dir.path()) { index({}); }

    QString at(const QString& path) const { return dir.path() + path; }
    // A fatal assertion leaves just this helper, so the test body goes on after a failed write.
    void app(const QString& path, const QString& name) { ASSERT_TRUE(SimDisk::writeBundle(at(path), name, {})); }
    // A bundle with its own Info.plist text.
    void bundle(const QString& path, const QByteArray& dict) {
        ASSERT_TRUE(QDir().mkpath(at(path) + QStringLiteral("/Contents")));
        QFile f(at(path) + QStringLiteral("/Contents/Info.plist"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + dict + "</dict></plist>");
    }
    // Takes paths without the temporary root. A second call lays the disk out again with the new
    // answer. The user is kari, whose /Users/kari/Applications the first test expects in the walk.
    void index(std::optional<QStringList> paths) {
        SimScenario scenario;
        scenario.disk.user = QStringLiteral("kari");
        scenario.disk.indexed = paths;
        disk.layOut(scenario);
    }
    // The result points into the fixture, so it must not outlive the test.
    ApplicationCatalog::Sources sources(QString own = {}) {
        return {&disk, &bundles, own.isEmpty() ? at(QStringLiteral("/Build/Ovinta.app")) : own,
                QLocale(QLocale::NorwegianBokmal, QLocale::Norway)};
    }
    std::vector<std::pair<QString, QString>> scan(const CancelFlag& cancelled = {}) {
        std::vector<std::pair<QString, QString>> out;
        // The root is cut off by its length, which works as long as the catalogue returns paths
        // that begin with dir.path() as given, without resolving links in it.
        for (const auto& item : ApplicationCatalog::scanNow(sources(), cancelled))
            out.emplace_back(item.name, item.url.toLocalFile().mid(dir.path().size()));
        return out;
    }

    // Declared before the disk because the constructor hands it dir.path(); being destroyed after
    // the disk, the directory also stays until the disk is gone.
    QTemporaryDir dir;
    SimDisk disk;
    InfoPlistBundles bundles;
};

using Found = std::vector<std::pair<QString, QString>>;

TEST_F(ApplicationCatalogTest, WalksTheFoldersOnceEach) {
    app(QStringLiteral("/Build/Ovinta.app"), QStringLiteral("Ovinta"));
    app(QStringLiteral("/System/Library/CoreServices/Finder.app"), QStringLiteral("Finder"));
    // Same name as the bundle in /Build but another file, so both are listed: duplicates are
    // judged by file, not by name.
    app(QStringLiteral("/Applications/Ovinta.app"), QStringLiteral("Ovinta"));
    app(QStringLiteral("/Applications/Finder.app"), QStringLiteral("Finder"));
    app(QStringLiteral("/Applications/App 10.app"), QStringLiteral("App 10"));
    app(QStringLiteral("/Applications/Utilities/App 2.app"), QStringLiteral("App 2"));
    app(QStringLiteral("/System/Applications/Music.app"), QStringLiteral("Musikk"));
    // The lower-case ".app" is cut from the display name, giving "Verktøy" below.
    app(QStringLiteral("/Users/kari/Applications/Tool.app"), QStringLiteral("Verktøy.app"));
    // A link before its target in the walk: listed once, under the link.
    app(QStringLiteral("/Applications/Tools/Real.app"), QStringLiteral("Ekte"));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("/Applications/Tools/Real.app")), at(QStringLiteral("/Applications/Link.app"))));
    // Nested, hidden, not an application (the outer bundle has no Info.plist), unreadable.
    app(QStringLiteral("/Applications/Outer.app/Contents/Helpers/Inner.app"), QStringLiteral("Indre"));
    app(QStringLiteral("/Applications/.Hidden.app"), QStringLiteral("Skjult"));
    app(QStringLiteral("/Applications/.secret/Secret.app"), QStringLiteral("Hemmelig"));
    bundle(QStringLiteral("/Applications/Plugin.app"), "<key>CFBundlePackageType</key><string>BNDL</string>");
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("/Applications/Empty.app"))));
    // No name resource: the file name, whose capital ".APP" stays.
    bundle(QStringLiteral("/Applications/Shout.APP"), "<key>CFBundlePackageType</key><string>APPL</string>");

    // Sorted by name with numbers by value, so 2 comes before 10. Equal names keep a fixed order
    // of places: CoreServices before /Applications for Finder, and the program's own bundle before
    // its copy.
    EXPECT_EQ(scan(), (Found{
                          {QStringLiteral("App 2"), QStringLiteral("/Applications/Utilities/App 2.app")},
                          {QStringLiteral("App 10"), QStringLiteral("/Applications/App 10.app")},
                          {QStringLiteral("Ekte"), QStringLiteral("/Applications/Link.app")},
                          {QStringLiteral("Finder"), QStringLiteral("/System/Library/CoreServices/Finder.app")},
                          {QStringLiteral("Finder"), QStringLiteral("/Applications/Finder.app")},
                          {QStringLiteral("Musikk"), QStringLiteral("/System/Applications/Music.app")},
                          {QStringLiteral("Ovinta"), QStringLiteral("/Build/Ovinta.app")},
                          {QStringLiteral("Ovinta"), QStringLiteral("/Applications/Ovinta.app")},
                          {QStringLiteral("Shout.APP"), QStringLiteral("/Applications/Shout.APP")},
                          {QStringLiteral("Verktøy"), QStringLiteral("/Users/kari/Applications/Tool.app")},
                      }));
}

TEST_F(ApplicationCatalogTest, IndexComesBeforeTheWalk) {
    app(QStringLiteral("/Applications/Tools/Real.app"), QStringLiteral("Ekte"));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("/Applications/Tools/Real.app")), at(QStringLiteral("/Applications/Link.app"))));
    app(QStringLiteral("/Applications/Outer.app/Contents/Helpers/Inner.app"), QStringLiteral("Indre"));
    app(QStringLiteral("/Elsewhere/Far.app"), QStringLiteral("Fjern"));
    // Of the four indexed paths just Real.app is listed: Gone.app is not on the disk, Inner.app
    // lies inside another bundle, and Far.app is outside the application folders.
    index(QStringList{QStringLiteral("/Applications/Tools/Real.app"), QStringLiteral("/Applications/Gone.app"),
                      QStringLiteral("/Applications/Outer.app/Contents/Helpers/Inner.app"), QStringLiteral("/Elsewhere/Far.app")});
    EXPECT_EQ(scan(), (Found{
                          {QStringLiteral("Ekte"), QStringLiteral("/Applications/Tools/Real.app")},
                          {QStringLiteral("Finder"), QStringLiteral("/System/Library/CoreServices/Finder.app")},
                          {QStringLiteral("Ovinta"), QStringLiteral("/Build/Ovinta.app")},
                      }));
    // A failing index leaves the walk.
    index(std::nullopt);
    // The walk meets the link before its target, so the same application now appears under
    // Link.app. "Ekte" sorts first, which is why the front item is enough to check.
    EXPECT_EQ(scan().front(), (std::pair{QStringLiteral("Ekte"), QStringLiteral("/Applications/Link.app")}));
}

TEST_F(ApplicationCatalogTest, CancelledScanFindsNothing) {
    app(QStringLiteral("/Applications/Safari.app"), QStringLiteral("Safari"));
    CancelFlag cancelled;
    cancelled.set();
    // A flag set before the start gives an empty list, not a partial one. The next scan gets a
    // fresh flag and shows that the bundles were there to be found.
    EXPECT_TRUE(scan(cancelled).empty());
    EXPECT_EQ(scan().size(), 3u);  // the program, the Finder, Safari
}

TEST_F(ApplicationCatalogTest, ScansOffTheMainThread) {
    app(QStringLiteral("/Applications/Safari.app"), QStringLiteral("Safari"));
    SerialExecutor executor(QStringLiteral("catalog"));
    // The optional tells a coroutine that never finished from one that found nothing.
    std::optional<std::vector<LaunchItem>> found;
    // The lambda captures nothing and takes its data as parameters, since the closure dies with
    // this statement while the coroutine may still be suspended. The executor and the result are
    // references and must outlive the task.
    auto handle = spawn([](ApplicationCatalog::Sources s, SerialExecutor& e, std::optional<std::vector<LaunchItem>>& out) -> Task<> {
        auto items = co_await ApplicationCatalog::scan(std::move(s), e);
        out = std::move(items);
    }(sources(), executor, found));
    runtime.runUntilIdle();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 3u);
    EXPECT_EQ(found->back().name, QStringLiteral("Safari"));
}

}  // namespace
}  // namespace ovinta
