#pragma once
// The "Om Ovinta" page: the dark hero card (word mark, tagline, the brand artwork faded in from
// its leading edge), the product line with the button that carries the user on, and the
// description, in one column of the width AboutOvinta::Layout gives for the room.
#include "settings/about_ovinta.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace ovinta {

class GlassButton;
class PulseView;

// The hero card, painted: the card's colour inside continuous corners, the word mark (or the bold
// title) and the tagline on the left, the artwork on the right.
class HeroCard : public QWidget {
    Q_OBJECT
public:
    HeroCard(const AboutOvinta& about, MediaPlayerService* media, QWidget* parent = nullptr);

    void setLayout(const AboutOvinta::Layout& layout);
    const AboutOvinta::Layout& cardLayout() const { return layout_; }
    // The artwork's frame in the card.
    QRectF artworkFrame() const;
    PulseView* pulseView() const { return pulse_; }

    // Draws `image` into `frame`, fitted (or covering it, cropped), faded in over the first 13 %
    // of the frame's width: the gradient is laid over it by composition.
    static void paintArtwork(QPainter& painter, const QRectF& frame, const QImage& image, bool cover);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AboutOvinta about_;
    AboutOvinta::Layout layout_;
    PulseView* pulse_ = nullptr;
};

class AboutOvintaView : public QWidget {
    Q_OBJECT
public:
    AboutOvintaView(const SettingsContext& context, SettingsPage destination, std::function<void()> resume,
                    QWidget* parent = nullptr);

    const AboutOvinta& about() const { return about_; }
    HeroCard* card() const { return card_; }
    QWidget* column() const { return column_; }
    GlassButton* resumeButton() const { return resume_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* descriptionLabel() const { return description_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    AboutOvinta about_;
    QWidget* column_;
    HeroCard* card_;
    GlassButton* resume_;
    QLabel* version_;
    QLabel* description_;
};

}  // namespace ovinta
