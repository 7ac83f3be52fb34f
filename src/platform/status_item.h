#pragma once
// The program's item in the menu bar: a title and/or an icon, and a menu of entries. The menu is
// a model: the platform builds the real menu from it each time the user opens it, so the program
// only replaces the entries when something they show has changed.
#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ovinta {

// A key equivalent as a menu shows it: the character and macOS's modifier bits (0x100000
// Command, 0x80000 Option, 0x40000 Control, 0x20000 Shift). An empty key means none.
struct StatusMenuKey {
    QString key;
    std::uint64_t modifiers = 0x100000;
    bool operator==(const StatusMenuKey&) const = default;
};

struct StatusMenuEntry {
    QString title;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    StatusMenuKey keyEquivalent{QString(), 0};
    std::function<void()> action;

    static StatusMenuEntry divider() {
        StatusMenuEntry e;
        e.separator = true;
        return e;
    }
};

class StatusItem : public QObject {
    Q_OBJECT
public:
    ~StatusItem() override = default;

    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    // Drawn in the menu bar's colour when `isTemplate` (only its alpha counts).
    virtual QImage image() const = 0;
    virtual bool imageIsTemplate() const = 0;
    virtual void setImage(const QImage& image, bool isTemplate) = 0;
    virtual QString accessibilityLabel() const = 0;
    virtual void setAccessibilityLabel(const QString& label) = 0;
    virtual const std::vector<StatusMenuEntry>& menu() const = 0;
    virtual void setMenu(std::vector<StatusMenuEntry> entries) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;

signals:
    // After any of the above changed.
    void changed();
    // The user is about to see the menu: a last chance to bring its entries up to date.
    void menuWillOpen();
};

// Where status items come from (the system's status bar).
class StatusBar {
public:
    virtual ~StatusBar() = default;
    // The item stays in the bar until the last reference is dropped.
    virtual std::shared_ptr<StatusItem> addItem() = 0;
};

}  // namespace ovinta
