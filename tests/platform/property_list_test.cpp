/*
 * Feeds propertyListIsTrue small binary and XML property lists and checks which count as true: a
 * boolean true, or an integer equal to 1 whatever its byte width. Strings, other integers and
 * malformed data read as false. The second test damages single bytes of a valid binary list.
 */
#include "platform/property_list.h"

#include "support/binary_plist.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

QByteArray xml(const QByteArray& value) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" + value + "</plist>\n";
}

TEST(PropertyList, WhatConvertsToTrue) {
    struct Row {
        const char* name;
        QByteArray bytes;
        bool isTrue;
    };
    // Payloads with zero bytes carry an explicit length, since a plain literal would end at the
    // first zero. In the XML row that is not closed, chopped(9) takes off exactly "</plist>" and
    // its newline, 8 + 1 characters.
    const Row rows[] = {
        {"binary true", binaryPlist("\x09"), true},
        {"binary false", binaryPlist("\x08"), false},
        {"binary integer 1", binaryPlist(QByteArray("\x10\x01", 2)), true},
        {"binary integer 0", binaryPlist(QByteArray("\x10\x00", 2)), false},
        {"binary integer 2", binaryPlist(QByteArray("\x10\x02", 2)), false},
        {"binary two-byte 1", binaryPlist(QByteArray("\x11\x00\x01", 3)), true},
        {"binary eight-byte 1", binaryPlist(QByteArray("\x13\x00\x00\x00\x00\x00\x00\x00\x01", 9)), true},
        {"binary sixteen-byte 1", binaryPlist(QByteArray(1, '\x14') + QByteArray(15, '\0') + QByteArray(1, '\x01')), true},
        {"binary string", binaryPlist("\x51" "1"), false},
        {"binary integer cut short", binaryPlist(QByteArray("\x11\x00", 2)), false},
        {"binary trailer only", QByteArray("bplist00") + QByteArray(32, '\0'), false},
        {"binary cut short", binaryPlist("\x09").left(20), false},
        {"xml true", xml("<true/>"), true},
        {"xml false", xml("<false/>"), false},
        {"xml integer 1", xml("<integer> 1 </integer>"), true},
        {"xml integer 10", xml("<integer>10</integer>"), false},
        {"xml string", xml("<string>1</string>"), false},
        {"xml two values", xml("<true/><true/>"), false},
        {"xml not closed", xml("<true/>").chopped(9), false},
        {"no plist element", "<true/>", false},
        {"empty", "", false},
        {"text", "YES", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(propertyListIsTrue(r.bytes), r.isTrue);
    }
}

// The offset table's entries and the trailer's numbers are checked against the data's length.
TEST(PropertyList, OffsetsOutsideTheDataReadAsFalse) {
    QByteArray bytes = binaryPlist("\x09");
    // The header takes 8 bytes and the value 1, so byte 9 begins the offset table. The others lie
    // in the 32-byte trailer: the offset width at its byte 6, then the last bytes of the table's
    // position and of the root object's index.
    for (int at : {8 + 1, int(bytes.size()) - 32 + 6, int(bytes.size()) - 1, int(bytes.size()) - 9}) {
        QByteArray broken = bytes;
        broken[at] = char(0xff);
        EXPECT_FALSE(propertyListIsTrue(broken)) << at;
    }
}

}  // namespace
}  // namespace ovinta::test
