#include "platform/host/single_instance.h"

#include "platform/host/instance_workspace.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_mac.h"
#include "support/virtual_runtime.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ovinta {
namespace {

// Only a safeguard against a child that hangs; nothing measures how long anything takes.
constexpr int limitMs = 30000;

// One copy of the program as a child process (tests/platform/host/probe).
class Probe {
public:
    explicit Probe(const QString& folder, std::optional<uid_t> user = std::nullopt) {
        QStringList arguments{folder};
        if (user) arguments << QString::number(*user);
        process_.start(QStringLiteral(OVINTA_INSTANCE_PROBE), arguments);
        process_.waitForStarted(limitMs);
    }
    ~Probe() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(limitMs);
    }
    // The next line it prints, waiting for it as long as it runs.
    QString line() {
        while (!process_.canReadLine() && process_.state() == QProcess::Running) process_.waitForReadyRead(limitMs);
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Its exit code once it has ended on its own; -1 when it did not.
    int exitCode() {
        process_.waitForFinished(limitMs);
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    // A first copy ends when its input closes.
    void closeInput() { process_.closeWriteChannel(); }
    void killHard() {
        process_.kill();  // SIGKILL
        process_.waitForFinished(limitMs);
    }
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
};

class SingleInstanceTest : public ::testing::Test {
public:  // the cases of a table leave their files through it
    QTemporaryDir dir;
    QString folder = dir.filePath("Ovinta");
    QString lockPath = folder + "/instance.lock";
    QString socketPath = folder + "/instance.socket";
};

sockaddr_un addressOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return address;
}

// A later copy on `folder` hands over to `first` and ends; `first` hears it.
void expectHandOver(Probe& first, const QString& folder) {
    Probe later(folder);
    EXPECT_EQ(later.line(), QStringLiteral("later pid=%1 told=1").arg(first.pid()));
    EXPECT_EQ(later.exitCode(), 3);
    EXPECT_EQ(first.line(), "activated 0");
}

// A file at `path` that nobody listens on: what a killed copy leaves behind.
void leaveSocket(const QString& path) {
    const sockaddr_un address = addressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

mode_t kindAt(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// The later copy is told that the first runs, reaches it, and the first hears the request.
TEST_F(SingleInstanceTest, ALaterCopyReachesTheFirst) {
    SingleInstance first(folder);
    SingleInstance later(folder);
    EXPECT_TRUE(first.first());
    EXPECT_FALSE(later.first());
    EXPECT_EQ(later.otherProcess(), ::getpid());
    QSignalSpy heard(&first, &SingleInstance::activationRequested);
    EXPECT_TRUE(later.requestActivation(activateIgnoringOtherApps));
    ASSERT_TRUE(heard.wait(limitMs));
    EXPECT_EQ(heard.takeFirst().at(0).toUInt(), unsigned(activateIgnoringOtherApps));
    EXPECT_EQ(kindAt(lockPath), S_IFREG);
}

TEST_F(SingleInstanceTest, ALaterCopyInAnotherProcessHandsOverAndEnds) {
    Probe first(folder);
    ASSERT_EQ(first.line(), "first");
    expectHandOver(first, folder);
    first.closeInput();
    EXPECT_EQ(first.exitCode(), 0);
    // A first copy that ended cleanly takes its socket along; the lock file stays for the next.
    EXPECT_EQ(kindAt(socketPath), 0u);
    EXPECT_EQ(kindAt(lockPath), S_IFREG);
}

// The kernel drops the lock of a killed copy; its socket stays behind and the next copy replaces it.
TEST_F(SingleInstanceTest, AKilledCopyLeavesTheLockToTheNext) {
    {
        Probe killed(folder);
        ASSERT_EQ(killed.line(), "first");
        killed.killHard();
    }
    ASSERT_EQ(kindAt(socketPath), S_IFSOCK);
    Probe next(folder);
    ASSERT_EQ(next.line(), "first");
    expectHandOver(next, folder);
}

// Whatever stands at the lock's or the socket's place when no copy runs is taken over: the
// first copy holds a lock of its own and a later copy reaches it.
TEST_F(SingleInstanceTest, LeftoversAtTheLocksPlaceAreTakenOver) {
    struct Case {
        const char* name;
        std::function<void(SingleInstanceTest&)> leave;
    };
    const Case cases[] = {
        {"a lock file with text in it and a socket nobody listens on",
         [](SingleInstanceTest& t) {
             QFile lock(t.lockPath);
             ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
             lock.write("4242\n");
             lock.close();
             leaveSocket(t.socketPath);
         }},
        {"a FIFO as the lock",
         [](SingleInstanceTest& t) { ASSERT_EQ(::mkfifo(QFile::encodeName(t.lockPath).constData(), 0600), 0); }},
        {"a link to a file elsewhere as the lock",
         [](SingleInstanceTest& t) {
             QFile elsewhere(t.dir.filePath("elsewhere"));
             ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
             elsewhere.write("untouched");
             elsewhere.close();
             ASSERT_TRUE(QFile::link(t.dir.filePath("elsewhere"), t.lockPath));
         }},
        {"a plain file as the socket",
         [](SingleInstanceTest& t) {
             QFile socket(t.socketPath);
             ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QFile::remove(dir.filePath("elsewhere"));
        QDir().mkpath(folder);
        c.leave(*this);
        SingleInstance first(folder);
        SingleInstance later(folder);
        EXPECT_TRUE(first.first());
        EXPECT_FALSE(later.first());
        EXPECT_EQ(kindAt(lockPath), S_IFREG);
        QSignalSpy heard(&first, &SingleInstance::activationRequested);
        EXPECT_TRUE(later.requestActivation(0));
        EXPECT_TRUE(heard.wait(limitMs));
        if (QFile::exists(dir.filePath("elsewhere"))) {
            QFile elsewhere(dir.filePath("elsewhere"));
            ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
            EXPECT_EQ(elsewhere.readAll(), "untouched");
        }
    }
}

// A later copy does not speak to a socket that is not its user's, but still counts the lock.
TEST_F(SingleInstanceTest, ASocketOfAnotherUserIsNotSpokenTo) {
    Probe first(folder);
    ASSERT_EQ(first.line(), "first");
    Probe stranger(folder, ::getuid() + 1);
    EXPECT_EQ(stranger.line(), "later pid=none told=0");
    EXPECT_EQ(stranger.exitCode(), 3);
    // Only the request of the same user arrives.
    expectHandOver(first, folder);
    first.closeInput();
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(first.line(), "");
}

// The first copy hangs up on a peer of another user before reading its request.
TEST_F(SingleInstanceTest, APeerOfAnotherUserIsHungUpOn) {
    struct Case {
        uid_t firstUser;
        bool heard;
    };
    for (const Case c : {Case{::getuid(), true}, Case{::getuid() + 1, false}}) {
        SCOPED_TRACE(c.firstUser);
        SingleInstance first(folder, c.firstUser);
        ASSERT_TRUE(first.first());
        QSignalSpy heard(&first, &SingleInstance::activationRequested);
        const sockaddr_un address = addressOf(socketPath);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, "activate 0\n", 11, MSG_NOSIGNAL), 11);
        if (c.heard) {
            EXPECT_TRUE(heard.wait(limitMs));
        } else {
            // The end of the connection, without a request taken.
            EXPECT_TRUE(QTest::qWaitFor(
                [fd] {
                    char byte;
                    const ssize_t got = ::recv(fd, &byte, 1, 0);
                    return got == 0 || (got < 0 && errno != EAGAIN);
                },
                limitMs));
            EXPECT_EQ(heard.count(), 0);
        }
        ::close(fd);
    }
}

// The workspace a later copy sees lists the first copy as a running application of the bundle,
// and activating it is the request; the first copy's own workspace lists nothing more.
TEST_F(SingleInstanceTest, TheWorkspaceListsTheFirstCopy) {
    test::VirtualRuntime runtime;
    SimMac mac;
    mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
    SimBundle bundle;
    bundle.setInfoValue("CFBundleIdentifier", QStringLiteral("no.ovinta.Ovinta"));
    bundle.setInfoValue("CFBundleName", QStringLiteral("Ovinta"));
    const QString id = QStringLiteral("no.ovinta.Ovinta");

    SingleInstance first(folder);
    InstanceWorkspace firstSees(mac.workspace(), first, bundle);
    EXPECT_EQ(firstSees.runningApplications().size(), mac.workspace().runningApplications().size());

    SingleInstance later(folder);
    InstanceWorkspace laterSees(mac.workspace(), later, bundle);
    ASSERT_EQ(laterSees.runningApplications().size(), mac.workspace().runningApplications().size() + 1);
    auto copies = laterSees.runningApplications(id);
    ASSERT_EQ(copies.size(), 2u);  // the simulated Mac's own entry, then the first copy
    auto other = copies.back();
    EXPECT_EQ(copies.front()->processIdentifier(), laterSees.processIdentifier());
    EXPECT_NE(other->processIdentifier(), laterSees.processIdentifier());
    EXPECT_EQ(other->localizedName(), QStringLiteral("Ovinta"));
    EXPECT_FALSE(other->isTerminated());
    EXPECT_FALSE(other->terminate());
    QSignalSpy heard(&first, &SingleInstance::activationRequested);
    EXPECT_TRUE(other->activate(0));
    EXPECT_TRUE(heard.wait(limitMs));
}

}  // namespace
}  // namespace ovinta
