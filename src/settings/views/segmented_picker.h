#pragma once
// A Mac segmented control, painted: the choices side by side in a grey capsule, the chosen one
// raised in white.
#include <QStringList>
#include <QWidget>

namespace ovinta {

class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedPicker(QStringList choices, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    const QStringList& choices() const { return choices_; }
    // The segment's rectangle in the widget.
    QRectF segment(int index) const;

    QSize sizeHint() const override;

signals:
    // Chosen by the user.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList choices_;
    int current_ = 0;
};

}  // namespace ovinta
