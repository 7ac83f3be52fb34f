#pragma once
// The launcher panel's window: a borderless, translucent floating top-level that never takes the
// focus from the front application; the composition root hands it the keys that reach the front
// application and tells it when it stops being key (a click elsewhere, another application
// coming forward). It holds one LauncherView per presentation, 18 points in from the sides and 4
// from the top and bottom, and passes its own pointer moves to the local pointer monitors.
#include "launcher/launcher_window.h"
#include "launcher/views/launcher_view.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ovinta {

class PointerMonitors;

class LauncherPanelView : public QWidget, public LauncherWindow {
    Q_OBJECT
public:
    struct Options {
        LauncherView::Services view;
        PointerMonitors* pointerMonitors = nullptr;
        // Event space to Qt's global space and back; the identity when not given.
        std::function<QRectF(const QRectF&)> toGlobal;
        std::function<QPointF(QPointF)> fromGlobal;
    };

    explicit LauncherPanelView(Options options, QWidget* parent = nullptr);
    ~LauncherPanelView() override;

    LauncherView* content() const { return content_; }
    double alpha() const { return alpha_; }
    // The system's side: the panel is no longer the key window.
    void resignKey();

    // LauncherWindow
    void setContent(LauncherModel& model) override;
    void clearContent() override;
    void layoutContent() override;
    QRectF frame() const override { return frame_; }
    void setFrame(const QRectF& frame) override;
    void setAlpha(double alpha) override;
    void makeKeyAndOrderFront() override;
    void makeKey() override { key_ = true; }
    void orderOut() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKey() const override { return key_ && QWidget::isVisible(); }
    bool holds(const QObject* field) const override;
    bool editing() const override;
    bool composing() const override;
    void edit(LauncherKeyAction::Kind action) override;
    void dispatch(const KeyEvent& event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusInput();

    Options options_;
    QPointer<LauncherView> content_;
    QRectF frame_;
    QPointF lastMove_{-1e9, -1e9};
    double alpha_ = 1;
    bool key_ = false;
};

}  // namespace ovinta
