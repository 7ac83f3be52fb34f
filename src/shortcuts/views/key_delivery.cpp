/*
 * Translates a key event into Qt's key, modifiers and text and sends it to a widget at once.
 */
#include "shortcuts/views/key_delivery.h"

#include "platform/input_event.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ovinta {

Qt::Key qtKey(const KeyEvent& event) {
    struct Named {
        std::int64_t code;
        Qt::Key key;
    };
    static constexpr Named named[] = {
        {36, Qt::Key_Return},   {76, Qt::Key_Enter},   {48, Qt::Key_Tab},      {49, Qt::Key_Space},
        {51, Qt::Key_Backspace}, {117, Qt::Key_Delete}, {53, Qt::Key_Escape},   {123, Qt::Key_Left},
        {124, Qt::Key_Right},   {125, Qt::Key_Down},   {126, Qt::Key_Up},      {115, Qt::Key_Home},
        {119, Qt::Key_End},     {116, Qt::Key_PageUp}, {121, Qt::Key_PageDown},
    };
    // The table comes before the typed character, so these keys are known by code alone. Shift-Tab
    // becomes Backtab, the key Qt uses for moving focus backwards.
    for (const auto& n : named)
        if (n.code == event.keyCode) return (n.key == Qt::Key_Tab && (event.flags & EventFlags::shift)) ? Qt::Key_Backtab : n.key;
    if (event.charactersIgnoringModifiers.size() == 1) {
        // Qt's letter keys carry the code of the capital: "a" becomes 0x41, Qt::Key_A. A character
        // outside printable ASCII, such as "ø", gives Key_unknown.
        const QChar c = event.charactersIgnoringModifiers.front().toUpper();
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return Qt::Key(c.unicode());
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(std::uint64_t flags) {
    Qt::KeyboardModifiers m;
    if (flags & EventFlags::shift) m |= Qt::ShiftModifier;
    if (flags & EventFlags::command) m |= Qt::ControlModifier;
    if (flags & EventFlags::control) m |= Qt::MetaModifier;
    if (flags & EventFlags::option) m |= Qt::AltModifier;
    return m;
}

bool deliverKey(QWidget* target, const KeyEvent& event) {
    if (!target) return false;
    const bool chord = event.flags & (EventFlags::command | EventFlags::control);
    const QString text = chord ? QString() : event.characters;
    QKeyEvent key(event.keyDown ? QEvent::KeyPress : QEvent::KeyRelease, qtKey(event), qtModifiers(event.flags), text,
                  event.isRepeat);
    // sendEvent returns after handling, so the event can live on the stack. Qt offers an ignored
    // key to the parent widgets, so one of them may be what accepted it.
    QApplication::sendEvent(target, &key);
    return key.isAccepted();
}

}  // namespace ovinta
