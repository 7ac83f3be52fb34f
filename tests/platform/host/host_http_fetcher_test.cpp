// Downloads against a local server: redirects asked of the limits, bodies cut off at the limit.
#include "platform/host/host_http_fetcher.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace ovinta {
namespace {

// Serves each connection on its own thread with `respond`, which writes to the socket.
class LocalServer {
public:
    // Returns only once the server listens and its port is known, so url() and port() can be used
    // at once.
    explicit LocalServer(std::function<void(QTcpSocket&)> respond) : respond_(std::move(respond)) {
        // The thread holds a reference to this local. That works because the constructor waits for
        // it to turn true, and the thread does not touch it afterwards.
        std::atomic<bool> ready{false};
        thread_ = std::thread([this, &ready] {
            // Created on the thread that uses it, as Qt's sockets require. The blocking wait calls
            // take the place of an event loop.
            QTcpServer server;
            server.listen(QHostAddress::LocalHost);
            // listen() was given no port, so the system picked a free one; it is stored before
            // `ready` is set.
            port_ = server.serverPort();
            ready = true;
            while (!stop_) {
                // The short wait lets the loop look at `stop_` again, so an idle server ends
                // within about 50 ms.
                if (!server.waitForNewConnection(50)) continue;
                std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
                socket->waitForReadyRead(2000);
                socket->readAll();
                respond_(*socket);
                socket->disconnectFromHost();
                if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(2000);
            }
        });
        while (!ready) std::this_thread::yield();
    }
    // A response in progress is finished before the join returns, so `respond` must come to an end
    // by itself.
    ~LocalServer() {
        stop_ = true;
        thread_.join();
    }
    QUrl url(const QString& path = QStringLiteral("/cover")) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
    }
    quint16 port() const { return port_; }

private:
    std::function<void(QTcpSocket&)> respond_;
    std::atomic<bool> stop_{false};
    std::atomic<quint16> port_{0};
    std::thread thread_;
};

void write(QTcpSocket& socket, const QByteArray& bytes) {
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
}

// Compares the host as text, so "localhost" is refused although it names the same machine.
HttpRequestLimits onlyPort(quint16 port, std::int64_t maxBytes = 1000) {
    HttpRequestLimits limits;
    limits.allowed = [port](const QUrl& url) { return url.host() == "127.0.0.1" && url.port() == port; };
    limits.maxBytes = maxBytes;
    return limits;
}

TEST(HostHttpFetcher, AnswersStatusAndBody) {
    LocalServer server([](QTcpSocket& s) { write(s, "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n"); });
    HostHttpFetcher fetcher;
    auto response = fetcher.fetch(server.url(), onlyPort(server.port()));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 204);
}

TEST(HostHttpFetcher, RedirectToAnotherHostIsRefused) {
    LocalServer other([](QTcpSocket& s) { write(s, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); });
    const QUrl elsewhere = QUrl(QStringLiteral("http://localhost:%1/x").arg(other.port()));
    // `elsewhere` is captured by reference and declared before the server, so it outlives the
    // server's thread.
    LocalServer server([&](QTcpSocket& s) {
        write(s, "HTTP/1.1 302 Found\r\nLocation: " + elsewhere.toEncoded() + "\r\nContent-Length: 0\r\n\r\n");
    });
    HostHttpFetcher fetcher;
    EXPECT_FALSE(fetcher.fetch(server.url(), onlyPort(server.port())));
    // The same redirect is followed when the limits allow its target.
    HttpRequestLimits open;
    // `allowed` stays unset here, which leaves the redirect's target unrestricted.
    open.maxBytes = 1000;
    auto followed = fetcher.fetch(server.url(), open);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->body, "ok");
}

TEST(HostHttpFetcher, BodiesBeyondTheLimitAreCutOff) {
    // Without a Content-Length only counting the received bytes can reveal the excess: 24 chunks
    // make 98304 bytes, and the 25th passes the limit of 100000. The loop's own bound lies far
    // beyond that.
    LocalServer stream([&](QTcpSocket& s) {
        write(s, "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n\r\n");
        const QByteArray chunk(4096, 'x');
        // Until the client hangs up.
        for (int i = 0; i < 100000 && s.state() == QAbstractSocket::ConnectedState; ++i) {
            s.write(chunk);
            if (!s.waitForBytesWritten(1000)) break;
        }
    });
    HostHttpFetcher fetcher;
    EXPECT_FALSE(fetcher.fetch(stream.url(), onlyPort(stream.port(), 100000)));

    // One byte over the default limit of 1000, by the announced length alone: no body is sent.
    LocalServer announced([](QTcpSocket& s) { write(s, "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n"); });
    EXPECT_FALSE(fetcher.fetch(announced.url(), onlyPort(announced.port())));
    // The limit is inclusive, so a body of exactly 1000 bytes is delivered whole.
    LocalServer exact([](QTcpSocket& s) {
        write(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(1000, 'y'));
    });
    auto fits = fetcher.fetch(exact.url(), onlyPort(exact.port()));
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->body.size(), 1000);
}

}  // namespace
}  // namespace ovinta
