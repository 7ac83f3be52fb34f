/*
 * Builds the updates settings page once, in the constructor, and afterwards rewrites just the
 * parts that change. Clicks on the button, switches and links go straight to slots of the
 * UpdateSettings model. The model answers with its changed signal, and refresh copies its state
 * back into the widgets, so no widget updates another directly. The version line and the change
 * text are read at construction alone; a later changed signal does not touch them.
 */
#include "settings/views/update_settings_view.h"

#include "panel/continuous_corners.h"
#include "panel/system_font.h"
#include "settings/about_ovinta.h"
#include "runtime/localization.h"
#include "settings/views/form_page.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {

constexpr int iconSize = 54;

// The application's icon, 54 × 54 points: the brand's dark tile with the word mark's cards.
class AppIcon : public QWidget {
public:
    explicit AppIcon(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(iconSize, iconSize); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset puts the tile at 3 to 51 in both directions, which leaves room for the shadow:
        // the same shape one point lower, reaching 52 of the 54 points.
        const QRectF tile = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawPath(continuousRoundedRect(tile.translated(0, 1), 11));
        p.setBrush(AboutOvinta::Layout::cardColor);
        p.drawPath(continuousRoundedRect(tile, 11));
        // Three stacked cards, as in the word mark.
        for (int k = 2; k >= 0; --k) {
            // The loop counts down so that the rearmost card is painted first. With the tile at 3,
            // the front card (k = 0) starts at (14, 22) and the rearmost (k = 2) at (24, 12).
            const QRectF card(tile.left() + 11 + 5 * k, tile.top() + 19 - 5 * k, 20, 17);
            // Cards further back are fainter: alpha is 255, 185 and 115 for k = 0, 1 and 2.
            p.setPen(QPen(QColor(0xF4, 0xF6, 0xFB, 255 - 70 * k), 2));
            // The front card is filled with the tile's own colour to cover the outlines behind it;
            // the others stay hollow.
            p.setBrush(k == 0 ? AboutOvinta::Layout::cardColor : Qt::transparent);
            p.drawRoundedRect(card, 4, 4);
        }
    }
};

// The title is escaped because the label shows it as HTML. The "#" target leads nowhere by itself:
// it makes the label emit linkActivated, which the caller must connect. The accessible name is the
// bare title, without the markup.
QLabel* link(const QString& title) {
    auto* label = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#007aff; text-decoration:none;\">%1</a>")
                                 .arg(title.toHtmlEscaped()));
    label->setFont(SettingsLook::body());
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setCursor(Qt::PointingHandCursor);
    label->setAccessibleName(title);
    return label;
}

// The content becomes a child of the row through the layout. The row itself has no parent yet, so
// the caller must put it somewhere that takes ownership.
QWidget* rowOf(QWidget* content) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(content);
    return row;
}

}  // namespace

// The model is a member initialised before this body runs, so its values can be read while the
// widgets are built. The widgets that refresh writes to must all exist before the call at the end.
UpdateSettingsView::UpdateSettingsView(const SettingsContext& context, QWidget* parent)
    : FormPage(parent), model_(context) {
    using U = UpdateSettings;
    setObjectName(QStringLiteral("updatesPage"));

    // 1. The application and the check.
    FormSection* about = addSection();
    auto* head = new QWidget;
    auto* headLayout = new QHBoxLayout(head);
    headLayout->setContentsMargins(12, 12, 12, 12);
    headLayout->setSpacing(14);
    headLayout->addWidget(new AppIcon);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    auto* name = new QLabel(QStringLiteral("Ovinta"));
    name->setFont(SystemFont::font(17, SystemFont::Weight::bold));
    version_ = new QLabel(model_.versionLine());
    version_->setFont(SettingsLook::body());
    SettingsLook::setTextColor(version_, SettingsLook::secondaryText);
    names->addWidget(name);
    names->addWidget(version_);
    headLayout->addLayout(names);
    // The stretch takes up the spare width, keeping icon and names on the left and the button at
    // the right edge.
    headLayout->addStretch(1);
    check_ = new GlassButton(GlassButton::Kind::prominentGlass);
    check_->setText(L(U::checkButton));
    headLayout->addWidget(check_);
    about->addRow(head);
    // Empty for now; the refresh at the end of the constructor fills it.
    lastCheck_ = valueLabel(QString());
    about->addRow(L(U::lastCheckTitle), lastCheck_);
    connect(check_, &QAbstractButton::clicked, &model_, &UpdateSettings::check);

    // 2. The automatic settings.
    settings_ = addSection();
    checks_ = new SwitchControl;
    checks_->setAccessibleName(L(U::checksTitle));
    settings_->addRow(L(U::checksTitle), checks_);
    installs_ = new SwitchControl;
    installs_->setAccessibleName(L(U::installsTitle));
    settings_->addRow(L(U::installsTitle), installs_);
    // The clicked signal comes from a click, not from setChecked. That lets refresh set the
    // switches without sending the values back to the model, which toggled would do.
    connect(checks_, &QAbstractButton::clicked, &model_, &UpdateSettings::setChecks);
    connect(installs_, &QAbstractButton::clicked, &model_, &UpdateSettings::setInstalls);

    // 3. What is new.
    new_ = addSection(L(U::newHeader));
    // Without a change text, changes_ keeps its null default and the section holds the links
    // alone.
    if (const auto& changes = model_.changes()) {
        QString html;
        // Each line becomes a paragraph without margins, and a blank line gets a non-breaking
        // space to keep its height: "A", blank, "B" gives three paragraphs. Trimming first drops
        // blank lines at both ends.
        for (const QString& line : changes->trimmed().split(QLatin1Char('\n')))
            html += QStringLiteral("<p style=\"margin:0; line-height:125%;\">%1</p>")
                        .arg(line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped());
        changes_ = new QLabel(html);
        changes_->setTextFormat(Qt::RichText);
        changes_->setWordWrap(true);
        changes_->setFont(SettingsLook::body());
        new_->addRow(rowOf(changes_));
    }
    changelog_ = link(L(U::changelogLink));
    releases_ = link(L(U::releasesLink));
    auto* links = new QWidget;
    auto* linksLayout = new QHBoxLayout(links);
    linksLayout->setContentsMargins(12, 8, 12, 8);
    linksLayout->setSpacing(18);
    linksLayout->addWidget(changelog_);
    linksLayout->addWidget(releases_);
    linksLayout->addStretch(1);
    new_->addRow(links);
    connect(changelog_, &QLabel::linkActivated, &model_, &UpdateSettings::openChangelog);
    connect(releases_, &QLabel::linkActivated, &model_, &UpdateSettings::openReleases);

    // The signal reports later changes; the direct call gives the page its first values without
    // waiting for one.
    connect(&model_, &UpdateSettings::changed, this, &UpdateSettingsView::refresh);
    refresh();
}

void UpdateSettingsView::refresh() {
    check_->setEnabled(model_.checkEnabled());
    lastCheck_->setText(model_.lastCheck());
    // Disabling a parent widget also disables its children, so the installs switch is usable when
    // both this flag and installsEnabled are true. Enabling the child below does not override a
    // disabled section.
    settings_->setEnabled(model_.settingsEnabled());
    checks_->setChecked(model_.checks());
    installs_->setChecked(model_.installs());
    installs_->setEnabled(model_.installsEnabled());
    settings_->setFooter(model_.footer());
}

}  // namespace ovinta
