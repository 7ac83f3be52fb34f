#pragma once
// Bundle resource values read from the real disk: "<bundle>/Contents/Info.plist" as an XML
// property list. A ".app" folder whose package type is "APPL" is an application; its localized
// name is "CFBundleDisplayName", else "CFBundleName".
#include "platform/bundle_resources.h"

namespace ovinta {

class InfoPlistBundles final : public BundleResources {
public:
    BundleResourceValues values(const QString& path) const override;
};

}  // namespace ovinta
