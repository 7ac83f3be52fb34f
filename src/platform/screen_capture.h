#pragma once
// Screen capture: the screen-recording permission, the shareable windows and displays, and
// single images of one window or one display. Completions run on the main thread, later (never
// inside the call).
#include <QImage>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

struct ShareableWindow {
    std::uint32_t windowID = 0;            // the window-server number
    std::optional<std::int32_t> ownerPID;  // none for a window without an owning application
    std::optional<QString> ownerBundleIdentifier;
    std::optional<QString> title;
    QRectF frame;                          // window-list space
    std::int32_t layer = 0;
    bool onScreen = true;
    bool operator==(const ShareableWindow&) const = default;
};

struct ShareableDisplay {
    std::uint32_t displayID = 0;
    QRectF frame;  // window-list space, points
    int width = 0;
    int height = 0;
    bool operator==(const ShareableDisplay&) const = default;
};

struct ShareableContent {
    std::vector<ShareableWindow> windows;  // front to back
    std::vector<ShareableDisplay> displays;
};

// What one image shows: one window independent of its desktop, or one display.
struct CaptureFilter {
    enum class Kind { window, display };
    Kind kind = Kind::window;
    std::uint32_t id = 0;  // window number or display identifier
    static CaptureFilter window(std::uint32_t number) { return {Kind::window, number}; }
    static CaptureFilter display(std::uint32_t displayID) { return {Kind::display, displayID}; }
};

struct CaptureConfiguration {
    int width = 0;   // pixels of the image
    int height = 0;
    bool showsCursor = true;
    bool nominalResolution = false;  // one pixel per point instead of the display's best
    bool ignoresShadows = false;
    bool includesChildWindows = true;
};

class ScreenCapture {
public:
    using ContentCompletion = std::function<void(std::optional<ShareableContent> content, QString error)>;
    using ImageCompletion = std::function<void(std::optional<QImage> image, QString error)>;

    virtual ~ScreenCapture() = default;

    // Whether this process may record the screen; never prompts. Any thread.
    virtual bool preflightAccess() const = 0;
    // Asks for the permission (the system prompts once); answers the current state.
    virtual bool requestAccess() = 0;

    virtual void shareableContent(bool excludingDesktopWindows, bool onScreenWindowsOnly,
                                  ContentCompletion completion) = 0;
    virtual void captureImage(const CaptureFilter& filter, const CaptureConfiguration& configuration,
                              ImageCompletion completion) = 0;
};

}  // namespace ovinta
