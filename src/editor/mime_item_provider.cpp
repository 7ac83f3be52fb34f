/*
 * Wraps each address of a drop in its own provider, in the drop's order; empty or invalid
 * addresses still get one, which answers none.
 */
#include "editor/mime_item_provider.h"

#include "runtime/main_executor.h"

namespace ovinta {

ItemProviders MimeItemProvider::of(const QMimeData& data) {
    ItemProviders out;
    for (const QUrl& url : data.urls()) out.push_back(std::make_shared<MimeItemProvider>(url));
    return out;
}

void MimeItemProvider::loadURL(std::function<void(std::optional<QUrl>)> done) {
    std::optional<QUrl> url;
    if (url_.isValid() && !url_.isEmpty()) url = url_;
    // The task holds copies, not `this`, so the provider may be gone when it runs.
    mainExecutor().post([done = std::move(done), url] { done(url); });
}

}  // namespace ovinta
