#pragma once
// Intercepts the keyboard (and, while switching, the mouse) for the whole system. At most one
// event tap is installed, in one of three forms: none; key-only (key down and up at the session
// level, for global rule shortcuts and the Command-Space takeover); switching (modifier changes
// and the mouse buttons too, preferably at the HID level, for the Command-Tab switcher).
//
// Every event is decided on the tap's own thread under one lock, by the key filter or the mouse
// rules. Actions are handed to the main executor, where those of an earlier installation or of a
// Command hold handed to the system are dropped, and the rest go to onAction. No lock is held
// while a callback runs, and every operation copes with a callback that re-enters the tap.
// Main thread only, except for what runs on the tap's thread inside.
#include "shortcuts/rule_shortcut.h"
#include "platform/event_tap.h"
#include "runtime/clock.h"
#include "runtime/task.h"
#include "shortcuts/shortcut_filter.h"
#include "shortcuts/shortcut_options.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ovinta {

class EventSystem;
class ShortcutRunLoop;
class UserDefaults;

class ShortcutTap {
public:
    using ActionHandler = std::function<void(const ShortcutFilter::Action&, std::optional<Instant> pressedAt)>;
    using DisabledHandler = std::function<void(bool timeout)>;

    // The key-only event types, and the ones the switching form adds.
    static constexpr EventMask keyOnlyMask = eventMaskBit(InputEventType::keyDown) | eventMaskBit(InputEventType::keyUp);
    static constexpr EventMask switchingMask =
        keyOnlyMask | eventMaskBit(InputEventType::flagsChanged) | eventMaskBit(InputEventType::leftMouseDown) |
        eventMaskBit(InputEventType::leftMouseDragged) | eventMaskBit(InputEventType::leftMouseUp) |
        eventMaskBit(InputEventType::rightMouseDown) | eventMaskBit(InputEventType::rightMouseDragged) |
        eventMaskBit(InputEventType::rightMouseUp) | eventMaskBit(InputEventType::otherMouseDown) |
        eventMaskBit(InputEventType::otherMouseDragged) | eventMaskBit(InputEventType::otherMouseUp);

    // `defaults` supplies the held-key repeat settings, read anew for every hold.
    ShortcutTap(EventSystem& events, const UserDefaults& defaults);
    ~ShortcutTap();
    ShortcutTap(const ShortcutTap&) = delete;
    ShortcutTap& operator=(const ShortcutTap&) = delete;

    // Called on the main thread; set once at launch to closures that hold the coordinator weakly.
    ActionHandler onAction;
    DisabledHandler onDisabled;

    // Installs the switching tap; false when no tap could be made.
    bool start();
    // Ends the session; keeps a key-only tap while global shortcuts need one, otherwise removes
    // the tap. A key-only tap that cannot be made is reported through onDisabled(false).
    void stop();
    // No shortcuts any more, and no tap.
    void shutDown();
    // The active rule shortcuts and the Command-Space takeover; answers whether they are in
    // effect. Never turns a running switching tap into a key-only one.
    bool setBindings(std::vector<RuleShortcut> shortcuts, bool spotlight);

    void setOptions(const ShortcutOptions& options);
    void setSelectOnRelease(bool selectOnRelease);
    // While a key recorder is open every event passes untouched.
    void setRecording(bool recording);
    // While a quit dialog is over the panel only Command-Tab and Command-Q are swallowed.
    bool confirmingQuit() const;
    void setConfirmingQuit(bool confirming);
    // The revealed panel's click areas, in event space (origin lower left, y up).
    void setPanelAreas(std::vector<QRectF> areas);

    bool showing() const;
    bool commandHeld() const;
    // A tap is installed, enabled and carries the switching events.
    bool isSwitching() const;
    // The level the installed tap sits at, or none.
    std::optional<EventTapLevel> level() const;

    void endSession();
    // The session stays open without a Command hold; releasing Command no longer chooses.
    void keepOpen();
    // Hands the current Command hold to the system's own switcher: answers whether there was one.
    // Every action already on its way to the main thread is dropped.
    bool yieldToSystem();

    // What the lock protects, shared with the tap's thread.
    struct State {
        ShortcutFilter filter;
        bool recording = false;
        bool confirmingQuit = false;
        std::vector<QRectF> panelAreas;
        int installation = 0;
        int delivery = 0;

        // The decision on one event: the filter for keys, the mouse rules for clicks.
        ShortcutFilter::Result receive(const InputEvent& event, Instant now);
    };

private:
    struct Shared;

    bool install(bool switching);
    void uninstall();
    void startRepeat(Instant start);
    bool tick(Instant start);
    void deliver(int token, int delivery, std::optional<Instant> holdStart, const ShortcutFilter::Action& action,
                 Instant pressedAt);
    void disabled(int token, bool timeout);
    EventTapCallback decision(int token);

    EventSystem& events_;
    const UserDefaults& defaults_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<ShortcutRunLoop> worker_;
    TaskHandle<void> repeatTask_;
    bool includesSwitcherEvents_ = false;
    bool hasGlobals_ = false;
};

}  // namespace ovinta
