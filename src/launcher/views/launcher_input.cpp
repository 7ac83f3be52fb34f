/*
 * Ties a line edit to the launcher model in both directions. Typing goes through edited() into the
 * model's query, while show() brings the query and placeholder back, leaving the text alone during
 * composition.
 */
#include "launcher/views/launcher_input.h"

#include "launcher/launcher_model.h"
#include "panel/system_font.h"
#include "runtime/localization.h"

#include <QInputMethodEvent>

namespace ovinta {

LauncherInput::LauncherInput(LauncherModel& model, QWidget* parent) : QLineEdit(parent), model_(&model) {
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    setFont(SystemFont::font(22));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(L("Søk i Ovinta"));
    // textEdited fires for the user's edits but not for setText(), so show() does not write back
    // into the model.
    connect(this, &QLineEdit::textEdited, this, &LauncherInput::edited);
}

void LauncherInput::show(const QString& query, const QString& prompt) {
    if (placeholderText() != prompt) setPlaceholderText(prompt);
    if (composing()) return;
    if (text() != query) setText(query);
}

void LauncherInput::inputMethodEvent(QInputMethodEvent* event) {
    // Stored before the base class handles the event, so composing() is already current in any
    // signal it emits.
    preedit_ = event->preeditString();
    QLineEdit::inputMethodEvent(event);
}

void LauncherInput::edited(const QString& text) {
    if (!model_ || model_->query() == text) return;
    ++writes_;
    model_->setQuery(text);
}

}  // namespace ovinta
