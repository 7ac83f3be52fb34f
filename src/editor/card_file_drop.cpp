/*
 * Gathers asynchronous answers into one ordered list. Each answer is posted to the main executor
 * before it touches the slots, so the shared state needs no lock, and a countdown triggers the
 * commit.
 */
#include "editor/card_file_drop.h"

#include "runtime/main_executor.h"

namespace ovinta {

CardFileDrop::CardFileDrop(size_t count, Commit commit, MainExecutor& main)
    : slots_(count), answered_(count, false), remaining_(count), commit_(std::move(commit)), main_(main) {}

void CardFileDrop::start(const ItemProviders& providers, Commit commit) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<CardFileDrop> drop(new CardFileDrop(providers.size(), std::move(commit), mainExecutor()));
    if (providers.empty()) {
        drop->commit_({});
        return;
    }
    for (size_t i = 0; i < providers.size(); ++i) {
        // The answer may come on any thread; it is handled on the main one.
        providers[i]->loadURL([drop, i](std::optional<QUrl> url) {
            drop->main_.post([drop, i, url = std::move(url)]() mutable { drop->answer(i, std::move(url)); });
        });
    }
}

void CardFileDrop::answer(size_t index, std::optional<QUrl> url) {
    // Counting a repeated answer would lower the countdown twice and commit before the other items
    // had answered.
    if (index >= slots_.size() || answered_[index]) return;
    answered_[index] = true;
    slots_[index] = std::move(url);
    if (--remaining_ > 0) return;
    QList<QUrl> urls;
    for (const auto& slot : slots_)
        if (slot) urls.append(*slot);
    // Moved out first, so the callback and its captures are released when this call ends, even if
    // a load still holds the collection.
    Commit commit = std::move(commit_);
    commit_ = nullptr;
    if (commit) commit(std::move(urls));
}

}  // namespace ovinta
