/*
 * Shows a folder in Finder by Apple Events, or through the workspace when Finder is not to be
 * scripted. open() picks the way, then sends requestPermission() and navigate() one after the
 * other to a single serial executor and awaits each, so the blocking exchanges stay off its own
 * thread. Failures come back as localized sentences, a cancellation as its own error.
 */
#include "automation/finder_events.h"

#include "platform/workspace.h"
#include "runtime/localization.h"

namespace ovinta {

namespace {

std::optional<StepError> openThroughWorkspace(Workspace& workspace, const QUrl& folder) {
    if (workspace.open(folder)) return std::nullopt;
    return StepError::message(L(QStringLiteral("Kunne ikke åpne %@."), lastPathComponent(folder)));
}

RunningApplicationPtr runningFinder(const Workspace& workspace) {
    // An application in the list may already have ended, so the first live one is taken.
    for (const auto& app : workspace.runningApplications(FinderEvents::bundleIdentifier))
        if (app && !app->isTerminated()) return app;
    return nullptr;
}

}  // namespace

SerialExecutor& FinderEvents::executor() {
    // Kept for the life of the process: an exchange may still be under way at exit.
    static SerialExecutor* finder = new SerialExecutor(QStringLiteral("Finder"));
    return *finder;
}

QString FinderEvents::localizedDescription(Failure) {
    return L(QStringLiteral(
        "Gi Ovinta tilgang til Finder under Personvern og sikkerhet → Automatisering, eller velg «La Finder bestemme»."));
}

QString FinderEvents::localizedDescription(const AppleEventResult& failure) {
    return L(QStringLiteral("Operasjonen kunne ikke fullføres. (OSStatus-feil %lld.)"), qint64(failure.code()));
}

// The wildcards ask about every event class and ID at once. Only the result 0 counts as consent,
// so a refusal and a failed check both answer false.
bool FinderEvents::requestPermission() const {
    if (!transport() || pid_ <= 0) return false;
    const FourCharCode any = code(QStringLiteral("****"));
    return transport()->determinePermission(AEDescriptor::processTarget(pid_), any, any, true) == 0;
}

AppleEventResult FinderEvents::navigate(const QUrl& folder, bool reuse, const CancelFlag* cancelled) const {
    // The target goes out as an alias where the URL can be coerced to one, else as the plain file
    // URL.
    const AEDescriptor url = AEDescriptor::fileURL(folder);
    const AEDescriptor target = url.coerced(code(QStringLiteral("alis"))).value_or(url);
    const QString core = QStringLiteral("core");
    if (reuse) {
        const auto window = object(QStringLiteral("brow"), QStringLiteral("indx"), AEDescriptor::int32(1), AEDescriptor());
        if (!window) return AppleEventResult::failure(appleEventError::coercionFailed);
        AppleEventResult result = get(QStringLiteral("wshd"), *window, cancelled);
        // A reply that cannot be read as a boolean counts as not collapsed, so the window is still
        // retargeted.
        if (result.ok() && !result.value().toBoolean().value_or(false)) {
            const auto property = object(QStringLiteral("prop"), QStringLiteral("prop"),
                                         AEDescriptor::typeCode(code(QStringLiteral("fvtg"))), *window);
            if (!property) return AppleEventResult::failure(appleEventError::coercionFailed);
            result = perform(core, QStringLiteral("setd"), *property, target, {}, eventTimeout, cancelled);
            if (result.ok()) return result;
        }
        // No such window: a new one. A collapsed front window is left as it is.
        if (!result.ok() && result.code() != appleEventError::invalidIndex &&
            result.code() != appleEventError::noSuchObject)
            return result;
    }
    // Reached without reuse, with a collapsed front window, or when Finder has no window 1. Other
    // errors have already returned, so a retargeting with an unclear outcome is not followed by a
    // second window.
    return perform(core, QStringLiteral("crel"), std::nullopt, std::nullopt,
                   {{code(QStringLiteral("kocl")), AEDescriptor::typeCode(code(QStringLiteral("brow")))},
                    {code(QStringLiteral("to  ")), target}},
                   eventTimeout, cancelled);
}

Task<std::optional<StepError>> FinderEvents::open(QUrl folder, ActionStep::FolderWindow mode, Workspace& workspace,
                                                  AppleEventTransport* transport) {
    using Mode = ActionStep::FolderWindow;
    // Null stands for three cases that end alike in the workspace: the system mode, no transport,
    // and no running Finder.
    const RunningApplicationPtr finder = mode == Mode::system || !transport ? nullptr : runningFinder(workspace);
    if (!finder || (mode == Mode::reuse && !finder->isActive())) co_return openThroughWorkspace(workspace, folder);

    const FinderEvents events(finder->processIdentifier(), transport);
    auto asking = callOnActor(executor(), [events](const CancelFlag&) { return events.requestPermission(); });
    const bool permitted = co_await asking;
    if (!permitted) co_return StepError::message(localizedDescription(Failure::access));
    TaskState* task = co_await currentTask();
    // The permission job ignores its cancel flag, so a cancellation made while the prompt was up
    // is caught here, before a window changes.
    if (task->isCancelled()) co_return StepError::cancelled();

    // The consent prompt may have taken the focus from Finder.
    if (mode == Mode::reuse && !finder->isActive()) co_return openThroughWorkspace(workspace, folder);
    const bool reuse = mode == Mode::reuse;
    auto navigating = callOnActor(executor(), [events, folder, reuse](const CancelFlag& cancelled) {
        return events.navigate(folder, reuse, &cancelled);
    });
    const AppleEventResult result = co_await navigating;
    // Asked before ok(), so that a cancelled exchange is not worded as an OSStatus failure.
    if (result.cancelled()) co_return StepError::cancelled();
    if (!result.ok()) co_return StepError::message(localizedDescription(result));
    // Finder comes forward only once it has taken the folder; a failed exchange leaves the focus
    // alone.
    if (!finder->isTerminated()) finder->activate(0);
    co_return std::nullopt;
}

}  // namespace ovinta
