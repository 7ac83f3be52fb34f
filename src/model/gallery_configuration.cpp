/*
 * Gathers the launcher's list of bookmarks from a configuration and supplies the help text for
 * window orders. Candidates are collected first and filtered afterwards, so the order of
 * collection decides which spelling of a repeated path is kept.
 */
#include "model/gallery_configuration.h"

#include "runtime/localization.h"

#include <QDir>
#include <QSet>

namespace ovinta {

QList<QUrl> GalleryConfiguration::launcherItems() const {
    QList<QUrl> candidates = apps;
    candidates += files;
    for (const auto* layout : {&arrangement, &focusArrangement}) {
        // An absent or invalid layout adds nothing, but the shared lists still count.
        if (!*layout || !(*layout)->valid()) continue;
        for (const auto& tile : (*layout)->tiles) {
            const auto module = tile.module();
            if (!module || !hasBookmarks(*module)) continue;
            // A tile without a card is treated like one that follows the shared list, whose
            // entries are already in.
            if (!tile.card || tile.card->shared) continue;
            const GalleryCard& card = *tile.card;
            if (card.layout == GalleryCard::Layout::single) {
                // This layout contributes its first item alone; any further stored items are left
                // out.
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
    // Reached only by a value outside the enumeration, which gives an empty text.
    return {};
}

}  // namespace ovinta
