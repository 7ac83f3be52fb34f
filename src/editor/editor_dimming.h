#pragma once
// Whether the screen behind the panel is darkened while the board is edited, and how strongly
// (1...100 %), kept in the user defaults across edits. The backdrop that shows it sets the
// change callback; the strength stays remembered while dimming is off.
#include "panel/panel_host.h"

#include <QObject>
#include <QString>

#include <functional>

namespace ovinta {

class UserDefaults;

class EditorDimming final : public QObject, public PanelDimming {
    Q_OBJECT
public:
    static constexpr int defaultStrength = 45;
    static QString percentKey() { return QStringLiteral("editor.dimmingPercent"); }
    static QString enabledKey() { return QStringLiteral("editor.dimBackground"); }

    // Reads both settings; writes nothing.
    explicit EditorDimming(UserDefaults& defaults, QObject* parent = nullptr);

    // Percent, 1...100.
    int strength() const { return strength_; }
    bool enabled() const { return enabled_; }
    // The strength while on, else 0: what the slider and the readout show.
    int effectiveStrength() const { return enabled_ ? strength_ : 0; }
    double alpha() const override { return effectiveStrength() / 100.0; }

    void setEnabled(bool enabled);
    // The slider's value in percent: 0 switches dimming off (keeping the strength), anything
    // else sets the strength and switches it on.
    void adjust(double value);

    // Called with the new alpha after every effective change.
    std::function<void(double alpha)> onChange;
    void setOnChange(std::function<void(double alpha)> callback) override { onChange = std::move(callback); }

signals:
    void strengthChanged();
    void enabledChanged();

private:
    void changed();

    UserDefaults& defaults_;
    int strength_ = defaultStrength;
    bool enabled_ = true;
};

}  // namespace ovinta
