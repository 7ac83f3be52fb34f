/*
 * Runs programs through QProcess in two ways. start() queues the launch to a worker thread, whose
 * event loop sees the process end, posts the outcome to the main executor and calls ended() to
 * drop the child from the shared set; run() works on the calling thread and blocks for the output.
 * A Child is shared by its handle, the queued calls and the set, so it outlives whichever goes
 * first. Its process pointer belongs to the worker thread, while its flags are atomic because
 * several threads use them.
 */
#include "platform/host/host_child_processes.h"

#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <vector>

namespace ovinta {

namespace {

void configure(QProcess& process, const ChildProcessLaunch& launch) {
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    if (!launch.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : launch.environment) {
            const qsizetype at = entry.indexOf(u'=');
            // Splits at the first equals sign, so "A=b=c" sets A to "b=c". An entry without one,
            // or with nothing before it, is skipped.
            if (at > 0) environment.insert(entry.left(at), entry.mid(at + 1));
        }
        process.setProcessEnvironment(environment);
    }
}

ChildProcessExit launchFailed(const ChildProcessLaunch& launch) {
    ChildProcessExit exit;
    exit.launchError = L(QStringLiteral("Kunne ikke starte %@."), QFileInfo(launch.program).fileName());
    return exit;
}

ChildProcessExit exitOf(int code, QProcess::ExitStatus status) {
    ChildProcessExit exit;
    exit.signalled = status == QProcess::CrashExit;
    // The exit code means nothing after a crash, so status is 0 then and signalled has to be
    // looked at first.
    exit.status = exit.signalled ? 0 : code;
    return exit;
}

}  // namespace

struct HostChildProcesses::Child {
    MainExecutor* main = nullptr;
    Exited exited;
    std::atomic<bool> done{false};
    // Outside work of the main executor until it ended or was told to end.
    std::atomic<bool> counted{true};
    QProcess* process = nullptr;  // on the processes' thread only

    void uncount() {
        // A child told to end comes through here again from ended(). The exchange lets only the
        // first call through, so one beginExternalWork() is matched by one endExternalWork().
        if (counted.exchange(false)) main->endExternalWork();
    }
};

class HostChildProcesses::Handle final : public ChildProcess {
public:
    Handle(std::shared_ptr<Child> child, QObject* context) : child_(std::move(child)), context_(context) {}
    bool hasExited() const override { return child_->done.load(); }
    void terminate() override { signal(false); }
    void kill() override { signal(true); }

private:
    void signal(bool kill) {
        if (child_->done) return;
        child_->uncount();
        // A QProcess may only be used on its own thread, so the request is queued there. The
        // captured child keeps the state alive if this handle is destroyed meanwhile.
        QMetaObject::invokeMethod(context_, [child = child_, kill] {
            // start() queued the launch before it returned the handle, so the process is null here
            // only once the child has ended.
            if (!child->process || child->done) return;
            if (kill)
                child->process->kill();
            else
                child->process->terminate();
        });
    }
    std::shared_ptr<Child> child_;
    QObject* context_;
};

HostChildProcesses::HostChildProcesses() {
    thread_.setObjectName(QStringLiteral("Ovinta processes"));
}

HostChildProcesses::~HostChildProcesses() {
    // Without a context no child was ever started, and the blocking call below would have no event
    // loop to answer it.
    if (!context_) return;
    QMetaObject::invokeMethod(
        context_,
        [this] {
            std::vector<std::shared_ptr<Child>> children;
            {
                std::lock_guard lock(mutex_);
                // Copied, because waitForFinished() below emits finished(), whose handler reaches
                // ended(); that takes the same mutex and erases from running_.
                children.assign(running_.begin(), running_.end());
            }
            for (auto& child : children) {
                if (!child->process) continue;
                child->process->kill();
                child->process->waitForFinished(-1);
            }
            // This also deletes the processes parented to the context, and has to happen on the
            // thread they live on.
            delete context_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

std::shared_ptr<ChildProcess> HostChildProcesses::start(const ChildProcessLaunch& launch, Exited exited) {
    if (!context_) {
        context_ = new QObject;
        context_->moveToThread(&thread_);
        thread_.start();
    }
    auto child = std::make_shared<Child>();
    child->main = &mainExecutor();
    child->exited = std::move(exited);
    // Counted before the launch is queued, as the child could otherwise end before its work had
    // begun.
    child->main->beginExternalWork();
    {
        std::lock_guard lock(mutex_);
        running_.insert(child);
    }
    QMetaObject::invokeMethod(context_, [this, child, launch] {
        auto* process = new QProcess(context_);
        child->process = process;
        configure(*process, launch);
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process, [this, child](int code, QProcess::ExitStatus status) {
            // Posted before ended() gives up the work count, so the main executor does not look
            // idle between the child's end and its callback.
            child->main->post([child, exit = exitOf(code, status)] { child->exited(exit); });
            ended(child);
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [this, child, launch](QProcess::ProcessError error) {
            // A failed start is the one error after which finished() does not come, so exactly one
            // of the two handlers ends a child.
            if (error != QProcess::FailedToStart) return;
            child->main->post([child, exit = launchFailed(launch)] { child->exited(exit); });
            ended(child);
        });
        process->start();
    });
    return std::make_shared<Handle>(child, context_);
}

// On the processes' thread, once the child's end has been posted. It leaves the running set
// before the main executor is told the work is over, so whoever waited for that sees it gone.
void HostChildProcesses::ended(const std::shared_ptr<Child>& child) {
    child->done = true;
    // Deleted later, since this runs inside a signal of that same process.
    child->process->deleteLater();
    child->process = nullptr;
    {
        std::lock_guard lock(mutex_);
        running_.erase(child);
        if (running_.empty()) allEnded_.notify_all();
    }
    child->uncount();
}

// Needs no event loop, as the waitFor calls drive the process themselves. The child reads the
// caller's own standard input, and its standard error is discarded.
ChildProcesses::Output HostChildProcesses::run(const ChildProcessLaunch& launch) {
    QProcess process;
    configure(process, launch);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) return {launchFailed(launch), {}};
    process.waitForFinished(-1);
    return {exitOf(process.exitCode(), process.exitStatus()), process.readAllStandardOutput()};
}

// Returns at once when nothing runs. The exit callbacks may still be waiting in the main executor
// by then.
void HostChildProcesses::waitForExits() {
    std::unique_lock lock(mutex_);
    allEnded_.wait(lock, [this] { return running_.empty(); });
}

int HostChildProcesses::runningCount() const {
    std::lock_guard lock(mutex_);
    return int(running_.size());
}

}  // namespace ovinta
