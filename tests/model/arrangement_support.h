/*
 * Builds a board layout from a short list of tiles and prints one as a single string, so a test
 * can compare whole layouts and a failure shows each tile. layoutOf stores the tiles exactly as
 * given, without fitting them, so it can also build layouts that break the rules.
 */
#pragma once
// Short ways to build and compare board layouts in tests.
#include "model/gallery_arrangement.h"

#include <QStringList>

#include <initializer_list>
#include <string>

namespace ovinta::test {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;
using M = GalleryModule;

inline Block W() { return Block::windows(); }
inline Block mod(GalleryModule m) { return Block::module(m); }

inline GalleryModuleSet allModules() {
    return {M::music, M::files, M::conversations, M::tabs, M::shortcuts, M::quit};
}

inline GalleryArrangement layoutOf(std::initializer_list<Tile> tiles) {
    GalleryArrangement a;
    a.tiles = tiles;
    return a;
}

// "windows 0,0 4x1; Musikk 0,1 1x1; ..." in tile order.
inline std::string describe(const GalleryArrangement& a) {
    QStringList parts;
    for (const Tile& t : a.tiles) {
        QString name = t.id.isWindows() ? QStringLiteral("windows") : rawValue(*t.module());
        // The star tells an instance from the plain module of the same name.
        if (t.id.kind() == Block::Kind::instance) name += QStringLiteral("*");
        parts << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(t.x).arg(t.y).arg(t.width).arg(t.height);
    }
    return parts.join(QStringLiteral("; ")).toStdString();
}

}  // namespace ovinta::test
