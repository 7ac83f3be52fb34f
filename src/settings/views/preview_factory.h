#pragma once
// Makes the live preview of the look shown above the appearance pages, from everything the
// settings give it: the context (the coordinator's models, the gallery library among them) and
// the style, focus, confirmation, background and size to show.
#include "settings/settings_context.h"
#include "settings/settings_detail.h"

#include <functional>

class QWidget;

namespace ovinta {

struct PreviewRequest {
    const SettingsContext& context;
    PreviewArguments arguments;
};

// A new preview widget; the caller takes it.
using PreviewFactory = std::function<QWidget*(const PreviewRequest&)>;

}  // namespace ovinta
