/*
 * Plays one script in a private copy of the app bundle and keeps what came of it. The constructor
 * lays out the folder tree and an empty report; play() starts the executable with that tree in its
 * environment and records output and exit code; reportLines() reads the report from disk
 * afterwards. A failure is stored in problem_, and from then on play() returns false at once, so
 * an object that failed is not reused.
 */
#include "e2e/program_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace ovinta::test {

namespace {

// Only a safeguard against a run that hangs; nothing measures how long a run takes.
constexpr int runLimitMs = 240000;

}  // namespace

ProgramRun::ProgramRun() : dir_(QStringLiteral(OVINTA_BUNDLE_DIR "/../e2e-XXXXXX")) {
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("no folder for the run: %1").arg(dir_.errorString());
        return;
    }
    makeBundle();
}

bool ProgramRun::makeBundle() {
    const QDir root(dir_.path());
    const QString contents = root.filePath(QStringLiteral("run/Ovinta.app/Contents"));
    const QString built = QStringLiteral(OVINTA_BUNDLE_DIR "/Contents");
    if (!QDir().mkpath(contents + QStringLiteral("/MacOS")) || !root.mkpath(QStringLiteral(".build")) ||
        !root.mkpath(QStringLiteral("config"))) {
        problem_ = QStringLiteral("cannot make the run's folders in %1").arg(root.path());
        return false;
    }
    // A hard link keeps the program's own path (its bundle) inside this folder; a copy does too.
    executable_ = contents + QStringLiteral("/MacOS/ovinta");
    const QByteArray from = QFile::encodeName(built + QStringLiteral("/MacOS/ovinta"));
    // link() returns 0 on success, so the copy runs only when linking failed, for example because
    // the two paths lie on different file systems.
    if (::link(from.constData(), QFile::encodeName(executable_).constData()) != 0 &&
        !QFile::copy(QString::fromUtf8(from), executable_)) {
        problem_ = QStringLiteral("cannot place the program in %1").arg(executable_);
        return false;
    }
    if (!QFile::link(built + QStringLiteral("/Resources"), contents + QStringLiteral("/Resources")) ||
        !QFile::link(built + QStringLiteral("/Info.plist"), contents + QStringLiteral("/Info.plist"))) {
        problem_ = QStringLiteral("cannot link the bundle's resources");
        return false;
    }
    // The program appends only to a report file that exists.
    report_ = root.filePath(QStringLiteral(".build/shortcut-check.log"));
    // Opening for writing creates the file with no content, and it is closed when this function
    // returns, before play() can start the program.
    QFile report(report_);
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        problem_ = QStringLiteral("cannot make %1").arg(report_);
        return false;
    }
    return true;
}

bool ProgramRun::play(const QString& scriptPath, const QString& scenarioPath) {
    if (!problem_.isEmpty()) return false;
    const QDir root(dir_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("OVINTA_SCRIPT"), scriptPath);
    env.insert(QStringLiteral("OVINTA_SCREENSHOTS"), root.filePath(QStringLiteral("screenshots")));
    // The environment began as a copy of the test's own, so a scenario inherited from the caller's
    // shell has to be removed, not just left unset.
    if (scenarioPath.isEmpty())
        env.remove(QStringLiteral("OVINTA_SCENARIO"));  // the default scenario
    else
        env.insert(QStringLiteral("OVINTA_SCENARIO"), scenarioPath);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(executable_, {QStringLiteral("--report"), report_, QStringLiteral("--probe")});
    if (!process.waitForStarted()) {
        problem_ = QStringLiteral("the program did not start: %1").arg(process.errorString());
        return false;
    }
    const bool ended = process.waitForFinished(runLimitMs);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    // The output is read before the time-out is reported, so a caller can still print what a
    // killed run had written.
    output_ = QString::fromUtf8(process.readAll());
    if (!ended) {
        problem_ = QStringLiteral("the program did not end");
        return false;
    }
    // A program ended by a signal has no meaningful exit code and is stored as -1, while a normal
    // exit with 3 stays 3. Callers can thus tell a crash from a reported failure.
    exitCode_ = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

QStringList ProgramRun::reportLines() const {
    QFile file(report_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "2026-03-05T14:03:22Z message"
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        // The cut falls after the first space: a stamp of 20 characters has its space at index 20,
        // and the message starts at 21. A line without any space is kept whole.
        lines << (space < 0 ? line : line.mid(space + 1));
    }
    return lines;
}

}  // namespace ovinta::test
