#pragma once
// The one renderer of the process: an offscreen GL context of its own with the three programs of
// the shader text, and what draws one lid effect at one amount into a target. Main thread only.
#include "lid/lid_effect.h"
#include "lid/lid_pyramid.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QOpenGLFramebufferObject;

namespace ovinta {

class LidRenderer;

namespace detail {
struct LidGl;
}

// A still uploaded with its mip chain; it belongs to the caller and may outlive any frame.
class LidTexture {
public:
    ~LidTexture();
    LidTexture(const LidTexture&) = delete;
    LidTexture& operator=(const LidTexture&) = delete;

    QSize size() const { return size_; }
    int levels() const { return levels_; }

private:
    friend class LidRenderer;
    LidTexture(std::weak_ptr<detail::LidGl> gl, unsigned id, QSize size, int levels)
        : gl_(std::move(gl)), id_(id), size_(size), levels_(levels) {}
    std::weak_ptr<detail::LidGl> gl_;
    unsigned id_;
    QSize size_;
    int levels_;
};

// A framebuffer of the renderer's context that frames are drawn into and read back from.
class LidTarget {
public:
    ~LidTarget();
    LidTarget(const LidTarget&) = delete;
    LidTarget& operator=(const LidTarget&) = delete;

    QSize size() const { return size_; }
    // The last frame drawn, premultiplied RGBA, uv (0, 0) at the top left.
    QImage toImage() const;

private:
    friend class LidRenderer;
    LidTarget(std::weak_ptr<detail::LidGl> gl, std::unique_ptr<QOpenGLFramebufferObject> fbo, QSize size);
    std::weak_ptr<detail::LidGl> gl_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    QSize size_;
};

class LidRenderer final {
public:
    // Made on first use from the shader text; none when any step fails, and then never again.
    static LidRenderer* shared();
    // A renderer over the given text, or none (the shared one is made this way).
    static std::unique_ptr<LidRenderer> make(const QString& source);
    ~LidRenderer();

    // The still with its Gaussian pyramid, or none. texture(image) is the upload of
    // LidPyramid::of(image), which may be computed beforehand on another thread.
    std::shared_ptr<LidTexture> texture(const QImage& image);
    std::shared_ptr<LidTexture> texture(const LidPyramid& pyramid);

    // None for an empty size or when the framebuffer cannot be made.
    std::unique_ptr<LidTarget> target(QSize pixels);
    // Draws one frame; false when nothing could be drawn. Without an image the image styles draw
    // the shadow alone.
    bool render(LidTarget& into, const LidTexture* image, const LidEffect& effect, double amount);
    // One frame into a new image of that size; a null image when nothing could be drawn.
    QImage renderImage(QSize pixels, const LidTexture* image, const LidEffect& effect, double amount);

    // The largest dust point the driver draws, in pixels.
    float pointLimit() const;

private:
    LidRenderer();
    bool build(const QString& source);

    std::shared_ptr<detail::LidGl> gl_;
};

}  // namespace ovinta
