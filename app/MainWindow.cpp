#include "MainWindow.h"

#include "ExportDialog.h"
#include "FontCharacters.h"
#include "FontInstaller.h"
#include "LabelsDialog.h"
#include "Render.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWidget>

#include <algorithm>

using orvane::toolkit::qt::QtCheckBox;
using orvane::toolkit::qt::QtComboBox;
using orvane::toolkit::qt::QtTextField;
using orvane::toolkit::qt::QtTextView;

namespace {

/// Cuts the data field's text to `limit` characters and shows `notice` while the text is what a cut
/// left. A validator sees every change of the text, typed, pasted, dropped or set from code (--data, a
/// symbology's sample data), before the field lays it out.
class DataLengthGuard : public QValidator
{
public:
    DataLengthGuard(int limit, QLabel* notice, QObject* parent)
        : QValidator(parent), limit_(limit), notice_(notice)
    {}

    State validate(QString& input, int& position) const override
    {
        if (input.size() > limit_) {
            input.truncate(limit_);
            position = std::min(position, limit_);
            cut_ = input;
            notice_->setVisible(true);
        } else if (!notice_->isHidden() && input != cut_) {
            cut_.clear();
            notice_->setVisible(false);
        }
        return Acceptable;
    }

private:
    int limit_;
    QLabel* notice_;
    mutable QString cut_; // the text the last cut left, while the notice shows
};

} // namespace

namespace {

/// The encode options the window's boxes ask for, for the export and label dialogs.
orvane::Options userOptions(const QCheckBox* checkDigit, const QCheckBox* extended, const QComboBox* bearer)
{
    return {.checkDigit = checkDigit->isChecked(),
            .extended = extended->isChecked(),
            .bearer = bearer->currentText() == QLatin1String("Rectangle") ? orvane::Bearer::Rectangle
                                                                          : orvane::Bearer::TopBottom};
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Orvane Barcode Encoder"));
    buildControls();

    barcodeCombo_ = QtComboBox(barcodeBox_);
    fontCombo_ = QtComboBox(fontBox_);
    sizeCombo_ = QtComboBox(sizeBox_);
    isbnCombo_ = QtComboBox(isbnBox_);
    bearerCombo_ = QtComboBox(bearerBox_);
    dataField_ = QtTextField(dataEdit_);
    extDataField_ = QtTextField(addOnEdit_);
    outputField_ = QtTextField(outputEdit_);
    checkDigit_ = QtCheckBox(checkDigitBox_);
    extendedStyle_ = QtCheckBox(extendedBox_);
    showAsText_ = QtCheckBox(showAsTextBox_);
    textView_ = QtTextView(barcodeView_, notice_, installFontsButton_, [](const std::u16string& family) {
        // Offered for our own families, when the program has their files at hand.
        for (const orvane::fonts::FamilyCharacters& ours : orvane::fonts::familyCharacters()) {
            if (ours.family == family) {
                return !orvane::fonts::bundledFontDir().empty();
            }
        }
        return false;
    });

    controller_.barcodeTextView = &textView_;
    controller_.fontComboBox = &fontCombo_;
    controller_.barcodeComboBox = &barcodeCombo_;
    controller_.sizeComboBox = &sizeCombo_;
    controller_.isbnComboBox = &isbnCombo_;
    controller_.bearerComboBox = &bearerCombo_;
    controller_.dataField = &dataField_;
    controller_.extDataField = &extDataField_;
    controller_.outputData = &outputField_;
    controller_.checkDigit = &checkDigit_;
    controller_.extendedStyle = &extendedStyle_;
    controller_.showAsText = &showAsText_;
    controller_.fontCatalogue = &fontCatalogue_;
    controller_.clipboard = &clipboard_;

    connectActions();
}

void MainWindow::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    // Symbology and data.
    auto* top = new QFormLayout;
    barcodeBox_ = new QComboBox(central);
    barcodeBox_->setMaxVisibleItems(21);
    barcodeBox_->setToolTip(
        tr("The barcode symbology. Picking one writes its sample data and enables its options."));
    dataEdit_ = new QLineEdit(central);
    dataEdit_->setToolTip(tr("The data to encode. Characters the symbology cannot carry are left out. "
                             "Press Enter to encode."));
    dataEdit_->setClearButtonEnabled(true);
    dataNotice_ = new QLabel(tr("The data field holds at most %1 characters: the rest of the data was left "
                                "out, and the barcode encodes only the first %1.")
                                 .arg(QLocale().toString(dataFieldLimit())),
                             central);
    dataNotice_->setWordWrap(true);
    dataNotice_->setStyleSheet(QStringLiteral("QLabel { color: #a33; }"));
    dataNotice_->setVisible(false);
    // One character over the limit is taken in, so that a cut can be told from data that fits exactly.
    dataEdit_->setMaxLength(dataFieldLimit() + 1);
    dataEdit_->setValidator(new DataLengthGuard(dataFieldLimit(), dataNotice_, dataEdit_));
    top->addRow(tr("&Symbology:"), barcodeBox_);
    top->addRow(tr("&Data:"), dataEdit_);
    top->addRow(QString(), dataNotice_);
    layout->addLayout(top);

    // Options of the symbology.
    auto* options = new QGroupBox(tr("Options"), central);
    auto* grid = new QGridLayout(options);
    checkDigitBox_ = new QCheckBox(tr("Check &digit"), options);
    checkDigitBox_->setToolTip(tr("Add the symbology's check character. Some symbologies always have one."));
    extendedBox_ = new QCheckBox(tr("&Extended style"), options);
    extendedBox_->setToolTip(
        tr("UPC/EAN: draw the human-readable digits with the bars, in the extended-style "
           "font."));
    isbnBox_ = new QComboBox(options);
    isbnBox_->setToolTip(tr("EAN 13: how book and serial numbers are read (ISBN, ISBN 13 or ISSN)."));
    addOnEdit_ = new QLineEdit(options);
    addOnEdit_->setToolTip(tr("UPC/EAN: the digits of a two- or five-digit add-on."));
    addOnEdit_->setMaximumWidth(90);
    bearerBox_ = new QComboBox(options);
    bearerBox_->setToolTip(tr("ITF 14: bearer bars above and below the symbol, or a rectangle around it."));
    grid->addWidget(checkDigitBox_, 0, 0);
    grid->addWidget(extendedBox_, 1, 0);
    auto* isbnLabel = new QLabel(tr("&ISBN mode:"), options);
    isbnLabel->setBuddy(isbnBox_);
    grid->addWidget(isbnLabel, 0, 1, Qt::AlignRight);
    grid->addWidget(isbnBox_, 0, 2);
    auto* addOnLabel = new QLabel(tr("&Add-on data:"), options);
    addOnLabel->setBuddy(addOnEdit_);
    grid->addWidget(addOnLabel, 1, 1, Qt::AlignRight);
    grid->addWidget(addOnEdit_, 1, 2);
    auto* bearerLabel = new QLabel(tr("&Bearer:"), options);
    bearerLabel->setBuddy(bearerBox_);
    grid->addWidget(bearerLabel, 0, 3, Qt::AlignRight);
    grid->addWidget(bearerBox_, 0, 4);
    grid->setColumnStretch(5, 1);
    layout->addWidget(options);

    encodeButton_ = new QPushButton(tr("E&ncode"), central);
    encodeButton_->setDefault(true);
    encodeButton_->setToolTip(tr("Encode the data and show the barcode (Enter)."));
    auto* encodeRow = new QHBoxLayout;
    encodeRow->addStretch();
    encodeRow->addWidget(encodeButton_);
    layout->addLayout(encodeRow);

    // The barcode, set in its font; the margin is its quiet zone.
    barcodeView_ = new QPlainTextEdit(central);
    barcodeView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    barcodeView_->setReadOnly(true);
    barcodeView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    barcodeView_->setMinimumHeight(160);
    barcodeView_->document()->setDocumentMargin(24);
    barcodeView_->setBackgroundVisible(false);
    barcodeView_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    barcodeView_->setToolTip(tr("The encoded string, set in the barcode font."));
    layout->addWidget(barcodeView_, 1);

    notice_ = new QLabel(central);
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #a33; }"));
    notice_->setVisible(false);
    installFontsButton_ = new QPushButton(tr("&Install the barcode fonts"), central);
    installFontsButton_->setToolTip(tr("Installs the barcode fonts for your user, so that this window and "
                                       "the programs you paste into show real barcodes."));
    installFontsButton_->setVisible(false);
    auto* noticeRow = new QHBoxLayout;
    noticeRow->addWidget(notice_, 1);
    noticeRow->addWidget(installFontsButton_);
    layout->addLayout(noticeRow);

    auto* output = new QFormLayout;
    outputEdit_ = new QLineEdit(central);
    outputEdit_->setReadOnly(true);
    outputEdit_->setToolTip(tr("The human-readable text of the barcode."));
    output->addRow(tr("&Human-readable:"), outputEdit_);
    layout->addLayout(output);

    // Font, size, plain view and copy.
    auto* bottom = new QHBoxLayout;
    fontBox_ = new QComboBox(central);
    fontBox_->setEditable(true);
    fontBox_->setInsertPolicy(QComboBox::NoInsert);
    fontBox_->setMinimumContentsLength(18);
    fontBox_->setToolTip(tr("The font family of the barcode view. Type a family and press Enter to use it."));
    sizeBox_ = new QComboBox(central);
    sizeBox_->setEditable(true);
    sizeBox_->setInsertPolicy(QComboBox::NoInsert);
    sizeBox_->setMinimumContentsLength(4);
    sizeBox_->setToolTip(tr("The point size of the barcode view. Type a size (1 to 288) and press Enter."));
    showAsTextBox_ = new QCheckBox(tr("Show as &text"), central);
    showAsTextBox_->setToolTip(tr("Show the encoded string in a plain font."));
    copyButton_ = new QPushButton(tr("&Copy"), central);
    copyButton_->setToolTip(
        tr("Copy the barcode as rich text, for pasting into documents and label programs."));
    exportButton_ = new QPushButton(tr("E&xport image..."), central);
    exportButton_->setToolTip(tr("Save the barcode at a physical size as SVG, PNG, PDF or EPS."));
    auto* labelsButton = new QPushButton(tr("Print &labels..."), central);
    labelsButton->setToolTip(tr("A PDF sheet of labels, one barcode per line of data, with a preview."));
    connect(labelsButton, &QPushButton::clicked, this, [this] {
        const orvane::Symbology* row = orvane::findSymbology(barcodeBox_->currentText().toStdU16String());
        if (row != nullptr) {
            LabelsDialog(*row, dataEdit_->text(), userOptions(checkDigitBox_, extendedBox_, bearerBox_), this)
                .exec();
        }
    });
    auto* fontLabel = new QLabel(tr("&Font:"), central);
    fontLabel->setBuddy(fontBox_);
    auto* sizeLabel = new QLabel(tr("Si&ze:"), central);
    sizeLabel->setBuddy(sizeBox_);
    bottom->addWidget(fontLabel);
    bottom->addWidget(fontBox_, 1);
    bottom->addWidget(sizeLabel);
    bottom->addWidget(sizeBox_);
    bottom->addWidget(showAsTextBox_);
    bottom->addStretch();
    bottom->addWidget(copyButton_);
    bottom->addWidget(exportButton_);
    bottom->addWidget(labelsButton);
    layout->addLayout(bottom);

    setTabOrder(barcodeBox_, dataEdit_);
    setTabOrder(dataEdit_, checkDigitBox_);
    setTabOrder(checkDigitBox_, extendedBox_);
    setTabOrder(extendedBox_, isbnBox_);
    setTabOrder(isbnBox_, addOnEdit_);
    setTabOrder(addOnEdit_, bearerBox_);
    setTabOrder(bearerBox_, encodeButton_);
    setTabOrder(encodeButton_, barcodeView_);
    setTabOrder(barcodeView_, outputEdit_);
    setTabOrder(outputEdit_, fontBox_);
    setTabOrder(fontBox_, sizeBox_);
    setTabOrder(sizeBox_, showAsTextBox_);
    setTabOrder(showAsTextBox_, copyButton_);
    setTabOrder(copyButton_, exportButton_);
    dataEdit_->setFocus();
    resize(760, 520);
}

void MainWindow::connectActions()
{
    // Only signals that user input emits: a change made from code never sends an action.
    connect(encodeButton_, &QPushButton::clicked, this, [this] { controller_.encodeBarcode(encodeButton_); });
    connect(dataEdit_, &QLineEdit::returnPressed, encodeButton_, &QPushButton::click);
    connect(barcodeBox_, &QComboBox::activated, this, [this] { controller_.changeBarcode(barcodeBox_); });
    connect(showAsTextBox_, &QCheckBox::clicked, this,
            [this] { controller_.showAsTextAction(showAsTextBox_); });
    connect(copyButton_, &QPushButton::clicked, this, [this] { controller_.copyBarcode(copyButton_); });
    connect(exportButton_, &QPushButton::clicked, this, &MainWindow::exportImageAction);
    connect(installFontsButton_, &QPushButton::clicked, this, &MainWindow::installFonts);

    // An editable combo box sends `activated` when an entry is picked, and also when Enter is pressed on
    // text equal to an entry; Enter on any other text is caught from its edit field.
    connect(fontBox_, &QComboBox::activated, this, [this] { controller_.changeFont(fontBox_); });
    connect(fontBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (fontBox_->findText(fontBox_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            controller_.changeFont(fontBox_);
        }
    });
    connect(sizeBox_, &QComboBox::activated, this, [this] { controller_.changeSize(sizeBox_); });
    connect(sizeBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (sizeBox_->findText(sizeBox_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            controller_.changeSize(sizeBox_);
        }
    });
}

bool MainWindow::exportImage(const QString& path, QString* error)
{
    const std::u16string encoded = barcodeView_->toPlainText().toStdU16String();
    if (encoded.empty()) {
        *error = tr("There is no barcode to export yet: press Encode first.");
        return false;
    }
    if (showAsTextBox_->isChecked()) {
        *error = tr("The barcode is shown as text. Turn \"Show as text\" off to export the barcode.");
        return false;
    }
    constexpr int MODULE_PX = 3;
    QString reason;
    if (!orvane::render::saveImage(controller_.fontName, encoded, path, MODULE_PX, &reason)) {
        *error = tr("The image was not saved: %1.").arg(reason);
        return false;
    }
    return true;
}

void MainWindow::exportImageAction()
{
    const orvane::Symbology* row = orvane::findSymbology(barcodeBox_->currentText().toStdU16String());
    if (row == nullptr || barcodeView_->toPlainText().isEmpty()) {
        QMessageBox::warning(this, tr("Export image"),
                             tr("There is no barcode to export yet: press Encode first."));
        return;
    }
    ExportDialog(*row, dataEdit_->text().toStdU16String(),
                 userOptions(checkDigitBox_, extendedBox_, bearerBox_), this)
        .exec();
}

namespace {

/// Adds the fonts of `files` whose family Qt does not know yet to this program's font database.
int addUnknownFamilies(const std::vector<std::filesystem::path>& files)
{
    int loaded = 0;
    const QStringList known = QFontDatabase::families();
    for (const std::filesystem::path& file : files) {
        const QString family = QString::fromStdString(file.stem().string());
        if (!known.contains(family) &&
            QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0) {
            ++loaded;
        }
    }
    return loaded;
}

} // namespace

int MainWindow::loadBundledFonts()
{
    return addUnknownFamilies(orvane::fonts::bundledFontFiles());
}

void MainWindow::installFonts()
{
    const orvane::fonts::Outcome outcome = orvane::fonts::installForUser();
    if (!outcome.ok) {
        QMessageBox::warning(this, tr("Install the barcode fonts"), QString::fromStdString(outcome.message));
        return;
    }
    // Qt read the system's fonts at start: add the installed files so that this window sees them now.
    std::vector<std::filesystem::path> installed;
    for (const orvane::fonts::FamilyCharacters& family : orvane::fonts::familyCharacters()) {
        installed.push_back(
            orvane::fonts::userFontDir() /
            (QString::fromStdU16String(std::u16string(family.family)).toStdString() + ".ttf"));
    }
    addUnknownFamilies(installed);
    const orvane::toolkit::Font font = textView_.requestedFont();
    if (QFontDatabase::families().contains(QString::fromStdU16String(font.family))) {
        textView_.setFont(font);
    }
}
