/*
 * Holds the state of the detail column and derives from it what the column shows. The page itself
 * lives in the navigation object; its page signal enters through pageChanged(), which updates the
 * stored identity and announces the result. Changes to the look or the preferences are passed on
 * as changed(), after which a listener reads layout(), the controls and previewArguments() again,
 * since these are computed on each call. The save and reset dialogs are flags here, and their
 * results are written to the style book.
 */
#include "settings/settings_detail.h"

#include "model/style_book.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "settings/settings_catalog.h"
#include "settings/settings_navigation.h"
#include "settings/switcher_access.h"
#include "settings/switcher_preferences.h"

#include <algorithm>

namespace ovinta {

using Page = SettingsPage;

// The folded height is the room left after the page's reserve, clamped: 500 gives 132, 400 gives
// 120 (from 32) and 700 gives 212 (from 332). When expanded, height and width stay unset and the
// page is hidden. On pages that are not visual, both flags are without effect.
SettingsDetailLayout SettingsDetailLayout::make(SettingsPage page, bool showPreview, bool expandedPreview,
                                                QSizeF available) {
    SettingsDetailLayout l;
    const bool look = visual(page);
    l.preview = look && showPreview;
    if (l.preview) {
        if (!expandedPreview) {
            l.previewHeight = std::min(std::max(available.height() - previewReserve, previewMinHeight), previewMaxHeight);
            l.previewWidth = previewMaxWidth;
        } else {
            l.previewBottomMargin = previewMargin;
        }
    }
    l.page = !(expandedPreview && look);
    return l;
}

// The identity is computed through context_, so context_ must stay declared before identity_. The
// context is copied, but its references still reach the shared stores.
SettingsDetail::SettingsDetail(const SettingsContext& context, QObject* parent)
    : QObject(parent), context_(context), identity_(pageIdentity()) {
    connect(&context_.navigation, &SettingsNavigation::pageChanged, this, &SettingsDetail::pageChanged);
    // The preview follows the look and the confirmation settings.
    connect(&context_.looks, &StyleBook::currentChanged, this, &SettingsDetail::changed);
    connect(&context_.preferences, &SwitcherPreferences::changed, this, &SettingsDetail::changed);
}

SettingsPage SettingsDetail::page() const {
    return context_.navigation.page();
}

SettingsDetail::PageIdentity SettingsDetail::pageIdentity() const {
    const Page p = page();
    // Only About carries its visit count. Choosing About twice in a row gives two identities,
    // while choosing another page twice gives equal ones and keeps its view.
    return PageIdentity{p, p == Page::about ? context_.navigation.aboutVisit() : 0};
}

QString SettingsDetail::title() const {
    return displayTitle(page());
}

bool SettingsDetail::showsLookActions() const {
    return visual(page());
}

bool SettingsDetail::showsLidControl() const {
    return page() == Page::lid;
}

SettingsDetailLayout SettingsDetail::layout(QSizeF available) const {
    return SettingsDetailLayout::make(page(), showPreview_, expandedPreview_, available);
}

void SettingsDetail::pageChanged() {
    // Every change of page folds the expanded preview back.
    expandedPreview_ = false;
    // The new identity is stored before either signal goes out. Setting the same page again still
    // emits changed(), as the preview may have folded, but asks for a new view only when the
    // identity differs.
    const PageIdentity next = pageIdentity();
    const bool fresh = !(next == identity_);
    identity_ = next;
    emit changed();
    if (fresh) emit pageIdentityChanged();
}

void SettingsDetail::togglePreview() {
    // Without this fold, hiding an expanded preview on a visual page would leave layout() with
    // neither preview nor page.
    expandedPreview_ = false;
    showPreview_ = !showPreview_;
    emit changed();
}

void SettingsDetail::toggleExpanded() {
    expandedPreview_ = !expandedPreview_;
    emit changed();
}

void SettingsDetail::toggleActualSize() {
    actualSize_ = !actualSize_;
    emit changed();
}

void SettingsDetail::setPreviewPattern(PreviewPattern pattern) {
    pattern_ = pattern;
    emit changed();
}

SettingsDetail::Control SettingsDetail::previewToggle() const {
    const QString label = showPreview_ ? L(QStringLiteral("Skjul forhåndsvisning")) : L(QStringLiteral("Vis forhåndsvisning"));
    return Control{label, showPreview_ ? QStringLiteral("eye.slash") : QStringLiteral("eye"), label};
}

SettingsDetail::Control SettingsDetail::actualSizeControl() const {
    if (actualSize_)
        return Control{L(QStringLiteral("Tilpass")), QString(), L(QStringLiteral("Tilpass til forhåndsvisningen"))};
    return Control{QStringLiteral("1∶1"), QString(), L(QStringLiteral("Vis i faktisk størrelse, rull for å se resten"))};
}

QString SettingsDetail::actualSizeAccessibility() const {
    return actualSize_ ? L(QStringLiteral("Tilpass størrelse")) : L(QStringLiteral("Faktisk størrelse"));
}

SettingsDetail::Control SettingsDetail::expandControl() const {
    if (expandedPreview_)
        return Control{L(QStringLiteral("Forminsk forhåndsvisning")), QStringLiteral("arrow.down.right.and.arrow.up.left"),
                       L(QStringLiteral("Tilbake til innstillingene"))};
    return Control{L(QStringLiteral("Forstørr forhåndsvisning")), QStringLiteral("arrow.up.left.and.arrow.down.right"),
                   L(QStringLiteral("Forstørr forhåndsvisningen"))};
}

PreviewArguments SettingsDetail::previewArguments() const {
    PreviewArguments a;
    a.style = context_.looks.current();
    // True only while the preview is folded and the page is not the gallery's.
    a.focusOnWindows = !expandedPreview_ && page() != Page::gallery;
    a.autoSelect = context_.preferences.selectOnRelease();
    a.confirmation = context_.preferences.shortcuts().confirmationLabel();
    a.pattern = pattern_;
    a.actualSize = actualSize_;
    return a;
}

void SettingsDetail::beginSaving() {
    // The name survives endSaving(), so it is cleared here; canSave() is then false until a name
    // is set.
    name_.clear();
    naming_ = true;
    emit changed();
}

void SettingsDetail::setName(const QString& name) {
    name_ = name;
    emit changed();
}

bool SettingsDetail::canSave() const {
    return !name_.trimmed().isEmpty();
}

void SettingsDetail::saveLook() {
    // A name of nothing but spaces leaves the dialog open and adds nothing.
    if (!canSave()) return;
    context_.looks.add(name_);
    endSaving();
}

void SettingsDetail::endSaving() {
    naming_ = false;
    emit changed();
}

void SettingsDetail::beginReset() {
    reset_ = true;
    emit changed();
}

void SettingsDetail::confirmReset() {
    // A default-constructed style replaces the current one; the resulting look is announced
    // through the style book's own signal as well as by endReset().
    context_.looks.setCurrent(GalleryStyle());
    endReset();
}

void SettingsDetail::endReset() {
    reset_ = false;
    emit changed();
}

SettingsPage SettingsDetail::aboutDestination() const {
    // The navigation does not record About as the last page, so this leads back to the settings
    // page set before it.
    return context_.access.trusted() ? context_.navigation.previousSettings() : Page::behavior;
}

void SettingsDetail::resume() {
    const Page destination = aboutDestination();
    // Without the callback only the page changes; no window is presented.
    if (context_.showSettings)
        context_.showSettings(destination);
    else
        context_.navigation.setPage(destination);
}

void SettingsDetail::aboutShown() {
    if (!context_.reporting) context_.defaults.set(QString::fromUtf8(introductionKey), true);
}

}  // namespace ovinta
