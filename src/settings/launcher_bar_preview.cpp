/*
 * Drives a small reveal animation: each restart cancels the running task, and a new one starts
 * only while the preview is on screen.
 */
#include "settings/launcher_bar_preview.h"

namespace ovinta {

namespace {
std::vector<LauncherShortcut> ids(const std::vector<LauncherButton>& buttons) {
    std::vector<LauncherShortcut> out;
    for (const auto& b : buttons) out.push_back(b.id);
    return out;
}
}  // namespace

LauncherBarPreview::~LauncherBarPreview() { task_.cancel(); }

void LauncherBarPreview::update(std::vector<LauncherButton> buttons, LauncherMotion::Style style) {
    // Compared before the members are overwritten. Only the identifiers and their order count, so
    // A, B becoming B, A replays, while other differences in a button just emit changed().
    const bool replays = style != style_ || ids(buttons) != ids(buttons_);
    buttons_ = std::move(buttons);
    style_ = style;
    emit changed();
    if (replays) {
        ++replay_;
        restart();
    }
}

void LauncherBarPreview::replayNow() {
    if (!canReplay()) return;
    ++replay_;
    restart();
}

void LauncherBarPreview::appear() {
    shown_ = true;
    restart();
}

void LauncherBarPreview::disappear() {
    shown_ = false;
    task_.cancel();
}

void LauncherBarPreview::restart() {
    task_.cancel();
    if (!shown_) return;
    task_ = spawn(run(QPointer<LauncherBarPreview>(this)));
}

void LauncherBarPreview::setVisible(bool visible, bool animated) {
    visible_ = visible;
    emit visibleChanged(animated);
}

Task<> LauncherBarPreview::run(QPointer<LauncherBarPreview> self) {
    if (!self) co_return;
    self->setVisible(false, false);
    const bool slept = co_await sleepFor(replayDelay);
    // The preview may be destroyed during the wait, so the weak pointer is tested again before it
    // is used.
    if (!slept || !self) co_return;
    self->setVisible(true, true);
}

}  // namespace ovinta
