#pragma once
// The order in which the program's own windows lie on the screen, as a window server keeps it:
// a window comes to the front of its kind when it is shown or raised. Headless there is no
// window system to ask, so screenshots read the order from here.
#include <QHash>
#include <QObject>

#include <vector>

class QWidget;

namespace ovinta {

class SimWindowStack final : public QObject {
public:
    // Watches every window of the application from now on.
    explicit SimWindowStack(QObject* parent = nullptr);
    ~SimWindowStack() override;

    // The windows bottom to top: ordinary windows, then those that stay on top, then menus and
    // popups; within each, those raised later above those raised earlier.
    std::vector<QWidget*> bottomToTop(std::vector<QWidget*> windows) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, quint64> raised_;
    quint64 next_ = 0;
};

}  // namespace ovinta
