#pragma once
// The About page's brand movie on screen: the player's frames cover the view (cropped as needed),
// faded in from the leading edge like the still. It tells its OvintaPulse which window it is in
// and when that window becomes key; when it goes, the pulse stops and drops its item.
#include "settings/ovinta_pulse.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace ovinta {

class PulseView : public QWidget {
    Q_OBJECT
public:
    PulseView(MediaPlayerService& media, const QString& path, QWidget* parent = nullptr);
    ~PulseView() override;

    OvintaPulse& pulse() { return pulse_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void movedToWindow();

    OvintaPulse pulse_;
    QPointer<QWidget> window_;
    QImage frame_;
};

}  // namespace ovinta
