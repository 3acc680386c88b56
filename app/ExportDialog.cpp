#include "ExportDialog.h"

#include "FileOutput.h"
#include "Physical.h"
#include "orvane/PrintSize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {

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
    const orvane::Result result = orvane::encode(row, data_, options_);
    xDimensionBox_->setValue(orvane::printSize(result, result.fontSize, 300).xMm);
    magnificationBox_ = new QDoubleSpinBox(this);
    magnificationBox_->setRange(50, 300);
    magnificationBox_->setDecimals(1);
    magnificationBox_->setSuffix(tr(" %"));
    magnificationBox_->setValue(100);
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

    auto* form = new QFormLayout;
    form->addRow(tr("Format:"), formatBox_);
    form->addRow(tr("Size by:"), sizeModeBox_);
    form->addRow(tr("X-dimension:"), xDimensionBox_);
    form->addRow(tr("Magnification:"), magnificationBox_);
    form->addRow(tr("Resolution:"), dpiBox_);
    form->addRow(tr("Bar-width reduction:"), bwrBox_);
    form->addRow(QString(), textBox_);
    form->addRow(QString(), quietZonesBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    connect(formatBox_, &QComboBox::activated, this, &ExportDialog::update);
    connect(sizeModeBox_, &QComboBox::activated, this, &ExportDialog::update);
    connect(xDimensionBox_, &QDoubleSpinBox::editingFinished, this, &ExportDialog::update);
    connect(magnificationBox_, &QDoubleSpinBox::editingFinished, this, &ExportDialog::update);
    connect(dpiBox_, &QSpinBox::editingFinished, this, &ExportDialog::update);
    connect(bwrBox_, &QSpinBox::editingFinished, this, &ExportDialog::update);
    connect(textBox_, &QCheckBox::clicked, this, &ExportDialog::update);
    connect(quietZonesBox_, &QCheckBox::clicked, this, &ExportDialog::update);
    connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &ExportDialog::saveAction);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    update();
}

void ExportDialog::setCaption(std::u16string caption)
{
    caption_ = std::move(caption);
    update();
}

orvane::Result ExportDialog::printedResult(bool text) const
{
    orvane::Result result = orvane::render::encodeForPrint(row_, data_, options_, text);
    if (caption_) {
        result.isbnText = *caption_;
    }
    return result;
}

orvane::render::PrintFormat ExportDialog::format() const
{
    return static_cast<orvane::render::PrintFormat>(formatBox_->currentIndex());
}

orvane::render::PrintOptions ExportDialog::printOptions() const
{
    orvane::render::PrintOptions o;
    if (sizeModeBox_->isEnabled() && sizeModeBox_->currentIndex() == 1) {
        o.magnification = magnificationBox_->value();
    } else {
        o.xDimensionMm = xDimensionBox_->value();
    }
    o.dpi = dpiBox_->value();
    o.text = textBox_->isChecked();
    o.quietZones = quietZonesBox_->isChecked();
    if (bwrBox_->value() > 0) {
        o.bwrDots = bwrBox_->value();
    }
    return o;
}

void ExportDialog::update()
{
    const bool magnification = sizeModeBox_->isEnabled() && sizeModeBox_->currentIndex() == 1;
    xDimensionBox_->setEnabled(!magnification);
    magnificationBox_->setEnabled(magnification);
    const orvane::render::PrintOptions o = printOptions();
    const orvane::Result result = printedResult(o.text);
    QString error;
    const std::optional<orvane::render::Drawing> drawing =
        orvane::render::layOutSymbol(row_, result, o, format() == orvane::render::PrintFormat::Png, &error);
    summary_->setText(drawing ? orvane::render::sizeSummary(*drawing) : error);
}

bool ExportDialog::save(const QString& path, QString* error)
{
    const orvane::render::PrintOptions o = printOptions();
    const orvane::Result result = printedResult(o.text);
    QString reason;
    const std::optional<orvane::render::Drawing> drawing =
        orvane::render::layOutSymbol(row_, result, o, format() == orvane::render::PrintFormat::Png, &reason);
    const QString title = QString::fromStdU16String(std::u16string(row_.name)) + QStringLiteral(": ") +
                          QString::fromStdU16String(result.humanText);
    std::optional<QByteArray> bytes;
    if (drawing) {
        bytes = orvane::render::printBytes(*drawing, format(), title, &reason);
    }
    if (!bytes || !orvane::render::writeFileAtomically(path, *bytes, &reason)) {
        *error = tr("The image was not saved: %1.").arg(reason);
        return false;
    }
    return true;
}

void ExportDialog::saveAction()
{
    const QString suffix = QLatin1String(SUFFIXES[static_cast<std::size_t>(formatBox_->currentIndex())]);
    QString name = QString::fromStdU16String(std::u16string(row_.name));
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    name.remove(QLatin1Char('('));
    name.remove(QLatin1Char(')'));
    QString path = QFileDialog::getSaveFileName(
        this, tr("Export image"), QDir::home().filePath(name + suffix),
        formatBox_->currentText() + QStringLiteral(" (*") + suffix + QStringLiteral(")"));
    if (path.isEmpty()) {
        return; // cancelled
    }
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
