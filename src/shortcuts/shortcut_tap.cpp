/*
 * Decides for each input event whether it is swallowed and carries the resulting actions from the
 * tap's thread to the main thread. The callback made by decision() takes the lock, asks
 * State::receive and posts any action with the installation and delivery numbers it was decided
 * under; deliver() drops the action when either has changed since. install() and uninstall() alone
 * replace the worker, and uninstall() raises the installation number. A held navigation key gets a
 * repeat task from deliver(), whose ticks call onAction while that same hold lasts.
 */
#include "shortcuts/shortcut_tap.h"

#include "platform/event_system.h"
#include "runtime/main_executor.h"
#include "shortcuts/shortcut_run_loop.h"
#include "shortcuts/tab_repeat.h"

#include <algorithm>

namespace ovinta {

// The state and its lock outlive the tap while an installation's callback or a posted block
// still refers to them; `owner` (main thread only) tells those blocks whether the tap is gone.
struct ShortcutTap::Shared {
    // Guards `state`, not `owner`. It is not recursive, so nothing that may re-enter the tap can
    // run while it is held.
    std::mutex mutex;
    State state;
    ShortcutTap* owner = nullptr;
};

namespace {

// Event space: a rectangle's origin is its lower left corner; the far edges are outside.
bool contains(const QRectF& r, QPointF p) {
    // top() is the rectangle's smaller y, which is its lower edge in this space. With left 0 and
    // width 100, x = 0 is inside and x = 100 is not.
    return p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() && p.y() < r.top() + r.height();
}

bool isMouseDown(InputEventType t) {
    return t == InputEventType::leftMouseDown || t == InputEventType::rightMouseDown ||
           t == InputEventType::otherMouseDown;
}
bool isMouseUp(InputEventType t) {
    return t == InputEventType::leftMouseUp || t == InputEventType::rightMouseUp || t == InputEventType::otherMouseUp;
}
bool isMouseDragged(InputEventType t) {
    return t == InputEventType::leftMouseDragged || t == InputEventType::rightMouseDragged ||
           t == InputEventType::otherMouseDragged;
}

}  // namespace

ShortcutFilter::Result ShortcutTap::State::receive(const InputEvent& event, Instant now) {
    // Recording outranks the quit dialog, and the filter does not see the event at all.
    if (recording) return {};
    if (confirmingQuit) {
        if (event.type == InputEventType::keyDown || event.type == InputEventType::keyUp) {
            // The release is swallowed like the press, so no other program gets half a keystroke.
            // Other keys pass on to the dialog, and modifier changes and clicks leave below
            // without reaching the filter.
            bool block = (event.flags & EventFlags::command) &&
                         (event.keyCode == KeyCode::tab || event.keyCode == KeyCode::q);
            return {block, std::nullopt};
        }
        return {};
    }
    if (event.isKeyboard()) return filter.handle(event.type, event.keyCode, event.flags, event.autorepeat, now);

    const std::int64_t button = event.mouseButton;
    if (isMouseDown(event.type)) {
        // Any press ends the hold, so the next repeat tick finds none and stops.
        filter.heldNavigation.reset();
        // A new press of a button still marked as blocked means its release was not seen; the mark
        // is dropped so that this press is judged afresh.
        if (filter.blockedClick == button) filter.blockedClick.reset();
        bool inside = std::any_of(panelAreas.begin(), panelAreas.end(),
                                  [&](const QRectF& r) { return contains(r, event.location); });
        // A press on the panel must reach the panel, and without an open session there is nothing
        // to dismiss.
        if (inside || !filter.showing) return {};
        filter.endSession();
        // In this mode the click both closes the panel and reaches what lies under it.
        if (filter.selectOnRelease) return {false, ShortcutFilter::Action::dismiss()};
        // The click stays ours, down to its release, so nothing under the panel reacts to it.
        filter.blockedClick = button;
        return {true, ShortcutFilter::Action::outsideClick()};
    }
    if (isMouseUp(event.type)) {
        // Only the button whose press was swallowed loses its release: with the left press
        // blocked, a right release still passes.
        if (filter.blockedClick == button) {
            filter.blockedClick.reset();
            return {true, std::nullopt};
        }
        return {};
    }
    if (isMouseDragged(event.type)) return {filter.blockedClick == button, std::nullopt};
    return {};
}

ShortcutTap::ShortcutTap(EventSystem& events, const UserDefaults& defaults)
    : events_(events), defaults_(defaults), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

// uninstall() joins the tap's thread first, so only blocks already posted to the main thread can
// still look at `owner`, and they find it null.
ShortcutTap::~ShortcutTap() {
    uninstall();
    shared_->owner = nullptr;
}

EventTapCallback ShortcutTap::decision(int token) {
    // Runs on the tap's thread. It keeps the lock and state alive but refers to the tap itself
    // only through blocks that run on the main thread and check that it still exists.
    return [shared = shared_, token](const InputEvent& event) -> bool {
        // These are notices about the tap, not input, so they bypass the filter and the lock and
        // are reported on the main thread.
        if (event.type == InputEventType::tapDisabledByTimeout || event.type == InputEventType::tapDisabledByUserInput) {
            bool timeout = event.type == InputEventType::tapDisabledByTimeout;
            mainExecutor().post([weak = std::weak_ptr<Shared>(shared), token, timeout] {
                auto s = weak.lock();
                if (s && s->owner) s->owner->disabled(token, timeout);
            });
            return false;
        }
        const Instant now = mainExecutor().now();
        ShortcutFilter::Result result;
        std::optional<Instant> holdStart;
        int delivery = 0;
        {
            std::lock_guard lock(shared->mutex);
            // uninstall() raises the number before it joins this thread. A callback that was
            // waiting for the lock meanwhile ends here and lets its event pass.
            if (token != shared->state.installation) return false;
            result = shared->state.receive(event, now);
            // Read under the same lock as the decision, so that the hold and the delivery number
            // belong to this very action.
            if (shared->state.filter.heldNavigation) holdStart = shared->state.filter.heldNavigation->start;
            delivery = shared->state.delivery;
        }
        if (!result.action) return result.block;
        // An action decided during a hold is dated to the start of that hold, any other to this
        // event.
        const Instant pressedAt = holdStart.value_or(now);
        mainExecutor().post([weak = std::weak_ptr<Shared>(shared), token, delivery, holdStart,
                             action = *result.action, pressedAt] {
            auto s = weak.lock();
            if (s && s->owner) s->owner->deliver(token, delivery, holdStart, action, pressedAt);
        });
        return result.block;
    };
}

void ShortcutTap::deliver(int token, int delivery, std::optional<Instant> holdStart,
                          const ShortcutFilter::Action& action, Instant pressedAt) {
    bool current;
    {
        std::lock_guard lock(shared_->mutex);
        current = token == shared_->state.installation && delivery == shared_->state.delivery;
    }
    // The tap may have been replaced, removed or disabled while the action was queued.
    if (!current || !worker_ || !worker_->isEnabled()) return;
    // Started before the handler, so that a handler which ends the session cancels the repeat too.
    if (holdStart) startRepeat(*holdStart);
    // A copy: the handler may replace itself, or end the tap, while it runs.
    if (ActionHandler handler = onAction) handler(action, pressedAt);
}

void ShortcutTap::disabled(int token, bool timeout) {
    bool current;
    {
        std::lock_guard lock(shared_->mutex);
        // The delivery number does not matter here: handing a Command hold to the system leaves
        // the tap installed, and its failure must still be reported.
        current = token == shared_->state.installation;
    }
    if (!current) return;
    if (DisabledHandler handler = onDisabled) handler(timeout);
}

bool ShortcutTap::start() { return install(true); }

void ShortcutTap::stop() {
    repeatTask_.cancel();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->state.panelAreas.clear();
        shared_->state.filter.endSession();
    }
    if (!hasGlobals_) {
        uninstall();
        return;
    }
    // This swaps a switching tap for a key-only one; when a key-only tap is already running,
    // install() answers true at once.
    if (!install(false)) {
        // The handler may shut the tap down; nothing of this call follows it.
        if (DisabledHandler handler = onDisabled) handler(false);
    }
}

// The bindings are emptied before uninstall(), which would otherwise carry them over into the
// fresh filter.
void ShortcutTap::shutDown() {
    hasGlobals_ = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->state.filter.bindings.clear();
        shared_->state.filter.handlesSpotlight = false;
    }
    uninstall();
}

bool ShortcutTap::setBindings(std::vector<RuleShortcut> shortcuts, bool spotlight) {
    // Panel bindings go ahead of global ones and each group keeps its order: global A, panel B,
    // global C becomes B, A, C.
    std::stable_partition(shortcuts.begin(), shortcuts.end(),
                          [](const RuleShortcut& s) { return s.binding.scope == KeyBinding::Scope::panel; });
    hasGlobals_ = spotlight || std::any_of(shortcuts.begin(), shortcuts.end(), [](const RuleShortcut& s) {
                      return s.binding.scope == KeyBinding::Scope::global;
                  });
    {
        std::lock_guard lock(shared_->mutex);
        shared_->state.filter.bindings = std::move(shortcuts);
        shared_->state.filter.handlesSpotlight = spotlight;
    }
    // Without global shortcuts or a running switcher no tap is needed, so its absence counts as
    // success.
    if (!hasGlobals_ && !isSwitching()) {
        uninstall();
        return true;
    }
    // An enabled tap keeps its form, and install() returns at once because the shared filter
    // already holds the new bindings. A missing or disabled tap is built anew as key-only.
    return install(worker_ && worker_->isEnabled() ? includesSwitcherEvents_ : false);
}

bool ShortcutTap::install(bool switching) {
    if (worker_ && worker_->isEnabled() && switching == includesSwitcherEvents_) return true;
    // The old tap must be gone before the token is read: if uninstall() raises the number from 4
    // to 5, the new callback carries 5. It also clears allowsSwitching, which is therefore set
    // afterwards.
    uninstall();
    int token;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->state.filter.allowsSwitching = switching;
        token = shared_->state.installation;
    }
    worker_ = ShortcutRunLoop::make(events_, switching ? switchingMask : keyOnlyMask, switching, decision(token));
    if (!worker_ || !worker_->isEnabled()) {
        // Clears allowsSwitching again and raises the number, so nothing the failed tap has
        // already posted is delivered.
        uninstall();
        return false;
    }
    includesSwitcherEvents_ = switching;
    return true;
}

void ShortcutTap::uninstall() {
    repeatTask_.cancel();
    repeatTask_ = {};
    {
        std::lock_guard lock(shared_->mutex);
        State& state = shared_->state;
        // Raised before the join below, so that callbacks still running turn stale at once.
        ++state.installation;
        state.panelAreas.clear();
        // A fresh filter drops all session state, and only the settings copied here survive.
        // Whatever is added to the filter as a setting must be copied too. `recording` and
        // `confirmingQuit` lie outside the filter and stay as they are.
        ShortcutFilter fresh;
        fresh.selectOnRelease = state.filter.selectOnRelease;
        fresh.bindings = std::move(state.filter.bindings);
        fresh.handlesSpotlight = state.filter.handlesSpotlight;
        fresh.options = state.filter.options;
        fresh.isoKeyboard = state.filter.isoKeyboard;
        fresh.allowsSwitching = false;
        state.filter = std::move(fresh);
    }
    includesSwitcherEvents_ = false;
    // Stops the loop and joins the tap's thread (outside the lock: its callback may be waiting
    // for it).
    worker_.reset();
}

void ShortcutTap::startRepeat(Instant start) {
    repeatTask_.cancel();
    repeatTask_ = {};
    std::optional<ShortcutFilter::NavigationHold> hold;
    {
        std::lock_guard lock(shared_->mutex);
        hold = shared_->state.filter.heldNavigation;
    }
    // The key may have been released, or another one pressed, before the action reached the main
    // thread. The start time tells one hold from the next.
    if (!hold || hold->start != start) return;
    auto pace = TabRepeat::make(defaults_, hold->isArrow, events_);
    if (!pace) return;
    repeatTask_ = pace->schedule(start, [weak = std::weak_ptr<Shared>(shared_), start] {
        auto s = weak.lock();
        if (!s || !s->owner) return false;
        bool goOn = s->owner->tick(start);
        // The handler may have ended the tap meanwhile.
        return goOn && s->owner != nullptr;
    });
}

bool ShortcutTap::tick(Instant start) {
    if (!isSwitching()) return false;
    std::optional<ShortcutFilter::NavigationHold> hold;
    {
        std::lock_guard lock(shared_->mutex);
        hold = shared_->state.filter.heldNavigation;
    }
    if (!hold || hold->start != start) return false;
    // A repeated step has no key press of its own, hence no press time.
    if (ActionHandler handler = onAction) handler(ShortcutFilter::Action::repeatedStep(hold->step), std::nullopt);
    // Whether the hold outlived the handler is for the next tick to find out.
    return true;
}

void ShortcutTap::setOptions(const ShortcutOptions& options) {
    // Asked before the lock is taken, so that the tap's thread does not wait for the platform
    // call.
    bool iso = events_.isISOKeyboard();
    std::lock_guard lock(shared_->mutex);
    shared_->state.filter.options = options;
    shared_->state.filter.isoKeyboard = iso;
}

void ShortcutTap::setSelectOnRelease(bool selectOnRelease) {
    std::lock_guard lock(shared_->mutex);
    shared_->state.filter.selectOnRelease = selectOnRelease;
}

void ShortcutTap::setRecording(bool recording) {
    // Closing the recorder does not resume the repeat; that takes a new hold.
    if (recording) repeatTask_.cancel();
    std::lock_guard lock(shared_->mutex);
    shared_->state.recording = recording;
}

bool ShortcutTap::confirmingQuit() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state.confirmingQuit;
}

void ShortcutTap::setConfirmingQuit(bool confirming) {
    std::lock_guard lock(shared_->mutex);
    shared_->state.confirmingQuit = confirming;
}

// Ending the session or removing the tap clears the areas, so they have to be set again for the
// next panel.
void ShortcutTap::setPanelAreas(std::vector<QRectF> areas) {
    std::lock_guard lock(shared_->mutex);
    shared_->state.panelAreas = std::move(areas);
}

bool ShortcutTap::showing() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state.filter.showing;
}

bool ShortcutTap::commandHeld() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state.filter.commandHeld;
}

bool ShortcutTap::isSwitching() const { return worker_ && worker_->isEnabled() && includesSwitcherEvents_; }

std::optional<EventTapLevel> ShortcutTap::level() const {
    if (!worker_) return std::nullopt;
    return worker_->level();
}

// The tap itself stays installed; only the session and its repeat end.
void ShortcutTap::endSession() {
    repeatTask_.cancel();
    std::lock_guard lock(shared_->mutex);
    shared_->state.panelAreas.clear();
    shared_->state.filter.endSession();
}

void ShortcutTap::keepOpen() {
    std::lock_guard lock(shared_->mutex);
    ShortcutFilter& f = shared_->state.filter;
    // Without a hold, the next repeat tick stops the task.
    f.heldNavigation.reset();
    f.commandHeld = false;
    f.pendingCommand.reset();
    f.showing = true;
}

bool ShortcutTap::yieldToSystem() {
    std::lock_guard lock(shared_->mutex);
    ShortcutFilter& f = shared_->state.filter;
    // With no open session or no Command held there is nothing to hand over, and the state stays
    // untouched.
    if (!f.showing || !f.commandHeld) return false;
    f.endSession();
    f.consumed.clear();
    f.systemOwnsCommand = true;
    // The installation number stays, since the tap goes on running. An action decided at delivery
    // 2 now meets 3 in deliver() and is dropped.
    ++shared_->state.delivery;
    return true;
}

}  // namespace ovinta
