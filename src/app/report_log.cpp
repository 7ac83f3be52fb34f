/*
 * Turns an event into one timestamped line and appends it to a file whose path is worked out from
 * the bundle and must equal the argument after "--report". The constructor settles once whether
 * reporting is on, and log() stops there when it is off. write() then repeats the stricter checks
 * for each line, so a file removed or replaced while the program runs is noticed at the next
 * event.
 */
#include "app/report_log.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovinta {

ReportLog::ReportLog(Arguments arguments, BundlePath bundlePath, const WallClock& clock)
    : arguments_(std::move(arguments)),
      bundlePath_(std::move(bundlePath)),
      clock_(clock),
      reporting_(reportingIn(arguments_())) {}

bool ReportLog::reportingIn(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--report"));
}

// "/Work/out/Ovinta.app/" loses its trailing slash, then two components, and gives
// "/Work/.build/shortcut-check.log". A path that runs out of folders stops at "/".
QString ReportLog::reportPath(const QString& bundlePath) {
    QString path = bundlePath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    for (int i = 0; i < 2; ++i) {
        int slash = path.lastIndexOf(QLatin1Char('/'));
        path = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    }
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + QStringLiteral(".build/shortcut-check.log");
}

QString ReportLog::timeStamp(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// The exchange sets the flag and returns its old value, so later refusals by this object stay
// silent.
void ReportLog::refuse(const QString& path) {
    if (std::exchange(refused_, true)) return;
    std::fprintf(stderr, "ovinta: the report file %s is not a regular file; no report\n",
                 qPrintable(path));
}

void ReportLog::write(const std::function<QString()>& message) {
    const QStringList args = arguments_();
    // Index 0 is the program itself.
    int flag = -1;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--report")) {
            flag = i;
            break;
        }
    }
    if (flag < 0 || flag + 1 >= args.size()) return;
    const QString path = reportPath(bundlePath_());
    if (args[flag + 1] != path) return;

    // O_APPEND without O_CREAT: an absent file stays absent, existing content stays. O_NONBLOCK:
    // a FIFO there would otherwise hold the program until something reads it.
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        refuse(path);  // a FIFO without a reader
        return;
    }
    // Other failures, an absent file among them, end quietly without a message.
    if (fd < 0) return;
    struct stat info {};
    // Examines the opened descriptor, not the path, so the answer holds for the very file written
    // below. A FIFO that has a reader opens normally and is caught here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refuse(path);
        return;
    }
    const QByteArray line = (timeStamp(clock_.now()) + QLatin1Char(' ') + message() + QLatin1Char('\n')).toUtf8();
    qsizetype done = 0;
    // A short write goes on from where it stopped; an error or a zero result gives up the rest of
    // the line.
    while (done < line.size()) {
        auto n = ::write(fd, line.constData() + done, static_cast<size_t>(line.size() - done));
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
}

}  // namespace ovinta
