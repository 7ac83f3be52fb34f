#pragma once
// A running application as the workspace lists it. The workspace hands out one shared handle per
// process, so two handles of the same process compare equal as pointers. Readable from any thread.
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace ovinta {

enum class ActivationPolicy {
    regular,     // has a Dock icon and a menu bar
    accessory,   // no Dock icon; may show windows (menu-bar utilities)
    prohibited,  // background only
};

// Bits of the activation options.
enum ActivationOption : unsigned {
    activateAllWindows = 1u << 0,
    activateIgnoringOtherApps = 1u << 1,
};

class RunningApplication {
public:
    virtual ~RunningApplication() = default;

    virtual std::int32_t processIdentifier() const = 0;
    virtual std::optional<QString> bundleIdentifier() const = 0;
    virtual std::optional<QString> localizedName() const = 0;
    // Null when the application has no icon.
    virtual QImage icon() const = 0;
    // The icon's freedesktop theme name, when it has one; empty otherwise.
    virtual QString iconName() const = 0;
    // The bundle's folder as an absolute file path ("/Applications/Safari.app"); none without one.
    virtual std::optional<QString> bundlePath() const = 0;
    virtual ActivationPolicy activationPolicy() const = 0;

    virtual bool isTerminated() const = 0;
    virtual bool isActive() const = 0;
    virtual bool isHidden() const = 0;

    // False when the application has quit or cannot be activated.
    virtual bool activate(unsigned options = 0) = 0;
    virtual bool hide() = 0;
    virtual bool unhide() = 0;
    // Asks the application to quit; false when the request was refused (or it has quit already).
    // True only says the request was delivered: the application ends later, or not at all when
    // the user cancels its own dialogs.
    virtual bool terminate() = 0;
    virtual bool forceTerminate() = 0;
};

using RunningApplicationPtr = std::shared_ptr<RunningApplication>;

}  // namespace ovinta
