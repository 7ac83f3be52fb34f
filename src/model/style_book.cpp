/*
 * Loads the style and the saved list once at construction, then serves both from memory. Each
 * change replaces the value in memory, stores it and signals, in that order, so a listener already
 * reads the new value.
 */
#include "model/style_book.h"

#include "platform/user_defaults.h"

namespace ovinta {

StyleBook::StyleBook(UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      styleStore_(defaults, QStringLiteral("gallery.style")),
      savedStore_(defaults, QStringLiteral("gallery.favorites")) {
    // Loading must come before any save: it notes unreadable bytes, which the first save then sets
    // aside.
    current_ = styleStore_.load().value_or(GalleryStyle());
    saved_ = savedStore_.load().value_or(QList<SavedStyle>());
}

void StyleBook::setCurrent(GalleryStyle style) {
    current_ = std::move(style);
    styleStore_.save(current_);
    emit currentChanged();
}

void StyleBook::setSaved(QList<SavedStyle> saved) {
    saved_ = std::move(saved);
    savedStore_.save(saved_);
    emit savedChanged();
}

void StyleBook::add(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return;
    // Edits a copy, so that the change passes through setSaved() and is stored and signalled.
    QList<SavedStyle> next = saved_;
    next.append(SavedStyle{QUuid::createUuid(), trimmed, current_});
    setSaved(std::move(next));
}

void StyleBook::remove(const QUuid& id) {
    QList<SavedStyle> next = saved_;
    next.removeIf([&](const SavedStyle& s) { return s.id == id; });
    setSaved(std::move(next));
}

}  // namespace ovinta
