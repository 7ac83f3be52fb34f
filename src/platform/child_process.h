#pragma once
// Child processes: a program run with an argument list, never through a shell.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

struct ChildProcessLaunch {
    QString program;  // an absolute path
    QStringList arguments;
    // "NAME=value" entries added to the inherited environment.
    QStringList environment;
};

// How a child ended.
struct ChildProcessExit {
    // Why it could not be started; none when it ran.
    std::optional<QString> launchError;
    int status = 0;  // its exit status, when it exited by itself
    bool signalled = false;  // ended by a signal
    bool succeeded() const { return !launchError && !signalled && status == 0; }
};

// One started child. Main thread only.
class ChildProcess {
public:
    // Letting go of the handle does not end the child.
    virtual ~ChildProcess() = default;
    virtual bool hasExited() const = 0;
    // Asks it to end (SIGTERM); nothing once it has exited.
    virtual void terminate() = 0;
    // Ends it (SIGKILL); nothing once it has exited.
    virtual void kill() = 0;
};

class ChildProcesses {
public:
    using Exited = std::function<void(const ChildProcessExit&)>;
    struct Output {
        ChildProcessExit exit;
        QByteArray standardOutput;
    };

    virtual ~ChildProcesses() = default;

    // Starts the program with its standard input, output and error on the null device. `exited`
    // runs on the main thread once, when it has ended or could not be started. Main thread.
    virtual std::shared_ptr<ChildProcess> start(const ChildProcessLaunch& launch, Exited exited) = 0;
    // Runs the program to its end and answers what it wrote to its standard output; standard
    // input is inherited, standard error the null device. Blocks the calling thread, which is
    // never the main thread.
    virtual Output run(const ChildProcessLaunch& launch) = 0;
};

}  // namespace ovinta
