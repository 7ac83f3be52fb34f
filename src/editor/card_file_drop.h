#pragma once
// Collects the addresses of one drop's items: each provider loads on its own and may answer on
// any thread and in any order; the answers are put back in the providers' order on the main
// executor, a failed one left out, and handed over once the last has answered. Each pending load
// keeps the collection alive.
#include "editor/item_provider.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class MainExecutor;

class CardFileDrop : public std::enable_shared_from_this<CardFileDrop> {
public:
    using Commit = std::function<void(QList<QUrl>)>;

    // Starts every load; `commit` runs once on the main executor (at once for no providers).
    static void start(const ItemProviders& providers, Commit commit);

private:
    CardFileDrop(size_t count, Commit commit, MainExecutor& main);
    void answer(size_t index, std::optional<QUrl> url);

    std::vector<std::optional<QUrl>> slots_;
    // A provider that answers twice counts once.
    std::vector<bool> answered_;
    size_t remaining_;
    Commit commit_;
    MainExecutor& main_;
};

}  // namespace ovinta
