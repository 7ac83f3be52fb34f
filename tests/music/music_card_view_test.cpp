// The music card and widget as items: clicks and drags, the buttons' targets, the scale's hover
// and press plate, and a sheet of the card's forms and the chooser in
// screenshots/music/music-cards.png for people to look at.
#include "boards/views/tile_label_item.h"
#include "music/views/music_card.h"
#include "music/views/music_widget.h"
#include "music/views/playback_progress_item.h"
#include "music_fixture.h"
#include "panel/continuous_corners.h"
#include "panel/system_font.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_pointer_surface.h"
#include "panel/views/widget_pointer_target_item.h"
#include "support/null_board_host.h"
#include "support/scene_pointer.h"
#include "windows/window_catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

TrackInfo song(bool playing = false) {
    TrackInfo t;
    t.title = QStringLiteral("Nattevakt");
    t.artist = QStringLiteral("Fjordlys");
    t.album = QStringLiteral("Havgap");
    t.duration = 200;
    t.position = 20;
    t.playing = playing;
    // Stamped with the test's current clock, so the position of 20 seconds holds for the moment
    // the track is made.
    t.measuredAt = wallClock().now();
    return t;
}

// A cover drawn here: a warm gradient with a sun.
QImage cover() {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0, QColor(48, 36, 92));
    sky.setColorAt(0.6, QColor(232, 112, 86));
    sky.setColorAt(1, QColor(250, 196, 120));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(255, 226, 160));
    p.setPen(Qt::NoPen);
    // The sheet test looks for this sun in the rendered card at half the width and 170/256 of the
    // height, so its centre and colour cannot change without that test.
    p.drawEllipse(QPointF(128, 170), 46, 46);
    return image;
}

// Delivers the event straight to the item, bypassing the scene's hit testing and mouse grabbing.
// That lets a test place a point outside the item, but it exercises neither of those; the
// fixture's press, drag and release go through the scene pointer instead.
void mouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, QPointF at) {
    QGraphicsSceneMouseEvent event(type);
    event.setButton(Qt::LeftButton);
    // On a release the button is named as the cause but no longer counts as held, as Qt reports
    // it.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setPos(at);
    event.setScenePos(item->mapToScene(at));
    scene.sendEvent(item, &event);
}

class MusicCardViewTest : public MusicTest {
protected:
    // Builds a card directly from a track, without a controller behind it. Its actions end up as
    // words in commands, in the order they were made, and nothing feeds a new position back. The
    // scene owns the card.
    MusicCard* card(QSizeF size, TrackInfo track, double zoom = 1, bool example = false) {
        MusicCard::Inputs in;
        in.track = std::move(track);
        in.image = cover();
        in.source = QStringLiteral("Spotify");
        in.library = library.get();
        in.taps = &mac.audioTaps();
        in.player = DesktopPlayer::spotify;
        in.example = example;
        in.design = example ? ProgressDesign::wave : ProgressDesign::line;
        in.configure = [this] { commands << QStringLiteral("configure"); };
        in.action = [this](const PlaybackCommand& c) {
            switch (c.kind) {
            case PlaybackCommand::Kind::setPlaying: commands << (c.playing ? "play" : "pause"); break;
            case PlaybackCommand::Kind::seek: commands << QStringLiteral("seek %1").arg(c.seconds); break;
            case PlaybackCommand::Kind::previous: commands << QStringLiteral("previous"); break;
            case PlaybackCommand::Kind::next: commands << QStringLiteral("next"); break;
            }
        };
        WidgetEnvironment env;
        env.focusContentZoom = zoom;
        // This is null until trackPointer has run, so a test that needs hover must call that
        // before making its card.
        env.widgetPointer = pointer;
        auto* item = new MusicCard(size, std::move(in), env);
        scene.addItem(item);
        return item;
    }
    // A board that tracks the pointer, under the cards made from now on.
    void trackPointer() {
        // The surface has the same 800 by 600 area that pixelAt renders, so a point can be used
        // for both.
        auto* surface = new WidgetPointerSurface({800, 600}, true);
        scene.addItem(surface);
        pointer = surface->widgetPointer();
    }
    void move(QPointF at) { ScenePointer{scene}.move(at); }
    void press(QPointF at) { ScenePointer{scene}.press(at); }
    void drag(QPointF at) { ScenePointer{scene}.drag(at); }
    void release(QPointF at) { ScenePointer{scene}.release(at); }
    // The scene's pixel at a point, drawn on white.
    QColor pixelAt(QPointF at) {
        // One pixel stands for one scene unit, which lets a scene point serve as a pixel position
        // once rounded. Points outside 800 by 600 have no pixel.
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        scene.render(&p, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600));
        // Painting has to be finished before the image is read.
        p.end();
        return image.pixelColor(at.toPoint());
    }
    // A music tile of a board (or a preview's) with both players installed where the scenario
    // puts them, so their icons show.
    MusicWidget* widget(QSizeF size, bool preview = false) {
        ModuleView::MusicWidgetRequest request;
        request.switcher = BoardHostRef(&host);
        request.library = library.get();
        request.size = size;
        request.preview = preview;
        request.environment.widgetPointer = pointer;
        // Only the id of Music is told apart; other ids get Spotify's path. Since the lookup
        // always returns a path, both players count as installed.
        MusicWidget::Services services{music.get(), &mac.workspace(), [](const QString& id) -> std::optional<QUrl> {
                                           return QUrl::fromLocalFile(
                                               id == "com.apple.Music" ? QStringLiteral("/System/Applications/Music.app")
                                                                       : QStringLiteral("/Applications/Spotify.app"));
                                       }, &mac.audioTaps()};
        auto* item = new MusicWidget(request, services);
        scene.addItem(item);
        return item;
    }
    // The order of these members matters. The host is built from the catalog and so comes after
    // it, and the scene comes after both, so that it is destroyed first, together with the widgets
    // that refer to the host.
    WindowCatalog catalog{WindowServices{&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()},
                          &defaults};
    NullBoardHost host{catalog, *library};
    QGraphicsScene scene;
    QStringList commands;
    // Belongs to the surface in the scene and is only borrowed here.
    WidgetPointer* pointer = nullptr;
};

// During the drag only the shown time follows the pointer: half of 200 seconds reads 1:40. The
// release sends one seek to 100. Afterwards the text falls back to 0:20, because the card still
// holds the old track until a new reading arrives.
TEST_F(MusicCardViewTest, ADragOnTheScaleSeeksOnceOnRelease) {
    auto* c = card(QSizeF(400, 200), song());
    PlaybackProgressItem* progress = c->progress();
    ASSERT_TRUE(progress);
    const double width = progress->scaleRect().width();
    mouse(scene, progress, QEvent::GraphicsSceneMousePress, QPointF(width * 0.05, 8));
    mouse(scene, progress, QEvent::GraphicsSceneMouseMove, QPointF(width * 0.5, 8));
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(progress->elapsedText(), "1:40");
    mouse(scene, progress, QEvent::GraphicsSceneMouseRelease, QPointF(width * 0.5, 8));
    EXPECT_EQ(commands, QStringList({"seek 100"}));
    EXPECT_EQ(progress->elapsedText(), "0:20");
    // Past the right edge: the end of the track.
    mouse(scene, progress, QEvent::GraphicsSceneMousePress, QPointF(4, 8));
    // A release beyond the scale is held to its end, so the 80 points too many still give 200
    // seconds and not more. It also works without a move in between.
    mouse(scene, progress, QEvent::GraphicsSceneMouseRelease, QPointF(width + 80, 8));
    EXPECT_EQ(commands, QStringList({"seek 100", "seek 200"}));

    EXPECT_EQ(progress->accessibilityLabel(), "Avspillingsposisjon");
    EXPECT_EQ(progress->accessibilityValue(), "0:20 av 3:20");
    EXPECT_TRUE(progress->accessibilityChildrenIgnored());
    EXPECT_TRUE(progress->accessibilityAdjustable());
    // One step is 5 seconds from the track's own position of 20. The decrement therefore gives 15
    // and not 20, since the increment before it did not change the card.
    progress->increment();
    EXPECT_EQ(commands.last(), "seek 25");
    progress->decrement();
    EXPECT_EQ(commands.last(), "seek 15");
}

// Steps are held to the track: 198 + 5 would be 203 and becomes 200, 3 - 5 would be -2 and becomes
// 0. Without a duration there is no range to hold to, so nothing is sent, yet the item still calls
// itself adjustable.
TEST_F(MusicCardViewTest, AdjustingStaysInTheTrackAndNeedsADuration) {
    const struct {
        double duration, position;
        bool up;
        QStringList seeks;
    } cases[] = {
        {200, 198, true, {"seek 200"}},
        {200, 3, false, {"seek 0"}},
        {0, 30, true, {}},
        {0, 30, false, {}},
    };
    for (const auto& c : cases) {
        // All cases write to the same list, so it has to start empty each time.
        commands.clear();
        TrackInfo t = song();
        t.duration = c.duration;
        t.position = c.position;
        PlaybackProgressItem* progress = card(QSizeF(400, 200), t)->progress();
        c.up ? progress->increment() : progress->decrement();
        EXPECT_EQ(commands, c.seeks) << c.duration << " " << c.position << (c.up ? " +" : " -");
        EXPECT_TRUE(progress->accessibilityAdjustable());
    }
}

TEST_F(MusicCardViewTest, TheScaleShowsThePlateOnlyWhereItCanBeDragged) {
    // Has to come before the first card, which takes the pointer over when it is made.
    trackPointer();
    TrackInfo endless = song();
    endless.duration = 0;
    const struct {
        const char* name;
        TrackInfo track;
        bool example;
        bool plate;
    } cases[] = {
        {"a track", song(), false, true},
        {"an example", song(), true, false},
        {"no duration", endless, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MusicCard* item = card(QSizeF(400, 200), c.track, 1, c.example);
        PlaybackProgressItem* p = item->progress();
        ASSERT_TRUE(p);
        // The pointer target exists exactly where dragging is possible; without it there is
        // nothing to hover and hence no plate.
        EXPECT_EQ(p->target() != nullptr, c.plate);
        // Beside the line and away from the knob, where only the plate can paint (an example
        // draws its bars there).
        const QPointF over = p->mapToScene(p->scaleRect().center() + QPointF(60, -8));
        if (!c.example) {
            // The background has to be nearly white before the hover. Together with the limit of
            // 240 afterwards this leaves a gap, so slight rendering differences cannot pass for a
            // plate.
            EXPECT_GT(pixelAt(over).red(), 250);
        }
        move(over);
        EXPECT_EQ(p->feedback().hovered(), c.plate);
        EXPECT_EQ(p->feedback().plateShown(), c.plate);
        if (!c.example) {
            EXPECT_EQ(pixelAt(over).red() < 240, c.plate);
        }
        // The time row under the scale is not part of it.
        move(p->mapToScene(QPointF(p->scaleRect().center().x(), p->scaleRect().bottom() + 6)));
        EXPECT_FALSE(p->feedback().hovered());
        move({780, 580});
        EXPECT_FALSE(p->feedback().plateShown());
        // Every card is placed at the scene's origin, so one left behind would lie under the next
        // and could show in its pixels.
        delete item;
    }
}

// Being pressed and being hovered are separate states, and either is enough for the plate. Only
// the release, with the pointer still outside, takes the plate away.
TEST_F(MusicCardViewTest, TheScaleShowsItsPressWhileADragIsUnderWay) {
    trackPointer();
    PlaybackProgressItem* p = card(QSizeF(400, 200), song())->progress();
    const double width = p->scaleRect().width();
    press(p->mapToScene(QPointF(10, 4)));
    EXPECT_TRUE(p->feedback().pressed);
    EXPECT_TRUE(p->feedback().hovered());
    EXPECT_DOUBLE_EQ(p->feedback().fillOpacity(), 0.21);
    // Out past the right edge, off every target: still pressed, the plate stays.
    const QPointF outside = p->mapToScene(QPointF(width + 80, 40));
    drag(outside);
    EXPECT_TRUE(p->feedback().pressed);
    EXPECT_FALSE(p->feedback().hovered());
    EXPECT_TRUE(p->feedback().plateShown());
    EXPECT_TRUE(commands.isEmpty());
    release(outside);
    EXPECT_FALSE(p->feedback().pressed);
    EXPECT_FALSE(p->feedback().plateShown());
    // The release point lies past the right edge, so the seek goes to the full 200 seconds.
    EXPECT_EQ(commands, QStringList({"seek 200"}));
}

// The live card is built anew for every reading of the player; the pointer resting on its
// scale, and a drag under way, do not notice.
TEST_F(MusicCardViewTest, TheScalesHoverAndDragOutlastANewReading) {
    runPlayers();
    TrackInfo playing = trackNamed(QStringLiteral("Nattevakt"), true);
    // The players get their state before the widget is made, so that it shows a card and not the
    // chooser.
    setPlayers(PlayerReading::track(playing), PlayerReading::of(PlayerReading::Kind::idle));
    trackPointer();
    MusicWidget* w = widget(QSizeF(400, 200));
    // Asks the widget afresh at each use. A reading may replace the card and its progress item, so
    // a stored pointer could be left dangling.
    auto progress = [w] { return w->card() ? w->card()->progress() : nullptr; };
    ASSERT_TRUE(progress());
    const auto reading = [&](double position) {
        playing.position = position;
        setPlayers(PlayerReading::track(playing), PlayerReading::of(PlayerReading::Kind::idle));
    };

    const QPointF over = progress()->mapToScene(QPointF(20, 4));
    move(over);
    EXPECT_TRUE(progress()->feedback().hovered());
    reading(12);
    // Carries out deletions that were put off, so that the checks below meet only what is still in
    // use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(progress());
    // The pointer has not moved since the reading, so the hover has to be found again for the item
    // now lying under it.
    EXPECT_TRUE(progress()->feedback().hovered()) << "still under the resting pointer";

    const double width = progress()->scaleRect().width();
    press(over);
    // A reading arrives between press and drag. The drag has to go on regardless: the middle of
    // the scale still shows 1:40, not the reading's 14 seconds.
    reading(14);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QPointF middle = progress()->mapToScene(QPointF(width / 2, 4));
    drag(middle);
    ASSERT_TRUE(progress());
    EXPECT_TRUE(progress()->feedback().pressed);
    EXPECT_EQ(progress()->elapsedText(), "1:40");
    // Cleared just before the release, so the single entry expected below can only come from it.
    access.sent.clear();
    release(middle);
    runtime.runUntilIdle();
    // A command is recorded as sent only after the fake player's delay, so time has to pass before
    // the list is checked.
    runtime.advance(1s);
    runtime.runUntilIdle();
    ASSERT_EQ(access.sent.size(), 1u);
    EXPECT_EQ(access.sent[0].second.kind, PlaybackCommand::Kind::seek);
    EXPECT_DOUBLE_EQ(access.sent[0].second.seconds, 100);
    EXPECT_FALSE(progress()->feedback().pressed);

    // A press that loses the pointer without a release seeks nothing; the new reading shows then.
    access.sent.clear();
    press(over);
    // Kept to compare identities: the same card must stay in place while its scale is pressed,
    // even though a reading with another position has come in.
    const MusicCard* held = w->card();
    reading(30);
    EXPECT_EQ(w->card(), held) << "held back while pressed";
    // Takes the mouse away without a release event, as when something else grabs it. The press has
    // to end all the same, or the held reading would never be shown.
    progress()->ungrabMouse();
    runtime.runUntilIdle();
    ASSERT_NE(w->card(), held);
    EXPECT_EQ(w->card()->inputs().track.position, 30);
    EXPECT_FALSE(progress()->feedback().pressed);
    runtime.runUntilIdle();
    // A drag that was broken off must not move the track.
    EXPECT_TRUE(access.sent.empty());
}

// The buttons are clicked in the order of the list, which is also the order expected in commands.
// The track is playing, so the middle button asks for a pause; its label names what a click will
// do, not the present state.
TEST_F(MusicCardViewTest, TransportAndSettingsButtons) {
    auto* c = card(QSizeF(400, 200), song(true));
    for (WidgetButtonItem* b : {c->previousButton(), c->playButton(), c->nextButton(), c->settingsButton()}) {
        ASSERT_TRUE(b);
        // 28 is the smallest target wanted in each direction, however small the symbol inside is.
        EXPECT_GE(b->size().width(), 28);
        EXPECT_GE(b->size().height(), 28);
        b->click();
    }
    EXPECT_EQ(commands, QStringList({"previous", "pause", "next", "configure"}));
    EXPECT_EQ(c->playButton()->accessibilityLabel(), "Pause");
    EXPECT_EQ(c->previousButton()->toolTip(), "Forrige spor");
    EXPECT_EQ(c->nextButton()->accessibilityLabel(), "Neste spor");
    EXPECT_EQ(c->settingsButton()->accessibilityLabel(), "Velg musikkilde");
    EXPECT_EQ(c->settingsButton()->toolTip(), "Velg musikkilde");
    EXPECT_EQ(c->titleBlock()->toolTip(), "Nattevakt · Fjordlys · Havgap · Spotify");
    EXPECT_EQ(card(QSizeF(400, 200), song())->playButton()->accessibilityLabel(), "Spill av");
}

// card() hands over a settings action for examples too, so the missing button comes from the
// example flag and not from a missing action.
TEST_F(MusicCardViewTest, AnExampleTakesNoClicks) {
    auto* c = card(QSizeF(400, 200), song(), 1, true);
    c->playButton()->click();
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(c->progress()->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(c->settingsButton());
}

// Empty parts are left out together with their separator, so a track without an artist gives
// "Havgap" and not " · Havgap". With the source empty too, only the title remains.
TEST_F(MusicCardViewTest, TextsOfTheTitleRow) {
    TrackInfo t = song();
    t.artist.clear();
    auto* c = card(QSizeF(400, 200), t);
    EXPECT_EQ(c->subtitleLabel()->look().text, "Havgap");
    EXPECT_EQ(c->titleBlock()->toolTip(), "Nattevakt · Havgap · Spotify");
    t.album.clear();
    EXPECT_EQ(MusicCard::subtitle(t), "");
    EXPECT_EQ(MusicCard::titleHelp(t, QString()), "Nattevakt");
}

TEST_F(MusicCardViewTest, TheSampleIsOneElementAndTheChoosersButtonsAreNamed) {
    // A preview shows its sample card although no player has been set up, whereas the ordinary
    // widget further down falls back to the chooser.
    MusicWidget* sample = widget(QSizeF(400, 200), true);
    ASSERT_TRUE(sample->card());
    EXPECT_EQ(sample->accessibilityLabel(), "Eksempel på musikkspiller");
    // The sample is read out as one labelled element with its children hidden. The chooser is the
    // opposite: it has no label of its own, so that its tiles can be reached one by one.
    EXPECT_TRUE(sample->accessibilityChildrenIgnored());
    // It takes no clicks.
    EXPECT_EQ(sample->card()->progress()->acceptedMouseButtons(), Qt::NoButton);
    for (WidgetButtonItem* b : {sample->card()->previousButton(), sample->card()->playButton(),
                                sample->card()->nextButton()})
        EXPECT_TRUE(b->isInert());

    MusicWidget* chooser = widget(QSizeF(300, 120));
    ASSERT_FALSE(chooser->card());
    EXPECT_EQ(chooser->accessibilityLabel(), "");
    EXPECT_FALSE(chooser->accessibilityChildrenIgnored());
    ASSERT_TRUE(chooser->chooserSettings());
    EXPECT_EQ(chooser->chooserSettings()->accessibilityLabel(), "Velg musikkilde");
    EXPECT_EQ(chooser->chooserSettings()->toolTip(), "Velg musikkilde");
    QStringList labels, helps;
    // The tiles are compared in sequence, so their order is checked along with their names.
    for (WidgetButtonItem* tile : chooser->chooserTiles()) {
        labels << tile->accessibilityLabel();
        helps << tile->toolTip();
    }
    EXPECT_EQ(labels, QStringList({"Musikk", "Spotify", "Lokalt"}));
    EXPECT_EQ(helps, QStringList({"Velg Musikk", "Velg Spotify", "Velg lokale lydfiler"}));
}

// Lays the forms out in rows, draws plates and captions, and renders the scene on top. The picture
// is for people; the checks cover saving it and one pixel of the first cover.
TEST_F(MusicCardViewTest, SheetOfTheFormsAndTheChooser) {
    struct Form {
        QSizeF size;
        double zoom;
        bool example;
        QString caption;
    };
    const Form forms[] = {
        {{400, 200}, 1, true, "400 × 200"},
        {{300, 140}, 1, false, "300 × 140"},
        {{180, 140}, 1, false, "180 × 140"},
        {{200, 110}, 1.2, false, "200 × 110, Fokus 1.2"},
        {{200, 95}, 1.2, false, "200 × 95, Fokus 1.2"},
    };
    constexpr double margin = 24, caption = 22;
    std::vector<std::pair<QRectF, QString>> cells;
    double x = margin, y = margin, rowHeight = 0;
    for (const Form& f : forms) {
        // A row ends where the next card would pass 760. The first two fit, as 448 + 300 = 748,
        // but the third would start at 772, so it moves down to y = 24 + 200 + 22 + 24 = 270.
        if (x + f.size.width() > 760) {
            x = margin;
            y += rowHeight + caption + margin;
            rowHeight = 0;
        }
        auto* c = card(f.size, song(true), f.zoom, f.example);
        c->setPos(x, y);
        cells.emplace_back(QRectF(QPointF(x, y), f.size), f.caption);
        x += f.size.width() + margin;
        rowHeight = std::max(rowHeight, f.size.height());
    }
    // The chooser, with both players installed.
    auto* chooser = widget(QSizeF(300, 120));
    // The count confirms that both players were found as installed, next to the tile for local
    // files.
    ASSERT_EQ(chooser->chooserTiles().size(), 3u);
    if (x + 300 > 760) {
        x = margin;
        y += rowHeight + caption + margin;
        rowHeight = 0;
    }
    chooser->setPos(x, y);
    cells.emplace_back(QRectF(QPointF(x, y), QSizeF(300, 120)), QStringLiteral("Velg kilde, 300 × 120"));
    // rowHeight may have been reset to 0 by the wrap above, so the chooser's own height of 120 is
    // the least that is counted. Here the chooser starts at y = 456, which gives a height of 622.
    const QSizeF size(780, y + std::max(rowHeight, 120.0) + caption + margin);

    QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    // The image has two pixels per unit, and with this ratio set the painter keeps working in
    // scene units. Reading a pixel back does not convert, hence the doubling further down.
    image.setDevicePixelRatio(2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(214, 220, 232));
    // Plates and captions go first, since the scene is painted over them; the other way round the
    // plates would cover the cards.
    for (const auto& [rect, text] : cells) {
        p.fillPath(continuousRoundedRect(rect.adjusted(-10, -10, 10, 10), 20), QColor(248, 248, 250));
        p.setPen(QColor(40, 40, 46));
        p.setFont(SystemFont::font(11, SystemFont::Weight::semibold));
        p.drawText(QRectF(rect.left(), rect.bottom() + 10, rect.width(), caption), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    scene.render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    p.end();
    QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
    // Saving does not create missing directories, so the path is made first.
    dir.mkpath(QStringLiteral("screenshots/music"));
    EXPECT_TRUE(image.save(dir.absoluteFilePath(QStringLiteral("screenshots/music/music-cards.png"))));
    // The large card's cover shows where its layout puts it: a pixel of the drawn sun.
    const MusicCardLayout l = MusicCardLayout::of({QSizeF(400, 200)});
    // With the first cell at (24, 24), the cover 26 below its top and a side of 148, the sun's
    // centre is at (24 + 74, 24 + 26 + 98.28), or about (98, 148.3). Doubled, that is pixel (196,
    // 297).
    const QPointF sun = cells[0].first.topLeft() + l.cover.topLeft() + QPointF(l.side / 2, l.side * 170 / 256);
    const QColor pixel = image.pixelColor((sun * 2).toPoint());
    EXPECT_GT(pixel.red(), 200);
    // Green is what separates the sun from the sky: the sun has 226, while the gradient at that
    // height has only about 125. Red is high in both and would not be enough.
    EXPECT_GT(pixel.green(), 180);
}

}  // namespace
}  // namespace ovinta::test
