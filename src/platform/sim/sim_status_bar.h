#pragma once
// The simulated Mac's status bar: holds the program's menu-bar items for the desktop window to
// draw, and runs an entry's action when the user chooses it there.
#include "platform/status_item.h"

#include <QObject>

#include <memory>
#include <vector>

namespace ovinta {

class SimStatusItem final : public StatusItem {
    Q_OBJECT
public:
    QString title() const override { return title_; }
    void setTitle(const QString& title) override;
    QImage image() const override { return image_; }
    bool imageIsTemplate() const override { return template_; }
    void setImage(const QImage& image, bool isTemplate) override;
    QString accessibilityLabel() const override { return label_; }
    void setAccessibilityLabel(const QString& label) override;
    const std::vector<StatusMenuEntry>& menu() const override { return menu_; }
    void setMenu(std::vector<StatusMenuEntry> entries) override;
    bool isVisible() const override { return visible_; }
    void setVisible(bool visible) override;

    // The desktop window opens the menu: asks the program to refresh it first.
    void willOpenMenu() { emit menuWillOpen(); }
    // Runs the action of entry `index` when it is enabled and has one; false otherwise.
    bool choose(std::size_t index);

private:
    QString title_;
    QImage image_;
    bool template_ = false;
    QString label_;
    std::vector<StatusMenuEntry> menu_;
    bool visible_ = true;
};

class SimStatusBar final : public QObject, public StatusBar {
    Q_OBJECT
public:
    std::shared_ptr<StatusItem> addItem() override;
    // The live items, in the order they were added (the first is drawn rightmost, as on the Mac).
    std::vector<std::shared_ptr<SimStatusItem>> items() const;

signals:
    void changed();

private:
    std::vector<std::weak_ptr<SimStatusItem>> items_;
};

}  // namespace ovinta
