#pragma once
// The simulated Spotify's artwork servers: the cover addresses its tracks report are answered
// with their drawn covers; every other address goes on to the real fetcher.
#include "platform/http_fetcher.h"
#include "platform/sim/sim_players.h"

namespace ovinta {

class SimCoverServer final : public HttpFetcher {
public:
    SimCoverServer(const SimPlayers& players, HttpFetcher& others) : players_(players), others_(others) {}
    std::optional<HttpResponse> fetch(const QUrl& url, const HttpRequestLimits& limits) override;

private:
    const SimPlayers& players_;
    HttpFetcher& others_;
};

}  // namespace ovinta
