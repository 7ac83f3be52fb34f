#include "shortcuts/shortcut_run_loop.h"

#include <pthread.h>

namespace ovinta {

const QString ShortcutRunLoop::threadName = QStringLiteral("Ovinta shortcuts");

std::unique_ptr<ShortcutRunLoop> ShortcutRunLoop::make(EventSystem& events, EventMask mask, bool switching,
                                                       EventTapCallback handle) {
    std::unique_ptr<EventTap> tap;
    if (switching) tap = events.createTap(EventTapLevel::hid, mask, handle);
    if (!tap) tap = events.createTap(EventTapLevel::session, mask, std::move(handle));
    if (!tap) return nullptr;
    std::unique_ptr<ShortcutRunLoop> worker(new ShortcutRunLoop(std::move(tap)));
    worker->thread_ = std::thread([w = worker.get()] { w->body(); });
    worker->ready_.acquire();
    return worker;
}

ShortcutRunLoop::ShortcutRunLoop(std::unique_ptr<EventTap> tap) : tap_(std::move(tap)), loop_(threadName) {}

ShortcutRunLoop::~ShortcutRunLoop() {
    tap_->setEnabled(false);
    tap_->invalidate();
    loop_.stop();
    // The tap thread never waits for the main thread, so this join always ends.
    if (thread_.joinable()) thread_.join();
}

void ShortcutRunLoop::body() {
    // Linux keeps 15 characters of a thread's name; the loop carries the full one.
    pthread_setname_np(pthread_self(), threadName.left(15).toUtf8().constData());
    tap_->schedule(loop_);
    tap_->setEnabled(true);
    ready_.release();
    if (tap_->isValid()) loop_.run();
    tap_->unschedule();
}

}  // namespace ovinta
