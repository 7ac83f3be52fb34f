#pragma once
// The sheet that records one key for the keyboard options page: the keyboard symbol, the purpose
// as its heading, the prompt, the last refusal and "Avbryt". It is attached to the settings
// window, window-modal; the window hands it every key event of the simulated Mac while it shows,
// and nothing passes on to the window.
#include "platform/key_event.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace ovinta {

class GlassButton;

class KeyCaptureSheet : public QDialog {
    Q_OBJECT
public:
    using Receiver = std::function<void(const KeyEvent& event)>;

    KeyCaptureSheet(const QString& heading, QWidget* window);

    void setReceiver(Receiver receive) { receive_ = std::move(receive); }
    // A key of the window's key road.
    void receive(const KeyEvent& event);
    void setWarning(const QString& warning);
    QString heading() const;
    QString warning() const;
    QLabel* warningLabel() const { return warning_; }
    GlassButton* cancelButton() const { return cancel_; }
    void place();

signals:
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Qt's own keys of the sheet's window go nowhere either; the key road brings them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Receiver receive_;
    QLabel* heading_;
    QLabel* warning_;
    GlassButton* cancel_;
};

}  // namespace ovinta
