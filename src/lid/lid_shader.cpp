/*
 * Joins the GLSL resources into one text, kept after the first call, and builds each GL program's
 * source by putting a version line and defines before a text.
 */
#include "lid/lid_shader.h"

#include <QFile>

namespace ovinta {

namespace {

// GLSL needs most names declared before use, so the order matters.
constexpr const char* pieces[] = {
    ":/lid/1-frame.glsl", ":/lid/2-veils.glsl",  ":/lid/3-image.glsl",   ":/lid/4-glass.glsl",
    ":/lid/5-dust.glsl",  ":/lid/6-light.glsl", ":/lid/7-terrain.glsl", ":/lid/8-fragment.glsl",
};

QString joined() {
    QString text;
    for (const char* name : pieces) {
        QFile file(QString::fromLatin1(name));
        // One unreadable piece empties the whole result, so no partial text is handed on.
        if (!file.open(QIODevice::ReadOnly)) return {};
        text += QString::fromUtf8(file.readAll());
    }
    return text;
}

}  // namespace

const QString& LidShader::source() {
    static const QString text = joined();
    return text;
}

QByteArray LidShader::program(Stage stage, const char* entry, const QString& text) {
    // GLSL wants #version ahead of everything else. The entry "dustVertex" then yields
    // LID_dustVertex and a LID_MAIN that expands to dustVertex.
    QByteArray result("#version 330 core\n");
    result += stage == Stage::vertex ? "#define LID_VERTEX_STAGE\n" : "#define LID_FRAGMENT_STAGE\n";
    result += QByteArray("#define LID_") + entry + "\n#define LID_MAIN " + entry + "\n";
    result += text.toUtf8();
    return result;
}

}  // namespace ovinta
