// The dimming backdrop behind the panel, the dimming control, and the panel's keys on a real
// editor.
#include "editor/views/editor_backdrop.h"
#include "editor/views/editor_dimming_control.h"
#include "editor_fixture.h"
#include "panel/panel_color_scheme.h"
#include "panel/panel_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

namespace ovinta::test {
namespace {

using namespace panel_keys;

// Qt keeps a window's opacity in 256 steps.
constexpr double opacityStep = 1.0 / 255;

// Gives the panel a factory for real backdrops, so these tests cover when the panel makes and
// drops one as well as the window itself.
class EditorPanelTest : public PanelTest {
protected:
    EditorPanelTest() {
        panel->setBackdropMaker([](QWidget& behind, const QRect& screen, PanelDimming& dimming) {
            return std::make_unique<EditorBackdrop>(behind, screen, dimming);
        });
    }
    // The screen's frame is given in event coordinates while the backdrop is placed in window list
    // coordinates, hence the conversion. toAlignedRect rounds outwards, so no edge of the screen
    // is left out.
    QRect mainScreen() {
        return mac.screenService()
            .space()
            .convert(mac.screenService().screens()[0].frame, CoordinateSpace::event, CoordinateSpace::windowList)
            .toAlignedRect();
    }
};

TEST_F(EditorPanelTest, ARevealWhileEditingPutsABackdropBelowThePanelUntilTheNextPrepareOrDismiss) {
    FakeEditor editor;
    host.editor = &editor;
    panel->prepare(host, false);
    // Preparing alone shows nothing; the backdrop comes with the reveal.
    EXPECT_FALSE(panel->backdrop());
    panel->reveal();
    // A QPointer turns null when its widget is deleted, which is how the checks below see a
    // backdrop go.
    QPointer<QWidget> backdrop = panel->backdrop();
    ASSERT_TRUE(backdrop);
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_EQ(backdrop->geometry(), mainScreen());
    // 0.45 × 255 is 114.75, and the neighbouring steps 114 and 115 are both less than one step
    // away, so the tolerance holds whichever is kept.
    EXPECT_NEAR(backdrop->windowOpacity(), 0.45, opacityStep);
    // The backdrop covers the whole screen, so it must neither catch input nor take the focus away
    // from the panel.
    EXPECT_TRUE(backdrop->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(backdrop->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(backdrop->testAttribute(Qt::WA_TransparentForMouseEvents));
    editor.dimmed.change(0.2);
    EXPECT_NEAR(backdrop->windowOpacity(), 0.2, opacityStep);

    // A second reveal replaces it; a prepare removes it.
    panel->reveal();
    // Null straight after the call, with no event loop run in between, so the old window is
    // deleted at once and two never darken the screen together.
    EXPECT_FALSE(backdrop);
    backdrop = panel->backdrop();
    panel->prepare(host, false);
    EXPECT_FALSE(backdrop);
    EXPECT_FALSE(panel->backdrop());
    // The callback of a removed backdrop does nothing.
    editor.dimmed.change(0.3);

    panel->reveal();
    backdrop = panel->backdrop();
    ASSERT_TRUE(backdrop);
    panel->dismiss(false);
    EXPECT_FALSE(backdrop);

    // Without the editor no backdrop shows.
    host.editor = nullptr;
    panel->prepare(host, false);
    panel->reveal();
    EXPECT_FALSE(panel->backdrop());
}

TEST_F(EditorPanelTest, OptionRightHeldNudgesOncePerRepeatAndEscapeFirstClosesTheInspector) {
    GalleryConfiguration config;
    config.modules = {GalleryModule::files};
    config.arrangement = layoutOf({Tile(Block::windows(), 0, 0, 4, 1), Tile(module(GalleryModule::files), 0, 1, 1, 1)});
    GalleryEditor editor(config, GalleryEditor::Source::gallery, false, {}, defaults);
    host.editor = &editor;
    panel->prepare(host, false);
    panel->reveal();
    // One first press and two repeats give three nudges, from column 0 to 3, the last column for a
    // tile one cell wide.
    for (bool repeat : {false, true, true}) EXPECT_TRUE(panel->sendKey({true, keyRight, option, {}, repeat}));
    EXPECT_EQ(editor.layout().tile(module(GalleryModule::files))->x, 3);
    EXPECT_TRUE(panel->sendKey({true, keyZ, command, {}, true}));
    // Undo goes back from 3 to 2 and not to 0, so each repeat made its own undo step. Command-Z is
    // taken here although it is itself marked as a repeat.
    EXPECT_EQ(editor.layout().tile(module(GalleryModule::files))->x, 2);

    editor.configure(module(GalleryModule::files));
    EXPECT_TRUE(panel->sendKey({true, keyEscape, 0, {}, false}));
    EXPECT_FALSE(editor.configuring());
    // The first Escape is used up by the inspector. Only the second reaches the host, as a finish
    // without saving.
    EXPECT_TRUE(host.finished.empty());
    EXPECT_TRUE(panel->sendKey({true, keyEscape, 0, {}, false}));
    EXPECT_EQ(host.finished, std::vector<bool>{false});
    // The editor is a local and is destroyed before the fixture, so the host must not keep
    // pointing at it.
    host.editor = nullptr;
}

TEST(EditorBackdrop, ARemovedBackdropLeavesTheDimmingAlone) {
    MemoryDefaults defaults;
    EditorDimming dimming(defaults);
    QWidget panel;
    auto backdrop = std::make_unique<EditorBackdrop>(panel, QRect(0, 0, 300, 200), dimming);
    // With nothing stored, the dimming starts at its default of 45 %.
    EXPECT_NEAR(backdrop->windowOpacity(), 0.45, opacityStep);
    dimming.adjust(60);
    EXPECT_NEAR(backdrop->windowOpacity(), 0.6, opacityStep);
    QImage drawn(300, 200, QImage::Format_ARGB32);
    // White underneath, so a black pixel can only come from the backdrop.
    drawn.fill(Qt::white);
    backdrop->render(&drawn);
    // Fully black, not grey: the backdrop paints solid black, and the dimming lies in the window's
    // opacity, which render leaves out.
    EXPECT_EQ(drawn.pixelColor(150, 100), QColor(Qt::black));
    backdrop.reset();
    // The dimming lives on and still changes, so the backdrop must have ended its observation when
    // it was destroyed.
    dimming.adjust(20);
    EXPECT_EQ(dimming.strength(), 20);
}

class DimmingControlTest : public ::testing::Test {
protected:
    DimmingControlTest() {
        // Created in the constructor's body, when the dimming and the scene it needs already
        // exist. From addItem on the scene owns it.
        control = new EditorDimmingControl(dimming, ColorScheme::light, QLocale(QLocale::NorwegianBokmal));
        scene.addItem(control);
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setPos(at);
        e.setButtonDownScenePos(Qt::LeftButton, at);
        e.setButtons(buttons);
        e.setButton(Qt::LeftButton);
        QCoreApplication::sendEvent(&scene, &e);
    }
    void click(QPointF at) {
        send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton);
        send(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton);
    }
    // The point of the slider's track at a value.
    QPointF sliderAt(double value) const {
        // The knob's centre is counted from the track's left edge, so this is the inverse of what
        // the control does with a pointer position.
        const QRectF r = control->sliderRect();
        return {r.left() + DimmingControlPlan::knobCentre(value, r.width()), r.center().y()};
    }

    // The order of the members matters: the dimming reads these defaults when it is built, and the
    // scene, declared later, deletes the control before the dimming it refers to goes. The stored
    // 60 replaces the default of 45.
    MemoryDefaults defaults{{{EditorDimming::percentKey(), qint64(60)}}};
    EditorDimming dimming{defaults};
    QGraphicsScene scene;
    EditorDimmingControl* control;
};

// The Norwegian form puts a no-break space before the percent sign. It is kept apart here because
// it looks like a plain space in a string.
const QString nbsp = QString(QChar(0x00A0));

TEST_F(DimmingControlTest, TheSwitchSliderAndReadoutFollowTheDimming) {
    EXPECT_TRUE(control->plan().on);
    EXPECT_EQ(control->plan().sliderValue, 60);
    EXPECT_EQ(control->plan().readout, "60" + nbsp + "%");
    EXPECT_EQ(control->sliderAccessibilityLabel(), QStringLiteral("Bakgrunnsdemping"));
    EXPECT_EQ(control->switchHelp(), QStringLiteral("Vis bakgrunnen eller gjenopprett den siste dempingen"));
    EXPECT_DOUBLE_EQ(control->sliderRect().width(), DimmingControlPlan::sliderIdealWidth);
    EXPECT_DOUBLE_EQ(control->sliderRect().left() - control->switchRect().right(), DimmingControlPlan::spacing);
    EXPECT_DOUBLE_EQ(control->readoutRect().width(), DimmingControlPlan::readoutWidth);

    // Off: the slider at 0 and "0 %", whatever the remembered strength.
    click(control->switchRect().center());
    EXPECT_FALSE(dimming.enabled());
    // The plan shows 0 while off, yet the strength is kept, so the second click can bring 60 back.
    EXPECT_EQ(control->plan().sliderValue, 0);
    EXPECT_EQ(control->plan().readout, "0" + nbsp + "%");
    EXPECT_EQ(control->plan().accessibilityValue, control->plan().readout);
    click(control->switchRect().center());
    EXPECT_EQ(control->plan().sliderValue, 60);

    // Dragging to the left end switches it off; from there up switches it on again.
    send(QEvent::GraphicsSceneMousePress, sliderAt(60), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseMove, sliderAt(0), Qt::LeftButton);
    EXPECT_FALSE(dimming.enabled());
    // The left end turns the dimming off instead of storing 0. Otherwise the switch would have
    // nothing to restore.
    EXPECT_EQ(dimming.strength(), 60);
    send(QEvent::GraphicsSceneMouseMove, sliderAt(25), Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, sliderAt(25), Qt::NoButton);
    EXPECT_TRUE(dimming.enabled());
    EXPECT_EQ(dimming.strength(), 25);
    EXPECT_EQ(control->plan().readout, "25" + nbsp + "%");
    // The new strength is also written to the defaults, where the next EditorDimming would read
    // it.
    EXPECT_EQ(defaults.integer(EditorDimming::percentKey(), 0), 25);
}

TEST_F(DimmingControlTest, ItDrawsTheSwitchOnInTheAccentAndTheFilledTrackUpToTheKnob) {
    // With a margin, so a glyph reaching past the item shows.
    const QRectF bounds = control->boundingRect().adjusted(-8, -8, 8, 8);
    QImage image((bounds.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(2, 2);
    scene.render(&p, QRectF(QPointF(0, 0), bounds.size()), bounds);
    p.end();
    // Goes from scene to image coordinates with the same shift and factor of 2 as the rendering
    // above.
    auto at = [&](QPointF point) { return image.pixelColor(((point - bounds.topLeft()) * 2).toPoint()); };
    const QRectF toggle = control->switchRect();
    // Four points in from the switch's left end: when it is on, the knob sits at the right and the
    // accent shows here.
    EXPECT_EQ(at({toggle.right() - DimmingControlPlan::switchWidth + 4, toggle.center().y()}), panel_colors::accent(ColorScheme::light));
    // The value is 60, so the track is filled at 30 and bare at 90. Both points keep clear of the
    // knob.
    EXPECT_EQ(at(sliderAt(30)), panel_colors::accent(ColorScheme::light));
    EXPECT_NE(at(sliderAt(90)), panel_colors::accent(ColorScheme::light));
    QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
    dir.mkpath(QStringLiteral("screenshots/editor"));
    image.save(dir.absoluteFilePath(QStringLiteral("screenshots/editor/dimming-control.png")));
}

TEST(DimmingControlPlan, PercentagesInTheLocalesForm) {
    // The text takes a fraction from 0 to 1, unlike the slider, which counts from 0 to 100.
    EXPECT_EQ(DimmingControlPlan::percentText(0.45, QLocale(QLocale::NorwegianBokmal)), "45" + nbsp + "%");
    EXPECT_EQ(DimmingControlPlan::percentText(0.38, QLocale(QLocale::English)), QStringLiteral("38%"));
    EXPECT_EQ(DimmingControlPlan::percentText(1, QLocale(QLocale::English)), QStringLiteral("100%"));
    // Positions beyond either end of the 130 wide track are held at 0 and 100, so a drag may leave
    // the track.
    EXPECT_DOUBLE_EQ(DimmingControlPlan::sliderValueAt(-5, 130), 0);
    EXPECT_DOUBLE_EQ(DimmingControlPlan::sliderValueAt(500, 130), 100);
    // The two conversions undo each other, so pressing on the knob's centre does not shift the
    // value.
    EXPECT_DOUBLE_EQ(DimmingControlPlan::sliderValueAt(DimmingControlPlan::knobCentre(37, 130), 130), 37);
}

}  // namespace
}  // namespace ovinta::test
