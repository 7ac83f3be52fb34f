#pragma once
// An application the switcher may quit or force-quit: a regular, running application other than
// this program and Finder.
#include "platform/running_application.h"
#include "windows/force_quit_confirmation.h"
#include "windows/gallery_entry.h"

#include <optional>
#include <vector>

namespace ovinta {

class AppQuit {
public:
    static constexpr auto finderIdentifier = "com.apple.finder";

    // None when the application may not be quit. `ownPid` is this program's process.
    static std::optional<AppQuit> make(RunningApplicationPtr application, qint32 ownPid);

    // The application of the selected item: with window entries the entry's application, which
    // must own the entry's window; without them the application at `index`.
    static std::optional<AppQuit> selected(int index, const std::vector<RunningApplicationPtr>& apps,
                                           const std::vector<GalleryEntry>* windows, qint32 ownPid);

    const RunningApplicationPtr& application() const { return application_; }
    // The force-quit confirmation for this application.
    ForceQuitConfirmation confirmation() const;

    // The application's localized name, or the localized "App".
    static QString displayName(const RunningApplication& application);

private:
    explicit AppQuit(RunningApplicationPtr application) : application_(std::move(application)) {}
    RunningApplicationPtr application_;
};

}  // namespace ovinta
