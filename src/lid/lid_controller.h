#pragma once
// The lid effects' one long-lived object: holds the lid settings, decides when a run is live
// (enabled, no session interruption, the built-in display presentable, drawing possible), owns the
// sensor, the current feed, the motion model and the overlay, turns every sample into a progress
// and an effect for the overlay, and plays the test on the display. The coordinator starts it when
// launching has finished and stops it at termination; start and stop are virtual so the
// coordinator's tests can record them. Main thread.
#include "lid/lid_angle_indicator.h"
#include "lid/lid_feed.h"
#include "lid/lid_motion.h"
#include "lid/lid_overlay.h"
#include "lid/lid_preferences.h"
#include "lid/lid_sensor.h"
#include "platform/session_interruptions.h"
#include "runtime/task.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace ovinta {

class HidService;
class Screens;
class UserDefaults;
class Workspace;
struct PlatformServices;

class LidController : public QObject {
    Q_OBJECT
public:
    struct Environment {
        UserDefaults* defaults = nullptr;
        Workspace* workspace = nullptr;
        HidService* hid = nullptr;
        LidOverlay::Services overlay;
        static Environment of(const PlatformServices& platform);
    };

    static constexpr auto enabledKey = "lid.enabled";
    static constexpr auto startAngleKey = "lid.startAngle";
    static constexpr auto holdUntilOpenKey = "lid.holdUntilOpen";
    static constexpr auto pauseSecondsKey = "lid.pauseSeconds";

    explicit LidController(Environment environment, QObject* parent = nullptr);
    ~LidController() override;

    virtual void start();
    virtual void stop();
    bool started() const { return !connections_.empty(); }

    // Stops any current work and starts a new run when the conditions hold.
    void restart();
    // A session notification's name.
    void sessionChanged(const QString& name);
    // Called when the settings page shows and when the application becomes active.
    void refresh();
    // Starts the test on the display, or stops it when one is playing.
    void tryOnDisplay();

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    const LidPreferences& preferences() const { return preferences_; }
    void setPreferences(const LidPreferences& preferences);
    // Held within 30…95 degrees, whatever is stored.
    double startAngle() const;
    void setStartAngle(double degrees);
    bool holdUntilOpen() const { return holdUntilOpen_; }
    void setHoldUntilOpen(bool on);
    // Held within 0.5…120 seconds, whatever is stored.
    double pauseSeconds() const;
    void setPauseSeconds(double seconds);
    bool testing() const { return testing_; }
    const std::optional<QString>& lastTest() const { return lastTest_; }
    bool allowed() const { return allowed_; }
    void setAllowed(bool allowed);
    // The page's access button: asks for screen recording only when it is not already allowed.
    void requestScreenAccess();
    bool available() const { return available_; }

    LidAngleIndicator& indicator() { return indicator_; }
    LidOverlay& overlay() { return *overlay_; }
    const LidMotion& motion() const { return motion_; }
    LidFeed* feed() const { return feed_.get(); }
    const SwitcherSession& session() const { return session_; }

    // The profile of a direction: the opening one when separate and present, else the closing one.
    static const LidProfile& effectiveProfile(const LidPreferences& preferences, LidDirection direction);

signals:
    void enabledChanged();
    void preferencesChanged();
    void startAngleChanged();
    void holdUntilOpenChanged();
    void pauseSecondsChanged();
    void testingChanged();
    void lastTestChanged();
    void allowedChanged();
    void availableChanged();

private:
    void consume(const std::shared_ptr<LidFeed>& feed);
    void stopWork();
    void setTesting(bool on);
    void setLastTest(std::optional<QString> text);
    void setAvailable(bool on);
    bool presentable() const;
    Task<void> trial();
    // Takes what it needs as arguments: it starts on a later pass, when the controller may be gone.
    static Task<void> readOnce(QPointer<LidController> self, std::shared_ptr<LidSensor> sensor);

    Environment env_;
    LidPreferencesStore store_;
    bool enabled_ = false;
    LidPreferences preferences_;
    double startAngle_ = 78;
    bool holdUntilOpen_ = false;
    double pauseSeconds_ = 5;
    bool testing_ = false;
    std::optional<QString> lastTest_;
    bool allowed_ = false;
    bool available_ = true;

    LidAngleIndicator indicator_;
    std::shared_ptr<LidSensor> sensor_;
    std::shared_ptr<LidFeed> feed_;
    LidMotion motion_;
    std::unique_ptr<LidOverlay> overlay_;
    std::jthread monitor_;
    TaskHandle<> trial_;
    SwitcherSession session_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace ovinta
