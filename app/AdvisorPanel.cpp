/*
 * Shows what the library says about one encoded symbol: a coloured badge for the read-back, a line
 * with the printed size and a scrolling list of notices. The caller pushes data in: showAdvice
 * rebuilds the badge and notices from scratch, and showSize fills the size line. Because
 * showAdvice begins with clearAdvice, which also empties the size line, showSize has to be called
 * after it for both to be seen. User choices go out as signals, dpiChanged and suggestionUsed;
 * nothing is encoded or measured here.
 */
#include "AdvisorPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 3> PRINTER_DPI = {203, 300, 600};
// An index into PRINTER_DPI, so it must move with the entry if the list changes. Outside the list
// no item would be current and dpi() would return 0.
constexpr int DEFAULT_DPI_INDEX = 1; // 300 dpi, the usual label printer
constexpr int ICON_PX = 16;
const QLatin1StringView
    BADGE_TOOLTIP("Whether the symbol reads back: drawn from its bar patterns and read with "
                  "zxing-cpp, or compared with libzint's symbol where zxing-cpp has no "
                  "reader.");

// The length is passed along because a string_view need not end in a null character.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The switch has no default, so a compiler can warn when a severity is added; the last return
// covers values outside the enumeration.
QStyle::StandardPixmap iconFor(orvane::Severity severity)
{
    switch (severity) {
    case orvane::Severity::Info:
        return QStyle::SP_MessageBoxInformation;
    case orvane::Severity::Warning:
        return QStyle::SP_MessageBoxWarning;
    case orvane::Severity::Error:
        return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxInformation;
}

// QLocale writes the user's decimal separator: 0.254 with 3 decimals is "0.254" in English and
// "0,254" in German.
QString millimetres(double mm, int decimals)
{
    return QLocale().toString(mm, 'f', decimals);
}

} // namespace

AdvisorPanel::AdvisorPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* statusRow = new QHBoxLayout;
    badge_ = new QLabel(this);
    badge_->setToolTip(BADGE_TOOLTIP.toString());
    badge_->setVisible(false);
    sizeLine_ = new QLabel(this);
    sizeLine_->setToolTip(tr("The printed size at the chosen point size, quiet zones included, and how a "
                             "module falls on the dots of a printer of the chosen resolution."));
    sizeLine_->setWordWrap(true);
    dpiBox_ = new QComboBox(this);
    for (int dpi : PRINTER_DPI) {
        // The number is stored as item data beside the translated label, so dpi() never has to
        // parse the text.
        dpiBox_->addItem(tr("%1 dpi").arg(dpi), dpi);
    }
    dpiBox_->setCurrentIndex(DEFAULT_DPI_INDEX);
    dpiBox_->setToolTip(tr("The printer's resolution. The sizes whose modules land on whole dots are "
                           "marked in the size list."));
    auto* dpiLabel = new QLabel(tr("&Printer:"), this);
    dpiLabel->setBuddy(dpiBox_);
    statusRow->addWidget(badge_, 0, Qt::AlignTop);
    statusRow->addWidget(sizeLine_, 1);
    statusRow->addWidget(dpiLabel);
    statusRow->addWidget(dpiBox_);
    layout->addLayout(statusRow);

    noticeArea_ = new QWidget(this);
    noticeLayout_ = new QVBoxLayout(noticeArea_);
    noticeLayout_->setContentsMargins(0, 0, 0, 0);
    noticeLayout_->setSpacing(2);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(noticeArea_);
    // The notice area follows the width of the scroll area, which lets long messages wrap instead
    // of running off sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(96);
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll);

    // The activated signal comes from a user's choice, not from setCurrentIndex, so code that sets
    // the box does not trigger dpiChanged. It also fires when the same entry is picked again.
    connect(dpiBox_, &QComboBox::activated, this, [this] { emit dpiChanged(dpi()); });
}

int AdvisorPanel::dpi() const
{
    return dpiBox_->currentData().toInt();
}

// takeAt hands over the layout item but not its widget, so both are deleted. A notice is a nested
// row whose widgets belong to noticeArea_; deleting the row alone would leave them on screen. The
// stretch has neither layout nor widget, and deleting null does nothing.
void AdvisorPanel::clearAdvice()
{
    while (QLayoutItem* item = noticeLayout_->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    // These lists point at the labels and buttons just deleted, so they must be emptied along with
    // the rows.
    messages_.clear();
    useButtons_.clear();
    badge_->clear();
    badge_->setVisible(false);
    sizeLine_->clear();
}

void AdvisorPanel::showAdvice(const std::vector<orvane::Diagnostic>& diagnostics,
                              const std::optional<orvane::Verification>& verification)
{
    clearAdvice();
    for (const orvane::Diagnostic& diagnostic : diagnostics) {
        addNotice(diagnostic);
    }
    // The stretch comes after the last notice and takes up the spare height, keeping a short list
    // at the top.
    noticeLayout_->addStretch();
    if (!verification) {
        return;
    }
    // Green when the symbol reads back as the data typed; amber when it reads back, but as other data
    // than typed (the encode's diagnostics say what it changed); red when it does not read back.
    const bool asTyped = std::none_of(diagnostics.begin(), diagnostics.end(), orvane::changesData);
    QString text;
    ScanBadge scan = ScanBadge::AsTyped;
    // With no diagnostics asTyped is true, so a verified symbol gets green; one diagnostic that
    // changes data turns it amber. NotScannable ignores asTyped and is red either way.
    switch (verification->status) {
    case orvane::ScanStatus::Verified:
        text = tr("Scans as %1").arg(fromUtf8(verification->text));
        scan = asTyped ? ScanBadge::AsTyped : ScanBadge::OtherData;
        break;
    case orvane::ScanStatus::MatchesZint:
        text = tr("Matches zint's symbol for %1").arg(fromUtf8(verification->text));
        scan = asTyped ? ScanBadge::AsTyped : ScanBadge::OtherData;
        break;
    case orvane::ScanStatus::NotScannable:
        text = tr("Will not scan: %1").arg(fromUtf8(verification->reason));
        scan = ScanBadge::Unreadable;
        break;
    }
    scan_ = scan;
    badge_->setText(text);
    // Set on every verification, since clearAdvice leaves the tooltip alone and the OtherData
    // wording would otherwise stay on a later badge.
    badge_->setToolTip(scan == ScanBadge::OtherData
                           ? tr("The symbol reads back, but not as the data typed: the notices say what the "
                                "encode changed.")
                           : BADGE_TOOLTIP.toString());
    badge_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 6px; }")
            .arg(scan == ScanBadge::OtherData ? QStringLiteral("black") : QStringLiteral("white"),
                 scan == ScanBadge::AsTyped     ? QStringLiteral("#1b5e20")
                 : scan == ScanBadge::OtherData ? QStringLiteral("#ffb300")
                                                : QStringLiteral("#b71c1c")));
    badge_->setVisible(true);
}

void AdvisorPanel::addNotice(const orvane::Diagnostic& diagnostic)
{
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(noticeArea_);
    icon->setPixmap(style()->standardIcon(iconFor(diagnostic.severity)).pixmap(ICON_PX, ICON_PX));
    icon->setToolTip(fromUtf8(orvane::severityName(diagnostic.severity)));
    // The icon label has no text, so the severity name is what a screen reader can announce.
    icon->setAccessibleName(fromUtf8(orvane::severityName(diagnostic.severity)));
    auto* message = new QLabel(fromUtf8(diagnostic.message), noticeArea_);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(message, 1);
    messages_.push_back(message);
    if (diagnostic.suggestion) {
        const QString suggested = QString::fromStdU16String(diagnostic.suggestion->data);
        const QString symbology = QString::fromStdU16String(std::u16string(diagnostic.suggestion->symbology));
        auto* use = new QPushButton(tr("Use"), noticeArea_);
        use->setToolTip(symbology.isEmpty()
                            ? tr("Encode \u201C%1\u201D instead.").arg(suggested)
                            : tr("Encode \u201C%1\u201D in %2 instead.").arg(suggested, symbology));
        // The strings are captured by value: the diagnostic is a reference that need not outlive
        // this call, while the click comes later. An empty symbology means the suggestion names
        // none, and it is emitted as it is.
        connect(use, &QPushButton::clicked, this,
                [this, suggested, symbology] { emit suggestionUsed(suggested, symbology); });
        row->addWidget(use, 0, Qt::AlignTop);
        useButtons_.push_back(use);
    }
    noticeLayout_->addLayout(row);
}

void AdvisorPanel::showSize(const std::optional<orvane::PrintSize>& size)
{
    // No size, or a module width of zero or less, blanks the line rather than showing meaningless
    // figures.
    if (!size || size->xMm <= 0) {
        sizeLine_->clear();
        return;
    }
    // Each arg fills the lowest marker left, so the calls must keep the order of the numbers. A
    // module of 0.254 mm shows as "0.254 mm (10.0 mil)".
    QString text = tr("At %1 pt: module %2 mm (%3 mil), %4 \u00D7 %5 mm with quiet zones")
                       .arg(QLocale().toString(size->points))
                       .arg(millimetres(size->xMm, 3))
                       .arg(QLocale().toString(size->xMil, 'f', 1))
                       .arg(millimetres(size->widthMm, 1))
                       .arg(millimetres(size->heightMm, 1));
    if (size->magnification) {
        text += tr(", %1 % magnification").arg(QLocale().toString(*size->magnification, 'f', 0));
    }
    const orvane::DotFit& fit = size->atDpi;
    if (fit.whole) {
        // Adding 0.5 rounds to the nearest count; the cast alone would cut 3.9996 down to 3
        // instead of 4.
        const int dots = static_cast<int>(fit.dotsPerModule + 0.5);
        text += (dots == 1 ? tr("; 1 whole dot per module at %2 dpi.")
                           : tr("; %1 whole dots per module at %2 dpi."))
                    .arg(dots)
                    .arg(fit.dpi);
    } else {
        text += tr("; %1 dots per module at %2 dpi.")
                    .arg(QLocale().toString(fit.dotsPerModule, 'f', 2))
                    .arg(fit.dpi);
    }
    // The library's size advice: the point sizes that put the modules on whole dots, and what the
    // symbology's usual application asks for (ITF 14's bar height, GS1-128's module).
    for (const orvane::Diagnostic& advice : size->diagnostics) {
        text += QLatin1Char('\n') + fromUtf8(advice.message);
    }
    sizeLine_->setText(text);
}

// Reads the texts back from the labels on display, in the order the diagnostics were given; size
// advice is not included.
QStringList AdvisorPanel::notices() const
{
    QStringList out;
    for (const QLabel* message : messages_) {
        out << message->text();
    }
    return out;
}
