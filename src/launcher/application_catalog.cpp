/*
 * Gathers installed applications through one Scan: the program's own bundle and the Finder, then
 * the index results, then a recursive walk of the application folders. Every source ends in add(),
 * which skips a bundle already taken, so the order of the calls in scanNow() decides which path is
 * kept. Cancellation discards what has been gathered. scan() runs the same work on an executor.
 */
#include "launcher/application_catalog.h"

#include "launcher/finder_order.h"
#include "platform/application_folders.h"
#include "platform/bundle_resources.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <unordered_set>

namespace ovinta {

namespace {

// Any case matches, so "Foo.APP" counts; an empty path has no suffix and gives false.
bool hasAppExtension(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QStringLiteral("app");
}

// Borrows the sources and the cancel flag, so it must not outlive scanNow()'s arguments.
struct Scan {
    const ApplicationCatalog::Sources& sources;
    const CancelFlag& cancelled;
    std::vector<LaunchItem> items;
    std::unordered_set<QString> taken;

    // `values` when the caller has read them already.
    void add(const QString& path, std::optional<BundleResourceValues> values = std::nullopt) {
        // Links are resolved for the duplicate check only; the item keeps the path as given. A
        // path that does not exist resolves to an empty string, so its cleaned form serves as the
        // key instead.
        QString resolved = QFileInfo(path).canonicalFilePath();
        if (resolved.isEmpty()) resolved = QDir::cleanPath(path);
        if (!taken.insert(resolved).second) return;
        if (!values) values = sources.bundles ? sources.bundles->values(path) : BundleResourceValues{};
        QString name = values->localizedName.value_or(QFileInfo(path).fileName());
        if (name.endsWith(QStringLiteral(".app"))) name.chop(4);
        items.push_back({QUrl::fromLocalFile(path), name});
    }

    std::optional<QStringList> indexedApps(const QStringList& directories) const {
        auto found = sources.folders->metadataQuery(QString::fromLatin1(ApplicationFolders::applicationBundleQuery), directories);
        // No answer from the index counts as an empty one, so the walk still runs; nullopt is kept
        // for cancellation.
        if (!found) return QStringList();
        QStringList urls;
        for (const QString& path : *found) {
            if (cancelled) return std::nullopt;
            if (path.isEmpty()) continue;
            if (path.contains(QStringLiteral(".app/"), Qt::CaseInsensitive)) continue;  // nested in a bundle
            if (!path.toLower().endsWith(QStringLiteral(".app"))) continue;
            // Drops an index result whose bundle is no longer on disk.
            if (!QFileInfo::exists(path)) continue;
            urls.append(path);
        }
        return urls;
    }

    // False when cancelled.
    bool walk(const QString& directory) {
        // Hidden entries are left out unless asked for; links to folders are not followed.
        const QFileInfoList entries =
            QDir(directory).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (cancelled) return false;
            const QString path = entry.filePath();
            if (!hasAppExtension(path)) {
                // A link to a parent folder would make this recursion endless, hence the check for
                // links.
                if (entry.isDir() && !entry.isSymLink() && !walk(path)) return false;
                continue;
            }
            const BundleResourceValues values = sources.bundles ? sources.bundles->values(path) : BundleResourceValues{};
            // The extension alone is not enough here: an unknown answer counts as no.
            if (values.isApplication.value_or(false)) add(path, values);
        }
        return true;
    }
};

}  // namespace

std::vector<LaunchItem> ApplicationCatalog::scanNow(const Sources& sources, const CancelFlag& cancelled) {
    if (!sources.folders) return {};
    const QStringList directories = sources.folders->applicationDirectories();
    Scan scan{sources, cancelled, {}, {}};
    if (hasAppExtension(sources.ownBundlePath)) scan.add(sources.ownBundlePath);
    scan.add(sources.folders->finderPath());
    auto indexed = scan.indexedApps(directories);
    if (!indexed) return {};
    for (const QString& path : *indexed) scan.add(path);
    for (const QString& directory : directories)
        if (!scan.walk(directory)) return {};
    if (cancelled) return {};
    const FinderOrder order(sources.locale);
    // Stable, so applications that compare equal stay in the order they were found.
    std::stable_sort(scan.items.begin(), scan.items.end(),
                     [&](const LaunchItem& a, const LaunchItem& b) { return order(a.name, b.name); });
    // The list is a member, not a local variable, so without the move it would be copied.
    return std::move(scan.items);
}

Task<std::vector<LaunchItem>> ApplicationCatalog::scan(Sources sources, SerialExecutor& executor) {
    // The sources are captured by value because the work runs later, on the executor.
    auto call = callOnActor(executor, [sources](const CancelFlag& cancelled) { return scanNow(sources, cancelled); });
    auto items = co_await call;
    co_return items;
}

}  // namespace ovinta
