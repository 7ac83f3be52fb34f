#pragma once
// The Apple Shortcut row: the name field, "Velg …", and its popover (a popup under the button)
// with the search field and the one content AppleShortcutField says.
#include "settings/apple_shortcut_field.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

namespace ovinta {

class GlassButton;

class AppleShortcutFieldView final : public QWidget {
    Q_OBJECT
public:
    // The view does not own the model.
    explicit AppleShortcutFieldView(AppleShortcutField& model, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    GlassButton* chooseButton() const { return choose_; }
    QWidget* popover() const { return popover_; }
    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    QLabel* failureText() const { return failure_; }
    QLabel* emptyText() const { return empty_; }
    QWidget* progress() const { return progress_; }

private:
    void follow();

    AppleShortcutField& model_;
    QLineEdit* name_;
    GlassButton* choose_;
    QWidget* popover_;
    QLineEdit* search_;
    QListWidget* list_;
    QLabel* failure_;
    QLabel* empty_;
    QWidget* progress_;
};

}  // namespace ovinta
