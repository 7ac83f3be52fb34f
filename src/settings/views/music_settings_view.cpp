/*
 * Builds the music page from two visibility controls, two pickers, a live preview of the music
 * widget and lists of players and songs. Picker choices go straight to the music service, while
 * list buttons call the MusicSettings model; the model's changed signal leads to refresh, which
 * updates the fixed rows and builds the lists from scratch. The preview is left out of refresh and
 * is replaced only when the page's activity changes. That activity comes from followWindow, which
 * combines the page's visibility with the state of its window, watched through an event filter.
 */
#include "settings/views/music_settings_view.h"

#include "model/gallery_library.h"
#include "platform/workspace.h"
#include "music/views/music_widget.h"
#include "panel/views/container_item.h"
#include "panel/views/graphics_host.h"
#include "panel/views/widget_pointer_surface.h"
#include "runtime/localization.h"
#include "settings/views/form_page.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/module_visibility_view.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_alert.h"
#include "settings/views/symbol_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ovinta {

namespace {
using S = MusicSettings;

// A row's insets, as the form's own rows have them.
const QMargins rowMargins(12, 6, 12, 6);

// The colour comes from the palette's placeholder role and not from a fixed value, so the label
// follows the palette.
QLabel* secondaryText(const QString& text, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    return label;
}

// A root for the preview: the pointer surface behind the widget, as on a board.
class PreviewRoot final : public ContainerItem {
public:
    explicit PreviewRoot(QSizeF size) : size_(size) {}
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    QSizeF size_;
};
}  // namespace

MusicSettingsView::MusicSettingsView(const SettingsContext& context, QWidget* parent)
    : QWidget(parent), context_(context), model_(context.library, context.music, {context.applicationURL, context.openURL}) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new FormPage(this);
    outer->addWidget(page);

    pickers_ = page->addSection();
    auto* gallery = new ModuleVisibilityControl(context_, GalleryModule::music, false);
    gallery->setAccessibleName(L(S::galleryToggle));
    pickers_->addRow(L(S::galleryToggle), gallery);
    auto* focus = new ModuleVisibilityControl(context_, GalleryModule::music, true);
    focus->setAccessibleName(L(S::focusToggle));
    pickers_->addRow(L(S::focusToggle), focus);
    source_ = new PopUpPicker;
    source_->setAccessibleName(L(S::sourceTitle));
    pickers_->addRow(L(S::sourceTitle), source_);
    QStringList designs;
    for (ProgressDesign d : allCases<ProgressDesign>()) designs << displayTitle(d);
    progress_ = new SegmentedPicker(designs);
    progress_->setAccessibleName(L(S::progressTitle));
    pickers_->addRow(L(S::progressTitle), progress_);
    // The index is a position in allCases, while refresh hands the enum's integer value back as
    // the index. The two agree only while the enum's values run 0, 1, 2 and so on in allCases
    // order; the same holds for the progress designs below.
    connect(source_, &PopUpPicker::activated, this,
            [this](int i) { context_.music.setSource(allCases<MusicSource>()[std::size_t(i)]); });
    connect(progress_, &SegmentedPicker::activated, this,
            [this](int i) { context_.music.setProgress(allCases<ProgressDesign>()[std::size_t(i)]); });

    preview_ = page->addSection();
    auto* box = new QWidget;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, int(S::previewMargin), 0, int(S::previewMargin));
    previewHost_ = new GraphicsHost(box);
    previewHost_->setFixedSize(int(S::previewWidth), int(S::previewHeight));
    boxLayout->addWidget(previewHost_, 0, Qt::AlignHCenter);
    message_ = secondaryText(QString(), box);
    boxLayout->addWidget(message_);
    preview_->addRow(box);

    auto* lists = new QWidget;
    lists_ = new QVBoxLayout(lists);
    lists_->setContentsMargins(0, 0, 0, 0);
    lists_->setSpacing(20);
    page->add(lists);

    connect(&model_, &MusicSettings::changed, this, &MusicSettingsView::refresh);
    // The preview's sampling follows the window; nothing else of the page changes with it.
    connect(&model_, &MusicSettings::activeChanged, this, [this] {
        // Compared with the activity the present preview was built with, so a signal that changes
        // nothing does not throw away a matching widget.
        if (model_.inUse() && previewActive_ != model_.active()) rebuildPreview();
    });
    // refresh does not build the preview, so the first one has to be made here.
    rebuildPreview();
    refresh();
}

MusicSettingsView::~MusicSettingsView() {
    // The window can outlive the page, so the filter is taken off it here.
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
}

MusicWidget* MusicSettingsView::previewWidget() const {
    if (!previewHost_ || !previewHost_->root()) return nullptr;
    // No pointer to the widget is kept, since each rebuild replaces it; it is looked up among the
    // root's direct children instead. The result is null without a root, and a pointer from an
    // earlier call should not be held across a rebuild.
    for (QGraphicsItem* child : previewHost_->root()->childItems())
        if (auto* widget = dynamic_cast<MusicWidget*>(child)) return widget;
    return nullptr;
}

// Makes a whole new root with a new surface and widget, because the window's activity is handed
// over in the request when the widget is created. The new tree is complete before setRoot puts it
// in the host.
void MusicSettingsView::rebuildPreview() {
    const QSizeF size(S::previewWidth, S::previewHeight);
    auto* root = new PreviewRoot(size);
    // Created before the widget for two reasons: the request needs its widgetPointer, and sibling
    // items stack in the order they are added, which puts the surface behind.
    auto* surface = new WidgetPointerSurface(size, true, root);
    ModuleView::MusicWidgetRequest request;
    request.library = &context_.library;
    request.settings = true;
    request.size = size;
    request.environment.widgetPointer = surface->widgetPointer();
    request.environment.windowActive = model_.active();
    request.environment.display = PanelEnvironment::of(context_.displayOptions);
    MusicWidget::Services services{&context_.music, nullptr, context_.applicationURL, context_.audioTaps};
    new MusicWidget(request, services, root);
    // Remembers the activity this preview was built with, for the check in the activeChanged
    // handler.
    previewActive_ = model_.active();
    previewHost_->setRoot(root, size);
}

void MusicSettingsView::refresh() {
    const bool inUse = model_.inUse();
    // Only rows that contain one of the two pickers are hidden while music is not in use. The rows
    // with the visibility controls stay, so the module can be switched on again from this page.
    for (QWidget* row : pickers_->findChildren<FormRow*>())
        if (row->findChild<PopUpPicker*>() || row->findChild<SegmentedPicker*>()) static_cast<FormRow*>(row)->setRowHidden(!inUse);
    std::vector<PopUpPicker::Item> sources;
    for (MusicSource s : allCases<MusicSource>()) sources.push_back({displayTitle(s), true});
    source_->setItems(std::move(sources), int(context_.music.source()));
    progress_->setCurrentIndex(int(context_.music.progress()));

    preview_->setVisible(inUse);
    const auto message = model_.message();
    message_->setVisible(message.has_value());
    message_->setText(message.value_or(QString()));
    preview_->setFooter(model_.previewFooter());
    rebuildLists();

    // refresh runs on each change of the model, so the check on alert_ keeps a second alert from
    // being stacked on one that is still up.
    if (model_.alertShown() && !alert_) {
        alert_ = new SettingsAlert(L(S::alertTitle), L(S::alertMessage), QString(), L(QStringLiteral("OK")),
                                   SettingsAlert::Role::normal, window());
        alert_->cancelButton()->hide();
        // Both ways out of the alert go to dismissAlert, so the model is told however it ends,
        // even with the cancel button hidden.
        connect(alert_, &SettingsAlert::confirmed, &model_, &MusicSettings::dismissAlert);
        connect(alert_, &SettingsAlert::cancelled, &model_, &MusicSettings::dismissAlert);
        alert_->setAttribute(Qt::WA_DeleteOnClose);
        alert_->place();
        alert_->show();
    }
}

void MusicSettingsView::rebuildLists() {
    // takeAt hands the layout item to the caller, and deleting that item does not delete its
    // widget, so the two are disposed of separately.
    while (QLayoutItem* item = lists_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Deleted later and not at once, because a click on a button in these lists can lead
            // here through the model's changed signal, and the button would be destroyed inside
            // its own handler. Until the event loop gets to it the old section still exists, hence
            // the hide above.
            w->deleteLater();
        }
        delete item;
    }
    // Reset first, so each pointer is null whenever its section is not rebuilt below and does not
    // point at one about to be deleted.
    players_ = nullptr;
    playlist_ = nullptr;
    if (model_.showsPlayers()) {
        players_ = new FormSection(L(S::playersHeader));
        players_->setFooter(L(S::playersFooter));
        for (const auto& row : model_.players()) {
            auto* w = new QWidget;
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(rowMargins);
            h->setSpacing(10);
            if (row.application && context_.workspace) {
                auto* icon = new QLabel;
                // Scaled to 60 for a label of 30, which leaves two image pixels for each point on
                // a high-density screen.
                icon->setPixmap(QPixmap::fromImage(context_.workspace->iconForFile(row.application->toLocalFile()))
                                    .scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
                icon->setFixedSize(30, 30);
                icon->setScaledContents(true);
                h->addWidget(icon);
            }
            h->addWidget(new QLabel(row.name));
            h->addStretch(1);
            switch (row.state) {
            case S::State::connecting: {
                auto* busy = new QProgressBar;
                // A range of 0 to 0 makes the bar a busy indicator without a percentage.
                busy->setRange(0, 0);
                busy->setFixedWidth(60);
                h->addWidget(busy);
                break;
            }
            case S::State::playing:
            case S::State::paused: {
                auto* symbol = new SymbolLabel;
                symbol->setSymbol(row.symbol, palette().color(QPalette::PlaceholderText));
                h->addWidget(symbol);
                h->addWidget(secondaryText(row.text));
                break;
            }
            case S::State::open:
            case S::State::connect: {
                auto* b = new GlassButton;
                b->setText(row.text);
                if (!row.accessibilityLabel.isEmpty()) b->setAccessibleName(row.accessibilityLabel);
                b->setEnabled(row.enabled);
                // Captures a copy of the player and not the row: row is a loop reference that is
                // gone by the time of the click.
                connect(b, &QAbstractButton::clicked, &model_, [this, p = row.player] { model_.act(p); });
                h->addWidget(b);
                break;
            }
            case S::State::unavailable: {
                h->addWidget(secondaryText(row.text));
                auto* b = new GlassButton;
                b->setText(L(QStringLiteral("Prøv igjen")));
                connect(b, &QAbstractButton::clicked, &model_, [this, p = row.player] { model_.act(p); });
                h->addWidget(b);
                break;
            }
            default: h->addWidget(secondaryText(row.text)); break;
            }
            players_->addRow(w);
        }
        lists_->addWidget(players_);
    }
    if (model_.showsPlaylist()) {
        playlist_ = new FormSection(L(S::playlistHeader));
        for (const auto& song : model_.songs()) {
            auto* w = new QWidget;
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(rowMargins);
            auto* play = new GlassButton(GlassButton::Kind::borderless);
            play->setSymbol(song.buttonSymbol);
            play->setText(song.buttonLabel);
            play->setShowsTitle(false);
            play->setToolTip(song.buttonLabel);
            // The index is the song's place when the list was built. It stays right because each
            // changed signal rebuilds the rows; a change to the songs without that signal would
            // leave buttons acting on the wrong entry.
            connect(play, &QAbstractButton::clicked, &model_, [this, i = song.index] { model_.toggleSong(i); });
            h->addWidget(play);
            // Cut once, at build time, to 300 pixels in the page's font; the middle goes, so the
            // start and the file ending stay readable. The tooltip carries the full path.
            auto* name = new QLabel(fontMetrics().elidedText(song.name, Qt::ElideMiddle, 300));
            name->setToolTip(song.path);
            h->addWidget(name);
            h->addStretch(1);
            auto* remove = new GlassButton(GlassButton::Kind::borderless);
            remove->setSymbol(QStringLiteral("minus.circle"));
            remove->setText(L(S::removeSong));
            remove->setShowsTitle(false);
            remove->setToolTip(L(S::removeSong));
            connect(remove, &QAbstractButton::clicked, &model_, [this, u = song.url] { model_.remove(u); });
            h->addWidget(remove);
            playlist_->addRow(w);
        }
        auto* add = new GlassButton;
        add->setSymbol(QStringLiteral("plus"));
        add->setText(L(S::addSongs));
        connect(add, &QAbstractButton::clicked, &model_, &MusicSettings::add);
        playlist_->addRow(add);
        lists_->addWidget(playlist_);
    }
}

void MusicSettingsView::followWindow() {
    QWidget* w = window();
    // The page may have been moved to another window since the last call. The filter leaves the
    // old window before it goes on the new one, so at most one window is watched.
    if (w != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = w;
        if (w) w->installEventFilter(this);
    }
    // Active means both on show and in the active window, so activating the window while another
    // page covers this one does not wake the preview.
    model_.setActive(isVisible() && w && w->isActiveWindow());
}

bool MusicSettingsView::eventFilter(QObject* watched, QEvent* event) {
    // Only these two events are acted on, and none is swallowed here: the window still receives
    // them through the base call.
    if (watched == watchedWindow_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        followWindow();
    return QWidget::eventFilter(watched, event);
}

void MusicSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked on each show, since the window may already be active and would then send no
    // WindowActivate to react to.
    followWindow();
}

void MusicSettingsView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Set directly and not through followWindow, because Qt still counts the widgets of a
    // minimised window as visible, and isVisible() would not reliably report the hide.
    model_.setActive(false);
}

}  // namespace ovinta
