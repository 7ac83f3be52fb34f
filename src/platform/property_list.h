#pragma once
// Reads a property list, binary ("bplist00") or XML, as far as the program needs one: whether its
// value converts to the Boolean true (true, or the integer 1).
#include <QByteArray>

namespace ovinta {

bool propertyListIsTrue(const QByteArray& bytes);

}  // namespace ovinta
