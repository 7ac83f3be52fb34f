#pragma once
// A binary property list of one object, laid out as the system writes it: header, the object, an
// offset table of one entry and the trailer.
#include <QByteArray>

namespace ovinta::test {

inline QByteArray binaryPlist(const QByteArray& object) {
    QByteArray bytes("bplist00");
    bytes += object;
    bytes += char(8);  // the offset table: the object follows the header
    QByteArray trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 1;  // one object
    trailer[31] = char(8 + object.size());  // where the offset table starts
    return bytes + trailer;
}

}  // namespace ovinta::test
