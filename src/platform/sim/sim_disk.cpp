/*
 * Maps scenario paths to places under a root folder and writes a small bundle there for each
 * application. layOut() has to run before the queries mean anything: it stores the user and the
 * index under the mutex, then writes the bundles and rewrites the scenario's paths in place. The
 * query methods afterwards answer from that stored state. The root is fixed at construction, so it
 * is read without the lock.
 */
#include "platform/sim/sim_disk.h"

#include "platform/sim/sim_scenario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace ovinta {

namespace {

// A scenario path ("/Applications/Safari.app") under the root; empty for a relative path or one
// that climbs out.
QString underRoot(const QString& root, const QString& path) {
    if (root.isEmpty() || !path.startsWith(u'/')) return {};
    // Inner dot segments are resolved before the check, so "/Applications/../Library" counts as
    // "/Library" and is accepted.
    const QString clean = QDir::cleanPath(path);
    if (clean.startsWith(QStringLiteral("/.."))) return {};
    return root + clean;
}

}  // namespace

// Cleaning drops a trailing slash: "/tmp/mac/" is kept as "/tmp/mac", and paths that begin with a
// slash can be appended directly.
SimDisk::SimDisk(QString root) : root_(root.isEmpty() ? QString() : QDir::cleanPath(root)) {}

bool SimDisk::writeBundle(const QString& bundlePath, const QString& name, const QString& identifier) {
    if (!QDir().mkpath(bundlePath + QStringLiteral("/Contents"))) return false;
    QFile file(bundlePath + QStringLiteral("/Contents/Info.plist"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("dict"));
    auto entry = [&](const char* key, const QString& value) {
        // Leaves out the key together with its value, because a plist dict must stay in key and
        // string pairs.
        if (value.isEmpty()) return;
        xml.writeTextElement(QStringLiteral("key"), QString::fromLatin1(key));
        xml.writeTextElement(QStringLiteral("string"), value);
    };
    entry("CFBundleIdentifier", identifier);
    // Only the last suffix goes: "Tool 2.1.app" gives "Tool 2.1".
    entry("CFBundleName", QFileInfo(bundlePath).completeBaseName());
    entry("CFBundleDisplayName", name);
    entry("CFBundlePackageType", QStringLiteral("APPL"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return file.error() == QFile::NoError;
}

// Call it once per scenario object: a second call would put the root in front of paths that
// already contain it.
void SimDisk::layOut(SimScenario& scenario) {
    std::optional<QStringList> indexed;
    // No index and an empty index differ: the first makes metadataQuery() fail, the second makes
    // it succeed with no results.
    if (scenario.disk.indexed) {
        indexed.emplace();
        for (const QString& path : *scenario.disk.indexed)
            if (QString real = underRoot(root_, path); !real.isEmpty()) indexed->append(real);
    }
    {
        std::lock_guard lock(mutex_);
        user_ = scenario.disk.user;
        indexed_ = root_.isEmpty() ? std::nullopt : indexed;
    }
    if (root_.isEmpty()) return;
    for (auto& app : scenario.applications) {
        if (QFileInfo(app.bundlePath).suffix().compare(QStringLiteral("app"), Qt::CaseInsensitive) != 0) continue;
        const QString real = underRoot(root_, app.bundlePath);
        // An application that can't be laid out keeps its scenario path, and the others still get
        // their turn.
        if (real.isEmpty() || !writeBundle(real, app.name, app.bundleIdentifier)) continue;
        app.scenarioPath = app.bundlePath;
        app.bundlePath = real;
    }
    // Needs user_ set above and the mutex released, since applicationDirectories() locks it again.
    for (const QString& folder : applicationDirectories()) QDir().mkpath(folder);
}

QStringList SimDisk::applicationDirectories() const {
    if (root_.isEmpty()) return {};
    std::lock_guard lock(mutex_);
    return {root_ + QStringLiteral("/Users/") + user_ + QStringLiteral("/Applications"),
            root_ + QStringLiteral("/Applications"), root_ + QStringLiteral("/System/Applications")};
}

QString SimDisk::finderPath() const { return root_ + QStringLiteral("/System/Library/CoreServices/Finder.app"); }

std::optional<QStringList> SimDisk::metadataQuery(const QString& query, const QStringList& scopes) const {
    if (query != QString::fromLatin1(applicationBundleQuery)) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (!indexed_) return std::nullopt;
    QStringList found;
    // Going through the index on the outside keeps its order, and the break lists a path once even
    // when scopes overlap. The added slash stops "/Applications" from matching
    // "/Applications2/X.app".
    for (const QString& path : *indexed_)
        for (const QString& scope : scopes)
            if (path.startsWith(scope + u'/')) {
                found.append(path);
                break;
            }
    return found;
}

}  // namespace ovinta
