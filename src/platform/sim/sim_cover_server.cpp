/*
 * Answers cover addresses from the players' own images, applying the request limits itself, and
 * forwards other addresses with their limits untouched.
 */
#include "platform/sim/sim_cover_server.h"

namespace ovinta {

std::optional<HttpResponse> SimCoverServer::fetch(const QUrl& url, const HttpRequestLimits& limits) {
    auto cover = players_.coverAt(url);
    if (!cover) return others_.fetch(url, limits);
    if (limits.allowed && !limits.allowed(url)) return std::nullopt;
    // A limit of zero or less means no limit; a cover of exactly maxBytes passes.
    if (limits.maxBytes > 0 && cover->size() > limits.maxBytes) return std::nullopt;
    return HttpResponse{200, *cover};
}

}  // namespace ovinta
