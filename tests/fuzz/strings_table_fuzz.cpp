// The ".strings" table: any bytes give a table or an error, never a fault.
#include "runtime/strings_table.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ovinta;
    QString error;
    StringsTable::fromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    return 0;
}
