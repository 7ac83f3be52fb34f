// The lid renderer's frames: every style drawn and read back at the simulated built-in screen's
// size (1512 x 982) and at 2880 x 1800, beside references timed in the same iterations (the style
// at rest, which samples the still once per pixel through the same programs; the cheapest GL frame,
// a one-read shader of its own; the read-back alone; a plain copy of a frame-sized image); and the conversion of a 2880 x 1800
// still (its Gaussian pyramid, then the upload) beside a format conversion and a smooth halving of
// the same image with QImage. The GL context needs an X server: run under xvfb-run.
#include "bench_support.h"
#include "lid/lid_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

QImage still(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(30, 60, 140));
    g.setColorAt(1, QColor(230, 160, 60));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    for (int y = 0; y < size.height(); y += 40) p.drawText(20, y, QStringLiteral("Ovinta lokk-effekt %1").arg(y));
    return image;
}

// The cheapest GL frame of that size: one texture read per pixel on a context of its own, read
// back the same way.
struct PlainBlit {
    QOpenGLContext context;
    QOffscreenSurface surface;
    QOpenGLShaderProgram program;
    QOpenGLVertexArrayObject vertices;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    GLuint texture = 0;
    QSize size;

    bool make(const QImage& image) {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        context.setFormat(format);
        if (!context.create()) return false;
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface)) return false;
        program.addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 330 core
            out vec2 uv;
            void main() { vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
                          gl_Position = vec4(2.0 * p.x - 1.0, 1.0 - 2.0 * p.y, 0.0, 1.0); uv = p; })");
        program.addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 330 core
            uniform sampler2D image; in vec2 uv; out vec4 colour;
            void main() { colour = textureLod(image, uv, 0.0); })");
        if (!program.link() || !vertices.create()) return false;
        size = image.size();
        fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                         GL_RGBA8);
        const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
        QOpenGLExtraFunctions* f = context.extraFunctions();
        f->glGenTextures(1, &texture);
        f->glBindTexture(GL_TEXTURE_2D, texture);
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.constBits());
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return fbo->isValid();
    }

    QImage frame() {
        context.makeCurrent(&surface);
        QOpenGLExtraFunctions* f = context.extraFunctions();
        fbo->bind();
        f->glViewport(0, 0, size.width(), size.height());
        f->glBindTexture(GL_TEXTURE_2D, texture);
        vertices.bind();
        program.bind();
        f->glDrawArrays(GL_TRIANGLES, 0, 3);
        fbo->release();
        return fbo->toImage(true).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    }
};

struct Frames {
    LidRenderer* renderer = LidRenderer::shared();
    std::shared_ptr<LidTexture> image;
    std::unique_ptr<LidTarget> target;
    QImage plain;
    PlainBlit blit;

    explicit Frames(QSize size) {
        if (!renderer) return;
        const QImage picture = still(size);
        image = renderer->texture(picture);
        if (!blit.make(picture)) return;
        blit.frame();  // the drivers compile on the first draw
        target = renderer->target(size);
        plain = QImage(size, QImage::Format_RGBA8888_Premultiplied);
        plain.fill(Qt::black);
    }
};

void BM_Frame(benchmark::State& state) {
    const auto style = LidStyle(state.range(0));
    const QSize size = state.range(1) ? QSize(2880, 1800) : QSize(1512, 982);
    Frames f(size);
    if (!f.target) return state.SkipWithError("no GL context");
    const LidEffect effect{style, defaults(style)};
    const LidTexture* image = needsScreenImage(style) ? f.image.get() : nullptr;
    f.renderer->render(*f.target, image, effect, 0.47);
    bench::SideBySide sections({"frame", "rest", "blit", "readback", "copy"});
    for (auto _ : state) {
        state.SetIterationTime(sections.time(0, [&] {
            f.renderer->render(*f.target, image, effect, 0.47);
            benchmark::DoNotOptimize(f.target->toImage());
        }));
        // The same style at rest: one sample of the still per pixel through the same programs.
        sections.time(1, [&] {
            f.renderer->render(*f.target, image, effect, 0);
            benchmark::DoNotOptimize(f.target->toImage());
        });
        sections.time(2, [&] { benchmark::DoNotOptimize(f.blit.frame()); });
        sections.time(3, [&] { benchmark::DoNotOptimize(f.target->toImage()); });
        sections.time(4, [&] { benchmark::DoNotOptimize(f.plain.copy()); });
    }
    sections.report(state);
    state.SetLabel(rawValue(style).toStdString() + (state.range(1) ? " 2880x1800" : " 1512x982"));
}
BENCHMARK(BM_Frame)->ArgsProduct({benchmark::CreateDenseRange(0, 17, 1), {0, 1}})->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Texture(benchmark::State& state) {
    LidRenderer* renderer = LidRenderer::shared();
    if (!renderer) return state.SkipWithError("no GL context");
    const QImage image = still(QSize(2880, 1800));
    bench::SideBySide sections({"texture", "convert", "smoothHalf"});
    double pyramidSeconds = 0;
    for (auto _ : state) {
        state.SetIterationTime(sections.time(0, [&] {
            const auto start = std::chrono::steady_clock::now();
            const LidPyramid pyramid = LidPyramid::of(image);
            pyramidSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(renderer->texture(pyramid));
        }));
        sections.time(1, [&] { benchmark::DoNotOptimize(image.convertToFormat(QImage::Format_RGBA8888)); });
        sections.time(2, [&] {
            benchmark::DoNotOptimize(image.scaled(1440, 900, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        });
    }
    state.counters["pyramid_ms"] = pyramidSeconds / std::max(double(state.iterations()), 1.0) * 1000;
    sections.report(state);
}
BENCHMARK(BM_Texture)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

int main(int argc, char** argv) {
    // GL wants the X server's platform; the offscreen one makes no core context.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    return ovinta::bench::runInside<QGuiApplication>(argc, argv);
}
