#pragma once
// HTTPS downloads. fetch() blocks the calling thread until the response is complete or has
// failed; callers stay off the main thread. Nothing is stored between requests: no cache, no
// cookies, no credentials.
#include <QByteArray>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace ovinta {

struct HttpRequestLimits {
    // Asked of the first address and of every redirect's; false refuses the whole request.
    std::function<bool(const QUrl&)> allowed;
    // A body announced or grown beyond this many bytes ends the request as a failure.
    std::int64_t maxBytes = 0;  // 0: no limit
    // A request idle for this long fails.
    double idleTimeoutSeconds = 5.0;
};

struct HttpResponse {
    int status = 0;  // the HTTP status code
    QByteArray body;
};

class HttpFetcher {
public:
    virtual ~HttpFetcher() = default;
    // The response, or none when the request failed (network error, refused redirect, limit
    // exceeded, not an HTTP response).
    virtual std::optional<HttpResponse> fetch(const QUrl& url, const HttpRequestLimits& limits) = 0;
};

}  // namespace ovinta
