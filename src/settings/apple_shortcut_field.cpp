/*
 * Keeps the chosen name and runs the chooser's asynchronous load. open() drops the last result and
 * starts load(), which fills names_ or sets failed_; content() derives the state to show from
 * those two and the search text. choose() reads its row against the same filtered() list and ends
 * in close().
 */
#include "settings/apple_shortcut_field.h"

#include "runtime/text_folding.h"

#include <QPointer>

namespace ovinta {

AppleShortcutField::AppleShortcutField(QString name, Loader loader, QObject* parent)
    : QObject(parent), name_(std::move(name)), loader_(std::move(loader)) {}

AppleShortcutField::~AppleShortcutField() { loading_.cancel(); }

void AppleShortcutField::setName(const QString& name) {
    name_ = name;
    emit nameChanged();
}

void AppleShortcutField::setQuery(const QString& query) {
    query_ = query;
    emit changed();
}

AppleShortcutField::Content AppleShortcutField::content() const {
    // Failure is tested first, because names_ is unset after a failed load too and would read as
    // loading.
    if (failed_) return Content::failed;
    if (!names_) return Content::loading;
    return filtered().isEmpty() ? Content::empty : Content::list;
}

QStringList AppleShortcutField::filtered() const {
    if (!names_) return {};
    if (query_.isEmpty()) return *names_;
    const QString needle = foldForSearch(query_);
    QStringList result;
    for (const QString& n : *names_)
        if (foldForSearch(n).contains(needle)) result << n;
    return result;
}

void AppleShortcutField::open() {
    loading_.cancel();
    query_.clear();
    showing_ = true;
    names_.reset();
    failed_ = false;
    emit changed();
    if (loader_) loading_ = spawn(load());
}

void AppleShortcutField::close() {
    loading_.cancel();
    if (!showing_) return;
    showing_ = false;
    emit changed();
}

void AppleShortcutField::choose(int row) {
    const QStringList shown = filtered();
    if (row < 0 || row >= shown.size()) return;
    setName(shown[row]);
    close();
}

Task<void> AppleShortcutField::load() {
    // The field may be destroyed while the load waits, so it is reached through a guarded pointer
    // afterwards. A cancelled load must not write either, or it could overwrite the state of a
    // newer opening.
    QPointer<AppleShortcutField> self(this);
    auto listing = loader_();
    auto result = co_await std::move(listing);
    TaskState* task = co_await currentTask();
    if (!self || task->isCancelled()) co_return;
    if (auto* list = std::get_if<QStringList>(&result))
        names_ = *list;
    else if (!std::get<StepError>(result).isCancellation())
        failed_ = true;
    else
        co_return;
    emit changed();
}

}  // namespace ovinta
