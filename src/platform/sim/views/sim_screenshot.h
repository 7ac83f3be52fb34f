#pragma once
// Screenshots of the simulated desktop: the desktop window with every other visible top-level
// window of the program painted over it at its place, as a person would see the screen.
#include <QImage>
#include <QString>

#include <optional>

namespace ovinta {

class SimDesktopView;

class SimScreenshot {
public:
    // The desktop at its current size. Other windows are placed by their global position relative
    // to the desktop window, at their opacity, in the desktop's window stack.
    static QImage grab(SimDesktopView& desktop);
    // Writes "<folder>/<name>.png" (making the folder); answers an error text when it could not.
    static std::optional<QString> write(SimDesktopView& desktop, const QString& folder,
                                        const QString& name);
};

}  // namespace ovinta
