#pragma once
// The settings window as the coordinator drives it: its title, presenting it, ordering it out,
// and the state the report line and the way back from a board edit read. The settings views
// implement it; a window made without views keeps only this state.
#include <QString>

namespace ovinta {

class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;

    virtual QString title() const { return title_; }
    virtual void setTitle(const QString& title) { title_ = title; }
    // De-miniaturises, centres when on no screen, activates the application, makes the window
    // key and orders it front.
    virtual void present() {
        visible_ = true;
        ++presented_;
    }
    // Takes the window off the screen; the next present() brings the same window back.
    virtual void orderOut() { visible_ = false; }
    // Makes the window the key window and puts it in front of the program's windows, without
    // activating the application.
    virtual void makeKeyAndOrderFront() { visible_ = true; }
    virtual bool isVisible() const { return visible_; }
    virtual bool isMiniaturized() const { return false; }
    virtual bool isKey() const { return visible_; }
    virtual bool isOnActiveSpace() const { return visible_; }
    virtual bool isExposed() const { return visible_; }
    int presentCount() const { return presented_; }

private:
    QString title_;
    bool visible_ = false;
    int presented_ = 0;
};

}  // namespace ovinta
