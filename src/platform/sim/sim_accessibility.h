#pragma once
// Accessibility on the simulated Mac (see SimDesktop). The tree of an application:
//   application ("AXApplication": "AXWindows", "AXFocusedWindow", "AXMainWindow", "AXFrontmost",
//   "AXHidden", "AXChildren")
//     window ("AXWindow": "AXSubrole", "AXTitle", "AXPosition", "AXSize", "AXFrame",
//             "AXMinimized", "AXMain", "AXFocused"; action "AXRaise")
//       "AXGroup" → "AXTabGroup" ("AXTabs" when the window says so) → "AXRadioButton" per tab
//                   ("AXTitle", "AXValue", "AXSelected"; action "AXPress")   (browsers only)
//       "AXScrollArea" → "AXWebArea"
// The Dock's: application → "AXList" → "AXDockItem"s ("AXSubrole", "AXTitle", "AXURL",
// "AXStatusLabel" holding the badge text; action "AXPress").
// Each call first waits for the target application's answer: an application whose response
// delay exceeds the element's messaging timeout fails with cannotComplete once the timeout has
// passed on the continuous clock (the calling thread blocks on the main executor's clock; on the
// main thread nothing blocks).
#include "platform/accessibility.h"
#include "platform/sim/sim_desktop.h"

namespace ovinta {

class SimAccessibility final : public Accessibility {
public:
    explicit SimAccessibility(SimDesktop& desktop);

    bool isProcessTrusted(bool prompt = false) override;
    AXElement applicationElement(std::int32_t pid) override;
    AXError setMessagingTimeout(const AXElement& element, double seconds) override;
    void setDefaultMessagingTimeout(double seconds) override;
    AXReply copyAttribute(const AXElement& element, const QString& attribute) override;
    AXMultiReply copyAttributes(const AXElement& element, const QStringList& attributes) override;
    AXError setAttribute(const AXElement& element, const QString& attribute, const AXValue& value) override;
    AXError isAttributeSettable(const AXElement& element, const QString& attribute, bool& settable) override;
    AXError attributeNames(const AXElement& element, QStringList& names) override;
    AXError actionNames(const AXElement& element, QStringList& names) override;
    AXError performAction(const AXElement& element, const QString& action) override;
    std::unique_ptr<AXObserver> createObserver(std::int32_t pid, AXObserver::Callback callback,
                                               AXError* error = nullptr) override;

    // Waits as the application would; success, or the error the call fails with.
    AXError awaitAnswer(const AXElement& element);

private:
    SimDesktop& desktop_;
};

}  // namespace ovinta
