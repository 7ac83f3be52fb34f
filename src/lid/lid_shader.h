#pragma once
// The shader text of the lid effects, compiled at run time by the renderer. It is kept as eight
// GLSL files among the program's resources and joined in their fixed order; each GL program puts
// a prologue before it that names the stage and the entry point it runs.
#include <QByteArray>
#include <QString>

namespace ovinta {

struct LidShader {
    // The eight pieces joined in order; empty if a piece is missing from the resources.
    static const QString& source();

    enum class Stage { vertex, fragment };
    // "#version 330 core", the stage and the entry point (lidVertex, lidFragment, dustVertex,
    // dustFragment, terrainVertex or terrainFragment), then the text.
    static QByteArray program(Stage stage, const char* entry, const QString& text);
};

}  // namespace ovinta
