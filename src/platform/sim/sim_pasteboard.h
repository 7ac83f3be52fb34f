#pragma once
// The simulated Mac's general pasteboard, in memory, with a fault on demand: refusing every write.
#include "platform/pasteboard.h"

#include <optional>

namespace ovinta {

class SimPasteboard final : public Pasteboard {
public:
    bool clearContents() override;
    bool setString(const QString& text) override;
    bool writeImage(const QImage& image) override;

    // What it holds; none after clearing.
    const std::optional<QString>& string() const { return string_; }
    const std::optional<QImage>& image() const { return image_; }
    // Times it was emptied.
    int clearCount() const { return clears_; }
    // While set, clearing still empties it but every write is refused.
    void setRefusesWrites(bool refuses) { refuses_ = refuses; }

private:
    std::optional<QString> string_;
    std::optional<QImage> image_;
    int clears_ = 0;
    bool refuses_ = false;
};

}  // namespace ovinta
