/*
 * Serves bundle lookups from maps in memory that the setters fill; the disk is not consulted.
 * Resources are keyed by file name, and adding, finding and removing all build that key with
 * resourceFileName(), so they agree on it.
 */
#include "platform/sim/sim_bundle.h"

namespace ovinta {

namespace {

QString resourceFileName(const QString& name, const QString& type) {
    QStringView extension = type;
    // "png" and ".png" give the same key, so "icon" becomes "icon.png" either way. An empty type
    // leaves the name alone.
    if (extension.startsWith(u'.')) extension = extension.mid(1);
    return extension.isEmpty() ? name : name + u'.' + extension.toString();
}

}  // namespace

SimBundle::SimBundle(QString bundlePath) : bundlePath_(std::move(bundlePath)) {}

std::optional<QString> SimBundle::resourcePath(const QString& name, const QString& type) const {
    auto it = resources_.find(resourceFileName(name, type));
    if (it == resources_.end()) return std::nullopt;
    return it->second;
}

std::optional<DefaultsValue> SimBundle::infoValue(const QString& key) const {
    auto it = info_.find(key);
    if (it == info_.end()) return std::nullopt;
    return it->second;
}

void SimBundle::setInfoValue(const QString& key, DefaultsValue value) {
    info_.insert_or_assign(key, std::move(value));
}

void SimBundle::removeInfoValue(const QString& key) { info_.erase(key); }

void SimBundle::addResource(const QString& name, const QString& type, std::optional<QString> path) {
    const QString file = resourceFileName(name, type);
    // The default path is fixed when the resource is added; a later setBundlePath() does not move
    // it.
    resources_.insert_or_assign(file,
                                path.value_or(bundlePath_ + QStringLiteral("/Contents/Resources/") + file));
}

void SimBundle::removeResource(const QString& name, const QString& type) {
    resources_.erase(resourceFileName(name, type));
}

}  // namespace ovinta
