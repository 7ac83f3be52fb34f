#pragma once
// One picture of the candidate applications' windows: every application read through
// Accessibility at the same time, each by its own WindowAccess, optionally paired with the
// capture framework's windows so that each window learns the key of its thumbnail. Ordering
// turns a snapshot into the rows of the switcher's window list.
#include "model/gallery_configuration.h"
#include "platform/screen_capture.h"
#include "runtime/task.h"
#include "runtime/ordered_map.h"
#include "windows/window_identity.h"
#include "windows/window_ref.h"
#include "windows/window_services.h"
#include "windows/window_thumbnail_key.h"
#include "windows/window_thumbnail_request.h"

#include <map>
#include <optional>
#include <vector>

namespace ovinta {

struct WindowSnapshot {
    struct Window {
        WindowRef ref;
        std::optional<WindowThumbnailKey> key;  // none without a single matching capture window
        friend bool operator==(const Window&, const Window&) = default;
    };
    // Windows per process, in the order the read returned them (focused first); an application
    // without windows has an empty list.
    using Groups = std::map<qint32, std::vector<Window>>;
    using Requests = OrderedMap<WindowThumbnailKey, WindowThumbnailRequest>;

    // One row of the window list: the application's position in the pids handed to rows(), the
    // window's position in its group, and the window (none only for an application without).
    struct Row {
        int app = 0;
        int number = 0;
        std::optional<Window> window;
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Ordering {
        GalleryConfiguration::WindowOrder mode = GalleryConfiguration::WindowOrder::recentWindows;
        std::vector<WindowIdentity> recent;  // most recent first

        std::vector<Row> rows(const std::vector<qint32>& pids, const Groups& groups) const;
        friend bool operator==(const Ordering&, const Ordering&) = default;
    };

    Groups groups;
    Requests requests;

    // Reads the applications in parallel (off the main actor) and, with `images`, lists the
    // capture windows meanwhile and matches them. Never fails: failures only leave windows or
    // keys out. A cancelled read answers shorter lists.
    static Task<WindowSnapshot> read(WindowServices services, std::vector<qint32> pids, bool images);

    // The capture window that shows `window` among `captureWindows` (layer-0 windows of any
    // process), by title and then by frame; none unless exactly one matches.
    static const ShareableWindow* match(const WindowRef& window, const std::vector<ShareableWindow>& captureWindows);
    // Builds the snapshot from read windows and capture windows (step 3 of a read).
    static WindowSnapshot assemble(const std::map<qint32, std::vector<WindowRef>>& windows,
                                   const std::vector<ShareableWindow>& captureWindows);

private:
    static Task<std::map<qint32, std::vector<WindowRef>>> readWindows(Accessibility* accessibility,
                                                                      std::vector<qint32> pids);
    static Task<std::vector<ShareableWindow>> shareableWindows(ScreenCapture* capture, bool enabled);
};

}  // namespace ovinta
