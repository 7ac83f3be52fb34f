#pragma once
// One dragged item whose address loads asynchronously, as a drop hands it over.
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class ItemProvider {
public:
    virtual ~ItemProvider() = default;
    // Calls `done` once, on any thread, with the item's address or none when it has none.
    virtual void loadURL(std::function<void(std::optional<QUrl>)> done) = 0;
};

using ItemProviders = std::vector<std::shared_ptr<ItemProvider>>;

}  // namespace ovinta
