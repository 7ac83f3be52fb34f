/*
 * Pairs each of four display settings with a pure virtual getter for its current value and a
 * signal carrying a value of the same type, so a listener can read once and then follow the
 * signal.
 */
#pragma once
// The accessibility display options and the system appearance. Main thread.
#include <QObject>

namespace ovinta {

enum class SystemAppearance { light, dark };

class DisplayOptions : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DisplayOptions() override = default;

    virtual bool reduceMotion() const = 0;
    virtual bool reduceTransparency() const = 0;
    virtual bool increaseContrast() const = 0;
    virtual SystemAppearance appearance() const = 0;

signals:
    void reduceMotionChanged(bool on);
    void reduceTransparencyChanged(bool on);
    void increaseContrastChanged(bool on);
    void appearanceChanged(ovinta::SystemAppearance appearance);
};

}  // namespace ovinta
