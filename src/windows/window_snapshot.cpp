/*
 * Builds a snapshot in stages: the window reads run as a child task while the capture windows are
 * listed, then both results are joined and assemble pairs them. Pairing goes through match, and a
 * pair yields both the window's key and the capture request stored under that key. Ordering::rows
 * later flattens the groups into a list and needs nothing but the groups, the pids and the recent
 * identities.
 */
#include "windows/window_snapshot.h"

#include "platform/accessibility.h"
#include "runtime/completion_call.h"
#include "windows/window_access.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_map>

namespace ovinta {

namespace {

using ReadResults = std::map<qint32, std::vector<WindowRef>>;

// One child read; it stores its answer when it finishes, so a process listed twice keeps the
// answer that came last.
Task<void> readOne(Accessibility* accessibility, qint32 pid, std::shared_ptr<ReadResults> results) {
    auto access = WindowAccess::make(*accessibility);
    auto windows = co_await access->read(pid);
    (*results)[pid] = std::move(windows);
}

// A frame without area says nothing about which window it belongs to, so match must not compare by
// it.
bool emptyFrame(const QRectF& r) { return r.width() == 0 || r.height() == 0; }

}  // namespace

Task<std::map<qint32, std::vector<WindowRef>>> WindowSnapshot::readWindows(Accessibility* accessibility,
                                                                           std::vector<qint32> pids) {
    // Each child read shares ownership of the map, so the map lives as long as the last read that
    // may still write to it.
    auto results = std::make_shared<ReadResults>();
    if (!accessibility) co_return *results;
    auto* task = co_await currentTask();
    TaskGroup group(task);
    for (qint32 pid : pids) group.add(readOne(accessibility, pid, results));
    co_await group.waitAll();
    co_return *results;
}

Task<std::vector<ShareableWindow>> WindowSnapshot::shareableWindows(ScreenCapture* capture, bool enabled) {
    auto* task = co_await currentTask();
    if (!enabled || !capture || (task && task->isCancelled())) co_return std::vector<ShareableWindow>{};
    using Answer = std::optional<ShareableContent>;
    CompletionCall<Answer> call(
        [capture](std::function<void(Answer)> deliver) {
            // An error message discards the content, even if some came with it. The caller then
            // gets an empty list, and the windows simply stay without keys.
            capture->shareableContent(true, false, [deliver](std::optional<ShareableContent> content, QString error) {
                deliver(error.isEmpty() ? std::move(content) : std::nullopt);
            });
        },
        std::nullopt);
    auto content = co_await call;
    std::vector<ShareableWindow> result;
    if (!content) co_return result;
    // Layer 0 is the level of ordinary windows; menus, the Dock and overlays sit on other layers
    // and must not become candidates.
    for (auto& w : content->windows)
        if (w.layer == 0) result.push_back(w);
    co_return result;
}

Task<WindowSnapshot> WindowSnapshot::read(WindowServices services, std::vector<qint32> pids, bool images) {
    // The window reads start first and run while the capture windows are listed.
    auto* task = co_await currentTask();
    auto reads = spawnChild(task ? task->shared_from_this() : nullptr, readWindows(services.accessibility, pids));
    auto captureWindows = co_await shareableWindows(services.screenCapture, images);
    auto windows = co_await reads.value();
    co_return assemble(windows, captureWindows);
}

// A title that fits exactly one candidate decides alone, whatever the frames say. If several
// candidates share the title, the frame chooses among them; if none has it, the frame chooses
// among all windows of the process. Two windows titled "Inbox" at (0,0) and (40,40) are told apart
// by position, but with equal frames the answer is null. The result points into captureWindows and
// is valid only as long as that vector is unchanged.
const ShareableWindow* WindowSnapshot::match(const WindowRef& window,
                                             const std::vector<ShareableWindow>& captureWindows) {
    std::vector<const ShareableWindow*> candidates;
    for (auto& c : captureWindows)
        if (c.ownerPID && *c.ownerPID == window.pid) candidates.push_back(&c);
    std::vector<const ShareableWindow*> titled;
    if (!window.title.isEmpty())
        for (auto* c : candidates)
            if (c->title && *c->title == window.title) titled.push_back(c);
    if (titled.size() == 1) return titled.front();
    const auto& pool = titled.size() >= 2 ? titled : candidates;
    if (emptyFrame(window.frame)) return nullptr;
    const ShareableWindow* found = nullptr;
    for (auto* c : pool) {
        if (c->frame == window.frame) {
            // A second window with the same frame makes the choice ambiguous, and no thumbnail is
            // preferred to that of the wrong window.
            if (found) return nullptr;
            found = c;
        }
    }
    return found;
}

WindowSnapshot WindowSnapshot::assemble(const std::map<qint32, std::vector<WindowRef>>& windows,
                                        const std::vector<ShareableWindow>& captureWindows) {
    // Only each application's own capture windows are candidates; split them once.
    std::unordered_map<qint32, std::vector<ShareableWindow>> byOwner;
    for (auto& c : captureWindows)
        if (c.ownerPID) byOwner[*c.ownerPID].push_back(c);
    // Stands in for a process without capture windows, so that candidates can be a reference in
    // both cases and nothing is copied.
    static const std::vector<ShareableWindow> none;

    WindowSnapshot snapshot;
    for (auto& [pid, refs] : windows) {
        // The group is created before its windows are looked at, so a process that was read but
        // has no windows still appears with an empty list.
        auto& group = snapshot.groups[pid];
        auto owned = byOwner.find(pid);
        const auto& candidates = owned == byOwner.end() ? none : owned->second;
        group.reserve(refs.size());
        for (auto& ref : refs) {
            Window w{ref, std::nullopt};
            if (auto* c = candidates.empty() ? nullptr : match(ref, candidates)) {
                WindowThumbnailKey key{pid, c->windowID};
                w.key = key;
                // The request takes a copy of the capture window, because c points into byOwner,
                // which ends with this call.
                snapshot.requests.insert(key, WindowThumbnailRequest{*c});
            }
            group.push_back(std::move(w));
        }
    }
    return snapshot;
}

// Take A with windows a0 and a1, B without windows, and C with c0 and c1. Grouped order gives a0,
// a1, B, c0, c1. The other modes first give one row per application and then the further windows:
// a0, B, c0, a1, c1. The recent order starts from that second list.
std::vector<WindowSnapshot::Row> WindowSnapshot::Ordering::rows(const std::vector<qint32>& pids,
                                                                const Groups& groups) const {
    using Mode = GalleryConfiguration::WindowOrder;
    std::vector<Row> result, further;
    for (int p = 0; p < int(pids.size()); ++p) {
        auto it = groups.find(pids[p]);
        if (it == groups.end() || it->second.empty()) {
            result.push_back(Row{p, 0, std::nullopt});
            continue;
        }
        const auto& group = it->second;
        result.push_back(Row{p, 0, group.front()});
        for (int i = 1; i < int(group.size()); ++i) {
            if (mode == Mode::grouped)
                result.push_back(Row{p, i, group[i]});
            else
                further.push_back(Row{p, i, group[i]});
        }
    }
    result.insert(result.end(), std::make_move_iterator(further.begin()), std::make_move_iterator(further.end()));
    if (mode != Mode::recentWindows || recent.empty()) return result;

    std::unordered_map<WindowIdentity, int> position;
    for (int i = 0; i < int(recent.size()); ++i) position.emplace(recent[i], i);
    auto rank = [&](const Row& row) {
        // The first row of the first application stays on top, whatever the recent list says.
        if (row.app == 0 && row.number == 0) return -1;
        if (!row.window || !row.window->ref.identity) return INT_MAX;
        auto it = position.find(*row.window->ref.identity);
        return it == position.end() ? INT_MAX : it->second;
    };
    // Positions are sorted instead of the rows themselves, and the stable sort keeps unranked rows
    // in their earlier order. With recent windows c1, a1, the rows a0, B, c0, a1, c1 rank -1,
    // INT_MAX, INT_MAX, 1, 0 and become a0, c1, a1, B, c0.
    std::vector<std::pair<int, std::size_t>> ranked;
    ranked.reserve(result.size());
    for (std::size_t i = 0; i < result.size(); ++i) ranked.emplace_back(rank(result[i]), i);
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(result.size());
    for (auto& [_, i] : ranked) sorted.push_back(std::move(result[i]));
    return sorted;
}

}  // namespace ovinta
