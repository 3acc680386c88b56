/*
 * Lets the user set format, size and drawing options for one symbol, shows the resulting
 * measurements and writes the image to a file. The controls hold the settings: printOptions() and
 * format() read them on each call, and printedResult() encodes the data again with them. A change
 * to a control runs update(), which makes a trial drawing for the summary. Saving takes the same
 * route through printedResult() and printOptions(), so the file follows the settings the summary
 * describes.
 */
#include "ExportDialog.h"

#include "DrawSummary.h"
#include "FileWrite.h"
#include "orvane/PrintSize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>

namespace {

// Indexed by the format selector's row, so the order has to match its entries and FORMATS in
// format().
constexpr std::array<const char*, 4> SUFFIXES = {".svg", ".png", ".pdf", ".eps"};

} // namespace

ExportDialog::ExportDialog(const orvane::Symbology& row, std::u16string datum, orvane::Options options,
                           QWidget* parent)
    : QDialog(parent), row_(row), data_(std::move(datum)), options_(options)
{
    setWindowTitle(tr("Export image"));
    const bool upcEan = orvane::isUpcEan(row.id);

    formatBox_ = new QComboBox(this);
    formatBox_->addItems(
        {tr("SVG (vector)"), tr("PNG (whole dots per module)"), tr("PDF (vector)"), tr("EPS (vector)")});
    sizeModeBox_ = new QComboBox(this);
    sizeModeBox_->addItems({tr("X-dimension"), tr("Magnification")});
    sizeModeBox_->setEnabled(upcEan);
    xDimensionBox_ = new QDoubleSpinBox(this);
    xDimensionBox_->setRange(0.05, 10);
    xDimensionBox_->setDecimals(3);
    xDimensionBox_->setSingleStep(0.01);
    xDimensionBox_->setSuffix(tr(" mm"));
    // Encoded here for its font and point size, which give the X-dimension the dialog opens with.
    // It reads data_ because datum has been moved from.
    const orvane::Result result = orvane::encode(row, data_, options_);
    xDimensionBox_->setValue(orvane::printSize(result, result.fontSize, 300).xMm);
    magnificationBox_ = new QDoubleSpinBox(this);
    magnificationBox_->setRange(50, 300);
    magnificationBox_->setDecimals(1);
    magnificationBox_->setSuffix(tr(" %"));
    magnificationBox_->setValue(100);
    barHeightBox_ = new QDoubleSpinBox(this);
    barHeightBox_->setRange(0, 1000);
    barHeightBox_->setDecimals(2);
    barHeightBox_->setSingleStep(1);
    barHeightBox_->setSuffix(tr(" mm"));
    // Shown in place of the number at the minimum, 0, which printOptions() takes as no height
    // given.
    barHeightBox_->setSpecialValueText(tr("Standard"));
    barHeightBox_->setValue(0);
    barHeightBox_->setToolTip(tr("The height of the bars. Standard: the height the symbology's standard or "
                                 "its font gives; the summary says what that is."));
    dpiBox_ = new QSpinBox(this);
    dpiBox_->setRange(50, 4800);
    dpiBox_->setValue(300);
    dpiBox_->setSuffix(tr(" dpi"));
    textBox_ = new QCheckBox(tr("Human-readable text"), this);
    textBox_->setChecked(true);
    quietZonesBox_ = new QCheckBox(tr("Quiet zones"), this);
    quietZonesBox_->setChecked(true);
    bwrBox_ = new QSpinBox(this);
    bwrBox_->setRange(0, 20);
    bwrBox_->setSuffix(tr(" dots"));
    bwrBox_->setToolTip(tr("Bar-width reduction: each bar narrower and each space wider by this many dots "
                           "at the resolution, for printers whose ink spreads."));
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    // A 2D symbol has modules, not bars, and no human-readable text: only its size and quiet zones apply.
    const bool linear = row.dimension == orvane::Dimension::Linear;
    barHeightBox_->setEnabled(linear);
    bwrBox_->setEnabled(linear);
    textBox_->setEnabled(linear);

    auto* form = new QFormLayout;
    form->addRow(tr("Format:"), formatBox_);
    form->addRow(tr("Size by:"), sizeModeBox_);
    form->addRow(tr("X-dimension:"), xDimensionBox_);
    form->addRow(tr("Magnification:"), magnificationBox_);
    form->addRow(tr("Bar height:"), barHeightBox_);
    form->addRow(tr("Resolution:"), dpiBox_);
    form->addRow(tr("Bar-width reduction:"), bwrBox_);
    form->addRow(QString(), textBox_);
    form->addRow(QString(), quietZonesBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    // Connected after the starting values are set, so update() does not run before the controls it
    // reads exist. The activated signal reports only the user's choices.
    connect(formatBox_, &QComboBox::activated, this, &ExportDialog::update);
    connect(sizeModeBox_, &QComboBox::activated, this, &ExportDialog::update);
    // The summary follows the sizes as they are typed or stepped. It only shows what the fields give, so
    // a value set from code may refresh it too.
    connect(xDimensionBox_, &QDoubleSpinBox::valueChanged, this, &ExportDialog::update);
    connect(magnificationBox_, &QDoubleSpinBox::valueChanged, this, &ExportDialog::update);
    connect(barHeightBox_, &QDoubleSpinBox::valueChanged, this, &ExportDialog::update);
    connect(dpiBox_, &QSpinBox::valueChanged, this, &ExportDialog::update);
    connect(bwrBox_, &QSpinBox::valueChanged, this, &ExportDialog::update);
    connect(textBox_, &QCheckBox::clicked, this, &ExportDialog::update);
    connect(quietZonesBox_, &QCheckBox::clicked, this, &ExportDialog::update);
    // Save goes to saveAction() and not straight to accept(), so a cancelled file prompt or a
    // failed write leaves the dialog open.
    connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &ExportDialog::saveAction);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    update();
}

void ExportDialog::setCaption(std::u16string caption)
{
    caption_ = std::move(caption);
    update();
}

orvane::Result ExportDialog::printedResult() const
{
    // Encoded with the print options as well as the symbology's own, so the result depends on the
    // controls at the time of the call.
    orvane::Result result = orvane::encodeForPrint(row_, data_, options_, printOptions());
    // Once set, even an empty caption replaces the encoder's text.
    if (caption_) {
        result.isbnText = *caption_;
    }
    return result;
}

orvane::DrawFormat ExportDialog::format() const
{
    static constexpr std::array<orvane::DrawFormat, 4> FORMATS = {
        orvane::DrawFormat::Svg, orvane::DrawFormat::Png, orvane::DrawFormat::Pdf, orvane::DrawFormat::Eps};
    static_assert(FORMATS.size() == SUFFIXES.size());
    // A selector without a selection has index -1, which the clamp turns into SVG.
    return FORMATS[static_cast<std::size_t>(std::clamp(formatBox_->currentIndex(), 0, 3))];
}

orvane::PrintOptions ExportDialog::printOptions() const
{
    orvane::PrintOptions o;
    // Exactly one of the two sizes is set. Outside UPC/EAN the selector is disabled, so the
    // X-dimension counts.
    if (sizeModeBox_->isEnabled() && sizeModeBox_->currentIndex() == 1) {
        o.magnification = magnificationBox_->value();
    } else {
        o.xDimensionMm = xDimensionBox_->value();
    }
    if (barHeightBox_->isEnabled() && barHeightBox_->value() > 0) {
        o.barHeightMm = barHeightBox_->value();
    }
    o.dpi = dpiBox_->value();
    // A disabled box keeps its check mark, and this one starts checked even for a 2D symbol, so
    // its enabled state has to be tested too.
    o.text = textBox_->isEnabled() && textBox_->isChecked();
    o.quietZones = quietZonesBox_->isChecked();
    if (bwrBox_->isEnabled() && bwrBox_->value() > 0) {
        o.bwrDots = bwrBox_->value();
    }
    // A PNG is a grid of dots: 0.33 mm at 300 dpi is 0.33 / 25.4 * 300 = 3.9 dots, not a whole
    // number. The vector formats have no such grid.
    o.snapToDots = format() == orvane::DrawFormat::Png;
    return o;
}

// Enables the size field in use and rebuilds the summary. It hides QWidget::update(), so a plain
// update() in this class runs this and does not request a repaint.
void ExportDialog::update()
{
    const bool magnification = sizeModeBox_->isEnabled() && sizeModeBox_->currentIndex() == 1;
    xDimensionBox_->setEnabled(!magnification);
    magnificationBox_->setEnabled(magnification);
    const orvane::Result result = printedResult();
    std::string error;
    const std::optional<orvane::Drawing> drawing = orvane::draw(result, printOptions(), &error);
    // Without a drawing there is nothing to measure, so the reason takes the place of the summary.
    if (!drawing) {
        summary_->setText(QString::fromStdString(error));
        return;
    }
    // Measured on the drawing and not read from the fields, since snapping to dots can make the
    // two differ.
    QString text = QString::fromStdString(orvane::sizeSummary(*drawing));
    if (barHeightBox_->isEnabled()) {
        text += tr("; bars %1 mm").arg(drawing->barHeightMm, 0, 'f', 2);
    }
    // What the symbology's usual application asks of this size: ITF 14's bar height, GS1-128's module.
    for (const orvane::Diagnostic& advice :
         orvane::drawnSizeAdvice(result, drawing->moduleMm, drawing->barHeightMm)) {
        text += QStringLiteral("\n") + QString::fromStdString(advice.message);
    }
    summary_->setText(text);
}

// The error pointer must not be null; it is written only on failure.
bool ExportDialog::save(const QString& path, QString* error)
{
    std::string reason;
    // The whole image is built in memory first, so a failed drawing does not touch the file at the
    // path. The write runs only if the drawing succeeded, so reason comes from the step that
    // failed.
    const std::optional<std::string> bytes =
        orvane::drawBytes(printedResult(), printOptions(), format(), &reason);
    if (!bytes || !orvane::writeFileAtomically(QFile::encodeName(path).toStdString(), *bytes, &reason)) {
        *error = tr("The image was not saved: %1.")
                     .arg(QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size())));
        return false;
    }
    return true;
}

void ExportDialog::saveAction()
{
    const QString suffix = QLatin1String(SUFFIXES[static_cast<std::size_t>(formatBox_->currentIndex())]);
    QString name = QString::fromStdU16String(std::u16string(row_.name));
    // Makes a plain file name to propose: "A B (C)" becomes "A-B-C".
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    name.remove(QLatin1Char('('));
    name.remove(QLatin1Char(')'));
    QString path = QFileDialog::getSaveFileName(
        this, tr("Export image"), QDir::home().filePath(name + suffix),
        formatBox_->currentText() + QStringLiteral(" (*") + suffix + QStringLiteral(")"));
    if (path.isEmpty()) {
        return; // cancelled
    }
    // With PNG chosen, "label" becomes "label.png", "label.PNG" stays as it is, and "label.svg"
    // becomes "label.svg.png".
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) {
        path += suffix;
    }
    QString error;
    if (!save(path, &error)) {
        QMessageBox::warning(this, tr("Export image"), error);
        return;
    }
    accept();
}
