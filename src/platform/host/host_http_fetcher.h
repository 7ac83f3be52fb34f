#pragma once
// HTTPS downloads with QtNetwork. Each fetch runs its own network access manager on the calling
// thread and waits for it there: no cache, no cookies kept, every redirect asked of the limits
// before it is followed, and the body cut off once it grows past the limit.
#include "platform/http_fetcher.h"

namespace ovinta {

class HostHttpFetcher final : public HttpFetcher {
public:
    std::optional<HttpResponse> fetch(const QUrl& url, const HttpRequestLimits& limits) override;
};

}  // namespace ovinta
