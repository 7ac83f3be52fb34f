/*
 * Builds the gallery settings page and binds it to a GallerySettings model. The constructor
 * creates the fixed sections and connects their controls; user actions call the model, and its
 * changed signal brings refresh() back to redraw from the model's values. Only the item rows of
 * the shared lists are created and deleted after construction, by refreshList(), which compares
 * against the last list shown to avoid needless rebuilding. refresh() ends by opening the
 * full-list alert when the model asks for it.
 */
#include "settings/views/gallery_settings_view.h"

#include "model/gallery_library.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "settings/views/disclosure_group.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/module_visibility_view.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_alert.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"
#include "settings/views/symbol_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ovinta {

namespace {

using S = GallerySettings;

// A one-line text shortened in the middle to the room it has.
class MiddleElidedLabel final : public QLabel {
public:
    // Keeps the complete text apart from what is displayed, because after a resize text() may
    // return the shortened form; fullText() returns the original.
    explicit MiddleElidedLabel(QString text) : full_(std::move(text)) {
        setToolTip(full_);
        setMinimumWidth(40);
        // Ignored keeps the length of the text from widening the page: the layout gives the label
        // whatever room there is, down to the minimum of 40.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QLabel::setText(full_);
    }
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Shortens from full_ and not from the text on display, so that widening the label brings
        // back the characters cut earlier.
        QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, event->size().width()));
        QLabel::resizeEvent(event);
    }

private:
    QString full_;
};

QLabel* secondaryText(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(SettingsLook::font(12));
    SettingsLook::setTextColor(label, SettingsLook::secondaryText);
    return label;
}

GlassButton* button(const QString& title, GlassButton::Kind kind = GlassButton::Kind::glass) {
    auto* b = new GlassButton(kind);
    b->setText(title);
    return b;
}

std::vector<PopUpPicker::Item> items(const QStringList& captions) {
    std::vector<PopUpPicker::Item> out;
    for (const QString& c : captions) out.push_back({c, true});
    return out;
}

}  // namespace

// As the model is constructed from the member context_, that member must be declared before
// model_. The rest of the constructor creates the widgets that refresh() expects to find.
GallerySettingsView::GallerySettingsView(const SettingsContext& context, QWidget* parent)
    : FormPage(parent), context_(context), model_(context_) {
    setObjectName(QStringLiteral("galleryPage"));

    // 1. Which layout the switcher uses, unless it is the gallery.
    focus_ = addSection();
    editFocus_ = button(L(S::editFocusButton));
    focusRow_ = focus_->addRow(L(S::focusRowTitle), editFocus_);
    focusNote_ = secondaryText(L(S::focusNote));
    focusNote_->setContentsMargins(12, 0, 12, 9);
    focus_->addNote(focusNote_);
    layout_ = addSection();
    useGallery_ = button(L(S::useGalleryButton));
    // The title stays empty here; refresh() sets it when this section is the one to show.
    usesRow_ = layout_->addRow(QString(), useGallery_);
    connect(editFocus_, &QAbstractButton::clicked, &model_, &GallerySettings::editFocus);
    connect(useGallery_, &QAbstractButton::clicked, &model_, &GallerySettings::useGallery);

    // 2. The board editor.
    editor_ = addSection();
    auto* editorRow = new QWidget;
    auto* editorLayout = new QHBoxLayout(editorRow);
    editorLayout->setContentsMargins(12, 8, 12, 8);
    editorLayout->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    editorLabel_ = new SymbolLabel;
    editorLabel_->setText(L(S::editorTitle));
    editorLabel_->setSymbol(QString::fromLatin1(S::editorSymbol), SettingsLook::accent);
    texts->addWidget(editorLabel_);
    texts->addWidget(secondaryText(L(S::editorNote)));
    editorLayout->addLayout(texts, 1);
    editGallery_ = button(L(S::editGalleryButton), GlassButton::Kind::prominentGlass);
    editorLayout->addWidget(editGallery_, 0, Qt::AlignVCenter);
    editor_->addRow(editorRow);
    connect(editGallery_, &QAbstractButton::clicked, &model_, &GallerySettings::editGallery);

    // 3. The order of the window list.
    navigation_ = addSection(L(S::navigationHeader));
    order_ = new PopUpPicker;
    order_->setAccessibleName(L(S::orderTitle));
    navigation_->addRow(L(S::orderTitle), order_);
    // The picker reports a position, which is used as an index into allCases. The captions given
    // to setItems() must therefore be in the same order as the enum's cases; the label and
    // retention pickers follow the same rule.
    connect(order_, &PopUpPicker::activated, this, [this](int index) {
        model_.setWindowOrder(allCases<S::WindowOrder>()[std::size_t(index)]);
    });

    // 4. Window captions and thumbnails.
    windows_ = addSection(L(S::windowsHeader));
    label_ = new SegmentedPicker(S::labelCaptions());
    label_->setAccessibleName(L(S::labelTitle));
    windows_->addRow(L(S::labelTitle), label_);
    connect(label_, &SegmentedPicker::activated, this, [this](int index) {
        model_.setWindowLabel(allCases<S::WindowLabel>()[std::size_t(index)]);
    });
    thumbnails_ = new SwitchControl;
    thumbnails_->setAccessibleName(L(S::thumbnailsTitle));
    windows_->addRow(L(S::thumbnailsTitle), thumbnails_);
    // Refreshes at once so that the retention row, the permission hint and the footer are
    // re-evaluated with the new value. This cannot loop, because the setChecked() in refresh()
    // does not emit clicked.
    connect(thumbnails_, &QAbstractButton::clicked, this, [this](bool on) {
        model_.setThumbnails(on);
        refresh();
    });
    retention_ = new PopUpPicker;
    retention_->setAccessibleName(L(S::retentionTitle));
    retentionRow_ = windows_->addRow(L(S::retentionTitle), retention_);
    connect(retention_, &PopUpPicker::activated, this, [this](int index) {
        model_.setRetention(allCases<S::Retention>()[std::size_t(index)]);
    });
    // A plain widget instead of a FormRow, since the hint needs a wrapped text with a button
    // beneath it. Its visibility is decided in refresh().
    hint_ = new QWidget;
    auto* hintLayout = new QVBoxLayout(hint_);
    hintLayout->setContentsMargins(12, 8, 12, 8);
    hintLayout->setSpacing(8);
    hintLayout->addWidget(secondaryText(L(S::permissionHint)));
    checkAccess_ = button(L(S::checkAccessButton));
    hintLayout->addWidget(checkAccess_, 0, Qt::AlignLeft);
    windows_->addRow(hint_);
    connect(checkAccess_, &QAbstractButton::clicked, &model_, &GallerySettings::checkAccess);

    // 5. The modules of the Galleri board.
    content_ = addSection(L(S::contentHeader));
    // One row per module, in the order of allCases, with the row and its visibility control kept
    // by module for later lookup.
    for (GalleryModule module : allCases<GalleryModule>()) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(12, 8, 12, 8);
        h->setSpacing(12);
        auto* title = new SymbolLabel;
        title->setText(displayTitle(module));
        title->setSymbol(symbol(module), SettingsLook::accent);
        h->addWidget(title);
        h->addStretch(1);
        // musicSource_ is assigned nowhere else and refresh() uses it without a null test, so
        // music has to remain among the cases this loop visits.
        if (module == GalleryModule::music) {
            musicSource_ = button(L(S::musicSourceButton));
            h->addWidget(musicSource_);
            connect(musicSource_, &QAbstractButton::clicked, &model_, &GallerySettings::configureMusic);
        }
        auto* control = new ModuleVisibilityControl(context_, module, false);
        h->addWidget(control);
        content_->addRow(row);
        moduleRows_[module] = row;
        moduleControls_[module] = control;
    }

    // 6. The shared lists the file and shortcut cards can follow.
    for (GalleryModule module : S::listModules) {
        // Prepares an empty, collapsed group and an add button for each list module. refreshList()
        // supplies the title and the item rows, and its lookup with at() needs the entry to exist
        // before the first refresh().
        List list;
        list.section = addSection();
        list.group = new DisclosureGroup(QString());
        list.items = new QWidget;
        auto* rows = new QVBoxLayout(list.items);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        list.group->addContent(list.items);
        list.section->addRow(list.group);
        list.add = button(L(S::addButton), GlassButton::Kind::borderless);
        list.add->setSymbol(QString::fromLatin1(S::addSymbol));
        list.add->setAccessibleName(S::addLabel(module));
        auto* addRow = new QWidget;
        auto* addLayout = new QHBoxLayout(addRow);
        addLayout->setContentsMargins(12, 6, 12, 6);
        addLayout->addWidget(list.add);
        addLayout->addStretch(1);
        list.section->addRow(addRow);
        // The module is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(list.add, &QAbstractButton::clicked, this, [this, module] { model_.add(module); });
        lists_[module] = list;
    }

    // 7. Where conversations and tabs come from.
    closing_ = secondaryText(L(S::closingText));
    closing_->setContentsMargins(12, 0, 12, 0);
    add(closing_);

    // Has to come after the sections and lists are created, since refresh() touches them without
    // checks. The direct call fills in the first values.
    connect(&model_, &GallerySettings::changed, this, &GallerySettingsView::refresh);
    refresh();
}

// Finds the rows by the object name that itemRow() gives them, so the two strings must match.
// Adding a row to the layout of the items widget makes it a direct child, which is why the search
// need not go deeper.
QList<QWidget*> GallerySettingsView::itemRows(GalleryModule module) const {
    return lists_.at(module).items->findChildren<QWidget*>(QStringLiteral("listItem"), Qt::FindDirectChildrenOnly);
}

// Builds one line with icon, name, folder and remove button. It has no parent yet; refreshList()
// adds it to the layout, which takes it over.
QWidget* GallerySettingsView::itemRow(const QUrl& item, GalleryModule module) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("listItem"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(S::rowSpacing);
    auto* icon = new QLabel;
    icon->setFixedSize(S::iconSize, S::iconSize);
    // Without a workspace the label stays blank, but its fixed size still keeps the names aligned.
    if (context_.workspace) {
        const QImage image = context_.workspace->iconForFile(item.toLocalFile());
        // Scaled to twice the logical size and marked with a pixel ratio of 2, so it stays sharp
        // on high-density screens: an icon size of 16 would give at most 32 pixels a side, drawn
        // in 16 units.
        QPixmap pixmap = QPixmap::fromImage(image.scaled(S::iconSize * 2, S::iconSize * 2, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(2);
        icon->setPixmap(pixmap);
    }
    h->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new QLabel(S::itemName(item));
    name->setFont(SettingsLook::body());
    texts->addWidget(name);
    auto* folder = new MiddleElidedLabel(S::itemFolder(item));
    folder->setFont(SettingsLook::caption());
    SettingsLook::setTextColor(folder, SettingsLook::secondaryText);
    texts->addWidget(folder);
    h->addLayout(texts, 1);
    auto* remove = button(S::removeLabel(item), GlassButton::Kind::borderless);
    remove->setSymbol(QString::fromLatin1(S::removeSymbol));
    // The button keeps its title, which names the item, but displays just the symbol.
    remove->setShowsTitle(false);
    remove->setObjectName(QStringLiteral("removeItem"));
    h->addWidget(remove);
    connect(remove, &QAbstractButton::clicked, this, [this, item, module] { model_.remove(item, module); });
    return row;
}

// The section's visibility and the title are updated on each call; the rows are rebuilt only when
// the list differs from the one last shown.
void GallerySettingsView::refreshList(GalleryModule module) {
    List& list = lists_.at(module);
    list.section->setVisible(model_.showsList(module));
    list.group->setTitle(model_.listTitle(module));
    const QList<QUrl> now = model_.items(module);
    // The count() test covers the first call, when there is no entry for at() to return. The
    // comparison includes order, so a reordered list is rebuilt too, while an unchanged one skips
    // fetching its icons again.
    if (shownItems_.count(module) && shownItems_.at(module) == now) return;
    shownItems_[module] = now;
    for (QWidget* row : itemRows(module)) delete row;
    // The cast holds because the constructor gave the items widget a QVBoxLayout.
    auto* rows = static_cast<QVBoxLayout*>(list.items->layout());
    for (const QUrl& item : now) rows->addWidget(itemRow(item, module));
}

void GallerySettingsView::refresh() {
    const S::LayoutSection section = model_.layoutSection();
    // At most one of the two opening sections is shown; any other value of the enum hides both.
    focus_->setVisible(section == S::LayoutSection::focus);
    layout_->setVisible(section == S::LayoutSection::useGallery);
    if (section == S::LayoutSection::useGallery) usesRow_->setTitle(model_.usesTitle());

    // The enum value serves as the selected index, the reverse of the lookup in the activated
    // handler. It needs the enum to count from zero in the order of allCases and the captions.
    order_->setItems(items(S::orderCaptions()), int(model_.windowOrder()));
    navigation_->setFooter(model_.orderFooter());

    label_->setCurrentIndex(int(model_.windowLabel()));
    thumbnails_->setChecked(model_.thumbnails());
    retention_->setItems(items(S::retentionCaptions()), int(model_.retention()));
    // Goes through the row instead of the picker, so the title disappears as well and the
    // section's hairlines are redrawn.
    retentionRow_->setRowHidden(!model_.showsRetention());
    hint_->setVisible(model_.showsPermissionHint());
    windows_->setFooter(model_.windowsFooter());

    musicSource_->setVisible(model_.showsMusicSource());
    for (GalleryModule module : S::listModules) refreshList(module);
    closing_->setVisible(model_.showsClosingText());
    followAlert();
}

void GallerySettingsView::followAlert() {
    // refresh() may run again while the alert is open, and the second test keeps another from
    // being stacked on top.
    if (!model_.showsFullAlert() || alert_) return;
    // Parented to the window that holds this page, not to the page itself.
    alert_ = new SettingsAlert(L(S::fullTitle), L(S::fullMessage), QString(), L(S::fullButton),
                               SettingsAlert::Role::normal, window());
    // The message has a single answer, so the cancel button is hidden. The cancelled signal is
    // still connected below, and both outcomes tell the model that the alert was dismissed.
    alert_->cancelButton()->hide();
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert_, &SettingsAlert::confirmed, &model_, &GallerySettings::dismissFullAlert);
    connect(alert_, &SettingsAlert::cancelled, &model_, &GallerySettings::dismissFullAlert);
    alert_->place();
    alert_->show();
}

}  // namespace ovinta
