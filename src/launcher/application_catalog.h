#pragma once
// Finds the installed applications: the program itself and the Finder first, then what the
// Spotlight index knows under the application folders, then a walk of those folders (hidden
// entries skipped, no descent into ".app" folders or through links). Each bundle is listed once,
// under the path it was first found by; the list is sorted by name in the Finder's order.
#include "launcher/launch_item.h"
#include "runtime/actor_call.h"
#include "runtime/task.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace ovinta {

class ApplicationFolders;
class BundleResources;
class SerialExecutor;

class ApplicationCatalog {
public:
    // What a scan reads; the services outlive every scan.
    struct Sources {
        const ApplicationFolders* folders = nullptr;
        const BundleResources* bundles = nullptr;
        QString ownBundlePath;
        QLocale locale;
    };

    ApplicationCatalog() = delete;

    // Runs the scan on `executor`; a cancelled task gets an empty list.
    static Task<std::vector<LaunchItem>> scan(Sources sources, SerialExecutor& executor);
    // The scan itself, on the calling thread; `cancelled` is checked once per index result and
    // once per entry of the walk.
    static std::vector<LaunchItem> scanNow(const Sources& sources, const CancelFlag& cancelled);
};

}  // namespace ovinta
