#pragma once
// Lists one of the program's own Qt windows in the simulated window server while it is shown,
// as macOS lists every window of a process, so that what the program learns of its own window
// (its number, what lies above it) holds on the simulated Mac too. The desktop view draws the
// program's real windows itself; the listing changes nothing it paints.
//
//     auto* mirror = new SimOwnWindowMirror(mac.desktop(), *panel, [panel] {
//         return SimOwnWindowMirror::Placement{panel->windowTitle(), frame, panel->level()};
//     });
//     mirror->number();  // the window server's number, 0 until first shown
#include <QObject>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace ovinta {

class SimDesktop;

class SimOwnWindowMirror final : public QObject {
public:
    struct Placement {
        QString title;
        QRectF frame;            // window-list space
        std::int32_t level = 0;  // window level
    };

    // Watches `window` (a QWidget or QWindow) and is destroyed with it.
    SimOwnWindowMirror(SimDesktop& desktop, QObject& window, std::function<Placement()> placement);
    ~SimOwnWindowMirror() override;

    // The number the window is listed under; it keeps it while hidden. 0 before it first shows.
    std::uint32_t number() const { return number_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void remove();

    std::weak_ptr<SimDesktop> desktop_;
    std::function<Placement()> placement_;
    std::uint32_t number_ = 0;
    bool shown_ = false;
};

}  // namespace ovinta
