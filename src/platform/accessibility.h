#pragma once
// The Accessibility interface: the trust check, other applications' elements, their attributes,
// actions and observers. Attribute, action and notification names are macOS's ("AXWindows",
// "AXFocusedWindow", "AXTitle", "AXPosition", "AXSize", "AXMinimized", "AXMain", "AXRaise",
// "AXPress", "AXFocusedWindowChanged", ...). Calls block the calling thread while the target
// process answers, at most for the element's messaging timeout, so they belong on actor threads,
// never on the main thread. Every call may run on any thread.
#include "platform/ax_element.h"
#include "platform/ax_error.h"
#include "platform/ax_observer.h"
#include "platform/ax_value.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ovinta {

namespace ax {
// Attributes.
inline constexpr auto role = "AXRole";
inline constexpr auto subrole = "AXSubrole";
inline constexpr auto title = "AXTitle";
inline constexpr auto description = "AXDescription";
inline constexpr auto value = "AXValue";
inline constexpr auto children = "AXChildren";
inline constexpr auto parent = "AXParent";
inline constexpr auto windows = "AXWindows";
inline constexpr auto focusedWindow = "AXFocusedWindow";
inline constexpr auto mainWindow = "AXMainWindow";
inline constexpr auto frontmost = "AXFrontmost";
inline constexpr auto hidden = "AXHidden";
inline constexpr auto position = "AXPosition";
inline constexpr auto size = "AXSize";
inline constexpr auto frame = "AXFrame";
inline constexpr auto minimized = "AXMinimized";
inline constexpr auto main = "AXMain";
inline constexpr auto focused = "AXFocused";
inline constexpr auto selected = "AXSelected";
inline constexpr auto tabs = "AXTabs";
inline constexpr auto url = "AXURL";
inline constexpr auto statusLabel = "AXStatusLabel";
// Actions.
inline constexpr auto raise = "AXRaise";
inline constexpr auto press = "AXPress";
// Notifications.
inline constexpr auto focusedWindowChanged = "AXFocusedWindowChanged";
inline constexpr auto mainWindowChanged = "AXMainWindowChanged";
inline constexpr auto windowCreated = "AXWindowCreated";
inline constexpr auto windowMiniaturized = "AXWindowMiniaturized";
inline constexpr auto windowDeminiaturized = "AXWindowDeminiaturized";
inline constexpr auto titleChanged = "AXTitleChanged";
inline constexpr auto uiElementDestroyed = "AXUIElementDestroyed";
}  // namespace ax

class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Whether this process may use Accessibility. With `prompt`, an untrusted process also makes
    // the system show its prompt that leads to the Accessibility list in System Settings.
    virtual bool isProcessTrusted(bool prompt = false) = 0;

    virtual AXElement applicationElement(std::int32_t pid) = 0;
    // Sets the element's messaging timeout (seconds; 0 restores the system-wide default).
    virtual AXError setMessagingTimeout(const AXElement& element, double seconds) = 0;
    // The system-wide default for elements without their own timeout (6 s unless changed).
    virtual void setDefaultMessagingTimeout(double seconds) = 0;

    virtual AXReply copyAttribute(const AXElement& element, const QString& attribute) = 0;
    virtual AXMultiReply copyAttributes(const AXElement& element, const QStringList& attributes) = 0;
    virtual AXError setAttribute(const AXElement& element, const QString& attribute, const AXValue& value) = 0;
    virtual AXError isAttributeSettable(const AXElement& element, const QString& attribute, bool& settable) = 0;
    virtual AXError attributeNames(const AXElement& element, QStringList& names) = 0;
    virtual AXError actionNames(const AXElement& element, QStringList& names) = 0;
    virtual AXError performAction(const AXElement& element, const QString& action) = 0;

    // An observer of `pid` whose callback runs on the main thread; null with `error` set when
    // it cannot be created.
    virtual std::unique_ptr<AXObserver> createObserver(std::int32_t pid, AXObserver::Callback callback,
                                                       AXError* error = nullptr) = 0;
};

}  // namespace ovinta
