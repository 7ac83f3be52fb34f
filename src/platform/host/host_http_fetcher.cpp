/*
 * Fetches one address and blocks in a local event loop until the reply finishes. The limits apply
 * at each stage: to the address before the request and at every redirect, to the announced length
 * when the headers arrive, and to the real size as the body comes in. A refusal sets a shared flag
 * and aborts the reply, and the result is then empty.
 */
#include "platform/host/host_http_fetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>

namespace ovinta {

namespace {
// Takes no cookies and offers none.
class NoCookies final : public QNetworkCookieJar {
public:
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};
}  // namespace

std::optional<HttpResponse> HostHttpFetcher::fetch(const QUrl& url, const HttpRequestLimits& limits) {
    if (limits.allowed && !limits.allowed(url)) return std::nullopt;
    QNetworkAccessManager manager;
    manager.setCookieJar(new NoCookies);
    // Under this policy a redirect waits until redirectAllowed() is emitted, which leaves the
    // decision to the handler below.
    manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // 2.5 seconds become 2500 ms. The cap of 3600000 ms, one hour, keeps the conversion to int in
    // range.
    if (limits.idleTimeoutSeconds > 0 && std::isfinite(limits.idleTimeoutSeconds))
        request.setTransferTimeout(int(std::min(limits.idleTimeoutSeconds * 1000, 3600000.0)));

    QNetworkReply* reply = manager.get(request);
    bool refused = false;
    QByteArray body;
    // A maxBytes of 0 or less means no limit, and a body of exactly maxBytes passes.
    auto tooLarge = [&](qint64 bytes) { return limits.maxBytes > 0 && bytes > limits.maxBytes; };
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& to) {
        if (!limits.allowed || limits.allowed(to)) {
            emit reply->redirectAllowed();
            return;
        }
        // Set before abort(), which may run the other handlers at once.
        refused = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // The announced length only saves a useless download; it may be absent, so the bytes
        // received are counted as well.
        if (length.isValid() && tooLarge(length.toLongLong())) {
            refused = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (refused) return;
        body += reply->readAll();
        if (tooLarge(body.size())) {
            refused = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit finished() again, and the loop would not
    // end.
    if (!reply->isFinished()) loop.exec();
    std::optional<HttpResponse> result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt reports HTTP statuses from 400 up as errors, so these give no response either.
    if (!refused && reply->error() == QNetworkReply::NoError && status.isValid()) {
        body += reply->readAll();
        if (!tooLarge(body.size())) result = HttpResponse{status.toInt(), body};
    }
    // Deleted while the locals its handlers refer to still exist; the manager, declared before
    // them, would delete it only after they are gone.
    delete reply;
    return result;
}

}  // namespace ovinta
