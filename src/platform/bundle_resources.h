#pragma once
// The two resource values the file manager gives of a bundle folder, from its
// Contents/Info.plist: whether it is an application (package type "APPL") and its localized name
// (the display name, else the bundle name). Each is none when it cannot be read. Any thread.
#include <QString>

#include <optional>

namespace ovinta {

struct BundleResourceValues {
    std::optional<QString> localizedName;
    std::optional<bool> isApplication;
};

class BundleResources {
public:
    virtual ~BundleResources() = default;
    virtual BundleResourceValues values(const QString& path) const = 0;
};

}  // namespace ovinta
