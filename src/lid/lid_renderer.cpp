/*
 * Sets up an offscreen OpenGL context with three linked programs, uploads stills into it, and
 * draws frames into framebuffers that can be read back. A frame is one full-screen triangle,
 * followed by a dust or terrain draw when LidPass asks for it, both fed from the same uniform
 * record. Textures and targets hold the GL state only weakly, so they may outlive the renderer,
 * and each entry point that touches GL makes the context current first.
 */
#include "lid/lid_renderer.h"

#include "lid/lid_pass.h"
#include "lid/lid_shader.h"
#include "lid/lid_uniforms.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QThread>

#ifndef GL_PROGRAM_POINT_SIZE
#define GL_PROGRAM_POINT_SIZE 0x8642
#endif

namespace ovinta {

namespace detail {

struct LidProgram {
    QOpenGLShaderProgram program;
    int controls = -1;
    int image = -1;
    int pointLimit = -1;
};

// Members are destroyed in reverse order, so the vertex array and the programs go before the
// surface and the context they depend on. Keep the context and surface declared first.
struct LidGl {
    QOpenGLContext context;
    QOffscreenSurface surface;
    LidProgram pipeline;
    LidProgram particles;
    LidProgram terrain;
    QOpenGLVertexArrayObject vertices;  // empty: the stages build their points from gl_VertexID
    GLuint empty = 0;
    float pointLimit = 1;

    bool makeCurrent() { return context.makeCurrent(&surface); }
    QOpenGLExtraFunctions* gl() { return context.extraFunctions(); }

    // Leaves the context current when it succeeds, which the program destructors that run after
    // this body rely on to free their GL objects.
    ~LidGl() {
        if (!makeCurrent()) return;
        if (empty) gl()->glDeleteTextures(1, &empty);
        vertices.destroy();
    }
};

}  // namespace detail

namespace {

bool link(detail::LidProgram& p, const QString& source, const char* vertex, const char* fragment) {
    using Stage = LidShader::Stage;
    if (!p.program.addShaderFromSourceCode(QOpenGLShader::Vertex, LidShader::program(Stage::vertex, vertex, source)))
        return false;
    if (!p.program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                           LidShader::program(Stage::fragment, fragment, source)))
        return false;
    if (!p.program.link()) return false;
    // Locations exist only after a successful link. A uniform the linked program doesn't use
    // yields -1, which is why use() tests the point limit before setting it.
    p.controls = p.program.uniformLocation("lidControls");
    p.image = p.program.uniformLocation("lidImage");
    p.pointLimit = p.program.uniformLocation("lidPointLimit");
    return true;
}

void use(detail::LidProgram& p, const LidUniforms& record, float pointLimit) {
    p.program.bind();
    const auto values = record.packed();
    // Four vectors of four floats, sixteen values in all; the array in the shader text and
    // packed() must agree with this.
    p.program.setUniformValueArray(p.controls, values.data(), 4, 4);
    // Texture unit 0, the one render() activates before binding the image.
    p.program.setUniformValue(p.image, 0);
    if (p.pointLimit >= 0) p.program.setUniformValue(p.pointLimit, pointLimit);
}

// Works on whichever texture is bound to GL_TEXTURE_2D, so the caller binds first. A single level
// gets plain linear filtering, since there is nothing to blend between.
void sampleAsPyramid(QOpenGLExtraFunctions* f, int levels) {
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

LidTexture::~LidTexture() {
    // When the renderer is gone its context has taken the texture with it, so there is nothing
    // left to delete.
    auto gl = gl_.lock();
    if (gl && gl->makeCurrent()) gl->gl()->glDeleteTextures(1, &id_);
}

LidTarget::LidTarget(std::weak_ptr<detail::LidGl> gl, std::unique_ptr<QOpenGLFramebufferObject> fbo, QSize size)
    : gl_(std::move(gl)), fbo_(std::move(fbo)), size_(size) {}

LidTarget::~LidTarget() {
    // The framebuffer object frees its GL names through the current context, so the context is
    // made current before the reset.
    if (auto gl = gl_.lock()) gl->makeCurrent();
    fbo_.reset();
}

QImage LidTarget::toImage() const {
    auto gl = gl_.lock();
    if (!gl || !gl->makeCurrent()) return {};
    // Flipped: GL's bottom-up rows become top row first, where uv (0, 0) is.
    return fbo_->toImage(true).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

LidRenderer::LidRenderer() : gl_(std::make_shared<detail::LidGl>()) {}

LidRenderer::~LidRenderer() = default;

LidRenderer* LidRenderer::shared() {
    // Lives for the process once made; never torn down after the application object.
    static LidRenderer* renderer = make(LidShader::source()).release();
    return renderer;
}

std::unique_ptr<LidRenderer> LidRenderer::make(const QString& source) {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    std::unique_ptr<LidRenderer> renderer(new LidRenderer());
    if (source.isEmpty() || !renderer->build(source)) return nullptr;
    return renderer;
}

bool LidRenderer::build(const QString& source) {
    detail::LidGl& g = *gl_;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    g.context.setFormat(format);
    if (!g.context.create()) return false;
    const QSurfaceFormat made = g.context.format();
    // The driver may hand back a lower version than requested: 3.2 becomes 32 and is refused, 4.1
    // becomes 41 and passes.
    if (made.majorVersion() * 10 + made.minorVersion() < 33) return false;
    // The surface takes the format the context really got, not the requested one, so that the two
    // are compatible in makeCurrent().
    g.surface.setFormat(made);
    g.surface.create();
    if (!g.surface.isValid() || !g.makeCurrent()) return false;
    if (!link(g.pipeline, source, "lidVertex", "lidFragment")) return false;
    if (!link(g.terrain, source, "terrainVertex", "terrainFragment")) return false;
    if (!link(g.particles, source, "dustVertex", "dustFragment")) return false;
    if (!g.vertices.create()) return false;

    QOpenGLExtraFunctions* f = g.gl();
    // A 1 x 1 transparent texture, bound when a frame has no image so that the sampler still has a
    // complete texture to read.
    f->glGenTextures(1, &g.empty);
    f->glBindTexture(GL_TEXTURE_2D, g.empty);
    const uchar nothing[4] = {0, 0, 0, 0};
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nothing);
    sampleAsPyramid(f, 1);
    f->glBindTexture(GL_TEXTURE_2D, 0);

    // Starts at 1 so that the limit stays usable if the query writes nothing; the second element
    // is the maximum.
    GLfloat range[2] = {1, 1};
    f->glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    g.pointLimit = std::max(1.0f, range[1]);
    return f->glGetError() == GL_NO_ERROR;
}

float LidRenderer::pointLimit() const { return gl_->pointLimit; }

std::shared_ptr<LidTexture> LidRenderer::texture(const QImage& image) { return texture(LidPyramid::of(image)); }

std::shared_ptr<LidTexture> LidRenderer::texture(const LidPyramid& pyramid) {
    if (pyramid.levels.empty() || !gl_->makeCurrent()) return nullptr;
    QOpenGLExtraFunctions* f = gl_->gl();
    // Drains errors left by earlier calls, so the check at the end speaks for this upload alone.
    while (f->glGetError() != GL_NO_ERROR) {}
    GLuint id = 0;
    f->glGenTextures(1, &id);
    // Owns the name from here on, so each early return below also deletes the texture.
    auto texture = std::shared_ptr<LidTexture>(
        new LidTexture(gl_, id, pyramid.levels.front().size(), int(pyramid.levels.size())));
    f->glBindTexture(GL_TEXTURE_2D, id);
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (std::size_t level = 0; level < pyramid.levels.size(); ++level) {
        const QImage& image = pyramid.levels[level];
        // The upload reads four bytes per pixel in RGBA order straight from the image memory. Rows
        // of this format are whole multiples of four bytes, which matches the unpack alignment.
        if (image.format() != QImage::Format_RGBA8888) return nullptr;
        f->glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.constBits());
    }
    sampleAsPyramid(f, int(pyramid.levels.size()));
    f->glBindTexture(GL_TEXTURE_2D, 0);
    if (f->glGetError() != GL_NO_ERROR) return nullptr;
    return texture;
}

std::unique_ptr<LidTarget> LidRenderer::target(QSize pixels) {
    if (pixels.isEmpty() || !gl_->makeCurrent()) return nullptr;
    auto fbo = std::make_unique<QOpenGLFramebufferObject>(pixels, QOpenGLFramebufferObject::NoAttachment,
                                                          GL_TEXTURE_2D, GL_RGBA8);
    if (!fbo->isValid()) return nullptr;
    return std::unique_ptr<LidTarget>(new LidTarget(gl_, std::move(fbo), pixels));
}

bool LidRenderer::render(LidTarget& into, const LidTexture* image, const LidEffect& effect, double amount) {
    detail::LidGl& g = *gl_;
    // The context has to be current before the bind, because framebuffer names mean something only
    // within their context.
    if (!into.fbo_ || !g.makeCurrent() || !into.fbo_->bind()) return false;
    QOpenGLExtraFunctions* f = g.gl();
    const QSize size = into.size();
    const bool hasImage = image != nullptr;
    const LidUniforms record(effect, amount, hasImage, size);

    f->glViewport(0, 0, size.width(), size.height());
    // With depth test and blending off, the triangle replaces whatever the target held from the
    // frame before.
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_BLEND);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, hasImage ? image->id_ : g.empty);
    // A core profile refuses to draw without a bound vertex array, even when no attributes are
    // read.
    g.vertices.bind();
    // No clear: the one triangle writes every pixel.
    use(g.pipeline, record, g.pointLimit);
    f->glDrawArrays(GL_TRIANGLES, 0, 3);

    const LidPass pass = LidPass::of(effect, record, size, hasImage);
    if (pass.kind == LidPass::Kind::dust) {
        f->glEnable(GL_BLEND);
        f->glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);  // added light, alpha kept
        // Lets the vertex stage set each point's size; otherwise the fixed size from glPointSize
        // would apply.
        f->glEnable(GL_PROGRAM_POINT_SIZE);
        use(g.particles, pass.record(record), g.pointLimit);
        f->glDrawArrays(GL_POINTS, 0, GLsizei(pass.vertices()));
        f->glDisable(GL_BLEND);
    } else if (pass.kind == LidPass::Kind::terrain) {
        // Blending is still off and there is no depth buffer, so where mesh triangles overlap, the
        // one later in vertex order stays visible.
        use(g.terrain, pass.record(record), g.pointLimit);
        f->glDrawArrays(GL_TRIANGLES, 0, GLsizei(pass.vertices()));
    }
    g.vertices.release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    into.fbo_->release();
    return true;
}

QImage LidRenderer::renderImage(QSize pixels, const LidTexture* image, const LidEffect& effect, double amount) {
    // Makes and frees a framebuffer on each call; for a run of frames, keep one target and call
    // render() on it.
    auto frame = target(pixels);
    if (!frame || !render(*frame, image, effect, amount)) return {};
    return frame->toImage();
}

}  // namespace ovinta
