// The defaults file: whatever decodes must encode to bytes that decode to the same values.
#include "platform/host/file_defaults.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ovinta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<DefaultsDictionary> first = FileDefaults::decode(bytes);
    if (!first) return 0;
    const QByteArray encoded = FileDefaults::encode(*first);
    const std::optional<DefaultsDictionary> second = FileDefaults::decode(encoded);
    if (!second || !(*second == *first)) {
        std::fprintf(stderr, "the encoding did not decode to the same values: %s\n", encoded.constData());
        std::abort();
    }
    return 0;
}
