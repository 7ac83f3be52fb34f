#pragma once
// The launcher panel's window as the panel drives it: a borderless floating top-level that takes
// the keyboard without activating the program, implemented by the launcher's views. Frames are
// in event space.
#include "launcher/launcher_keys.h"
#include "platform/key_event.h"

#include <QRectF>

#include <functional>

class QObject;

namespace ovinta {

class LauncherModel;

class LauncherWindow {
public:
    virtual ~LauncherWindow() = default;

    // A new view tree over the model, laid out at once; its search field registers itself as the
    // model's input and becomes the window's first responder.
    virtual void setContent(LauncherModel& model) = 0;
    // Drops the view tree; it goes once the event that led here is over.
    virtual void clearContent() = 0;
    virtual void layoutContent() = 0;

    virtual QRectF frame() const = 0;
    virtual void setFrame(const QRectF& frame) = 0;
    virtual void setAlpha(double alpha) = 0;
    // Key and in front, the front application staying active.
    virtual void makeKeyAndOrderFront() = 0;
    virtual void makeKey() = 0;
    virtual void orderOut() = 0;
    // Ordered in, also at alpha 0.
    virtual bool isVisible() const = 0;
    virtual bool isKey() const = 0;
    // Whether `field` lies in this window.
    virtual bool holds(const QObject* field) const = 0;

    // The first responder: whether it is the field's editor, and whether an input method is
    // composing in it.
    virtual bool editing() const = 0;
    virtual bool composing() const = 0;
    // The Command editing keys, served on the field.
    virtual void edit(LauncherKeyAction::Kind action) = 0;
    // The platform's normal dispatch: the field or its input method.
    virtual void dispatch(const KeyEvent& event) = 0;

    // Set by the panel: the window stopped being the key window.
    std::function<void()> resignedKey;
};

}  // namespace ovinta
