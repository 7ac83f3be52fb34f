/*
 * Gives the rules a process whose identity is fixed when it is made and whose only changing state
 * is the terminated flag. Tests normally build it through make(), which returns it shared.
 */
#pragma once
// A running application as the rules read it: a process with a bundle identifier, a name and an
// activation policy; every action answers true. `terminated` may be set.
#include "platform/running_application.h"

#include <memory>
#include <optional>

namespace ovinta::test {

class FakeRunningApplication final : public RunningApplication {
public:
    FakeRunningApplication(qint32 pid, std::optional<QString> bundle, std::optional<QString> name,
                           ActivationPolicy policy = ActivationPolicy::regular)
        : pid_(pid), bundle_(std::move(bundle)), name_(std::move(name)), policy_(policy) {}

    // The one way to get an application that has already ended from the start; the constructor
    // leaves the flag false.
    static std::shared_ptr<FakeRunningApplication> make(qint32 pid, std::optional<QString> bundle,
                                                        std::optional<QString> name,
                                                        ActivationPolicy policy = ActivationPolicy::regular,
                                                        bool terminated = false) {
        auto app = std::make_shared<FakeRunningApplication>(pid, std::move(bundle), std::move(name), policy);
        app->terminated = terminated;
        return app;
    }

    std::int32_t processIdentifier() const override { return pid_; }
    std::optional<QString> bundleIdentifier() const override { return bundle_; }
    std::optional<QString> localizedName() const override { return name_; }
    // An empty image, so code under test must manage without an icon.
    QImage icon() const override { return {}; }
    QString iconName() const override { return {}; }
    std::optional<QString> bundlePath() const override { return std::nullopt; }
    ActivationPolicy activationPolicy() const override { return policy_; }
    bool isTerminated() const override { return terminated; }
    bool isActive() const override { return false; }
    bool isHidden() const override { return false; }
    // The actions report success but change nothing: after hide(), isHidden() is still false, and
    // after terminate(), isTerminated() still gives the flag as it was.
    bool activate(unsigned) override { return true; }
    bool hide() override { return true; }
    bool unhide() override { return true; }
    bool terminate() override { return true; }
    bool forceTerminate() override { return true; }

    // Public and read anew by isTerminated(), so a test can end the process while others already
    // hold the pointer.
    bool terminated = false;

private:
    qint32 pid_;
    std::optional<QString> bundle_;
    std::optional<QString> name_;
    ActivationPolicy policy_;
};

}  // namespace ovinta::test
