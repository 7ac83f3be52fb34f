/*
 * Turns a listed capture window into a single awaited screenshot: the frame gives the image size,
 * the size gives the configuration, and capture wraps the service's callback so that a coroutine
 * can wait for it. An empty frame stops this chain before the service is asked.
 */
#include "windows/window_thumbnail_request.h"

#include "runtime/checked_cast.h"
#include "runtime/completion_call.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

// One scale for both sides keeps the proportions: 1080 × 460 points gives 0.5 and so 540 × 230
// pixels, while 200 × 100 stays as it is. For 5400 × 2 the scaled height is 0.2, which is raised
// to 1.
std::optional<QSize> WindowThumbnailRequest::imageSize(QSizeF points) {
    double w = points.width(), h = points.height();
    // Written as negated comparisons so that NaN is rejected too.
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    double scale = std::min({maxWidth / w, maxHeight / h, 1.0});
    int width = std::max(1, checkedCast<int>(w * scale));
    int height = std::max(1, checkedCast<int>(h * scale));
    return QSize(width, height);
}

std::optional<CaptureConfiguration> WindowThumbnailRequest::configuration() const {
    auto size = imageSize(window.frame.size());
    if (!size) return std::nullopt;
    CaptureConfiguration c;
    c.width = size->width();
    c.height = size->height();
    c.showsCursor = false;
    c.nominalResolution = true;
    c.ignoresShadows = true;
    c.includesChildWindows = false;
    return c;
}

Task<std::optional<QImage>> WindowThumbnailRequest::capture(ScreenCapture& capture) const {
    auto* task = co_await currentTask();
    if (task && task->isCancelled()) co_return std::nullopt;
    auto config = configuration();
    if (!config) co_return std::nullopt;
    auto filter = CaptureFilter::window(window.windowID);
    using Answer = std::optional<QImage>;
    CompletionCall<Answer> call(
        [&capture, filter, config = *config](std::function<void(Answer)> deliver) {
            capture.captureImage(filter, config, [deliver](std::optional<QImage> image, QString) {
                deliver(std::move(image));
            });
        },
        std::nullopt);
    auto image = co_await call;
    co_return image;
}

}  // namespace ovinta
