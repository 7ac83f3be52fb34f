#pragma once
// What kind of file a name's extension says it is, as the system's type identifiers tell.
#include <QString>

namespace ovinta {

struct FileType {
    bool image = false;
    bool movie = false;
};

FileType fileTypeForExtension(const QString& fileName);

}  // namespace ovinta
