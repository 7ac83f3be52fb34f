#pragma once
// An alert attached to the settings window as a sheet: a title, a message, optionally one text
// field, and a cancel button beside the default (or destructive) one. Return presses the default
// button while it is enabled, Escape cancels.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace ovinta {

class GlassButton;

class SettingsAlert : public QDialog {
    Q_OBJECT
public:
    enum class Role { normal, destructive };

    SettingsAlert(const QString& title, const QString& message, const QString& cancel, const QString& confirm,
                  Role role, QWidget* window);

    // Adds the text field, labelled (its placeholder).
    QLineEdit* addField(const QString& label);
    QLineEdit* field() const { return field_; }
    GlassButton* cancelButton() const { return cancel_; }
    GlassButton* confirmButton() const { return confirm_; }
    QString title() const;
    QString message() const;

    // Centred over the top of its window, as a sheet hangs.
    void place();

signals:
    void cancelled();
    void confirmed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* title_;
    QLabel* message_;
    QLineEdit* field_ = nullptr;
    GlassButton* cancel_;
    GlassButton* confirm_;
};

}  // namespace ovinta
