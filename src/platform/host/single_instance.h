#pragma once
// One copy of the program per user on this machine. The first copy holds an exclusive lock
// (flock) on "instance.lock" in the configuration folder, which the kernel lets go when the
// process ends however it ends, so a killed copy leaves nothing that stops the next one; it
// listens on the local socket "instance.socket" beside the lock. A later copy finds the lock taken
// and connects to that socket, but only when the socket's file and the process listening on it
// belong to the same user. Each side checks the other: the first copy hangs up on a peer of
// another user before reading a byte.
//
// When the lock cannot be taken at all (no folder, a file system without locks) this copy runs
// as the only one. A later copy that cannot reach the first (refused, or the first has not begun
// to listen yet) still counts it as running; it just cannot ask it to come forward.
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include <sys/types.h>

class QLocalServer;

namespace ovinta {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    static constexpr auto lockName = "instance.lock";
    static constexpr auto socketName = "instance.socket";

    // `user`: whose copies count; this process's user when none is given.
    explicit SingleInstance(const QString& folder, std::optional<uid_t> user = std::nullopt,
                            QObject* parent = nullptr);
    // Stops listening before the lock goes, so the next holder never finds a live socket of ours.
    ~SingleInstance() override;

    // This copy is the one that runs: it holds the lock, or no lock could be had.
    bool first() const { return first_; }
    // The copy holding the lock, while this one is not first: its process, when it was reached.
    std::optional<pid_t> otherProcess() const { return otherPid_; }
    // Asks the copy holding the lock to come forward with these activation options; false when it
    // could not be reached or the request was not taken.
    bool requestActivation(unsigned options);

signals:
    // A later copy of the same user asked this one to come forward.
    void activationRequested(unsigned options);

private:
    void listen(const QString& path);
    void accept();
    void connectToFirst(const QString& path);

    uid_t user_;
    bool first_ = true;
    int lockFd_ = -1;
    std::unique_ptr<QLocalServer> server_;
    int peerFd_ = -1;
    std::optional<pid_t> otherPid_;
};

}  // namespace ovinta
