/*
 * Builds the dialog that turns lines of text into a PDF sheet of labels, with a picture of page
 * one beside its fields. The fields hold the state: sheetOptions and data read them afresh on each
 * call, so the preview and the saved file come from the same conversion and the same labelPages
 * call. An edit runs updatePreview, which shows either the page or the reason it cannot be made.
 * Saving lays the pages out again, and closes the dialog only once the file is written.
 */
#include "LabelsDialog.h"

#include "FileOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr double PREVIEW_PX_PER_MM = 1.6; // an A4 page about 340 pixels wide

} // namespace

// The symbology is held by reference, so the row must outlive the dialog. Start values are set
// before any signal is connected, and the one updatePreview call at the end draws the first
// picture.
LabelsDialog::LabelsDialog(const orvane::Symbology& row, const QString& lines, orvane::Options options,
                           QWidget* parent)
    : QDialog(parent), row_(row), options_(options)
{
    setWindowTitle(tr("Print labels: %1").arg(QString::fromStdU16String(std::u16string(row.name))));
    dataEdit_ = new QPlainTextEdit(this);
    dataEdit_->setPlainText(lines);
    dataEdit_->setPlaceholderText(tr("One label per line"));
    pageBox_ = new QComboBox(this);
    pageBox_->addItems({tr("A4"), tr("Letter")});
    columnsBox_ = new QSpinBox(this);
    columnsBox_->setRange(1, 50);
    columnsBox_->setValue(3);
    rowsBox_ = new QSpinBox(this);
    rowsBox_->setRange(1, 50);
    rowsBox_->setValue(8);
    marginBox_ = new QDoubleSpinBox(this);
    marginBox_->setRange(0, 50);
    marginBox_->setSuffix(tr(" mm"));
    startBox_ = new QSpinBox(this);
    // 2500 is 50 by 50, the cell count of the largest grid the two boxes above allow.
    startBox_->setRange(1, 2500);
    textBox_ = new QCheckBox(tr("Human-readable text"), this);
    textBox_->setChecked(true);
    preview_ = new QLabel(this);
    // The label is as wide as Letter (216 mm, 345 pixels) and as high as A4 (297 mm, 475 pixels),
    // so either page fits without resizing the dialog.
    preview_->setMinimumSize(static_cast<int>(216 * PREVIEW_PX_PER_MM),
                             static_cast<int>(297 * PREVIEW_PX_PER_MM));
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);

    auto* grid = new QHBoxLayout;
    grid->addWidget(columnsBox_);
    grid->addWidget(new QLabel(tr("across by"), this));
    grid->addWidget(rowsBox_);
    grid->addWidget(new QLabel(tr("down"), this));
    auto* form = new QFormLayout;
    form->addRow(tr("Data:"), dataEdit_);
    form->addRow(tr("Page:"), pageBox_);
    form->addRow(tr("Labels:"), grid);
    form->addRow(tr("Margins:"), marginBox_);
    form->addRow(tr("Start at label:"), startBox_);
    form->addRow(QString(), textBox_);
    form->addRow(summary_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(preview_);

    // This signal also fires when code sets the text. The ones connected below answer user input,
    // so code that changes those fields must call updatePreview itself.
    connect(dataEdit_, &QPlainTextEdit::textChanged, this, &LabelsDialog::updatePreview);
    connect(pageBox_, &QComboBox::activated, this, &LabelsDialog::updatePreview);
    for (QSpinBox* box : {columnsBox_, rowsBox_, startBox_}) {
        connect(box, &QSpinBox::editingFinished, this, &LabelsDialog::updatePreview);
    }
    connect(marginBox_, &QDoubleSpinBox::editingFinished, this, &LabelsDialog::updatePreview);
    connect(textBox_, &QCheckBox::clicked, this, &LabelsDialog::updatePreview);
    // Save is wired to the button's click, because the dialog may close only after a successful
    // write.
    connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &LabelsDialog::saveAction);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    updatePreview();
}

orvane::render::SheetOptions LabelsDialog::sheetOptions() const
{
    orvane::render::SheetOptions sheet;
    // Index 1 is the second item added to pageBox_, so the order there must stay as it is; any
    // other index, even -1, gives A4.
    sheet.pageMm = pageBox_->currentIndex() == 1 ? QSizeF(215.9, 279.4) : QSizeF(210, 297);
    sheet.columns = columnsBox_->value();
    sheet.rows = rowsBox_->value();
    sheet.marginTopMm = sheet.marginRightMm = sheet.marginBottomMm = sheet.marginLeftMm = marginBox_->value();
    sheet.start = startBox_->value();
    sheet.symbol.text = textBox_->isChecked();
    return sheet;
}

std::vector<std::u16string> LabelsDialog::data() const
{
    std::vector<std::u16string> out;
    for (const QString& line : dataEdit_->toPlainText().split(QLatin1Char('\n'))) {
        // A blank line or a final line break would otherwise become a label: "A", blank, "B" gives
        // two. A line of spaces is not empty and stays.
        if (!line.isEmpty()) {
            out.push_back(line.toStdU16String());
        }
    }
    return out;
}

void LabelsDialog::updatePreview()
{
    const orvane::render::SheetOptions sheet = sheetOptions();
    QString error;
    const std::vector<std::u16string> lines = data();
    const auto pages = orvane::render::labelPages(row_, lines, options_, sheet, &error);
    // Whole pixels, rounded down: A4 becomes 336 by 475, Letter 345 by 447.
    QPixmap picture(static_cast<int>(sheet.pageMm.width() * PREVIEW_PX_PER_MM),
                    static_cast<int>(sheet.pageMm.height() * PREVIEW_PX_PER_MM));
    picture.fill(Qt::lightGray);
    QPainter painter(&picture);
    orvane::render::paintPage(painter, pages ? pages->front() : orvane::render::PdfPage{sheet.pageMm, {}},
                              PREVIEW_PX_PER_MM, &sheet);
    // Painting must end before the label takes the pixmap.
    painter.end();
    preview_->setPixmap(picture);
    summary_->setText(
        pages ? tr("%n label(s) on %1 page(s)", nullptr, static_cast<int>(lines.size())).arg(pages->size())
              : error);
}

bool LabelsDialog::save(const QString& path, QString* error)
{
    QString reason;
    const auto pages = orvane::render::labelPages(row_, data(), options_, sheetOptions(), &reason);
    // The test of pages comes first and guards the dereference after it. Whichever step fails
    // leaves its text in reason. The caller's error is written only on failure and must not be
    // null.
    if (!pages || !orvane::render::writeFileAtomically(path, orvane::render::toPdf(*pages), &reason)) {
        *error = tr("The labels were not saved: %1.").arg(reason);
        return false;
    }
    return true;
}

void LabelsDialog::saveAction()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Print labels"), QDir::home().filePath("labels.pdf"),
                                                tr("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return; // cancelled
    }
    // "labels" becomes "labels.pdf", while "labels.PDF" stays as typed.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    QString error;
    if (!save(path, &error)) {
        QMessageBox::warning(this, tr("Print labels"), error);
        // The dialog stays open with its fields unchanged, so the user can try another path.
        return;
    }
    accept();
}
