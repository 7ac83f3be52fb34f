#pragma once
// What the simulated desktop shows at one moment, read from the simulated Mac: the screens, the
// Dock's applications with their badges, the windows front to back, and the menu bar's items.
// The desktop window draws only this, so it can be built by hand for tests.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace ovinta {

struct SimDesktopPicture {
    struct Screen {
        QRectF frame;  // window-list space
        bool isMain = false;
        QString name;
        bool operator==(const Screen&) const = default;
    };
    struct App {
        std::int64_t pid = 0;
        QString name;
        QColor colour;
        QImage icon;    // may be null: a lettered tile in the app's colour is drawn instead
        QString badge;  // the Dock badge; empty for none
        bool running = true;
        QString letter;  // on the lettered tile; the name's first letter when empty
        bool operator==(const App&) const = default;
    };
    struct Window {
        std::int64_t pid = 0;
        QString title;
        QRectF frame;  // window-list space
        bool minimized = false;
        std::uint32_t number = 0;  // the window server's
        bool operator==(const Window&) const = default;
    };
    struct StatusItem {
        QString title;
        QImage image;
        bool isTemplate = false;
        bool operator==(const StatusItem&) const = default;
    };

    std::vector<Screen> screens;
    std::vector<App> dock;                // in Dock order
    std::vector<App> extraApps;           // applications with windows but without a Dock item
    std::vector<Window> windows;          // front to back
    std::vector<StatusItem> statusItems;  // the first is drawn rightmost
    std::int64_t frontPid = 0;
    QString frontAppName;
    QString clockText;  // right end of the menu bar

    bool operator==(const SimDesktopPicture&) const = default;

    const App* app(std::int64_t pid) const {
        for (const auto* list : {&dock, &extraApps})
            for (const auto& a : *list)
                if (a.pid == pid && pid != 0) return &a;
        return nullptr;
    }
};

}  // namespace ovinta
