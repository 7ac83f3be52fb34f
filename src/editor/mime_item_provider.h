#pragma once
// The items of a Qt drop: one provider per address in the drop's data (file addresses and web
// links alike), answering later on the main executor as a real provider would.
#include "editor/item_provider.h"

#include <QMimeData>

namespace ovinta {

class MimeItemProvider final : public ItemProvider {
public:
    explicit MimeItemProvider(QUrl url) : url_(std::move(url)) {}
    static ItemProviders of(const QMimeData& data);
    // Whether the data carries any address a card could be offered.
    static bool carriesURLs(const QMimeData& data) { return data.hasUrls(); }

    void loadURL(std::function<void(std::optional<QUrl>)> done) override;

private:
    QUrl url_;
};

}  // namespace ovinta
