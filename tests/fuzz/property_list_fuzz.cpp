// The property-list reader of the screenshot mark: any bytes, never a crash or an overread.
#include "platform/property_list.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovinta::propertyListIsTrue(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
