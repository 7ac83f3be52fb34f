#pragma once
// The status block under the settings sidebar: a divider, the switcher's state with its symbol and
// the "Appmeny" menu (the switcher toggle, "Avslutt Ovinta"), and the one button that moves the
// user on. Its tooltip is the switcher's message. Drawn from SwitcherStatus.
#include "settings/settings_context.h"
#include "settings/switcher_status.h"

#include <QWidget>

class QAction;
class QMenu;

namespace ovinta {

class GlassButton;
class SymbolLabel;

class SwitcherStatusView : public QWidget {
    Q_OBJECT
public:
    explicit SwitcherStatusView(const SettingsContext& context, QWidget* parent = nullptr);
    // For the sidebar's footer slot.
    static QWidget* make(const SettingsContext& context) { return new SwitcherStatusView(context); }

    const SwitcherStatus& status() const { return status_; }
    SymbolLabel* statusLabel() const { return label_; }
    GlassButton* menuButton() const { return menuButton_; }
    QMenu* menu() const { return menu_; }
    QAction* toggleAction() const { return toggle_; }
    QAction* quitAction() const { return quit_; }
    GlassButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SettingsContext context_;
    SwitcherStatus status_;
    SymbolLabel* label_;
    GlassButton* menuButton_;
    QMenu* menu_;
    QAction* toggle_;
    QAction* quit_;
    GlassButton* button_;
};

}  // namespace ovinta
