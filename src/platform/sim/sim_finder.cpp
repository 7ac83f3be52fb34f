/*
 * Answers Apple Events by reading and changing the desktop's window list, with a map from window
 * number to folder kept beside it. Events enter through answer(), which checks target and class,
 * unpacks the window specifier and replies with a record holding either an error number or a
 * result. openWindow() reaches the same makeWindow() without an event. The mutex guards just the
 * map and the cascade counter, and no call into the desktop is made while it is held.
 */
#include "platform/sim/sim_finder.h"

#include <QDir>
#include <QFileInfo>

namespace ovinta {

namespace {
constexpr FourCharCode code(const char* text) { return fourCharCode(text); }

// The error travels inside the reply as its "errn" parameter, so a refused event is still answered
// with a record.
AEDescriptor failure(std::int32_t error) {
    AEDescriptor reply = AEDescriptor::record();
    reply.setParameter(code("errn"), AEDescriptor::int32(error));
    return reply;
}

AEDescriptor value(AEDescriptor result) {
    AEDescriptor reply = AEDescriptor::record();
    reply.setParameter(code("----"), std::move(result));
    return reply;
}

// The property and window index of "property n of window m", when the specifier is one.
struct WindowProperty {
    FourCharCode property = 0;
    int index = 0;
};

// Unpacks two nested specifiers: the outer one names a property, and its "from" names a "brow" by
// index. For "fvtg" of window 2 the outer "seld" is the code "fvtg" and the inner one the number
// 2, giving {"fvtg", 2}. A missing or different part gives nullopt. The index is not range-checked
// here; answer() does that against the window list.
std::optional<WindowProperty> windowProperty(const AEDescriptor& specifier) {
    auto want = specifier.parameter(code("want"));
    auto form = specifier.parameter(code("form"));
    auto key = specifier.parameter(code("seld"));
    auto from = specifier.parameter(code("from"));
    if (!want || want->code() != code("prop") || !form || form->code() != code("prop") || !key || !key->code() ||
        !from)
        return std::nullopt;
    auto kind = from->parameter(code("want"));
    auto byIndex = from->parameter(code("form"));
    auto index = from->parameter(code("seld"));
    if (!kind || kind->code() != code("brow") || !byIndex || byIndex->code() != code("indx") || !index ||
        !index->toInt32())
        return std::nullopt;
    return WindowProperty{*key->code(), *index->toInt32()};
}
}  // namespace

SimFinder::SimFinder(SimDesktop& desktop, SimAppleEvents& events) : desktop_(desktop), events_(events) { reset(); }

void SimFinder::reset() {
    {
        std::lock_guard lock(mutex_);
        folders_.clear();
        made_ = 0;
    }
    // The responder captures a plain this, so the finder must outlive the delivery of events to
    // it.
    events_.setResponder(bundleIdentifier, [this](const AppleEvent& event) { return answer(event); });
}

QString SimFinder::title(const QUrl& folder) {
    // Cleaning drops a trailing slash, which would otherwise leave the file name empty:
    // "/Users/a/Documents/" gives "Documents". The root "/" has no file name even then, so the
    // path itself becomes the title.
    const QString path = QDir::cleanPath(folder.toLocalFile());
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

std::optional<std::int32_t> SimFinder::finderPid() const {
    for (const auto& app : desktop_.applications())
        if (app.bundleIdentifier == bundleIdentifier) return app.pid;
    return std::nullopt;
}

std::optional<QUrl> SimFinder::folder(std::uint32_t window) const {
    std::lock_guard lock(mutex_);
    auto it = folders_.find(window);
    if (it == folders_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::uint32_t, std::optional<QUrl>>> SimFinder::windows() const {
    std::vector<std::pair<std::uint32_t, std::optional<QUrl>>> result;
    const auto pid = finderPid();
    if (!pid) return result;
    // folder() locks the mutex itself, so it must not be held here: std::mutex is not recursive.
    for (const auto& w : desktop_.windows(*pid)) result.emplace_back(w.number, folder(w.number));
    return result;
}

std::uint32_t SimFinder::makeWindow(std::int32_t pid, const QUrl& folder) {
    int made;
    {
        std::lock_guard lock(mutex_);
        made = made_++;
    }
    // Each new window a step down and to the right of the last, as Finder cascades them.
    const double step = 24.0 * (made % 8);
    SimDesktop::Window window;
    window.pid = pid;
    window.title = title(folder);
    window.frame = QRectF(260 + step, 160 + step, 760, 460);
    const std::uint32_t number = desktop_.addWindow(window);
    // The folder can be recorded only now, because addWindow() is what gives the window its
    // number.
    std::lock_guard lock(mutex_);
    folders_[number] = folder;
    return number;
}

std::uint32_t SimFinder::openWindow(const QUrl& folder, bool collapsed) {
    const auto pid = finderPid();
    if (!pid) return 0;
    const std::uint32_t number = makeWindow(*pid, folder);
    if (collapsed) desktop_.setWindowMinimized(number, true);
    return number;
}

AEDescriptor SimFinder::answer(const AppleEvent& event) {
    const auto pid = event.target.processID();
    if (!pid || event.eventClass != code("core")) return failure(appleEventError::eventNotHandled);

    if (event.eventID == code("crel")) {
        auto kind = event.parameters.parameter(code("kocl"));
        auto to = event.parameters.parameter(code("to  "));
        const auto folder = to ? to->toFileURL() : std::nullopt;
        if (!kind || kind->code() != code("brow") || !folder) return failure(appleEventError::noSuchObject);
        makeWindow(*pid, *folder);
        return value(AEDescriptor());
    }
    if (event.eventID != code("getd") && event.eventID != code("setd"))
        return failure(appleEventError::eventNotHandled);
    const auto direct = event.parameters.parameter(code("----"));
    const auto target = direct ? windowProperty(*direct) : std::nullopt;
    if (!target) return failure(appleEventError::noSuchObject);
    const auto windows = desktop_.windows(*pid);
    // Indexes count from 1: with three windows, 1 to 3 pass and 3 picks windows[2], while 0 and 4
    // fail.
    if (target->index < 1 || std::size_t(target->index) > windows.size()) return failure(appleEventError::invalidIndex);
    const SimDesktop::Window& window = windows[std::size_t(target->index - 1)];

    if (event.eventID == code("getd")) {
        if (target->property == code("wshd")) return value(AEDescriptor::boolean(window.minimized));
        // The folder is answered as an alias, or as a file URL when the coercion yields nothing. A
        // window with no recorded folder falls through to noSuchObject.
        if (target->property == code("fvtg"))
            if (auto shown = folder(window.number)) return value(AEDescriptor::fileURL(*shown).coerced(descType::alias).value_or(AEDescriptor::fileURL(*shown)));
        return failure(appleEventError::noSuchObject);
    }
    auto data = event.parameters.parameter(code("data"));
    const auto folder = data ? data->toFileURL() : std::nullopt;
    // The folder is the one property that can be set; setting "wshd" is refused here like an
    // unknown property.
    if (target->property != code("fvtg") || !folder) return failure(appleEventError::noSuchObject);
    {
        std::lock_guard lock(mutex_);
        // Keyed by window number, not by index, so the folder stays with its window when the
        // front-to-back order changes.
        folders_[window.number] = *folder;
    }
    desktop_.setWindowTitle(window.number, title(*folder));
    return value(AEDescriptor());
}

}  // namespace ovinta
