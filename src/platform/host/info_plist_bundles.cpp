/*
 * Reads a bundle's Info.plist to tell whether it is an application and what it is called. A path
 * that is not a folder, or a list that cannot be opened or parsed, gives default values.
 */
#include "platform/host/info_plist_bundles.h"

#include "platform/host/app_bundle.h"

#include <QFile>
#include <QFileInfo>

namespace ovinta {

BundleResourceValues InfoPlistBundles::values(const QString& path) const {
    BundleResourceValues out;
    QFile file(path + QStringLiteral("/Contents/Info.plist"));
    if (!QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return out;
    auto info = AppBundle::parsePropertyList(file.readAll());
    if (!info) return out;
    auto text = [&](const char* key) -> std::optional<QString> {
        auto it = info->find(QString::fromLatin1(key));
        if (it == info->end()) return std::nullopt;
        // An empty string counts as missing, so an empty CFBundleDisplayName falls back to
        // CFBundleName.
        if (auto t = it->second.text(); t && !t->isEmpty()) return *t;
        return std::nullopt;
    };
    // The suffix may be in any case, but the package type has to match exactly.
    out.isApplication = QFileInfo(path).suffix().compare(QStringLiteral("app"), Qt::CaseInsensitive) == 0 &&
                        text("CFBundlePackageType") == QStringLiteral("APPL");
    out.localizedName = text("CFBundleDisplayName");
    if (!out.localizedName) out.localizedName = text("CFBundleName");
    return out;
}

}  // namespace ovinta
