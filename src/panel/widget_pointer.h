#pragma once
// The widget pointer of one board: which registered element is under the pointer. Elements place
// a hit target (WidgetPointer::Target) behind themselves; the board's surface feeds every pointer
// move, also while another application is active and while a button is held, and the tracker
// hit-tests its targets itself. `active` names the target's token and changes (and notifies)
// only when another target, or none, is under the pointer. Where targets overlap the top-most
// wins. The tracker holds its targets weakly: a target that is destroyed leaves by itself.
// Main thread only.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QUuid>

#include <optional>
#include <vector>

namespace ovinta {

class WidgetPointer final : public QObject {
    Q_OBJECT
public:
    // A hit target, answered by the view that places it.
    class Target {
    public:
        Target();
        virtual ~Target();
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;

        const QUuid& token() const { return token_; }
        void setToken(const QUuid& token) { token_ = token; }

        // The window the target is in (the object whose coordinates `move` gets); null when none.
        virtual const QObject* window() const = 0;
        virtual bool isHiddenOrHasHiddenAncestor() const = 0;
        // Whether the target's visible part holds the point (in the window's coordinates).
        virtual bool containsVisible(QPointF windowPoint) const = 0;
        // Whether this target is drawn above `other` (both in one window).
        virtual bool isAbove(const Target& other) const = 0;

    private:
        friend class WidgetPointer;
        QUuid token_;
        std::vector<QPointer<WidgetPointer>> pointers_;
    };

    using QObject::QObject;
    ~WidgetPointer() override;

    // Registers a target (once; registering again does nothing).
    void add(Target* target);
    std::vector<Target*> targets() const { return targets_; }

    // The token of the target under the pointer.
    const std::optional<QUuid>& active() const { return active_; }

    // The pointer is at `point` in `window`'s coordinates: the top-most registered target in that
    // window, shown, whose visible part holds the point becomes active (none when there is none).
    void move(const QObject* window, QPointF point);
    // The pointer left the board.
    void clear();

signals:
    void activeChanged();

private:
    void remove(Target* target);
    void setActive(std::optional<QUuid> token);

    std::vector<Target*> targets_;
    std::optional<QUuid> active_;
};

}  // namespace ovinta
