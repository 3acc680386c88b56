/*
 * Collects the data lines and sheet settings, previews the first page and saves the sheet as a
 * PDF. Both the preview and the saved file go through writeSheet, which encodes the lines one by
 * one and hands them to the library's sheet writer; they differ in the sink and in whether a
 * picture of page 1 is kept. Changes in the fields lead to updatePreview, which writes the whole
 * sheet to a sink that drops the bytes, so an error in a later label shows up before saving.
 */
#include "LabelsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr double PREVIEW_PX_PER_MM = 1.6; // an A4 page about 340 pixels wide
constexpr int PREVIEW_DPI = 160;          // drawn finer, then smoothed down to the preview's size

} // namespace

LabelsDialog::LabelsDialog(const orvane::Symbology& row, const QString& lines, orvane::Options options,
                           QWidget* parent)
    : QDialog(parent), row_(row), options_(options)
{
    setWindowTitle(tr("Print labels: %1").arg(QString::fromStdU16String(std::u16string(row.name))));
    dataEdit_ = new QPlainTextEdit(this);
    dataEdit_->setPlainText(lines);
    dataEdit_->setPlaceholderText(tr("One label per line"));
    layoutBox_ = new QComboBox(this);
    // Entry 0 stands for the user's own grid, so the presets start at entry 1 and sheetOptions
    // takes 1 off the index. Keep this entry first.
    layoutBox_->addItem(tr("Page and grid below"));
    for (const orvane::LabelLayout& layout : orvane::labelLayouts()) {
        layoutBox_->addItem(
            tr("%1 (%2 x %3 mm, %4)")
                .arg(QString::fromUtf8(layout.name.data(), static_cast<qsizetype>(layout.name.size())))
                .arg(layout.labelWidthMm, 0, 'f', 1)
                .arg(layout.labelHeightMm, 0, 'f', 1)
                .arg(QString::fromUtf8(layout.use.data(), static_cast<qsizetype>(layout.use.size()))));
    }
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
    // 2500 is the last position on the largest grid the boxes allow, 50 across by 50 down.
    startBox_->setRange(1, 2500);
    textBox_ = new QCheckBox(tr("Human-readable text"), this);
    textBox_->setChecked(true);
    labelTextEdit_ = new QLineEdit(this);
    labelTextEdit_->setPlaceholderText(tr("Text on each label: {1} is its line, \\n a new line"));
    preview_ = new QLabel(this);
    // Room for either page: Letter is the wider at about 216 mm and A4 the taller at 297 mm, which
    // gives 345 by 475 pixels after the cast. The window then need not grow when the page changes.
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
    form->addRow(tr("Sheet:"), layoutBox_);
    form->addRow(tr("Page:"), pageBox_);
    form->addRow(tr("Labels:"), grid);
    form->addRow(tr("Margins:"), marginBox_);
    form->addRow(tr("Start at label:"), startBox_);
    form->addRow(QString(), textBox_);
    form->addRow(tr("Label text:"), labelTextEdit_);
    form->addRow(summary_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(preview_);

    // Connected after the fields have their first values, so that filling them does not draw the
    // sheet over and over; the call at the end draws it once.
    connect(dataEdit_, &QPlainTextEdit::textChanged, this, &LabelsDialog::updatePreview);
    connect(layoutBox_, &QComboBox::activated, this, &LabelsDialog::updatePreview);
    connect(pageBox_, &QComboBox::activated, this, &LabelsDialog::updatePreview);
    // The number boxes and the label text wait for Enter or for the focus to leave, so a
    // half-typed value does not start a redraw.
    connect(labelTextEdit_, &QLineEdit::editingFinished, this, &LabelsDialog::updatePreview);
    for (QSpinBox* box : {columnsBox_, rowsBox_, startBox_}) {
        connect(box, &QSpinBox::editingFinished, this, &LabelsDialog::updatePreview);
    }
    connect(marginBox_, &QDoubleSpinBox::editingFinished, this, &LabelsDialog::updatePreview);
    connect(textBox_, &QCheckBox::clicked, this, &LabelsDialog::updatePreview);
    connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this, &LabelsDialog::saveAction);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    updatePreview();
}

// Reads the fields afresh at each call, so the preview and the saved file follow the same choices.
orvane::SheetOptions LabelsDialog::sheetOptions() const
{
    orvane::SheetOptions sheet;
    // The index is -1 for entry 0, which leads to the page and grid fields. The second entry of
    // the list gives 0, the first preset.
    const int preset = layoutBox_->currentIndex() - 1;
    if (preset >= 0 && preset < static_cast<int>(orvane::labelLayouts().size())) {
        orvane::setSheetOption(sheet, "layout",
                               orvane::labelLayouts()[static_cast<std::size_t>(preset)].name);
    } else {
        orvane::setSheetOption(sheet, "page", pageBox_->currentIndex() == 1 ? "Letter" : "A4");
        sheet.columns = columnsBox_->value();
        sheet.rows = rowsBox_->value();
        // The one margin field sets all four sides.
        sheet.marginTopMm = sheet.marginRightMm = sheet.marginBottomMm = sheet.marginLeftMm =
            marginBox_->value();
    }
    // The start position and the text choice apply to a preset as well as to the user's own grid.
    sheet.start = startBox_->value();
    sheet.symbol.text = textBox_->isChecked();
    return sheet;
}

// Blank lines give no label: "A", an empty line and "B" make two labels, and B is label 2 in
// messages. A line of spaces is not empty and stays.
std::vector<std::u16string> LabelsDialog::data() const
{
    std::vector<std::u16string> out;
    for (const QString& line : dataEdit_->toPlainText().split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) {
            out.push_back(line.toStdU16String());
        }
    }
    return out;
}

std::optional<std::size_t> LabelsDialog::writeSheet(const orvane::LabelSheetWriter::Sink& sink,
                                                    QString* error, QImage* firstPage, int dpi) const
{
    const orvane::SheetOptions sheet = sheetOptions();
    std::string why;
    // Opened before any encoding, so settings the writer refuses end the call with its reason.
    const std::unique_ptr<orvane::LabelSheetWriter> writer =
        orvane::LabelSheetWriter::open(sheet, sink, &why);
    // Holds `why` by reference, so it reports whatever the latest failing call wrote there.
    auto fail = [&why, error]() -> std::optional<std::size_t> {
        *error = QString::fromStdString(why);
        return std::nullopt;
    };
    if (!writer) {
        return fail();
    }
    // Parsed once for the whole sheet and filled for each label below; a text that does not parse
    // fails the sheet before the first label.
    const std::optional<orvane::LabelText> text =
        orvane::LabelText::parse(labelTextEdit_->text().toStdString(), {}, &why);
    if (!text) {
        return fail();
    }
    const std::vector<std::u16string> lines = data();
    // The labels that fit on page 1 from the start position: with 3 across by 8 down and a start
    // at 5, 24 - 5 + 1 = 20.
    const auto onFirstPage = static_cast<std::size_t>(orvane::labelsPerPage(sheet) - sheet.start + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const orvane::Result result = orvane::encodeForPrint(row_, lines[i], options_, sheet.symbol);
        // A named string, because `fields` only views it and it must live until the label has been
        // added.
        const std::string line = QString::fromStdU16String(lines[i]).toStdString();
        const std::array<std::string_view, 1> fields = {line};
        if (!writer->add(result, text->fill(fields), &why)) {
            // The position is counted from 1 among the non-empty lines, and the first label
            // refused ends the sheet.
            why = tr("label %1: %2").arg(i + 1).arg(QString::fromStdString(why)).toStdString();
            return fail();
        }
        // Page 1 once it is full, or once the data end on it.
        if (firstPage != nullptr && firstPage->isNull() && (i + 1 == onFirstPage || i + 1 == lines.size())) {
            // Taken inside the loop, before another label can move the writer on to page 2. The
            // remaining labels are still added, for the page count and for their errors.
            const std::optional<std::string> png =
                orvane::writeDrawing(writer->currentPage(dpi), orvane::DrawFormat::Png);
            if (png) {
                firstPage->loadFromData(reinterpret_cast<const uchar*>(png->data()),
                                        static_cast<qsizetype>(png->size()), "PNG");
            }
        }
    }
    if (!writer->finish(&why)) {
        return fail();
    }
    return writer->pages();
}

void LabelsDialog::updatePreview()
{
    // A preset sheet has its own page, grid and margins.
    for (QWidget* box : std::initializer_list<QWidget*>{pageBox_, columnsBox_, rowsBox_, marginBox_}) {
        // Entry 0 alone enables them; their values are kept while a preset is chosen and apply
        // again afterwards.
        box->setEnabled(layoutBox_->currentIndex() == 0);
    }
    const orvane::SheetOptions sheet = sheetOptions();
    QString error;
    QImage page;
    // The sink reports success without storing anything.
    const std::optional<std::size_t> pages =
        writeSheet([](std::string_view) { return true; }, &error, &page, PREVIEW_DPI);
    // An A4 page, 210 by 297 mm, becomes 336 by 475 pixels.
    const QSize size(static_cast<int>(sheet.page.widthMm * PREVIEW_PX_PER_MM),
                     static_cast<int>(sheet.page.heightMm * PREVIEW_PX_PER_MM));
    QPixmap picture(size);
    // Gray marks a sheet that could not be written; the reason stands in the summary.
    picture.fill(pages ? Qt::white : Qt::lightGray);
    QPainter painter(&picture);
    if (!page.isNull()) {
        painter.drawImage(QRect(QPoint(0, 0), size),
                          page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // The labels' outlines, where the library puts them.
    if (orvane::checkSheet(sheet).empty()) {
        painter.setPen(QPen(QColor(200, 200, 200), 0));
        for (int i = 0; i < orvane::labelsPerPage(sheet); ++i) {
            const orvane::LabelBox box = orvane::labelBox(sheet, i);
            painter.drawRect(QRectF(box.x * PREVIEW_PX_PER_MM, box.y * PREVIEW_PX_PER_MM,
                                    box.width * PREVIEW_PX_PER_MM, box.height * PREVIEW_PX_PER_MM));
        }
    }
    // Ended before the pixmap is handed over, since it must not be shared while a painter is still
    // active on it.
    painter.end();
    preview_->setPixmap(picture);
    summary_->setText(
        pages ? tr("%n label(s) on %1 page(s)", nullptr, static_cast<int>(data().size())).arg(*pages)
              : error);
}

bool LabelsDialog::save(const QString& path, QString* error)
{
    // Written as it is drawn, into a file put in place only once the whole sheet is there.
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("The labels were not saved: %1.").arg(file.errorString());
        return false;
    }
    // A short write counts as a failure, which makes writeSheet stop and report it.
    const auto sink = [&file](std::string_view bytes) {
        return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
    };
    if (!writeSheet(sink, &reason)) {
        // Drops the partial output; a file already at `path` keeps its contents.
        file.cancelWriting();
        *error = tr("The labels were not saved: %1.").arg(reason);
        return false;
    }
    // Only here does the new file take the place of the old one, and this step can fail as well.
    if (!file.commit()) {
        *error = tr("The labels were not saved: %1.").arg(file.errorString());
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
    // The case is ignored, so "sheet.PDF" stays as typed while "sheet" becomes "sheet.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    QString error;
    if (!save(path, &error)) {
        QMessageBox::warning(this, tr("Print labels"), error);
        return;
    }
    // The dialog closes only after a successful save; after a failure it stays open with its
    // settings.
    accept();
}
