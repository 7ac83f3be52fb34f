/*
 * Changes the registration status at once but reports the outcome through a completion posted to
 * the main executor. A failure leaves the status as it was, and the attempt is still counted.
 */
#include "platform/sim/sim_login_item_service.h"

#include "runtime/main_executor.h"

namespace ovinta {

void SimLoginItemService::registerApplication(Completion completion) {
    ++registers_;
    // Copied now, so a later setFailure() cannot alter what this call reports.
    auto failure = failure_;
    if (!failure) status_ = needsApproval_ ? LoginItemStatus::requiresApproval : LoginItemStatus::enabled;
    mainExecutor().post([completion = std::move(completion), failure] {
        if (completion) completion(failure);
    });
}

void SimLoginItemService::unregisterApplication(Completion completion) {
    ++unregisters_;
    auto failure = failure_;
    if (!failure) status_ = LoginItemStatus::notRegistered;
    mainExecutor().post([completion = std::move(completion), failure] {
        if (completion) completion(failure);
    });
}

}  // namespace ovinta
