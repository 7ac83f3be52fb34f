/*
 * Answers screen-capture requests for a simulated Mac, painting made-up pictures of windows and
 * screens from the desktop's state. That state is read and changed under the desktop's mutex, and
 * results go to the completions through the main executor once the mutex is released, so a
 * completion may itself use the desktop. The permission is looked up anew for each listing and
 * again when an image falls due, so an earlier preflight answer promises nothing. An image request
 * passes through two stages: the call counts it and fixes its due time, and a later task paints it
 * or settles on an error.
 */
#include "platform/sim/sim_screen_capture.h"

#include "runtime/checked_cast.h"
#include "runtime/main_executor.h"

#include <QFont>
#include <QPainter>

namespace ovinta {

namespace {

// Reads the state without locking, so the caller must already hold the desktop's mutex.
bool granted(const SimDesktop::State& s) { return s.granted(QStringLiteral("screenRecording")); }

// Paints into target, given in image pixels. The title bar takes 8% of the height but at least 2
// pixels: a target 500 high gets a bar of 40, one 10 high gets 2. A null app or an invalid colour
// falls back to grey.
void drawWindow(QPainter& p, const SimDesktop::Window& w, const SimDesktop::App* app, QRectF target) {
    QColor colour = app && app->colour.isValid() ? app->colour : QColor(0x8e, 0x8e, 0x93);
    p.fillRect(target, QColor(246, 246, 248));
    double bar = std::max(2.0, target.height() * 0.08);
    p.fillRect(QRectF(target.topLeft(), QSizeF(target.width(), bar)), colour);
    if (!w.tabs.empty()) {
        double tabWidth = target.width() / double(w.tabs.size());
        for (std::size_t i = 0; i < w.tabs.size(); ++i) {
            QRectF tab(target.x() + i * tabWidth, target.y() + bar, tabWidth, bar);
            p.fillRect(tab.adjusted(1, 0, -1, 0), w.tabs[i].selected ? QColor(255, 255, 255) : colour.lighter(150));
        }
    }
    // With the bar at 8%, this fails only where the 2-pixel minimum applies: targets 6 pixels high
    // or less get no title.
    if (target.height() > 3 * bar) {
        QFont font;
        font.setPixelSize(std::max(1, checkedCast<int>(bar * 0.6)));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(target.x(), target.y(), target.width(), bar), Qt::AlignCenter, w.title);
    }
}

}  // namespace

bool SimScreenCapture::preflightAccess() const {
    std::lock_guard lock(desktop_.mutex);
    return granted(desktop_.state);
}

bool SimScreenCapture::requestAccess() {
    std::lock_guard lock(desktop_.mutex);
    // Only the prompt is counted; the permission stays as it was, so a refused caller gets false
    // however often it asks.
    if (!granted(desktop_.state)) ++desktop_.state.screenPrompts;
    return granted(desktop_.state);
}

void SimScreenCapture::shareableContent(bool excludingDesktopWindows, bool onScreenWindowsOnly,
                                        ContentCompletion completion) {
    // Stays empty when permission is missing, which keeps a refusal apart from a granted but empty
    // list.
    std::optional<ShareableContent> content;
    {
        std::lock_guard lock(desktop_.mutex);
        const auto& state = desktop_.state;
        if (granted(state)) {
            content.emplace();
            for (auto& w : state.windows) {
                bool on = state.onScreen(w);
                if (onScreenWindowsOnly && !on) continue;
                if (excludingDesktopWindows && w.layer <= windowLevel(WindowLevelKey::desktopIcon)) continue;
                ShareableWindow sw;
                sw.windowID = w.number;
                // A window whose application is not found is still listed, without its owner being
                // filled in.
                if (auto a = state.app(w.pid)) {
                    sw.ownerPID = w.pid;
                    if (!a->bundleIdentifier.isEmpty()) sw.ownerBundleIdentifier = a->bundleIdentifier;
                }
                if (!w.title.isEmpty()) sw.title = w.title;
                sw.frame = w.frame;
                sw.layer = w.layer;
                sw.onScreen = on;
                content->windows.push_back(sw);
            }
            // The size passed on is the frame's own, with no screen scale applied.
            for (auto& s : state.screens)
                content->displays.push_back({s.displayID, s.frame, checkedCast<int>(s.frame.width()), checkedCast<int>(s.frame.height())});
        }
    }
    mainExecutor().post([content = std::move(content), completion = std::move(completion)] {
        if (!completion) return;
        if (content)
            completion(content, {});
        else
            completion(std::nullopt, QStringLiteral("Brukeren har ikke gitt tillatelse til skjermopptak."));
    });
}

void SimScreenCapture::captureImage(const CaptureFilter& filter, const CaptureConfiguration& configuration,
                                    ImageCompletion completion) {
    // The desktop is kept until the completion has run.
    auto desktop = desktop_.shared_from_this();
    Duration delay;
    {
        std::lock_guard lock(desktop->mutex);
        // Counted at the request, so captures that later fail are included.
        ++desktop->state.captures;
        delay = desktop->state.captureDelay;
    }
    // The image is taken when the completion is due, so a window closed or a permission revoked
    // meanwhile makes it fail.
    auto finish = [desktop, filter, configuration, completion = std::move(completion)] {
        std::optional<QImage> image;
        QString error;
        {
            std::lock_guard lock(desktop->mutex);
            const auto& state = desktop->state;
            // A QImage with a zero side is null and cannot be painted on, hence at least 1 by 1.
            int width = std::max(1, configuration.width), height = std::max(1, configuration.height);
            // The order decides which error is reported: missing permission first, then a forced
            // failure, then a target that is not there.
            if (!granted(state)) {
                error = QStringLiteral("Brukeren har ikke gitt tillatelse til skjermopptak.");
            } else if (state.captureFails ||
                       (filter.kind == CaptureFilter::Kind::window && state.failingWindows.count(filter.id))) {
                error = QStringLiteral("Bildet kunne ikke tas.");
            } else if (filter.kind == CaptureFilter::Kind::window) {
                if (auto w = state.window(filter.id); w && state.onScreen(*w)) {
                    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
                    QPainter p(&img);
                    // The window fills the whole image, whatever its frame's proportions.
                    drawWindow(p, *w, state.app(w->pid), QRectF(0, 0, width, height));
                    p.end();
                    image = img;
                } else {
                    error = QStringLiteral("Vinduet finnes ikke.");
                }
            } else {
                const SimDesktop::Screen* screen = nullptr;
                for (auto& s : state.screens)
                    if (s.displayID == filter.id) screen = &s;
                if (screen) {
                    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
                    img.fill(QColor(0x2b, 0x3a, 0x55));
                    QPainter p(&img);
                    // Maps points to image pixels. For a screen at x 1440, 1440 wide, and an image
                    // 720 wide, sx is 0.5, so a window at x 1640 is drawn at (1640 - 1440) * 0.5 =
                    // 100.
                    double sx = width / screen->frame.width(), sy = height / screen->frame.height();
                    // Windows are stored front to back, so painting runs backwards to let the
                    // front ones cover the others.
                    for (auto it = state.windows.rbegin(); it != state.windows.rend(); ++it) {
                        if (it->layer != 0 || !state.onScreen(*it) || !it->frame.intersects(screen->frame)) continue;
                        QRectF r = it->frame.translated(-screen->frame.topLeft());
                        drawWindow(p, *it, state.app(it->pid), QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
                    }
                    p.end();
                    image = img;
                } else {
                    error = QStringLiteral("Skjermen finnes ikke.");
                }
            }
        }
        if (completion) completion(image, error);
    };
    auto& main = mainExecutor();
    // Fixed at the request, so time spent waiting in the executor's queue counts towards the delay
    // instead of adding to it.
    const Instant due = main.now() + delay;
    main.post([delay, due, finish = std::move(finish)]() mutable {
        if (delay <= Duration::zero())
            finish();
        else
            mainExecutor().schedule(due, Duration::zero(), std::move(finish));
    });
}

}  // namespace ovinta
