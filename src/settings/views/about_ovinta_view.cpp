/*
 * Builds the about page as one centred column and paints its hero card by hand. Construction and
 * each resize run relayout(), which derives a Layout from the page's width, hands it to the card
 * and then measures the column at the resulting width. The card fixes its own size from that
 * Layout. Its artwork sits in artworkFrame() either way: a movie as a child widget placed on
 * resize, a still as part of paintEvent().
 */
#include "settings/views/about_ovinta_view.h"

#include "panel/continuous_corners.h"
#include "panel/system_font.h"
#include "platform/display_options.h"
#include "runtime/localization.h"
#include "settings/views/glass_button.h"
#include "settings/views/pulse_view.h"
#include "settings/views/settings_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace ovinta {

namespace {

// Qt fonts need a positive size, so anything below 1 is raised to 1. The negative spacing draws
// the letters one pixel closer together.
QFont tagline(double size) {
    QFont f = SystemFont::font(std::max(1.0, size), SystemFont::Weight::semibold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    return f;
}

}  // namespace

HeroCard::HeroCard(const AboutOvinta& about, MediaPlayerService* media, QWidget* parent)
    : QWidget(parent), about_(about) {
    setObjectName(QStringLiteral("heroCard"));
    // Without a media service pulse_ stays null, and as paintEvent() draws only the still, a movie
    // brand then shows the plain card colour on the right.
    if (about_.artwork() == AboutOvinta::Artwork::movie && media) {
        pulse_ = new PulseView(*media, *about_.brand.motion, this);
        pulse_->setAccessibleName(QString());
    }
    // The signature is painted as an image, so assistive tools learn its wording only from this
    // name.
    if (about_.showsSignature()) setAccessibleName(QStringLiteral("Ovinta"));
}

// Takes measurements, not a QLayout, and hides QWidget::setLayout. They are stored before the size
// is fixed because resizing can run resizeEvent() at once, and that reads layout_ through
// artworkFrame().
void HeroCard::setLayout(const AboutOvinta::Layout& layout) {
    layout_ = layout;
    setFixedSize(int(std::round(layout_.w)), int(std::round(layout_.artworkHeight)));
    update();
}

QRectF HeroCard::artworkFrame() const {
    // Flush with the right edge. The card's height is artworkHeight rounded, so the top is off
    // zero by a fraction at most: 240.4 gives a height of 240 and a top of -0.2.
    return QRectF(width() - layout_.artworkWidth, (height() - layout_.artworkHeight) / 2, layout_.artworkWidth,
                  layout_.artworkHeight);
}

void HeroCard::resizeEvent(QResizeEvent*) {
    // toAlignedRect() rounds outwards to whole pixels, so the child covers the whole frame.
    if (pulse_) pulse_->setGeometry(artworkFrame().toAlignedRect());
}

void HeroCard::paintArtwork(QPainter& painter, const QRectF& frame, const QImage& image, bool cover) {
    // An empty frame would give a layer without pixels, which cannot be painted on.
    if (image.isNull() || frame.isEmpty()) return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The fade needs a layer of its own: composed straight onto the painter it would also erase
    // the card colour beneath. The layer has device pixels, while its ratio keeps the drawing
    // below in the frame's units.
    QImage layer((frame.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        // For a 400 by 200 image in a 200 by 200 frame, fitting gives 200 by 100, placed 50 down.
        // Covering gives 400 by 200, placed at x = -100, and the layer's edges crop both sides.
        const QSizeF size = QSizeF(image.size()).scaled(frame.size(), cover ? Qt::KeepAspectRatioByExpanding
                                                                            : Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size),
                    image);
        QLinearGradient fade(0, 0, frame.width(), 0);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(AboutOvinta::Layout::fadeEnd, Qt::black);
        fade.setColorAt(1, Qt::black);
        // DestinationIn multiplies what is already drawn by the gradient's alpha, so its black is
        // never seen. Halfway to fadeEnd the image is half opaque, and from fadeEnd on it is
        // unchanged.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(QRectF(QPointF(0, 0), frame.size()), fade);
    }
    painter.drawImage(frame.topLeft(), layer);
}

void HeroCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()), AboutOvinta::Layout::cardRadius);
    // This clip holds for the rest of the painting and keeps the artwork inside the rounded
    // corners. The artwork's own clip must therefore intersect it, not replace it.
    p.setClipPath(shape);
    p.fillPath(shape, AboutOvinta::Layout::cardColor);
    const AboutOvinta::Layout& l = layout_;

    // The artwork on the right, clipped to its frame.
    if (about_.artwork() == AboutOvinta::Artwork::still) {
        p.save();
        p.setClipRect(artworkFrame(), Qt::IntersectClip);
        paintArtwork(p, artworkFrame(), *about_.brand.ember, false);
        p.restore();
    }

    // The word mark and the tagline on the left, centred as a column.
    const QFont tag = tagline(l.taglineSize);
    const QFontMetricsF tagMetrics(tag);
    const QStringList lines = QString::fromUtf8(AboutOvinta::tagline).split(QLatin1Char('\n'));
    const double tagHeight = tagMetrics.lineSpacing() * lines.size();
    double markHeight = 0;
    QFont title = SystemFont::font(22, SystemFont::Weight::bold);
    if (about_.showsSignature()) {
        const QSizeF mark = about_.brand.signature->deviceIndependentSize();
        // The height follows the image's proportions: a 400 by 100 signature drawn 200 wide is 50
        // high. An empty image gives 0 and avoids dividing by zero.
        markHeight = mark.isEmpty() ? 0 : l.signatureWidth * mark.height() / mark.width();
    } else {
        markHeight = QFontMetricsF(title).height();
    }
    // With a card 240 high, a mark of 50, a spacing of 12 and two tagline lines of 20, the column
    // is 102 high and starts at 69.
    double y = (height() - (markHeight + l.textSpacing + tagHeight)) / 2;
    const double x = l.textLeading;
    if (about_.showsSignature()) {
        p.drawImage(QRectF(x, y, l.signatureWidth, markHeight), *about_.brand.signature);
    } else {
        p.setPen(Qt::white);
        p.setFont(title);
        p.drawText(QRectF(x, y, l.textWidth, markHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ovinta"));
    }
    y += markHeight + l.textSpacing;
    p.setPen(Qt::white);
    p.setFont(tag);
    for (const QString& line : lines) {
        // Drawing at a point puts the baseline there, so the ascent is added to make y the top of
        // the line.
        p.drawText(QPointF(x, y + tagMetrics.ascent()), line);
        y += tagMetrics.lineSpacing();
    }
}

AboutOvintaView::AboutOvintaView(const SettingsContext& context, SettingsPage destination, std::function<void()> resume,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("aboutPage"));
    about_.destination = destination;
    about_.brand = context.brand;
    // Read once, and false without display options. The page does not follow a later change of the
    // setting.
    about_.reducedMotion = context.displayOptions && context.displayOptions->reduceMotion();

    column_ = new QWidget(this);
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(AboutOvinta::Layout::columnSpacing));
    // The card copies about_, so destination, brand and reducedMotion must be set before this
    // line; later changes would not reach it.
    card_ = new HeroCard(about_, context.media, column_);
    layout->addWidget(card_);

    auto* info = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    auto* product = new QLabel(L(AboutOvinta::productLine), column_);
    product->setFont(SystemFont::font(17, SystemFont::Weight::bold));
    version_ = new QLabel(about_.versionLine(), column_);
    version_->setFont(SettingsLook::body());
    SettingsLook::setTextColor(version_, SettingsLook::secondaryText);
    names->addWidget(product);
    names->addWidget(version_);
    info->addLayout(names);
    info->addStretch(1);
    resume_ = new GlassButton(GlassButton::Kind::prominentGlass, column_);
    resume_->setText(about_.buttonTitle());
    resume_->setFont(SettingsLook::font(14));
    resume_->setFixedHeight(32);
    info->addWidget(resume_);
    layout->addLayout(info);
    connect(resume_, &QAbstractButton::clicked, this, [resume = std::move(resume)] {
        // An empty std::function throws when called, so a page made without a callback has a
        // button that does nothing.
        if (resume) resume();
    });

    // Rich text is used for its line height. The description is escaped before it goes into the
    // markup, so a "<" or "&" in a translation shows as typed.
    description_ = new QLabel(QStringLiteral("<p style=\"line-height:120%;\">%1</p>")
                                  .arg(L(AboutOvinta::description).toHtmlEscaped()),
                              column_);
    description_->setTextFormat(Qt::RichText);
    description_->setWordWrap(true);
    description_->setFont(SettingsLook::font(13));
    SettingsLook::setTextColor(description_, SettingsLook::secondaryText);
    layout->addWidget(description_);
    relayout();
}

QSize AboutOvintaView::sizeHint() const {
    return QSize(width(), column_->sizeHint().height() + int(2 * AboutOvinta::Layout::verticalPadding));
}

void AboutOvintaView::resizeEvent(QResizeEvent*) { relayout(); }

void AboutOvintaView::relayout() {
    const AboutOvinta::Layout l = AboutOvinta::Layout::make(width());
    // The card must have its new fixed height before the column is measured, as that height is
    // part of the result.
    card_->setLayout(l);
    const int w = int(std::round(l.w));
    column_->setFixedWidth(w);
    // The wrapped description makes the height depend on the width. A layout without such an item
    // answers -1, and then the size hint is used.
    const int h = column_->layout()->heightForWidth(w) > 0 ? column_->layout()->heightForWidth(w)
                                                            : column_->sizeHint().height();
    const int padding = int(AboutOvinta::Layout::verticalPadding);
    // Raising the minimum can resize the page and re-enter this method through resizeEvent(). For
    // an unchanged width it finds the same h, so this settles, and height() is read only
    // afterwards.
    setMinimumHeight(h + 2 * padding);
    // Centred in a frame as wide as the page and at least as high as the room.
    const int top = std::max(padding, (height() - h) / 2);
    // With h = 500 and a padding of 20, a page 700 high puts the column at 100, and one 520 high
    // would give 10, so the padding of 20 holds.
    column_->setGeometry((width() - w) / 2, top, w, h);
}

}  // namespace ovinta
