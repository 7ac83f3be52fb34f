/*
 * Reads another application's windows, tabs and focus through accessibility requests and later
 * acts on the elements it found. The coroutine entry points queue their synchronous counterparts
 * on the instance's executor. Reading windows or tabs stores each reported element under a new id,
 * and tabs() and focus() look these ids up again, so they must be called on the instance that did
 * the read. An unknown window id gives an empty list or false, not an error.
 */
#include "windows/window_access.h"

#include "platform/accessibility.h"
#include "windows/ax_read.h"

#include <deque>

namespace ovinta {

namespace {
// Elements with these roles still count towards tabSearchLimit, but their children are neither
// read nor queued, which spares the search a whole web page or text.
bool skipsDescent(const QString& role) {
    return role == u"AXWebArea" || role == u"AXTextArea" || role == u"AXTextField" || role == u"AXDocument" ||
           role == u"AXScrollArea";
}
}  // namespace

// Uses plain new because std::make_shared cannot reach the private constructor. The entry points
// call shared_from_this(), which throws unless a shared pointer already owns the instance.
std::shared_ptr<WindowAccess> WindowAccess::make(Accessibility& accessibility) {
    return std::shared_ptr<WindowAccess>(new WindowAccess(accessibility));
}

WindowAccess::WindowAccess(Accessibility& accessibility)
    : ax_(accessibility), executor_(QStringLiteral("WindowAccess")) {
    ax_.setDefaultMessagingTimeout(elementTimeoutFloor);
}

std::size_t WindowAccess::elementCount() const {
    std::lock_guard lock(mutex_);
    return std::size_t(elements_.size());
}

void WindowAccess::store(const QUuid& id, const AXElement& element) {
    std::lock_guard lock(mutex_);
    elements_.insert(id, element);
}

// Returns a copy, so the lock is released before the caller makes a possibly slow accessibility
// request with the element.
std::optional<AXElement> WindowAccess::stored(const QUuid& id) const {
    std::lock_guard lock(mutex_);
    auto it = elements_.constFind(id);
    if (it == elements_.constEnd()) return std::nullopt;
    return *it;
}

// Every read that starts from a process id goes through here, so its requests to the application
// element wait for 0.18 s at most instead of the general 1 s.
AXElement WindowAccess::application(qint32 pid) {
    AXElement app = ax_.applicationElement(pid);
    ax_.setMessagingTimeout(app, applicationTimeout);
    return app;
}

// --- Actor entry points ---

Task<std::vector<WindowRef>> WindowAccess::read(qint32 pid) {
    auto self = shared_from_this();
    auto call = callOnActor(executor_, [self, pid](const CancelFlag& c) { return self->readNow(pid, c); });
    co_return co_await call;
}

Task<std::vector<TabRef>> WindowAccess::tabs(QUuid window) {
    auto self = shared_from_this();
    auto call = callOnActor(executor_, [self, window](const CancelFlag& c) { return self->tabsNow(window, c); });
    co_return co_await call;
}

Task<bool> WindowAccess::focus(WindowRef window, std::optional<TabRef> tab) {
    auto self = shared_from_this();
    // The cancel flag is ignored: stopping a focus change halfway could leave a window
    // un-minimised but not raised.
    auto call = callOnActor(executor_, [self, window = std::move(window), tab](const CancelFlag&) {
        return self->focusNow(window, tab);
    });
    co_return co_await call;
}

Task<std::optional<QString>> WindowAccess::focusedTitle(qint32 pid) {
    auto self = shared_from_this();
    auto call = callOnActor(executor_, [self, pid](const CancelFlag& c) { return self->focusedTitleNow(pid, c); });
    co_return co_await call;
}

Task<std::optional<WindowIdentity>> WindowAccess::focusedIdentity(qint32 pid) {
    auto self = shared_from_this();
    auto call = callOnActor(executor_, [self, pid](const CancelFlag& c) { return self->focusedIdentityNow(pid, c); });
    co_return co_await call;
}

// --- The work ---

std::vector<WindowRef> WindowAccess::readNow(qint32 pid, const CancelFlag& cancelled) {
    std::vector<WindowRef> result;
    // Grows in step with result, so index i means the same window in both; the focused-window
    // search below relies on that.
    std::vector<AXElement> accepted;
    AXElement app = application(pid);
    auto windows = axread::elements(ax_, app, ax::windows).value_or(std::vector<AXElement>{});
    for (const AXElement& window : windows) {
        if (cancelled) break;
        if (window.isNull()) continue;
        if (axread::text(ax_, window, ax::subrole) == QStringLiteral("AXFloatingWindow")) continue;
        QRectF frame = axread::frame(ax_, window);
        // An empty frame may only mean that the frame could not be read, so such a window is kept.
        // Otherwise both sides must be large enough: 300 by 40 is dropped because 40 is below 60,
        // while 0 by 0 stays.
        bool empty = frame.width() == 0 || frame.height() == 0;
        if (!empty && (frame.width() < minimumWidth || frame.height() < minimumHeight)) continue;
        QUuid id = QUuid::createUuid();
        store(id, window);
        WindowRef ref;
        ref.id = id;
        ref.pid = pid;
        ref.title = axread::text(ax_, window, ax::title).value_or(QString());
        ref.frame = frame;
        ref.minimized = axread::boolean(ax_, window, ax::minimized).value_or(false);
        ref.access = shared_from_this();
        ref.identity = WindowIdentity{pid, window};
        result.push_back(std::move(ref));
        accepted.push_back(window);
    }
    // Moving the focused window needs two windows; with fewer the read is skipped, so a hung
    // application costs one timeout, not two.
    if (accepted.size() < 2) return result;
    if (auto focused = axread::element(ax_, app, ax::focusedWindow)) {
        // Starts at 1 because a focused window already in front needs no move. With windows A, B,
        // C and C focused, the result becomes C, A, B. A focused window that was filtered out
        // above matches nothing and leaves the order alone.
        for (std::size_t i = 1; i < accepted.size(); ++i) {
            if (accepted[i] == *focused) {
                auto ref = std::move(result[i]);
                result.erase(result.begin() + std::ptrdiff_t(i));
                result.insert(result.begin(), std::move(ref));
                break;
            }
        }
    }
    return result;
}

std::vector<TabRef> WindowAccess::tabsNow(QUuid window, const CancelFlag& cancelled) {
    auto root = stored(window);
    if (!root) return {};
    std::deque<AXElement> queue{*root};
    int examined = 0;
    while (true) {
        if (cancelled || queue.empty()) return {};
        AXElement element = queue.front();
        queue.pop_front();
        QString role = axread::text(ax_, element, ax::role).value_or(QString());
        if (!skipsDescent(role)) {
            auto children = axread::elements(ax_, element, ax::children).value_or(std::vector<AXElement>{});
            if (role == u"AXTabGroup") {
                std::vector<AXElement> candidates;
                // The children stand in only when the tabs attribute reads as absent; a list that
                // reads as empty is taken as it is.
                if (auto tabs = axread::elements(ax_, element, ax::tabs)) {
                    candidates = std::move(*tabs);
                } else {
                    for (const AXElement& child : children) {
                        QString childRole = axread::text(ax_, child, ax::role).value_or(QString());
                        if (childRole == u"AXRadioButton" || childRole == u"AXTab") candidates.push_back(child);
                    }
                }
                std::vector<TabRef> found;
                for (const AXElement& candidate : candidates) {
                    QString title;
                    if (auto t = axread::text(ax_, candidate, ax::title))
                        title = *t;
                    else if (auto d = axread::text(ax_, candidate, ax::description))
                        title = *d;
                    // Keeps the promise that a TabRef title is never empty. The description is
                    // asked for only when no title could be read, so a title that reads as empty
                    // drops the candidate.
                    if (title.isEmpty()) continue;
                    QUuid id = QUuid::createUuid();
                    store(id, candidate);
                    found.push_back(TabRef{id, title});
                }
                // A group without titled tabs does not end the search; its children are queued
                // like those of other elements.
                if (!found.empty()) return found;
            }
            for (std::size_t i = 0; i < children.size() && i < std::size_t(tabSearchChildren); ++i)
                queue.push_back(children[i]);
        }
        // Examining at most 65 elements, with up to 20 children queued from each, keeps a huge
        // element tree from occupying the executor. The check comes last, so the 65th element can
        // still deliver tabs.
        if (++examined >= tabSearchLimit) return {};
    }
}

bool WindowAccess::focusNow(const WindowRef& window, const std::optional<TabRef>& tab) {
    auto element = stored(window.id);
    if (!element) return false;
    // Goes by the state recorded when the window was read, without asking again.
    if (window.minimized) ax_.setAttribute(*element, QString::fromLatin1(ax::minimized), AXValue(false));
    ax_.setAttribute(*element, QString::fromLatin1(ax::main), AXValue(true));
    bool raised = ax_.performAction(*element, QString::fromLatin1(ax::raise)) == AXError::success;
    if (!tab) return raised;
    auto tabElement = stored(tab->id);
    if (!tabElement) return raised;
    // From here the result tells only whether the tab was selected, whatever the raise returned.
    // Setting the selected attribute is the fallback for elements that do not accept a press.
    if (ax_.performAction(*tabElement, QString::fromLatin1(ax::press)) == AXError::success) return true;
    return ax_.setAttribute(*tabElement, QString::fromLatin1(ax::selected), AXValue(true)) == AXError::success;
}

std::optional<QString> WindowAccess::focusedTitleNow(qint32 pid, const CancelFlag& cancelled) {
    AXElement app = application(pid);
    // Checked before the first attribute read, the step that may have to wait for the application.
    if (cancelled) return std::nullopt;
    auto focused = axread::element(ax_, app, ax::focusedWindow);
    if (!focused) return std::nullopt;
    auto title = axread::text(ax_, *focused, ax::title);
    if (!title) return std::nullopt;
    return title->trimmed();
}

std::optional<WindowIdentity> WindowAccess::focusedIdentityNow(qint32 pid, const CancelFlag& cancelled) {
    AXElement app = application(pid);
    if (cancelled) return std::nullopt;
    auto focused = axread::element(ax_, app, ax::focusedWindow);
    if (!focused) return std::nullopt;
    // The identity carries the element itself, so nothing is stored and elementCount() does not
    // grow.
    return WindowIdentity{pid, *focused};
}

}  // namespace ovinta
