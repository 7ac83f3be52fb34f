#pragma once
// The live lid angle for the settings page, in whole degrees (halves away from zero). Only a
// changed value notifies. Main thread.
#include <QObject>

#include <cmath>
#include <optional>

namespace ovinta {

class LidAngleIndicator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::optional<int> degrees() const { return degrees_; }
    void setDegrees(std::optional<int> degrees) {
        if (degrees == degrees_) return;
        degrees_ = degrees;
        emit degreesChanged();
    }
    static int rounded(double angle) { return int(std::lround(angle)); }

signals:
    void degreesChanged();

private:
    std::optional<int> degrees_;
};

}  // namespace ovinta
