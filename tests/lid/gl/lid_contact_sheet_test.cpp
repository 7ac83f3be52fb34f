// Contact sheets of the eighteen styles for people to look at: over a picture, and without one
// over a checkerboard that shows their alpha.
#include "lid_gl_fixture.h"

#include "runtime/localization.h"

#include <QFont>

namespace ovinta::test {
namespace {

class LidContactSheetTest : public LidGlTest {
protected:
    static constexpr QSize tile{320, 200};
    static constexpr int columns = 6;
    static constexpr int label = 22;

    // Every style at 0.47 in a grid with its title; `ground` paints what lies behind each tile.
    QImage sheet(const LidTexture* image, const std::function<void(QPainter&, QRect)>& ground) {
        const auto styles = allCases<LidStyle>();
        const int rows = int((styles.size() + columns - 1) / columns);
        QImage result(tile.width() * columns, (tile.height() + label) * rows, QImage::Format_ARGB32_Premultiplied);
        result.fill(QColor(24, 24, 28));
        QPainter painter(&result);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        for (std::size_t i = 0; i < styles.size(); ++i) {
            const QRect area(int(i % columns) * tile.width(), int(i / columns) * (tile.height() + label), tile.width(),
                             tile.height());
            ground(painter, area);
            QImage f = frame(effectOf(styles[i]), 0.47, image, tile);
            EXPECT_FALSE(f.isNull());
            painter.drawImage(area.topLeft(), f);
            painter.setPen(Qt::white);
            painter.drawText(QRect(area.left() + 6, area.bottom() + 1, area.width() - 12, label),
                             Qt::AlignVCenter | Qt::AlignLeft, title(styles[i]));
        }
        painter.end();
        return result;
    }

    // Share of the tile's pixels whose colour is not near-black: a blank or failed style shows 0.
    static double litShare(const QImage& f) {
        int lit = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) {
                const auto p = rgba(f, x, y);
                lit += std::max({p[0], p[1], p[2]}) > 12;
            }
        return double(lit) / (f.width() * f.height());
    }
};

TEST_F(LidContactSheetTest, StylesOverThePicture) {
    const auto still = renderer->texture(samplePicture(tile));
    ASSERT_NE(still, nullptr);
    for (LidStyle style : allCases<LidStyle>()) {
        SCOPED_TRACE(rawValue(style).toStdString());
        EXPECT_GT(litShare(frame(effectOf(style), 0.47, still.get(), tile)), 0.2);
    }
    const QImage result = sheet(still.get(), [](QPainter&, QRect) {});
    EXPECT_TRUE(result.save(screenshotFolder() + QStringLiteral("/styles-image.png")));
}

TEST_F(LidContactSheetTest, StylesOverTheLiveDesktop) {
    const QImage result = sheet(nullptr, [](QPainter& painter, QRect area) {
        for (int y = area.top(); y <= area.bottom(); y += 16)
            for (int x = area.left(); x <= area.right(); x += 16) {
                const bool light = ((x - area.left()) / 16 + (y - area.top()) / 16) % 2 == 0;
                painter.fillRect(QRect(x, y, 16, 16).intersected(area), light ? QColor(205, 205, 210) : QColor(150, 150, 158));
            }
    });
    EXPECT_TRUE(result.save(screenshotFolder() + QStringLiteral("/styles-live.png")));
}

}  // namespace
}  // namespace ovinta::test
