#pragma once
// A Mac switch, painted: a capsule that turns the accent colour when on, with a white knob.
#include <QAbstractButton>

namespace ovinta {

class SwitchControl : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchControl(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {38, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ovinta
