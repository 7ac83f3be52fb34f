#pragma once
// The one settings window: a frameless top-level that draws the Mac's full-size content itself,
// with the window buttons on its toolbar row (close orders the window out, minimise miniaturises,
// zoom fills the screen and back), moved by its toolbar row and resized by its edges. Its frame
// is kept under "NSWindow Frame Melvo.Settings.v2". Keys of the simulated Mac come to it through
// sendKey(): Command-F, -W and -Q are its own, every other key goes to its focused field (or to
// the sheet attached to it).
#include "platform/key_event.h"
#include "settings/settings_context.h"
#include "settings/settings_window.h"
#include "settings/settings_window_metrics.h"
#include "settings/views/settings_view.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class KeyCaptureSheet;
class LocalKeyMonitors;
class Screens;
class WindowButtons;

class SettingsWindowView final : public QWidget, public SettingsWindow {
    Q_OBJECT
public:
    struct Options {
        // Where the window meets Qt's windows: event space to Qt's global space and back. Without
        // them the two are taken to be the same.
        std::function<QRectF(const QRectF&)> toGlobal;
        std::function<QRectF(const QRectF&)> fromGlobal;
        // The screens the window is placed on; none: no main screen.
        const Screens* screens = nullptr;
        // Whether this application is the active one (a key window needs it); none: always.
        std::function<bool()> applicationActive;
        SettingsView::Slots parts;
    };

    SettingsWindowView(const SettingsContext& context, Options options);
    ~SettingsWindowView() override;

    // --- SettingsWindow ---
    void setTitle(const QString& title) override;
    void present() override;
    void orderOut() override;
    void makeKeyAndOrderFront() override;
    bool isVisible() const override;
    bool isMiniaturized() const override { return miniaturized_; }
    bool isKey() const override;
    bool isOnActiveSpace() const override;
    bool isExposed() const override;

    void miniaturize();
    void zoom();
    // A key of the simulated Mac that reached this application while this is its key window.
    void sendKey(const KeyEvent& event);
    // A sheet (the save or reset dialog, or a key recorder) is attached.
    bool hasSheet() const;
    // The key recorder attached, none when no key is recorded.
    KeyCaptureSheet* keySheet() const;
    // The application's local key-down monitors, asked before any of its windows.
    LocalKeyMonitors& keyMonitors() const { return *monitors_; }

    // The window's frame in event space.
    QRectF frame() const;
    void setFrame(const QRectF& frame);
    const SettingsWindowMetrics& metrics() const { return metrics_; }
    // The transparent room around the drawn window (its shadow), in pixels.
    int shadowMargin() const { return margin_; }
    SettingsView& view() const { return *view_; }
    WindowButtons* buttons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRectF toGlobal(const QRectF& frame) const;
    QRectF fromGlobal(const QRectF& rect) const;
    std::vector<QRectF> visibleFrames() const;
    std::optional<QRectF> mainVisibleFrame() const;
    bool onScreen() const;
    void centre(QSizeF size);
    void storeFrame();
    Qt::Edges edgesAt(QPointF point) const;
    QRect frameRect() const;

    SettingsContext context_;
    Options options_;
    SettingsWindowMetrics metrics_;
    int margin_ = 0;
    LocalKeyMonitors* monitors_;
    SettingsView* view_;
    WindowButtons* buttons_;
    bool miniaturized_ = false;
    bool key_ = false;
    bool placing_ = false;
    std::optional<QRectF> unzoomed_;
    QImage shadow_;
    // A move or resize by the pointer where the window system does not do it.
    Qt::Edges dragEdges_;
    bool moving_ = false;
    QPointF pressGlobal_;
    QRect pressGeometry_;
};

// The close, minimise and zoom buttons, with their symbols while the pointer is over them; grey
// while the window is not key.
class WindowButtons : public QWidget {
    Q_OBJECT
public:
    // `active`: whether the window is key now (asked at each paint).
    explicit WindowButtons(std::function<bool()> active, QWidget* parent = nullptr);
    // The button's circle, 0 close, 1 minimise, 2 zoom.
    QRectF button(int index) const;
    QSize sizeHint() const override;

signals:
    void closeClicked();
    void miniaturizeClicked();
    void zoomClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::function<bool()> active_;
    bool hovered_ = false;
};

}  // namespace ovinta
