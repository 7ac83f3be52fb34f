// Functions of the shader text evaluated on their own: a probe program runs one expression over
// the text in a 1 x 1 frame of a context of its own.
#include "lid/lid_shader.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

// Gives each test a fresh 3.3 core context, current on an offscreen surface, before its body runs;
// probe() relies on that context being current.
class LidShaderProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        context.setFormat(format);
        ASSERT_TRUE(context.create()) << "no GL context: these tests need the X server of scripts/test";
        // The surface takes the format the context really got, which may differ from the one asked
        // for, because makeCurrent needs the two to be compatible.
        surface.setFormat(context.format());
        surface.create();
        ASSERT_TRUE(context.makeCurrent(&surface));
    }

    // The red channel of `expression`, a float over the shader's functions with the record `c`.
    int probe(const QString& expression, const std::array<float, 16>& record) {
        const QString& text = LidShader::source();
        QOpenGLShaderProgram program;
        EXPECT_TRUE(program.addShaderFromSourceCode(
            QOpenGLShader::Vertex, LidShader::program(LidShader::Stage::vertex, "lidVertex", text)));
        // A version directive has to come first in a shader, so this header goes before the text.
        // It declares probe() early, while the body follows the text because it uses the text's
        // Controls, record() and lidColor.
        QByteArray fragment("#version 330 core\n#define LID_FRAGMENT_STAGE\n#define LID_MAIN probe\nvoid probe();\n");
        fragment += text.toUtf8();
        fragment += "void probe() { Controls c = record(); lidColor = vec4(" + expression.toUtf8() + ", 0.0, 0.0, 1.0); }\n";
        EXPECT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment));
        EXPECT_TRUE(program.link());
        // The target has eight bits per channel: the value is cut to 0 to 1 and scaled, so 0.75
        // reads back as 191.
        QOpenGLFramebufferObject fbo(QSize(1, 1), QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D, GL_RGBA8);
        QOpenGLVertexArrayObject vertices;
        // A core profile needs a bound vertex array object to draw, even when no attributes are
        // read from it.
        vertices.create();
        fbo.bind();
        vertices.bind();
        program.bind();
        program.setUniformValueArray("lidControls", record.data(), 4, 4);
        QOpenGLExtraFunctions* f = context.extraFunctions();
        f->glViewport(0, 0, 1, 1);
        f->glDrawArrays(GL_TRIANGLES, 0, 3);
        const QImage result = fbo.toImage(true);
        fbo.release();
        return qRed(result.pixel(0, 0));
    }

    QOpenGLContext context;
    QOffscreenSurface surface;
};

TEST_F(LidShaderProbeTest, DustOnTheFrontShowsASixthOfItsLight) {
    // Strength 1, no dimming: only the age decides.
    const std::array<float, 16> record{0.5f, 5, 0, 100, 1, 4, 0, 0, 0, 0, 0, 0, 6, 0, 160, 1};
    // 0.162 * 255 is 41.3, so 41 and 42 pass.
    EXPECT_NEAR(probe(QStringLiteral("dustAlpha(c, 0.0, 0.0, 0.5)"), record), 0.162 * 255, 1);
    EXPECT_EQ(probe(QStringLiteral("dustAlpha(c, 0.64, 1.0, 0.5)"), record), 0);
    EXPECT_EQ(probe(QStringLiteral("dustAlpha(c, 0.035, 0.0, 0.5)"), record), 255);
}

TEST_F(LidShaderProbeTest, HalvesRoundAwayFromZero) {
    const std::array<float, 16> record{};
    // Rounding 2.5 to the even 2 would give 2 / 4, which reads 128 rather than 191.
    EXPECT_EQ(probe(QStringLiteral("roundAway(2.5) / 4.0"), record), 191);   // 3 / 4
    // Red cannot hold a negative number, so the rounded -2 is negated before the division.
    EXPECT_EQ(probe(QStringLiteral("-roundAway(-1.5) / 4.0"), record), 128);  // 2 / 4
}

}  // namespace
}  // namespace ovinta
