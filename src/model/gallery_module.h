#pragma once
// The six kinds of board module. The stored text is the Norwegian title, and the declaration
// order is the order of every default layout.
#include "runtime/enum_text.h"

#include <QHashFunctions>
#include <QString>

#include <functional>

namespace ovinta {

enum class GalleryModule { music, files, conversations, tabs, shortcuts, quit };

template <>
struct EnumText<GalleryModule> {
    static constexpr EnumCase<GalleryModule> cases[] = {
        {GalleryModule::music, u"Musikk"},
        {GalleryModule::files, u"Filer og mapper"},
        {GalleryModule::conversations, u"Samtaler"},
        {GalleryModule::tabs, u"Nettleserfaner"},
        {GalleryModule::shortcuts, u"Appsnarveier"},
        {GalleryModule::quit, u"Avslutt apper"},
    };
};

// Cards of these modules hold a list of file or application addresses.
constexpr bool hasBookmarks(GalleryModule m) {
    return m == GalleryModule::files || m == GalleryModule::shortcuts;
}

// The symbol name of the module's tile.
QString symbol(GalleryModule m);
// The localised title (the stored text through the strings table).
QString title(GalleryModule m);

inline size_t qHash(GalleryModule m, size_t seed = 0) { return ::qHash(rawValue(m), seed); }

}  // namespace ovinta

template <>
struct std::hash<ovinta::GalleryModule> {
    size_t operator()(ovinta::GalleryModule m) const noexcept { return ovinta::qHash(m); }
};
