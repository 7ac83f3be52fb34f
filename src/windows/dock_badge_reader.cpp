/*
 * Walks from the Dock's process to its item list and on to the single items, and assigns each
 * badge found to the listed applications with the same bundle path. Both sides of the path
 * comparison go through the same normalization. Short messaging timeouts are set before elements
 * are queried, so a slow Dock holds up the calling thread only briefly per request.
 */
#include "windows/dock_badge_reader.h"

#include "platform/accessibility.h"
#include "platform/workspace.h"
#include "windows/ax_read.h"

#include <QDir>

namespace ovinta {

QString DockBadgeReader::standardPath(const QString& path) { return QDir::cleanPath(path); }

std::vector<AXElement> DockBadgeReader::children(Accessibility& ax, const AXElement& element) {
    ax.setMessagingTimeout(element, timeout);
    return axread::elements(ax, element, ax::children).value_or(std::vector<AXElement>{});
}

AppBadges DockBadgeReader::read(Accessibility& ax, const Workspace& workspace,
                                const std::vector<std::optional<QString>>& paths, BadgeMode mode,
                                const CancelFlag& cancelled) {
    AppBadges result;
    if (mode == BadgeMode::off || cancelled || !ax.isProcessTrusted(false)) return result;
    auto docks = workspace.runningApplications(QString::fromLatin1(dockIdentifier));
    if (docks.empty()) return result;
    AXElement dock = ax.applicationElement(docks.front()->processIdentifier());
    ax.setMessagingTimeout(dock, timeout);

    std::optional<AXElement> list;
    for (const AXElement& child : children(ax, dock)) {
        // A role that cannot be read compares unequal to the text, so such a child is passed over.
        if (axread::text(ax, child, ax::role) == QStringLiteral("AXList")) {
            list = child;
            break;
        }
    }
    if (!list) return result;

    std::vector<QString> wanted;
    wanted.reserve(paths.size());
    // A missing path still takes a slot, keeping `wanted` and `paths` aligned by index; the match
    // below tests `paths[i]` so that the placeholder is not compared.
    for (auto& p : paths) wanted.push_back(p ? standardPath(*p) : QString());

    // The order of the names fixes the positions read from the reply: 0 subrole, 1 URL, 2 status
    // label.
    const QStringList names{QString::fromLatin1(ax::subrole), QString::fromLatin1(ax::url),
                            QString::fromLatin1(ax::statusLabel)};
    for (const AXElement& item : children(ax, *list)) {
        // Cancellation discards the partial result, while a Dock that stops answering ends the
        // scan and keeps it.
        if (cancelled) return {};
        ax.setMessagingTimeout(item, timeout);
        AXMultiReply reply = ax.copyAttributes(item, names);
        if (reply.error == AXError::cannotComplete) break;
        // Other errors concern this item alone, so the scan goes on.
        if (!reply.ok() || reply.values.size() != 3) continue;
        auto subrole = reply.values[0].text();
        auto url = reply.values[1].url();
        auto label = reply.values[2].text();
        if (subrole != QStringLiteral("AXApplicationDockItem") || !url || !url->isLocalFile() || !label) continue;
        QString text = label->trimmed();
        if (text.isEmpty()) continue;
        // A URL for a bundle directory may end in a slash; normalized, "/Applications/A.app/"
        // matches "/Applications/A.app".
        QString path = standardPath(url->toLocalFile());
        // The loop does not stop at the first match, so two listed applications with the same path
        // both get the badge.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (!paths[i] || wanted[i] != path) continue;
            result.insert_or_assign(int(i), mode == BadgeMode::dot ? AppBadge::dot() : AppBadge::label(text));
        }
    }
    return result;
}

}  // namespace ovinta
