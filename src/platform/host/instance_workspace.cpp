/*
 * Wraps a given workspace and, when another copy holds the lock, adds that copy as one extra
 * application. The constructor settles it all: it relays the wrapped workspace's two signals and,
 * if this copy is not the first, builds one OtherCopy entry from the lock's peer process and the
 * bundle. runningApplications() appends that entry to a fresh list on each call, and activating it
 * goes back through SingleInstance to the copy that holds the lock.
 */
#include "platform/host/instance_workspace.h"

#include "platform/bundle.h"
#include "platform/host/single_instance.h"

namespace ovinta {

namespace {

// The copy of the program that holds the lock, as far as this copy can know it.
class OtherCopy final : public RunningApplication {
public:
    OtherCopy(SingleInstance& instance, std::int32_t pid, std::optional<QString> bundleIdentifier,
              std::optional<QString> name)
        : instance_(instance), pid_(pid), bundleIdentifier_(std::move(bundleIdentifier)), name_(std::move(name)) {}

    std::int32_t processIdentifier() const override { return pid_; }
    std::optional<QString> bundleIdentifier() const override { return bundleIdentifier_; }
    std::optional<QString> localizedName() const override { return name_; }
    QImage icon() const override { return {}; }
    QString iconName() const override { return {}; }
    std::optional<QString> bundlePath() const override { return std::nullopt; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::accessory; }
    bool isTerminated() const override { return false; }
    bool isActive() const override { return false; }
    bool isHidden() const override { return false; }
    // True means the request was sent in full, not that a window has come forward.
    bool activate(unsigned options) override { return instance_.requestActivation(options); }
    bool hide() override { return false; }
    bool unhide() override { return false; }
    bool terminate() override { return false; }
    bool forceTerminate() override { return false; }

private:
    // Held by reference, so an entry kept by a caller must not be activated once the
    // SingleInstance is gone.
    SingleInstance& instance_;
    const std::int32_t pid_;
    const std::optional<QString> bundleIdentifier_;
    const std::optional<QString> name_;
};

}  // namespace

InstanceWorkspace::InstanceWorkspace(Workspace& workspace, SingleInstance& instance, const Bundle& bundle)
    : workspace_(workspace) {
    connect(&workspace, &Workspace::notified, this, &Workspace::notified);
    connect(&workspace, &Workspace::distributedNotified, this, &Workspace::distributedNotified);
    if (instance.first()) return;
    const auto host = instance.otherProcess();
    // For example, host process 4242 is listed as 4242, unless the given workspace itself reports
    // 4242, which makes it -1.
    const std::int32_t pid = host && *host > 0 && *host != workspace.processIdentifier() ? *host : -1;
    otherCopy_ = std::make_shared<OtherCopy>(instance, pid, bundle.identifier(),
                                             bundle.infoText(QString::fromLatin1(Bundle::nameKey)));
}

std::vector<RunningApplicationPtr> InstanceWorkspace::runningApplications() const {
    auto applications = workspace_.runningApplications();
    // The same shared object is appended each time, so entries from two calls are equal as
    // pointers.
    if (otherCopy_) applications.push_back(otherCopy_);
    return applications;
}

}  // namespace ovinta
