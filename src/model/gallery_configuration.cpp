#include "model/gallery_configuration.h"

#include "runtime/localization.h"

#include <QDir>
#include <QSet>

#include <vector>

namespace ovinta {

QList<QUrl> GalleryConfiguration::launcherItems() const {
    QList<QUrl> candidates = apps;
    candidates += files;
    for (const auto* layout : {&arrangement, &focusArrangement}) {
        if (!*layout || !(*layout)->valid()) continue;
        for (const auto& tile : (*layout)->tiles) {
            const auto module = tile.module();
            if (!module || !hasBookmarks(*module)) continue;
            if (!tile.card || tile.card->shared) continue;
            const GalleryCard& card = *tile.card;
            if (card.layout == GalleryCard::Layout::single) {
                if (!card.items.isEmpty()) candidates.append(card.items.front());
            } else {
                candidates += card.items;
            }
        }
    }
    QList<QUrl> result;
    QSet<QString> seen;
    for (const QUrl& url : candidates) {
        if (!url.isLocalFile()) continue;
        // "." and ".." segments resolved, so "/x/./Docs" and "/x/Docs" are one folder.
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (seen.contains(path)) continue;
        seen.insert(path);
        result.append(url);
    }
    return result;
}

QString explanation(GalleryConfiguration::WindowOrder order) {
    using O = GalleryConfiguration::WindowOrder;
    switch (order) {
    case O::recentWindows:
        return L(QStringLiteral("Sist brukte vindu står først. Ovinta husker vindusbytter mens Ovinta styrer "
                                "⌘Tab. Øvrige vinduer følger apphistorikken."));
    case O::recentApps:
        return L(QStringLiteral("Vis ett vindu fra hver app i rekkefølgen du brukte appene. Deretter kommer de "
                                "andre vinduene."));
    case O::grouped:
        return L(QStringLiteral("Hold alle vinduer fra samme app samlet. Sist brukte app står først."));
    }
    return {};
}

void writeJson(JsonWriter& w, const GalleryConfiguration& v) {
    w.write("modules", std::vector<GalleryModule>(v.modules.begin(), v.modules.end()));
    w.write("arrangement", v.arrangement);
    w.write("focusArrangement", v.focusArrangement);
    w.write("thumbnails", v.thumbnails);
    w.write("savedOrder", v.savedOrder);
    w.write("savedLabel", v.savedLabel);
    w.write("savedRetention", v.savedRetention);
    w.write("files", v.files);
    w.write("apps", v.apps);
    w.write("songs", v.songs);
}

void readJson(JsonReader& r, GalleryConfiguration& v) {
    const auto modules = r.required<std::vector<GalleryModule>>("modules");
    v.modules = GalleryModuleSet(modules.begin(), modules.end());
    r.read("arrangement", v.arrangement);
    r.read("focusArrangement", v.focusArrangement);
    r.read("thumbnails", v.thumbnails);
    r.read("savedOrder", v.savedOrder);
    r.read("savedLabel", v.savedLabel);
    r.read("savedRetention", v.savedRetention);
    r.read("files", v.files);
    r.read("apps", v.apps);
    r.read("songs", v.songs);
}

}  // namespace ovinta
