#pragma once
// Reads the Dock's badges through Accessibility: the Dock's item list is scanned for application
// items with a status label, matched to the listed applications by bundle path.
#include "runtime/actor_call.h"
#include "windows/app_badge.h"
#include "windows/badge_mode.h"

#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class Accessibility;
class AXElement;
class Workspace;

class DockBadgeReader {
public:
    static constexpr auto dockIdentifier = "com.apple.dock";
    // Messaging timeout of the Dock and each of its items, seconds.
    static constexpr double timeout = 0.1;

    DockBadgeReader() = delete;

    // Off the main thread. Badges by index into `paths` (the listed applications' bundle paths,
    // none for an application without a bundle). Empty when the mode is off, the task is
    // cancelled, this process is not trusted or there is no Dock; a Dock that stops answering
    // part way gives the badges found up to then.
    static AppBadges read(Accessibility& accessibility, const Workspace& workspace,
                          const std::vector<std::optional<QString>>& paths, BadgeMode mode,
                          const CancelFlag& cancelled);
    // The element's "AXChildren" with its timeout set to 0.1 s first; empty on any failure.
    static std::vector<AXElement> children(Accessibility& accessibility, const AXElement& element);
    // A path in standard form (dot segments resolved, no trailing separator).
    static QString standardPath(const QString& path);
};

}  // namespace ovinta
