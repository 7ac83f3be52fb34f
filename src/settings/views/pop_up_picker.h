#pragma once
// A Mac pop-up button, painted: the chosen item's caption with the up-down chevrons in a white
// capsule; clicking opens a menu of the items with the chosen one checked. Items can be disabled.
#include <QAbstractButton>
#include <QStringList>

#include <vector>

class QMenu;

namespace ovinta {

class PopUpPicker : public QAbstractButton {
    Q_OBJECT
public:
    struct Item {
        QString caption;
        bool enabled = true;
    };

    explicit PopUpPicker(QWidget* parent = nullptr);

    void setItems(std::vector<Item> items, int current);
    const std::vector<Item>& items() const { return items_; }
    int currentIndex() const { return current_; }
    // The menu as it opens (rebuilt for every opening).
    QMenu* menu() const { return menu_; }
    // What picking item `index` in the menu does; a disabled item does nothing.
    void choose(int index);

    QSize sizeHint() const override;

signals:
    // Picked by the user.
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildMenu();

    std::vector<Item> items_;
    int current_ = -1;
    QMenu* menu_;
};

}  // namespace ovinta
