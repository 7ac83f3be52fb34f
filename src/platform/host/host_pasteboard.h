#pragma once
// The pasteboard as the host's clipboard. Without an application object there is no clipboard,
// and every write is refused.
#include "platform/pasteboard.h"

namespace ovinta {

class HostPasteboard final : public Pasteboard {
public:
    bool clearContents() override;
    bool setString(const QString& text) override;
    bool writeImage(const QImage& image) override;
};

}  // namespace ovinta
