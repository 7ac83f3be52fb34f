#pragma once
// The system's login-item service: registers this application to start when the user logs in.
// Changes finish later; their completion runs on the main thread with an error text or none.
// Main thread only.
#include <QString>

#include <functional>
#include <optional>

namespace ovinta {

enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

class LoginItemService {
public:
    using Completion = std::function<void(std::optional<QString> error)>;

    virtual ~LoginItemService() = default;

    // The main application's registration state as the system sees it now.
    virtual LoginItemStatus status() const = 0;
    virtual void registerApplication(Completion completion) = 0;
    virtual void unregisterApplication(Completion completion) = 0;
    // Opens the Login Items list in System Settings for the user to approve.
    virtual void openLoginItemsSettings() = 0;
};

}  // namespace ovinta
