/*
 * Answers a settings page's questions from the gallery library's configuration and the current
 * style, and turns the page's choices into calls on those two. Setters return nothing: the
 * library's and style book's signals are passed on as changed, after which a listener queries the
 * getters again. Configuration edits go through one copy, change and store step, while thumbnails
 * and the file lists have their own library calls. Texts are localised and joined at the time of
 * the call.
 */
#include "settings/gallery_settings.h"

#include "model/gallery_library.h"
#include "model/style_book.h"
#include "runtime/localization.h"
#include "settings/enum_captions.h"
#include "settings/settings_navigation.h"

#include <QFileInfo>

namespace ovinta {

GallerySettings::GallerySettings(const SettingsContext& context, QObject* parent) : QObject(parent), context_(context) {
    GalleryLibrary* library = &context_.library;
    // The braced list deduces a single element type, so a signal added here must have the same
    // signature as the other three; one with other parameters needs its own connect.
    for (auto signal : {&GalleryLibrary::configChanged, &GalleryLibrary::screenAllowedChanged,
                        &GalleryLibrary::layoutProblemChanged})
        connect(library, signal, this, &GallerySettings::changed);
    connect(&context_.looks, &StyleBook::currentChanged, this, &GallerySettings::changed);
}

const GalleryConfiguration& GallerySettings::config() const { return context_.library.config(); }

// Runs the change on a copy, since config() gives only const access, then hands the whole
// configuration back. The change is called once, before this returns, so a lambda may capture
// locals.
void GallerySettings::edit(const std::function<void(GalleryConfiguration&)>& change) {
    GalleryConfiguration next = config();
    change(next);
    context_.library.setConfig(std::move(next));
}

// The switch has no default, so a compiler that checks enum switches can point out a layout added
// later. Until it is handled here, such a layout ends up at useGallery, as row and grid do.
GallerySettings::LayoutSection GallerySettings::layoutSection() const {
    switch (context_.looks.current().layout) {
    case GalleryStyle::Layout::focus:
        return LayoutSection::focus;
    case GalleryStyle::Layout::gallery:
        return LayoutSection::none;
    case GalleryStyle::Layout::row:
    case GalleryStyle::Layout::grid:
        break;
    }
    return LayoutSection::useGallery;
}

// Only the layout's name is lowered, because it stands mid-sentence; the prefix keeps its capital
// and brings the space between the two.
QString GallerySettings::usesTitle() const {
    return L(usesPrefix) + displayTitle(context_.looks.current().layout).toLower();
}

// Copies the current style and replaces its layout alone, so the style's other settings carry
// over. Under the new layout layoutSection() answers none.
void GallerySettings::useGallery() {
    GalleryStyle style = context_.looks.current();
    style.layout = GalleryStyle::Layout::gallery;
    context_.looks.setCurrent(std::move(style));
}

// The editor callback is optional, and without one the button does nothing. The first argument
// tells the editors apart: true here, false in editGallery().
void GallerySettings::editFocus() {
    if (context_.editGallery) context_.editGallery(true, std::nullopt);
}

void GallerySettings::editGallery() {
    if (context_.editGallery) context_.editGallery(false, std::nullopt);
}

QStringList GallerySettings::orderCaptions() { return displayTitles<WindowOrder>(); }

void GallerySettings::setWindowOrder(WindowOrder order) {
    edit([order](GalleryConfiguration& c) { c.setWindowOrder(order); });
}

QString GallerySettings::orderFooter() const { return explanation(windowOrder()) + L(orderSuffix); }

QStringList GallerySettings::labelCaptions() { return displayTitles<WindowLabel>(); }

void GallerySettings::setWindowLabel(WindowLabel label) {
    edit([label](GalleryConfiguration& c) { c.setWindowLabel(label); });
}

// Bypasses edit(), unlike the other setters: the library's request covers the permission as well
// as the flag.
void GallerySettings::setThumbnails(bool on) { context_.library.requestImages(on); }

QStringList GallerySettings::retentionCaptions() { return displayTitles<Retention>(); }

void GallerySettings::setRetention(Retention retention) {
    edit([retention](GalleryConfiguration& c) { c.setRetention(retention); });
}

// With thumbnails on, exactly one of this and showsPermissionHint() is true; with them off, both
// are false.
bool GallerySettings::showsRetention() const { return thumbnails() && context_.library.screenAllowed(); }

bool GallerySettings::showsPermissionHint() const { return thumbnails() && !context_.library.screenAllowed(); }

void GallerySettings::checkAccess() { context_.library.checkScreenAccess(); }

// The order of the tests is the priority of the texts. With thumbnails on, permission missing and
// retention prepared, the answer is missingFooter, since retention has no effect to describe until
// images can be taken.
QString GallerySettings::windowsFooter() const {
    if (!thumbnails()) return L(offFooter);
    if (!context_.library.screenAllowed()) return L(missingFooter);
    switch (retention()) {
    case Retention::brief:
        return L(briefFooter);
    case Retention::prepared:
        return L(preparedFooter);
    case Retention::fresh:
        break;
    }
    return L(freshFooter);
}

// Reads the configuration's own module list instead of onABoard(), so music placed only in the
// Fokus layout does not count.
bool GallerySettings::showsMusicSource() const { return config().modules.contains(GalleryModule::music); }

void GallerySettings::configureMusic() { context_.navigation.setPage(SettingsPage::music); }

// The library answers for one board at a time, chosen by the flag, so both values are asked.
bool GallerySettings::onABoard(GalleryModule module) const {
    return context_.library.includes(module, false) || context_.library.includes(module, true);
}

bool GallerySettings::showsList(GalleryModule module) const { return onABoard(module); }

// The count is taken from the library at each call, and an empty list reads "(0)".
QString GallerySettings::listTitle(GalleryModule module) const {
    return displayTitle(module) + QStringLiteral(" (") + QString::number(items(module).size()) + QLatin1Char(')');
}

QList<QUrl> GallerySettings::items(GalleryModule module) const { return context_.library.urls(module); }

QString GallerySettings::addLabel(GalleryModule module) { return L(addPrefix) + displayTitle(module); }

void GallerySettings::add(GalleryModule module) { context_.library.add(module); }

void GallerySettings::remove(const QUrl& item, GalleryModule module) { context_.library.remove(item, module); }

namespace {
// A folder's address may end in "/"; its name is still the last component.
QFileInfo fileOf(const QUrl& item) {
    // An item that is not a local file falls back to the path part of its address, so it still
    // gets a name and a folder.
    QString path = item.isLocalFile() ? item.toLocalFile() : item.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    // QFileInfo gives an empty file name for a path ending in a slash. "/Arkiv/Bilder/" is
    // therefore cut to "/Arkiv/Bilder", which yields "Bilder" and "/Arkiv". The size test leaves
    // "/" whole.
    return QFileInfo(path);
}
}  // namespace

QString GallerySettings::itemName(const QUrl& item) { return fileOf(item).fileName(); }

// Works on the text of the path without looking at the disk, so an item that has been moved or
// deleted still shows its folder.
QString GallerySettings::itemFolder(const QUrl& item) { return fileOf(item).path(); }

QString GallerySettings::removeLabel(const QUrl& item) { return L(removePrefix) + itemName(item); }

bool GallerySettings::showsClosingText() const {
    return onABoard(GalleryModule::conversations) || onABoard(GalleryModule::tabs);
}

bool GallerySettings::showsFullAlert() const { return context_.library.layoutProblem(); }

// The alert's state lives in the library, where showsFullAlert() reads it, so the flag has to be
// cleared there for the alert to count as closed.
void GallerySettings::dismissFullAlert() { context_.library.setLayoutProblem(false); }

}  // namespace ovinta
