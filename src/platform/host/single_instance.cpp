/*
 * Decides whether this process is the first copy for a folder and lets a later copy ask the first
 * to come forward. The constructor tries to lock a file: the winner keeps the descriptor and
 * listens on a local socket, while a loser connects to that socket and keeps the connection.
 * requestActivation() writes one line to it, which accept() in the first copy reads and turns into
 * activationRequested. Each side checks that the other belongs to the expected user.
 */
#include "platform/host/single_instance.h"

#include "platform/host/folder_lock.h"
#include "platform/running_application.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ovinta {

namespace {

// A request is one short line: "activate <options>".
constexpr qint64 requestLimit = 64;

// The lock file, opened without following a link and without waiting on a FIFO; -1 with errno
// when it cannot be opened, or is no regular file (ENODEV).
int openLockFile(const QByteArray& path, int flags) {
    // O_NOFOLLOW makes a link fail with ELOOP, one of the errors on which the constructor replaces
    // the file.
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close(), which may change errno itself.
        errno = ENODEV;
        return -1;
    }
    return fd;
}

bool sameUser(int fd, uid_t user, pid_t* pid = nullptr) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel fills in these credentials. On the connecting side they are those of the process
    // that called listen(), which is how a later copy learns the first one's pid.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != user) return false;
    if (pid) *pid = peer.pid;
    return true;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, std::optional<uid_t> user, QObject* parent)
    : QObject(parent), user_(user.value_or(::getuid())) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    const QByteArray lockPath = QFile::encodeName(dir.filePath(QString::fromLatin1(lockName)));
    int fd = openLockFile(lockPath, O_CREAT);
    if (fd < 0 && (errno == EACCES || errno == ELOOP || errno == ENODEV)) {
        // Another user's file, a link or something else at the lock's place: it locks nothing of
        // ours, so it is replaced. Under the folder's lock, so two copies never both replace it.
        FolderLock replacing(folder);
        // Tried again under the folder's lock, since another copy may have replaced the file
        // meanwhile. Only if it still fails is the entry removed, and O_EXCL then insists on a new
        // file.
        fd = openLockFile(lockPath, O_CREAT);
        if (fd < 0 && ::unlink(lockPath.constData()) == 0) fd = openLockFile(lockPath, O_CREAT | O_EXCL);
    }
    if (fd < 0) {
        qWarning("Ovinta: cannot open %s (%s); running without the one-copy lock", lockPath.constData(),
                 std::strerror(errno));
        return;
    }
    int locked;
    // LOCK_NB turns a held lock into EWOULDBLOCK instead of a wait. The kernel drops the lock when
    // the last descriptor for this opening closes, so a crashed copy leaves none behind.
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        lockFd_ = fd;
        listen(dir.filePath(QString::fromLatin1(socketName)));
        return;
    }
    // Saved before close() can overwrite it.
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
        qWarning("Ovinta: cannot lock %s (%s); running without the one-copy lock", lockPath.constData(),
                 std::strerror(error));
        return;
    }
    first_ = false;
    connectToFirst(dir.filePath(QString::fromLatin1(socketName)));
}

SingleInstance::~SingleInstance() {
    // The server closes while the lock is still held, so a new first copy cannot be setting up its
    // socket at the same path meanwhile.
    server_.reset();
    if (peerFd_ >= 0) ::close(peerFd_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SingleInstance::listen(const QString& path) {
    // With the lock held, whatever is at the socket's place was left by a copy that has ended.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        qWarning("Ovinta: cannot listen on %s (%s); a later copy cannot bring this one forward",
                 qPrintable(path), qPrintable(server_->errorString()));
        server_.reset();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
}

void SingleInstance::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!sameUser(int(socket->socketDescriptor()), user_)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                // "activate 3" splits into two words and gives options 3; a line of another shape
                // is skipped and the connection stays open.
                const QList<QByteArray> words = socket->readLine(requestLimit).trimmed().split(' ');
                if (words.size() != 2 || words[0] != "activate") continue;
                bool number = false;
                const unsigned options = words[1].toUInt(&number);
                // Only the two known option bits are passed on.
                if (number) emit activationRequested(options & (activateAllWindows | activateIgnoringOtherApps));
            }
            // More than 64 bytes left without a full line ends the connection, so unfinished input
            // cannot pile up.
            if (socket->bytesAvailable() > requestLimit) socket->abort();
        });
    }
}

void SingleInstance::connectToFirst(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // None yet: the first copy has not begun to listen, or could not.
    if (::lstat(name.constData(), &info) != 0) return;
    // lstat() looks at the entry itself, so a link fails this test even when it points to a
    // socket.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != user_) {
        qWarning("Ovinta: %s is not this user's socket; the running copy is not asked to come forward",
                 name.constData());
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Leaves room for the closing zero, already there from the empty initialiser: with the 108
    // bytes Linux gives sun_path, a 107-byte name fits and a 108-byte one returns.
    if (std::size_t(name.size()) >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    pid_t pid = 0;
    // A Unix stream connect succeeds or fails at once, even on a non-blocking socket, so there is
    // no pending state to wait for.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    if (!sameUser(fd, user_, &pid)) {
        qWarning("Ovinta: the process behind %s is not this user's; the running copy is not asked to come forward",
                 name.constData());
        ::close(fd);
        return;
    }
    // Stored only after the user check, so a non-negative peerFd_ means a connection to this
    // user's process.
    peerFd_ = fd;
    otherPid_ = pid;
}

bool SingleInstance::requestActivation(unsigned options) {
    if (peerFd_ < 0) return false;
    const QByteArray request = "activate " + QByteArray::number(options) + '\n';
    ssize_t sent;
    // MSG_NOSIGNAL makes a closed peer an error instead of a SIGPIPE that would end the process;
    // MSG_DONTWAIT keeps a full buffer from blocking the caller.
    do sent = ::send(peerFd_, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    // With options 3 the request is 11 bytes, newline included; a partial send counts as failure.
    return sent == request.size();
}

}  // namespace ovinta
