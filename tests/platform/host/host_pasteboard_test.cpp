/*
 * Writes text, nothing and an image through the pasteboard and reads each back from Qt's
 * clipboard, which needs a QGuiApplication to exist before the test runs.
 */
#include "platform/host/host_pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(HostPasteboard, WritesTheClipboard) {
    HostPasteboard board;
    EXPECT_TRUE(board.setString("/Users/bruker/Skrivebord/bilde 1.png"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/Users/bruker/Skrivebord/bilde 1.png");
    EXPECT_TRUE(board.clearContents());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(board.writeImage(image));
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(2, 2), QColor(Qt::red));
    // A null image is refused, and the answer tells so.
    EXPECT_FALSE(board.writeImage(QImage()));
}

}  // namespace
}  // namespace ovinta
