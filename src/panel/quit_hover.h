#pragma once
// The hover quit button of one tile: when the pointer rests on the tile of an application that
// may be quit, a small red minus button shows on the icon's corner after a delay
// ("switcher.quitHoverDelayMS", 180 ms by default, on the continuous clock) and opens the
// coordinator's quit menu. Moving to another tile, leaving the tile or turning the feature off
// ("switcher.quitOnHover") hides it at once and restarts the wait. While it shows on an
// application tile it takes the Dock badge's corner (replacesAppBadge). The two settings are
// given (Settings), and given again when they change. Main thread only.
#include "model/gallery_style.h"
#include "platform/running_application.h"
#include "runtime/task.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class AppQuit;
class UserDefaults;

class QuitHover final : public QObject {
    Q_OBJECT
public:
    static constexpr auto enabledKey = "switcher.quitOnHover";
    static constexpr auto delayKey = "switcher.quitHoverDelayMS";
    static constexpr bool defaultEnabled = true;
    static constexpr double defaultDelay = 180;  // milliseconds
    // The longest delay the settings offer; a longer stored one is read as this.
    static constexpr double longestDelay = 600;

    // The two stored settings.
    struct Settings {
        Settings() : Settings(defaultEnabled, defaultDelay) {}
        Settings(bool enabled, double delay) : enabled(enabled), delay(delay) {}
        bool enabled;
        double delay;  // milliseconds
        // A missing key (or one of another kind) gives its default; the delay is read held to
        // longestDelay, stored as written (a negative or NaN delay still never shows).
        static Settings stored(const UserDefaults& defaults);
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    // The application a tile may quit.
    struct Target {
        qint32 pid = 0;
        QString name;
        std::function<void()> showMenu;
    };

    // The coordinator's quit control for the application at `index` of the session's list: none
    // when there is no such application or it may not be quit (not regular, terminated, this
    // program, Finder). The target's action calls `showMenu` only while `coordinator` lives.
    static std::optional<Target> control(int index, const std::vector<RunningApplicationPtr>& apps, qint32 ownPid,
                                         QObject* coordinator, std::function<void(const AppQuit&)> showMenu);

    // `windowHeight`: the icon area's height of a window tile, none for application tiles;
    // `thumbnail`: the tile shows a window picture (the button goes to its top-right corner and
    // the badge stays).
    QuitHover(GalleryStyle style, std::optional<double> windowHeight = std::nullopt, bool thumbnail = false,
              Settings settings = Settings(), QObject* parent = nullptr);
    ~QuitHover() override;

    // The tile passes its target only while the pointer is over it.
    void setTarget(std::optional<Target> target);
    const std::optional<Target>& target() const { return target_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Milliseconds; 0 shows at once, a negative delay never.
    double delay() const { return delay_; }
    void setDelay(double delay);
    // The settings changed (also to equal values): the new delay counts from the next wait.
    void setSettings(const Settings& settings);

    // The process whose delay has run out.
    std::optional<qint32> revealed() const { return revealed_; }
    bool shows() const;
    // The badge steps aside: the button shows on an application tile.
    bool replacesAppBadge() const { return shows() && !thumbnail_; }

    // The button's rectangle in the tile content of that size (origin top left, y down).
    QRectF buttonFrame(QSizeF size) const;

    // The button's accessibility label and help text.
    static QString helpText(const QString& name);

    const GalleryStyle& style() const { return style_; }
    bool thumbnail() const { return thumbnail_; }

signals:
    // Whether the button shows, or its target, changed.
    void changed();

private:
    void restart();
    void reveal(qint32 pid);
    static Task<void> wait(QPointer<QuitHover> owner, qint32 pid, double delay);

    GalleryStyle style_;
    std::optional<double> windowHeight_;
    bool thumbnail_;
    bool enabled_;
    double delay_;
    std::optional<Target> target_;
    std::optional<qint32> identity_;
    std::optional<qint32> revealed_;
    TaskHandle<void> task_;
};

}  // namespace ovinta
