// The headless run's script: any bytes give a script or an error, never a fault.
#include "platform/sim/sim_script.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ovinta;
    QString error;
    SimScript::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    return 0;
}
