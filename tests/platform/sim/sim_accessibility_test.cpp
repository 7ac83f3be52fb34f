/*
 * Exercises the simulated accessibility interface against the scenario that the base fixture
 * supplies. Tests read through ax, the way a client would, and change or check the same windows
 * through mac.desktop(), so the two views have to agree. Elements come from applicationElement and
 * are followed down through attributes, with failures reported as AXError values. Slow
 * applications and observer notifications depend on the virtual clock and the main loop, so those
 * tests must pump the runtime before they look at results. Window numbers, titles and counts in
 * the checks are those of the scenario.
 */
#include "sim_scenario_fixture.h"

#include "runtime/serial_executor.h"
#include "runtime/task.h"

#include <unordered_set>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

class AccessibilityTest : public SimMacTest {
protected:
    // A reference into mac, which belongs to the base class and is therefore constructed first.
    Accessibility& ax = mac.accessibility();
    // Reads that wait for a slow application run on this executor, not on the main one.
    SerialExecutor actor{QStringLiteral("reader")};

    // Any failure, such as missing trust, comes back as an empty list. Tests that index the result
    // check its size first.
    std::vector<AXElement> windowsOf(std::int32_t pid) {
        return ax.copyAttribute(ax.applicationElement(pid), QString::fromLatin1(ax::windows)).value.elements().value_or(
            std::vector<AXElement>{});
    }
    // Gives an empty text on failure too, so it cannot tell an error from an empty title; tests
    // about errors call copyAttribute themselves.
    QString text(const AXElement& e, const char* attribute) {
        return ax.copyAttribute(e, QString::fromLatin1(attribute)).value.text().value_or(QString());
    }
};

// The element is made before trust is taken away and is used both without trust and after it
// returns: trust is checked on each read, not when the element is made.
TEST_F(AccessibilityTest, TrustPromptsAreCountedAndGrantsTakeEffectAtOnce) {
    auto app = ax.applicationElement(pidOf("com.apple.mail"));
    mac.desktop().setAccessibilityTrusted(false);
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 0);
    // Asking with true counts a prompt every time while trust is missing, two calls giving 2; the
    // plain query before it counts none.
    EXPECT_FALSE(ax.isProcessTrusted(true));
    EXPECT_FALSE(ax.isProcessTrusted(true));
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 2);
    EXPECT_EQ(ax.copyAttribute(app, QString::fromLatin1(ax::windows)).error, AXError::apiDisabled);

    mac.desktop().setAccessibilityTrusted(true);
    EXPECT_TRUE(ax.isProcessTrusted(true));
    EXPECT_EQ(mac.desktop().accessibilityPromptCount(), 2) << "a trusted process is not prompted";
    EXPECT_TRUE(ax.copyAttribute(app, QString::fromLatin1(ax::windows)).ok());
}

TEST_F(AccessibilityTest, ApplicationTree) {
    auto safari = pidOf("com.apple.Safari");
    auto windows = windowsOf(safari);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(text(windows[0], ax::role), QStringLiteral("AXWindow"));
    EXPECT_EQ(text(windows[0], ax::title), QStringLiteral("Yr – Været for Oslo"));
    auto position = ax.copyAttribute(windows[0], QString::fromLatin1(ax::position)).value.point();
    auto size = ax.copyAttribute(windows[0], QString::fromLatin1(ax::size)).value.size();
    ASSERT_TRUE(position && size);
    // Position and size are separate attributes, and only together do they give the window's
    // frame.
    EXPECT_EQ(QRectF(*position, *size), QRectF(60, 60, 1180, 800));
    EXPECT_EQ(ax.copyAttribute(windows[0], QString::fromLatin1(ax::minimized)).value.boolean(), false);
    auto focused = ax.copyAttribute(ax.applicationElement(safari), QString::fromLatin1(ax::focusedWindow)).value.element();
    EXPECT_EQ(focused, windows[0]);

    // window → group → tab group → radio buttons; no tab group inside the scroll area.
    auto children = ax.copyAttribute(windows[0], QString::fromLatin1(ax::children)).value.elements().value();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(text(children[1], ax::role), QStringLiteral("AXScrollArea"));
    auto group = ax.copyAttribute(children[0], QString::fromLatin1(ax::children)).value.elements().value();
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(text(group[0], ax::role), QStringLiteral("AXTabGroup"));
    // This tab group does not offer the tabs attribute, so its tabs are reached as ordinary
    // children. A reader has to handle both kinds; the test that presses tabs builds a window with
    // the attribute.
    EXPECT_EQ(ax.copyAttribute(group[0], QString::fromLatin1(ax::tabs)).error, AXError::attributeUnsupported);
    auto tabs = ax.copyAttribute(group[0], QString::fromLatin1(ax::children)).value.elements().value();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(text(tabs[1], ax::role), QStringLiteral("AXRadioButton"));
    EXPECT_EQ(text(tabs[1], ax::title), QStringLiteral("NRK – Nyheter"));

    // Errors keep macOS's meanings.
    EXPECT_EQ(ax.copyAttribute(windows[0], QStringLiteral("AXNoSuchThing")).error, AXError::attributeUnsupported);
    EXPECT_EQ(ax.copyAttribute(windows[0], QString::fromLatin1(ax::tabs)).error, AXError::attributeUnsupported);
    auto finder = ax.applicationElement(pidOf("com.apple.finder"));
    // With this window closed, Finder has no focused window. The answer is noValue, because the
    // attribute exists but is empty, whereas attributeUnsupported means that the element has no
    // such attribute.
    mac.desktop().closeWindow(1101);
    EXPECT_EQ(ax.copyAttribute(finder, QString::fromLatin1(ax::focusedWindow)).error, AXError::noValue);
    // A made-up element with a pid that no application has: the element itself is invalid,
    // whichever attribute is asked for.
    EXPECT_EQ(ax.copyAttribute(AXElement(99999, 1ull << 56), QString::fromLatin1(ax::role)).error,
              AXError::invalidUIElement);
    // The fault is set for a process and an attribute, and it shows on the window's title as well.
    // It comes last because titles read after it would fail.
    mac.desktop().setAttributeError(safari, QString::fromLatin1(ax::title), AXError::cannotComplete);
    EXPECT_EQ(ax.copyAttribute(windows[0], QString::fromLatin1(ax::title)).error, AXError::cannotComplete);
}

// The window list is not filtered. Floating windows are told apart by their subrole and minimized
// ones by an attribute, so a caller that does not want them must leave them out itself.
TEST_F(AccessibilityTest, FloatingAndMinimizedWindowsAreListedAsTheyAre) {
    auto xcode = windowsOf(pidOf("com.apple.dt.Xcode"));
    ASSERT_EQ(xcode.size(), 2u);
    EXPECT_EQ(text(xcode[1], ax::subrole), QStringLiteral("AXFloatingWindow"));
    auto terminal = windowsOf(pidOf("com.apple.Terminal"));
    ASSERT_EQ(terminal.size(), 2u);
    EXPECT_EQ(ax.copyAttribute(terminal[1], QString::fromLatin1(ax::minimized)).value.boolean(), true);
}

TEST_F(AccessibilityTest, ElementIdentitySurvivesAReread) {
    auto pid = pidOf("com.apple.Safari");
    auto first = windowsOf(pid);
    auto second = windowsOf(pid);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], second[0]);
    EXPECT_NE(first[0], first[1]);
    // Looking up an element from the second read in a set built from the first needs equal
    // elements to have equal hashes, not just to compare equal.
    std::unordered_set<AXElement> set(first.begin(), first.end());
    EXPECT_TRUE(set.count(second[1]));
    EXPECT_NE(first[0], AXElement()) << "no element equals a real one";
    // The timeout belongs to one reference and its copies, not to an equal element of another read.
    ax.setMessagingTimeout(first[0], 0.5);
    // Copied after the timeout was set, so the copy carries it: 0.5 seconds is 500 ms. The equal
    // element of the second read still has zero, meaning that none was set.
    AXElement copy = first[0];
    EXPECT_EQ(copy.messagingTimeout(), 500ms);
    EXPECT_EQ(second[0].messagingTimeout(), Duration::zero());
}

TEST_F(AccessibilityTest, SettingAttributesAndPerformingActions) {
    auto pid = pidOf("com.apple.Terminal");
    auto windows = windowsOf(pid);
    ASSERT_EQ(windows.size(), 2u);
    // Un-minimize, make main, raise: the second window becomes the focused one.
    bool settable = false;
    // The return value says whether the question could be answered; the answer itself is written
    // to settable.
    EXPECT_EQ(ax.isAttributeSettable(windows[1], QString::fromLatin1(ax::minimized), settable), AXError::success);
    EXPECT_TRUE(settable);
    EXPECT_EQ(ax.setAttribute(windows[1], QString::fromLatin1(ax::minimized), false), AXError::success);
    EXPECT_EQ(ax.setAttribute(windows[1], QString::fromLatin1(ax::main), true), AXError::success);
    EXPECT_EQ(ax.performAction(windows[1], QString::fromLatin1(ax::raise)), AXError::success);
    // Checks that the change reached the desktop's own window, 1702, and not just the
    // accessibility view of it.
    EXPECT_FALSE(mac.desktop().window(1702)->minimized);
    EXPECT_EQ(ax.copyAttribute(ax.applicationElement(pid), QString::fromLatin1(ax::focusedWindow)).value.element(),
              windows[1]);
    // The title can be read but not set, and a window can be raised but not pressed. The two
    // refusals have different error codes.
    EXPECT_EQ(ax.setAttribute(windows[1], QString::fromLatin1(ax::title), QStringLiteral("x")),
              AXError::attributeUnsupported);
    EXPECT_EQ(ax.performAction(windows[1], QString::fromLatin1(ax::press)), AXError::actionUnsupported);

    // "AXFrontmost" activates.
    EXPECT_EQ(ax.setAttribute(ax.applicationElement(pid), QString::fromLatin1(ax::frontmost), true), AXError::success);
    EXPECT_EQ(mac.desktop().frontPid(), pid);
}

TEST_F(AccessibilityTest, PressingATabSelectsItAndAFailedPressCanStillSelect) {
    auto safari = pidOf("com.apple.Safari");
    SimDesktop::Window w;
    w.pid = safari;
    w.title = QStringLiteral("Første");
    w.frame = QRectF(100, 100, 800, 600);
    // Makes the tab group answer the tabs attribute, unlike the groups of the scenario's Safari
    // windows.
    w.tabsAttribute = true;
    // The third value marks the selected tab, and the fourth is set on the one tab whose press
    // fails below, "Sta".
    w.tabs = {{1, QStringLiteral("Første"), true, false}, {2, QStringLiteral("Sta"), false, true},
              {3, QStringLiteral("Tredje"), false, false}};
    auto number = mac.desktop().addWindow(w);
    // The window just added is expected at the front of the application's list.
    auto window = windowsOf(safari).at(0);
    auto toolbar = ax.copyAttribute(window, QString::fromLatin1(ax::children)).value.elements()->at(0);
    auto group = ax.copyAttribute(toolbar, QString::fromLatin1(ax::children)).value.elements()->at(0);
    auto tabs = ax.copyAttribute(group, QString::fromLatin1(ax::tabs)).value.elements().value();
    ASSERT_EQ(tabs.size(), 3u);

    EXPECT_EQ(ax.performAction(tabs[2], QString::fromLatin1(ax::press)), AXError::success);
    EXPECT_TRUE(mac.desktop().window(number)->tabs[2].selected);
    EXPECT_EQ(mac.desktop().window(number)->title, QStringLiteral("Tredje")) << "the window shows its selected tab";

    // The press reports an error, but setting the selected attribute on the same tab works, which
    // leaves a caller a second way to select it.
    EXPECT_NE(ax.performAction(tabs[1], QString::fromLatin1(ax::press)), AXError::success);
    EXPECT_EQ(ax.setAttribute(tabs[1], QString::fromLatin1(ax::selected), true), AXError::success);
    EXPECT_EQ(ax.copyAttribute(tabs[1], QString::fromLatin1(ax::selected)).value.boolean(), true);

    // The 1 is the number given to the tab above, not an index: the element that becomes invalid
    // is tabs[0], "Første".
    mac.desktop().closeTab(number, 1);
    EXPECT_EQ(ax.copyAttribute(tabs[0], QString::fromLatin1(ax::title)).error, AXError::invalidUIElement);
    mac.desktop().closeWindow(number);
    EXPECT_EQ(ax.copyAttribute(window, QString::fromLatin1(ax::title)).error, AXError::invalidUIElement);
}

TEST_F(AccessibilityTest, ALateApplicationFailsAfterTheMessagingTimeoutInVirtualTime) {
    // The answer comes after the delay or the timeout, whichever is shorter, and it is an error
    // when the timeout is the shorter. A delay of 1 s with a timeout of 180 ms fails at 180 ms; a
    // delay of 0.1 s succeeds at 100 ms. With no timeout set, an application that never answers
    // fails after the default of 6 s.
    struct Case {
        double delay;          // seconds
        Duration timeout;      // 0: the system default
        AXError expected;
        Duration elapsed;
    };
    const Case cases[] = {
        {1.0, 180ms, AXError::cannotComplete, 180ms},
        {0.1, 180ms, AXError::success, 100ms},
        {0.0, 180ms, AXError::success, 0ms},
        {SimDesktop::never, 100ms, AXError::cannotComplete, 100ms},
        {SimDesktop::never, 0ms, AXError::cannotComplete, 6s},
    };
    auto pid = pidOf("com.apple.mail");
    for (const auto& c : cases) {
        mac.desktop().setResponseDelay(pid, c.delay);
        std::optional<AXReply> reply;
        Instant start = runtime.now(), answered{};
        // The coroutine uses the lambda's captures after it has been suspended, so the lambda is a
        // named variable that lives until the read is done, which happens within the same turn of
        // the loop.
        auto read = [&]() -> Task<void> {
            reply = co_await runOn(actor, [&] {
                auto app = ax.applicationElement(pid);
                // The timeout is set on the very reference that is then read, because it belongs
                // to a reference and its copies. Zero is not passed on, so that the default
                // applies.
                if (c.timeout > 0ms) ax.setMessagingTimeout(app, std::chrono::duration<double>(c.timeout).count());
                return ax.copyAttribute(app, QString::fromLatin1(ax::windows));
            });
            answered = mainExecutor().now();
        };
        spawn(read());
        runtime.runUntilIdle();
        // An application without delay must have answered already, without any movement of the
        // clock. For the others the check lands on both sides of the due time.
        if (c.elapsed > 0ms) {
            EXPECT_FALSE(reply) << "the reader waits for the application";
            runtime.advance(c.elapsed - 1ms);
            EXPECT_FALSE(reply) << "1 ms before the answer is due";
            runtime.advance(1ms);
        }
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->error, c.expected);
        EXPECT_EQ(answered - start, c.elapsed);
        if (c.expected == AXError::success) EXPECT_EQ(reply->value.elements()->size(), 1u);
    }
}

TEST_F(AccessibilityTest, ObserversDeliverFocusChangesOnTheMainLoopWhileScheduled) {
    auto pid = pidOf("com.openai.chat");
    std::vector<std::pair<AXElement, QString>> seen;
    // Starts as a failure, so the check for success below proves that createObserver wrote to it.
    AXError error = AXError::failure;
    auto observer = ax.createObserver(pid, [&](const AXElement& e, const QString& n) { seen.emplace_back(e, n); }, &error);
    ASSERT_TRUE(observer);
    EXPECT_EQ(error, AXError::success);
    auto app = ax.applicationElement(pid);
    EXPECT_EQ(observer->addNotification(app, QString::fromLatin1(ax::focusedWindowChanged)), AXError::success);
    // The same notification on the same element is refused the second time, and the single
    // delivery below shows that it was not registered twice.
    EXPECT_EQ(observer->addNotification(app, QString::fromLatin1(ax::focusedWindowChanged)),
              AXError::notificationAlreadyRegistered);

    mac.desktop().raiseWindow(1502);
    runtime.runUntilIdle();
    EXPECT_TRUE(seen.empty()) << "not scheduled on the run loop yet";

    observer->schedule();
    // The raise before schedule() is lost, not kept for later: after this second raise just one
    // notification arrives.
    mac.desktop().raiseWindow(1501);
    EXPECT_TRUE(seen.empty()) << "delivered on the main loop";
    runtime.runUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, QString::fromLatin1(ax::focusedWindowChanged));
    // The element delivered equals the one read from the window list, so a client can match the
    // two. The raised window is now first in that list.
    EXPECT_EQ(seen[0].first, windowsOf(pid)[0]);

    // The raise comes before the observer is destroyed, but the loop has not run in between. A
    // notification still on its way must not reach the callback once its observer is gone.
    mac.desktop().raiseWindow(1502);
    observer.reset();
    runtime.runUntilIdle();
    EXPECT_EQ(seen.size(), 1u) << "nothing after the observer is gone";
}

}  // namespace
}  // namespace ovinta::test
