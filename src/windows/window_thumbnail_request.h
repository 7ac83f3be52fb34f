#pragma once
// What to photograph for one thumbnail: the capture window as listed when the snapshot was read.
// WindowThumbnails::Request names it.
#include "platform/screen_capture.h"
#include "runtime/task.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <optional>

namespace ovinta {

struct WindowThumbnailRequest {
    ShareableWindow window;

    // Thumbnails fit into 540 × 460 pixels at one pixel per point and are never enlarged.
    static constexpr double maxWidth = 540;
    static constexpr double maxHeight = 460;

    // The image size for a window of `points`; none for an empty frame (nothing is captured).
    static std::optional<QSize> imageSize(QSizeF points);
    // The configuration of the one screenshot: that size, no cursor, nominal resolution, no
    // shadow, no child windows; none for an empty frame.
    std::optional<CaptureConfiguration> configuration() const;

    // One screenshot of the window, or nothing (empty frame, failure, cancellation). Runs off the
    // main actor in the capture service and resumes on the main executor.
    Task<std::optional<QImage>> capture(ScreenCapture& capture) const;

    friend bool operator==(const WindowThumbnailRequest&, const WindowThumbnailRequest&) = default;
};

}  // namespace ovinta
