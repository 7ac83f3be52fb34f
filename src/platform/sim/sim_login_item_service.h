#pragma once
// The simulated login-item service: a registration state, the approval step on demand, and
// failures on demand. Completions arrive on a later pass of the main executor.
#include "platform/login_item_service.h"

namespace ovinta {

class SimLoginItemService final : public LoginItemService {
public:
    LoginItemStatus status() const override { return status_; }
    void registerApplication(Completion completion) override;
    void unregisterApplication(Completion completion) override;
    void openLoginItemsSettings() override { ++settingsOpened_; }

    void setStatus(LoginItemStatus status) { status_ = status; }
    // Registering ends waiting for the user's approval instead of enabled.
    void setNeedsApproval(bool needs) { needsApproval_ = needs; }
    // The next changes fail with this description (none: they succeed).
    void setFailure(std::optional<QString> failure) { failure_ = std::move(failure); }

    int registerCount() const { return registers_; }
    int unregisterCount() const { return unregisters_; }
    int settingsOpenCount() const { return settingsOpened_; }

private:
    LoginItemStatus status_ = LoginItemStatus::notRegistered;
    bool needsApproval_ = false;
    std::optional<QString> failure_;
    int registers_ = 0;
    int unregisters_ = 0;
    int settingsOpened_ = 0;
};

}  // namespace ovinta
