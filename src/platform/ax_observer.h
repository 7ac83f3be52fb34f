#pragma once
// An Accessibility observer of one process. Its callback runs on the main thread, and only while
// the observer is scheduled on the main run loop; destroying the observer ends all deliveries,
// also those already on their way.
#include "platform/ax_element.h"
#include "platform/ax_error.h"

#include <QString>

#include <functional>

namespace ovinta {

class AXObserver {
public:
    // The element the notification is about and the notification's name.
    using Callback = std::function<void(const AXElement& element, const QString& notification)>;

    virtual ~AXObserver() = default;

    virtual std::int32_t pid() const = 0;
    // Any thread. Messages the observed process, so an unresponsive one makes this fail with
    // cannotComplete after the element's messaging timeout.
    virtual AXError addNotification(const AXElement& element, const QString& notification) = 0;
    virtual AXError removeNotification(const AXElement& element, const QString& notification) = 0;
    // Main thread: adding and removing the observer's run-loop source.
    virtual void schedule() = 0;
    virtual void unschedule() = 0;
};

}  // namespace ovinta
