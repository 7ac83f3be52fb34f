// Every stored value: the first byte picks the type, the rest are its stored bytes. Whatever
// decodes must encode, and the encoding must decode to the same value.
#include "automation/automation_rule.h"
#include "model/focus_options.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_card.h"
#include "model/gallery_configuration.h"
#include "model/gallery_style.h"
#include "model/panel_finish.h"
#include "model/saved_style.h"
#include "model/swatch.h"
#include "model/widget_sizing.h"
#include "runtime/json_coding.h"
#include "shortcuts/key_binding.h"
#include "shortcuts/shortcut_options.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ovinta {
namespace {

// Decodes the bytes as T, encodes the result and decodes that again. Bytes that do not decode are
// ordinary input and end quietly; a failure after that aborts, so the fuzzer keeps the input. T
// needs operator==.
template <typename T>
void roundTrip(const QByteArray& bytes) {
    const std::optional<T> first = decodeJson<T>(bytes);
    if (!first) return;
    const std::optional<QByteArray> encoded = encodeJson(*first);
    if (!encoded) {
        std::fprintf(stderr, "a decoded value could not be encoded\n");
        std::abort();
    }
    const std::optional<T> second = decodeJson<T>(*encoded);
    // Values are compared, not bytes, since the input may differ from the encoder's output in
    // spacing or key order.
    if (!second || !(*second == *first)) {
        std::fprintf(stderr, "the encoding did not decode to the same value: %s\n", encoded->constData());
        std::abort();
    }
}

}  // namespace
}  // namespace ovinta

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ovinta;
    // Without a first byte there is no type to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The remainder is 0 to 11, so every first byte reaches a case: 200 gives 8, SavedStyle. A new
    // type needs its case and a larger divisor, which also changes the type that existing corpus
    // inputs pick.
    switch (data[0] % 12) {
    case 0: roundTrip<GalleryStyle>(bytes); break;
    case 1: roundTrip<PanelFinish>(bytes); break;
    case 2: roundTrip<Swatch>(bytes); break;
    case 3: roundTrip<FocusOptions>(bytes); break;
    case 4: roundTrip<WidgetSizing>(bytes); break;
    case 5: roundTrip<GalleryCard>(bytes); break;
    case 6: roundTrip<GalleryArrangement>(bytes); break;
    case 7: roundTrip<GalleryConfiguration>(bytes); break;
    case 8: roundTrip<SavedStyle>(bytes); break;
    case 9: roundTrip<KeyBinding>(bytes); break;
    case 10: roundTrip<ShortcutOptions>(bytes); break;
    case 11: roundTrip<std::vector<AutomationRule>>(bytes); break;
    }
    return 0;
}
