/*
 * Reads regular files whole and replaces a file by renaming a finished temporary sibling over it.
 * Writing and clearing leftovers both follow symbolic links first, so the temporary file sits in
 * the real target's folder and a link to the target survives. The names made by temporaryName and
 * those accepted by isTemporaryName must stay in step, or files left by a killed write would no
 * longer be recognised. Failures travel as errno values, which Error turns into a phrase. No state
 * is kept between calls: of two writers on one path the last rename wins, unless the callers hold
 * a lock.
 */
#include "platform/host/atomic_file.h"

#include "runtime/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovinta {

namespace {

// The temporary file's name: the file's own name and six letters or digits, as QSaveFile made it.
QByteArray temporaryName(const QByteArray& target) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + '.';
    // The array's size counts its closing NUL, so one is taken off: 63 - 1 = 62 gives indexes 0 to
    // 61.
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

bool isTemporaryName(const QString& name, const QString& fileName) {
    // Seven characters more than the file's own name: for "a.json" (6) that is 13, with the dot at
    // index 6 and letters or digits at 7 to 12.
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName) ||
        name[fileName.size()] != u'.')
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// Where the bytes really go: a symbolic link is followed, like QSaveFile did.
QString resolveLinks(const QString& path) {
    QFileInfo info(path);
    // Forty hops at most, so a loop of links ends; the path is then returned as given. A link to a
    // missing file resolves to the missing name, which a write then creates.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// The rename is durable only once the folder's entry is on disk too.
void syncFolder(const QString& folder) {
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already taken effect, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString AtomicFile::Error::message() const {
    switch (code) {
    case ENOSPC: return L(QStringLiteral("disken er full"));
    case EDQUOT: return L(QStringLiteral("diskkvoten er brukt opp"));
    case EROFS: return L(QStringLiteral("disken er skrivebeskyttet"));
    case EACCES:
    case EPERM: return L(QStringLiteral("mangler tillatelse til å skrive"));
    case EIO: return L(QStringLiteral("inn- eller utdatafeil"));
    case ENOENT:
    case ENOTDIR: return L(QStringLiteral("mappen finnes ikke"));
    default: return QString::fromLocal8Bit(std::strerror(code));
    }
}

AtomicFile::Contents AtomicFile::read(const QString& path) {
    using State = Contents::State;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, forever.
    int fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {State::refused, {}, QString::fromLocal8Bit(std::strerror(errno))};
    }
    struct stat info {};
    // Checked on the open descriptor and not on the path, so the file that was checked is the one
    // that gets read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {State::refused, {}, QStringLiteral("not a regular file")};
    }
    Contents contents{State::read, {}, {}};
    char buffer[16 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The fresh value drops the bytes gathered so far, so a caller is never handed part of
            // a file.
            contents = {State::refused, {}, QString::fromLocal8Bit(std::strerror(errno))};
            break;
        }
        if (n == 0) break;
        contents.bytes.append(buffer, n);
    }
    ::close(fd);
    return contents;
}

int AtomicFile::removeLeftovers(const QString& path) {
    const QFileInfo target(resolveLinks(path));
    const QString fileName = target.fileName();
    const QDir folder = target.absoluteDir();
    int removed = 0;
    const auto names = folder.entryList({fileName + QStringLiteral(".*")},
                                        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryName(name, fileName)) continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat info {};
        // lstat looks at the entry itself, so a link with a matching name is left alone.
        if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(native.constData()) == 0) ++removed;
    }
    return removed;
}

std::optional<AtomicFile::Error> AtomicFile::write(const QString& path, const QByteArray& bytes,
                                                   const FileSystemCalls& calls) {
    const QString target = resolveLinks(path);
    const QByteArray native = QFile::encodeName(target);
    struct stat existing {};
    const bool replacing = ::stat(native.constData(), &existing) == 0;
    // QSaveFile refused to replace a file that is not writable; so do we.
    if (replacing && ::access(native.constData(), W_OK) != 0) return Error{errno};

    QByteArray temporary;
    int fd = -1;
    // O_EXCL makes open fail on a name already taken; only that failure earns another name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(native);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Error{errno};
    }
    if (fd < 0) return Error{EEXIST};

    // The code is passed by value, so errno is read before close and unlink can change it.
    auto fail = [&](int code) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.constData());
        return Error{code};
    };
    // The umask narrows the mode given to open but not the one given to fchmod, so the old bits
    // are carried over exactly.
    if (replacing && ::fchmod(fd, existing.st_mode & 07777) != 0) return fail(errno);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes: if 4096 of 10000 go out, the next call starts
        // at 4096 and offers 5904.
        ssize_t n = calls.write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) return fail(EIO);
        done += n;
    }
    if (calls.fsync(fd) != 0) return fail(errno);
    const int closed = ::close(fd);
    // Forgotten at once, so that fail does not close the number again when another thread may
    // already have been given it.
    fd = -1;
    if (closed != 0 && errno != EINTR) return fail(errno);
    if (calls.rename(temporary.constData(), native.constData()) != 0) return fail(errno);
    syncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

}  // namespace ovinta
