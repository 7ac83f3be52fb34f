#pragma once
// The general pasteboard, as the automation rules write to it. Each write may be refused. Main
// thread only.
#include <QImage>
#include <QString>

namespace ovinta {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Empties it; false when refused.
    virtual bool clearContents() = 0;
    // Puts plain text on it; false when refused.
    virtual bool setString(const QString& text) = 0;
    // Puts one image on it; false when refused.
    virtual bool writeImage(const QImage& image) = 0;
};

}  // namespace ovinta
