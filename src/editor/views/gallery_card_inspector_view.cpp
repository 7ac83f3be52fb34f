/*
 * Builds the form that edits one gallery card out of ordinary widgets and keeps it in step with
 * the card. The controls hold no state of their own that counts: each reports to inspector_, and
 * the new values come back when refresh is called, which no control here does itself. refresh
 * compares shape with the one last built; if they are equal, fill only writes values into the
 * existing controls, otherwise build replaces the whole body. fill blocks signals while it writes,
 * so that showing a value is not taken for an edit.
 */
#include "editor/views/gallery_card_inspector_view.h"

#include "boards/bookmark_item.h"
#include "boards/file_icon_cache.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/symbol_icon.h"
#include "runtime/localization.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace ovinta {

namespace {

using Layout = GalleryCard::Layout;
using Field = GalleryCardInspector::Field;

// Fixed widths for label and readout make the sliders between them start and end in line from row
// to row.
constexpr double labelWidth = 109;
constexpr double readoutWidth = 48;
constexpr int symbolSide = 15;

const QColor secondaryText(0, 0, 0, 128);
const QColor tertiaryText(0, 0, 0, 66);

QFont textFont(double size, SystemFont::Weight weight = SystemFont::Weight::regular) {
    return SystemFont::font(size, weight);
}

QLabel* caption(const QString& text, QColor colour = secondaryText) {
    auto* l = new QLabel(text);
    l->setFont(textFont(11));
    l->setWordWrap(true);
    // The colour is set through the label's own palette, so it affects this label alone.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,26); border: none;"));
    return line;
}

QIcon symbolIcon(const QString& symbol, const QColor& colour = QColor(0, 0, 0, 190)) {
    return QIcon(QPixmap::fromImage(SymbolIcon::image(symbol, 14, colour)));
}

QToolButton* iconButton(const QString& symbol, const QString& title) {
    auto* b = new QToolButton;
    b->setIcon(symbolIcon(symbol));
    b->setAutoRaise(true);
    // The button shows no text, so the title has to reach screen readers by name and other users
    // by tooltip.
    b->setAccessibleName(title);
    b->setToolTip(title);
    b->setFixedSize(22, 22);
    return b;
}

QCheckBox* toggle(const QString& title) {
    auto* c = new QCheckBox(title);
    c->setFont(textFont(11));
    return c;
}

QPushButton* button(const QString& title) {
    auto* b = new QPushButton(title);
    b->setFont(textFont(11));
    return b;
}

}  // namespace

// A click emits the wished-for value and leaves value_ alone; the number moves only when the owner
// answers with setValue. If the owner refuses the change, the stepper still shows the true value.
InspectorStepper::InspectorStepper(std::function<QString(qint64)> title, qint64 low, qint64 high, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), low_(low), high_(high) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label_ = new QLabel;
    label_->setFont(textFont(11));
    down_ = new QToolButton;
    down_->setText(QStringLiteral("−"));
    up_ = new QToolButton;
    up_->setText(QStringLiteral("+"));
    for (auto* b : {down_, up_}) b->setFixedSize(20, 20);
    layout->addWidget(label_);
    layout->addWidget(down_);
    layout->addWidget(up_);
    connect(down_, &QToolButton::clicked, this, [this] {
        if (value_ > low_) emit stepped(value_ - 1);
    });
    connect(up_, &QToolButton::clicked, this, [this] {
        if (value_ < high_) emit stepped(value_ + 1);
    });
    // Gives the label its text and the buttons their state before the owner has set anything.
    setValue(low);
}

// Clamps to the range, so 9 in a range of 1 to 6 shows 6 with plus disabled. It emits nothing,
// which lets fill call it without blocking signals. low_ must not exceed high_, as std::clamp
// requires.
void InspectorStepper::setValue(qint64 value) {
    value_ = std::clamp(value, low_, high_);
    label_->setText(title_(value_));
    down_->setEnabled(value_ > low_);
    up_->setEnabled(value_ < high_);
}

QString InspectorStepper::title() const { return label_->text(); }

GalleryCardInspectorView::GalleryCardInspectorView(GalleryCardInspector inspector, Services services, QWidget* parent)
    : QWidget(parent), inspector_(std::move(inspector)), services_(services) {
    setFixedWidth(int(GalleryCardInspector::width));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The outer layout must exist by now, since build adds the body to it.
    build();
}

// Collects what decides which widgets exist, as opposed to what they show. Switching showHeader
// leaves it equal and needs only fill, while switching automatic or reordering the urls changes it
// and forces a new body. Whatever build comes to depend on when it chooses widgets belongs here
// too, or refresh will keep an outdated form.
GalleryCardInspectorView::Shape GalleryCardInspectorView::shape() const {
    const GalleryCard card = inspector_.card();
    return {inspector_.sections(), card.automatic, inspector_.sizingRows().size(), inspector_.urls(),
            card.layout == Layout::single, card.shared};
}

void GalleryCardInspectorView::refresh() {
    if (shape() == built_) {
        fill();
        return;
    }
    build();
}

void GalleryCardInspectorView::build() {
    // Replaced after the current event: a control may be reporting the change that rebuilds it.
    if (body_) {
        // Hidden at once because deletion waits for the event loop; a hidden widget takes no room
        // in the outer layout beside the new body.
        body_->hide();
        body_->deleteLater();
    }
    // Taken before any widget is made, so the sections below and the later comparison in refresh
    // rest on the same snapshot.
    built_ = shape();
    const auto s = built_.sections;
    // The old controls are about to be deleted, and a section that is not built this time must
    // leave null behind, since fill tests these pointers. done_ is missing from the list because
    // every build sets it again.
    sizing_.clear();
    rowButtons_.clear();
    layouts_ = nullptr;
    header_ = names_ = artwork_ = progress_ = automatic_ = shared_ = nullptr;
    source_ = nullptr;
    reset_ = useAutomatic_ = choose_ = nullptr;
    columns_ = rows_ = nullptr;
    sharedMenu_ = nullptr;
    list_ = nullptr;
    empty_ = singleHint_ = copyHint_ = nullptr;

    body_ = new QWidget(this);
    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(9);
    layout()->addWidget(body_);

    // Header.
    auto* head = new QHBoxLayout;
    auto* symbol = new QLabel;
    symbol->setPixmap(QPixmap::fromImage(SymbolIcon::image(inspector_.symbol(), symbolSide, QColor(0, 0, 0, 220))));
    auto* title = new QLabel(inspector_.title());
    title->setFont(textFont(13, SystemFont::Weight::semibold));
    head->addWidget(symbol);
    head->addWidget(title);
    head->addStretch(1);
    done_ = button(L("Ferdig"));
    done_->setDefault(true);
    done_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; "
                                        "padding: 3px 10px; font-weight: 600; }")
                             .arg(panel_colors::accent(ColorScheme::light).name()));
    connect(done_, &QPushButton::clicked, this, [this] { inspector_.close(); });
    head->addWidget(done_);
    stack->addLayout(head);

    if (s.layoutPicker) {
        auto* segments = new QHBoxLayout;
        segments->setSpacing(0);
        // Parented to the body, so the group is deleted together with the buttons it holds.
        layouts_ = new QButtonGroup(body_);
        layouts_->setExclusive(true);
        for (Layout l : {Layout::list, Layout::icons, Layout::single}) {
            auto* b = new QToolButton;
            b->setText(displayTitle(l));
            b->setCheckable(true);
            b->setFont(textFont(11));
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setStyleSheet(QStringLiteral(
                "QToolButton { border: 1px solid rgba(0,0,0,40); background: rgba(0,0,0,12); padding: 3px; }"
                "QToolButton:checked { background: white; font-weight: 600; }"));
            // The enum value serves as the button's id: the click handler casts it back, and fill
            // finds the button to check by it.
            layouts_->addButton(b, int(l));
            segments->addWidget(b);
        }
        connect(layouts_, &QButtonGroup::idClicked, this,
                [this](int id) { inspector_.chooseLayout(static_cast<Layout>(id)); });
        stack->addLayout(segments);
    }

    if (s.headerSwitch) {
        auto* r = new QHBoxLayout;
        header_ = toggle(L("Overskrift"));
        // toggled also fires when code changes the box, which is why fill blocks signals around
        // setChecked. The same holds for the other check boxes of the form.
        connect(header_, &QCheckBox::toggled, this,
                [this](bool on) { inspector_.change([on](GalleryCard& c) { c.showHeader = on; }); });
        r->addWidget(header_);
        // The names switch shares the header's row, so it appears only when the header switch
        // does.
        if (s.namesSwitch) {
            r->addStretch(1);
            names_ = toggle(L("Navn under ikonene"));
            connect(names_, &QCheckBox::toggled, this,
                    [this](bool on) { inspector_.change([on](GalleryCard& c) { c.showNames = on; }); });
            r->addWidget(names_);
        }
        // With both switches the stretch between them pushes them apart; with the header switch
        // alone this one keeps it at the left.
        r->addStretch(s.namesSwitch ? 0 : 1);
        stack->addLayout(r);
    }
    if (s.musicSwitches) {
        artwork_ = toggle(L("Vis albumomslag"));
        progress_ = toggle(L("Vis avspillingslinje"));
        connect(artwork_, &QCheckBox::toggled, this,
                [this](bool on) { inspector_.change([on](GalleryCard& c) { c.showArtwork = on; }); });
        connect(progress_, &QCheckBox::toggled, this,
                [this](bool on) { inspector_.change([on](GalleryCard& c) { c.showProgress = on; }); });
        stack->addWidget(artwork_);
        stack->addWidget(progress_);
    }

    if (s.sourcePicker) {
        auto* r = new QHBoxLayout;
        auto* label = new QLabel(L("Vis fra"));
        label->setFont(textFont(11));
        source_ = new QComboBox;
        source_->setFont(textFont(11));
        source_->setAccessibleName(L("Vis fra"));
        // Carries an invalid QVariant, which the handler below turns into no source at all. It
        // must stay at index 0, where fill falls back to it.
        source_->addItem(L("Alle apper"), QVariant());
        for (const auto& src : inspector_.sources(services_.applicationURL)) source_->addItem(src.name, src.id);
        // activated comes only from the user's choice, not from setCurrentIndex.
        connect(source_, &QComboBox::activated, this, [this](int index) {
            const QVariant id = source_->itemData(index);
            inspector_.setSource(id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt);
        });
        r->addWidget(label);
        r->addWidget(source_, 1);
        stack->addLayout(r);
    }

    if (s.gridRow) {
        auto* r = new QHBoxLayout;
        automatic_ = toggle(L("Automatisk"));
        connect(automatic_, &QCheckBox::toggled, this,
                [this](bool on) { inspector_.change([on](GalleryCard& c) { c.automatic = on; }); });
        r->addWidget(automatic_);
        r->addStretch(1);
        // A card with an automatic grid gets one button that resets it, another gets the two
        // steppers. The flag is part of the shape, so switching it replaces the one with the other
        // at the next refresh.
        if (built_.automatic) {
            reset_ = button(QStringLiteral("2 × 2"));
            connect(reset_, &QPushButton::clicked, this, [this] { inspector_.resetGrid(); });
            r->addWidget(reset_);
        } else {
            columns_ = new InspectorStepper(&GalleryCardInspector::columnsTitle, GalleryCardInspector::fewestColumns,
                                            GalleryCardInspector::mostColumns);
            rows_ = new InspectorStepper(&GalleryCardInspector::rowsTitle, GalleryCardInspector::fewestRows,
                                         GalleryCardInspector::mostRows);
            // Goes through the card's setter inside change; the stepper itself moves only when
            // fill writes the column count back.
            connect(columns_, &InspectorStepper::stepped, this,
                    [this](qint64 n) { inspector_.change([n](GalleryCard& c) { c.setColumns(n); }); });
            connect(rows_, &InspectorStepper::stepped, this,
                    [this](qint64 n) { inspector_.change([n](GalleryCard& c) { c.setRows(n); }); });
            r->addWidget(columns_);
            r->addWidget(rows_);
        }
        stack->addLayout(r);
    }

    stack->addWidget(divider());
    buildSizing(stack);
    if (s.bookmarkList) {
        stack->addWidget(divider());
        buildBookmarks(stack);
    }
    // Runs once the controls exist and gives them their first values with signals blocked, so
    // building the form does not edit the card.
    fill();
    // A child made after the form is shown stays hidden until told.
    body_->show();
    // The new body may be higher or lower than the old one, so the widget takes its size anew.
    adjustSize();
}

// Makes one row of label, slider and readout for each sizing row of the inspector, then the footer
// with the button back to automatic sizes. The values are left to fill, which finds the rows again
// by their position in sizing_.
void GalleryCardInspectorView::buildSizing(QVBoxLayout* into) {
    auto* controls = new QVBoxLayout;
    controls->setSpacing(7);
    for (const auto& r : inspector_.sizingRows()) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(r.label);
        label->setFont(textFont(11));
        label->setFixedWidth(int(labelWidth));
        // Inter runs wider than the system font: a long label takes two lines.
        label->setWordWrap(true);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setAccessibleName(r.label);
        // Set before valueChanged is connected: a low end above 0 moves a new slider's value, and
        // that would otherwise be written to the card as a size. The limits are cut to whole
        // numbers, as QSlider counts in integers.
        slider->setRange(int(r.low), int(r.high));
        auto* readout = new QLabel;
        readout->setFont(SystemFont::font(11, SystemFont::Weight::regular));
        readout->setFixedWidth(int(readoutWidth));
        readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Copied out because r refers to an element of the loop's list, while the lambda lives as
        // long as the slider.
        const Field field = r.field;
        // Press and release bracket a drag for the inspector. Changes by keyboard reach setSizing
        // without the bracket.
        connect(slider, &QSlider::sliderPressed, this, [this] { inspector_.track(true); });
        connect(slider, &QSlider::sliderReleased, this, [this] { inspector_.track(false); });
        connect(slider, &QSlider::valueChanged, this, [this, field](int v) { inspector_.setSizing(field, v); });
        line->addWidget(label);
        line->addWidget(slider, 1);
        line->addWidget(readout);
        controls->addLayout(line);
        // Kept in the order of sizingRows, because fill pairs the two lists by index.
        sizing_.push_back({field, label, slider, readout});
    }
    auto* foot = new QHBoxLayout;
    foot->addWidget(caption(L(GalleryCardInspector::footer)), 1);
    useAutomatic_ = button(L("Bruk automatisk"));
    useAutomatic_->setFont(textFont(11));
    connect(useAutomatic_, &QPushButton::clicked, this, [this] { inspector_.useAutomatic(); });
    foot->addWidget(useAutomatic_);
    controls->addLayout(foot);
    into->addLayout(controls);
}

// Builds the switch for following the shared list, the menu and chooser for adding entries, and
// below them either the list or the text for an empty one. The urls come from built_, so the rows
// match the shape that refresh compares.
void GalleryCardInspectorView::buildBookmarks(QVBoxLayout* into) {
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    auto* top = new QHBoxLayout;
    shared_ = toggle(L("Følg felleslisten"));
    connect(shared_, &QCheckBox::toggled, this, [this](bool on) { inspector_.setShared(on); });
    top->addWidget(shared_);
    top->addStretch(1);
    sharedMenu_ = new QToolButton;
    sharedMenu_->setText(L("Fra felleslisten"));
    sharedMenu_->setFont(textFont(11));
    sharedMenu_->setPopupMode(QToolButton::InstantPopup);
    // The menu belongs to the button and is made once per body; fillSharedMenu only exchanges its
    // entries.
    sharedMenu_->setMenu(new QMenu(sharedMenu_));
    fillSharedMenu();
    top->addWidget(sharedMenu_);
    choose_ = button(L("Velg …"));
    choose_->setEnabled(services_.chooser != nullptr);
    connect(choose_, &QPushButton::clicked, this, [this] {
        // The chooser is optional. Without one the button is disabled, and the test here keeps the
        // null pointer from being dereferenced.
        if (services_.chooser) inspector_.choose(*services_.chooser);
    });
    top->addWidget(choose_);
    section->addLayout(top);

    // A copy, so the loop does not depend on built_ staying unchanged.
    const QList<QUrl> urls = built_.urls;
    if (urls.isEmpty()) {
        empty_ = new QLabel(L(GalleryCardInspector::emptyText));
        empty_->setFont(textFont(11));
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setMinimumHeight(int(GalleryCardInspector::emptyHeight));
        empty_->setWordWrap(true);
        section->addWidget(empty_);
    } else {
        list_ = new QListWidget;
        list_->setDragDropMode(QAbstractItemView::InternalMove);
        list_->setDefaultDropAction(Qt::MoveAction);
        list_->setFixedHeight(int(GalleryCardInspector::listHeight(urls.size())));
        list_->setStyleSheet(QStringLiteral("QListWidget { background: rgba(255,255,255,150); border-radius: 8px; "
                                            "border: 1px solid rgba(0,0,0,20); padding: 4px; }"));
        for (const QUrl& url : urls) {
            // Creating the item with the list as parent also inserts it, which has to happen
            // before setItemWidget can attach the row.
            auto* item = new QListWidgetItem(list_);
            item->setData(Qt::UserRole, url);
            // 9 higher than the row widget's fixed height, which leaves air between rows. The
            // width of 0 asks for none of its own.
            item->setSizeHint(QSize(0, int(GalleryCardInspector::rowHeight) + 9));
            list_->setItemWidget(item, row(url));
        }
        // Connected after the rows are in place. The last argument is the row before which the
        // moved ones land, counted before the move: dragging the first of three rows to the end
        // gives from = {0} and to = 3. The range start to end includes both ends, hence the loop's
        // <=.
        connect(list_->model(), &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex&, int start, int end, const QModelIndex&, int to) {
                    std::vector<qint64> from;
                    for (int i = start; i <= end; ++i) from.push_back(i);
                    inspector_.moveRows(from, to);
                });
        section->addWidget(list_);
    }
    // Both hints depend on flags in the shape, so they come and go with a new body and fill has
    // nothing to do for them.
    if (built_.single) {
        singleHint_ = caption(L(GalleryCardInspector::singleHint));
        section->addWidget(singleHint_);
    }
    if (built_.shared) {
        copyHint_ = caption(L(GalleryCardInspector::copyHint));
        section->addWidget(copyHint_);
    }
    into->addLayout(section);
}

// Makes the widget for one bookmark: handle, icon, shortened name and the buttons to move or
// remove it. The buttons carry the url and not a row number, so they still mean the same bookmark
// if the order has changed in the meantime.
QWidget* GalleryCardInspectorView::row(const QUrl& url) {
    auto* w = new QWidget;
    w->setFixedHeight(int(GalleryCardInspector::rowHeight));
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(4, 0, 4, 0);
    r->setSpacing(8);
    auto* handle = new QLabel;
    handle->setPixmap(QPixmap::fromImage(SymbolIcon::image(QStringLiteral("line.3.horizontal"), 12, tertiaryText)));
    r->addWidget(handle);
    auto* icon = new QLabel;
    // The fixed size holds the place when there is no icon service or no image, so the names stay
    // aligned.
    icon->setFixedSize(21, 21);
    if (services_.icons) {
        const QImage image = services_.icons->icon(BookmarkItem::pathOf(url));
        // Scaled in two steps, to fit 42 and then 21, keeping the proportions. An image that is
        // not square ends up smaller than 21 in one direction.
        if (!image.isNull())
            icon->setPixmap(QPixmap::fromImage(image.scaled(42, 42, Qt::KeepAspectRatio, Qt::SmoothTransformation))
                                .scaled(21, 21, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    r->addWidget(icon);
    auto* name = new QLabel;
    name->setFont(textFont(11));
    const QString text = BookmarkItem::lastPathComponent(url);
    // Measured after the font is set, or the width would be that of the default font. Cutting in
    // the middle keeps the start of the name and its extension; the tooltip has the full path.
    name->setText(name->fontMetrics().elidedText(text, Qt::ElideMiddle, 190));
    name->setToolTip(BookmarkItem::pathOf(url));
    r->addWidget(name, 1);
    auto* up = iconButton(QStringLiteral("chevron.up"), L("Opp"));
    auto* down = iconButton(QStringLiteral("chevron.down"), L("Ned"));
    auto* remove = iconButton(QStringLiteral("minus.circle"), L("Fjern fra kortet"));
    // Read once per row. This stays right because a reorder changes the urls in the shape and so
    // leads to new rows.
    up->setEnabled(inspector_.canMove(url, -1));
    down->setEnabled(inspector_.canMove(url, 1));
    // The url is captured by value, since the parameter is only a reference into the caller's
    // list.
    connect(up, &QToolButton::clicked, this, [this, url] { inspector_.move(url, -1); });
    connect(down, &QToolButton::clicked, this, [this, url] { inspector_.move(url, 1); });
    connect(remove, &QToolButton::clicked, this, [this, url] { inspector_.remove(url); });
    r->addWidget(up);
    r->addWidget(down);
    r->addWidget(remove);
    rowButtons_.push_back({up, down, remove});
    return w;
}

// Rebuilds the entries from scratch, at first in buildBookmarks and then at every fill, so their
// enabled state follows the card. clear deletes the old actions, which the menu owns, and their
// connections go with them.
void GalleryCardInspectorView::fillSharedMenu() {
    QMenu* menu = sharedMenu_->menu();
    menu->clear();
    for (const auto& entry : inspector_.sharedEntries()) {
        QAction* a = menu->addAction(entry.title);
        a->setEnabled(entry.enabled);
        // The loop variable is a reference, so the url is copied into the handler.
        connect(a, &QAction::triggered, this, [this, url = entry.url] { inspector_.addFromShared(url); });
    }
    sharedMenu_->setEnabled(inspector_.sharedMenuEnabled());
}

// Writes the card's values into whatever controls the current body has; those of sections not
// built are null and are skipped. It must not create or remove widgets, since refresh calls it
// exactly when the shape is unchanged.
void GalleryCardInspectorView::fill() {
    const GalleryCard card = inspector_.card();
    auto set = [](QCheckBox* box, bool on) {
        if (!box) return;
        // Without the blocker setChecked would emit toggled and send the value back to the
        // inspector as if the user had clicked.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    if (layouts_) {
        const QSignalBlocker quiet(layouts_);
        if (auto* b = layouts_->button(int(card.layout))) b->setChecked(true);
    }
    set(header_, card.showHeader);
    set(names_, card.showNames);
    set(artwork_, card.showArtwork);
    set(progress_, card.showProgress);
    set(automatic_, card.automatic);
    set(shared_, card.shared);
    if (columns_) columns_->setValue(card.columns());
    if (rows_) rows_->setValue(card.rows());
    if (source_) {
        const QSignalBlocker quiet(source_);
        // findData gives -1 for a source that is not in the list, and the next line then shows the
        // first entry. The card keeps its stored source, since nothing is reported.
        const int at = card.sourceBundleID ? source_->findData(*card.sourceBundleID) : 0;
        source_->setCurrentIndex(std::max(at, 0));
    }
    const auto rows = inspector_.sizingRows();
    // Bounded by both lists, so a difference in length leaves rows untouched instead of reading
    // past the end.
    for (size_t i = 0; i < sizing_.size() && i < rows.size(); ++i) {
        // Covers the range as well as the value: narrowing to 10 to 30 moves a slider at 40 to 30,
        // which would otherwise be stored as an edit.
        const QSignalBlocker quiet(sizing_[i].slider);
        sizing_[i].slider->setRange(int(rows[i].low), int(rows[i].high));
        // The slider takes the nearest whole number, so 12.6 puts it at 13. The readout uses the
        // inspector's own text and does not depend on that rounding.
        sizing_[i].slider->setValue(int(std::lround(rows[i].value)));
        sizing_[i].readout->setText(rows[i].readout);
    }
    if (useAutomatic_) useAutomatic_->setEnabled(inspector_.canUseAutomatic());
    if (sharedMenu_) fillSharedMenu();
}

}  // namespace ovinta
