/*
 * Runs the main window: it builds the widgets, wraps them for a controller that does the encoding,
 * and shows what comes back. An encode returns through the `encoded` callback to adviseOn, which
 * keeps the result for the advice and print sizes, while changes of the text view reach
 * refreshPreview. The text view holds the encoded string even when the drawn preview covers it.
 * Controls are built first, then wrapped, then connected; start runs the controller's own start-up
 * and adds the 2D symbologies. Export, labels, help and font installation branch off from the
 * state held here.
 */
#include "MainWindow.h"

#include "AdvisorPanel.h"
#include "BarcodePreview.h"
#include "ExportDialog.h"
#include "FontCharacters.h"
#include "FontInstaller.h"
#include "HelpPages.h"
#include "LabelsDialog.h"
#include "orvane/PrintSize.h"
#ifdef ORVANE_WINDOW_ADVICE
#include "orvane/Verify.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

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
    // The guard writes to the notice but does not own it, so the label has to live as long as the
    // field is in use.
    DataLengthGuard(int limit, QLabel* notice, QObject* parent)
        : QValidator(parent), limit_(limit), notice_(notice)
    {}

    State validate(QString& input, int& position) const override
    {
        // With a limit of 5, "abcdefgh" first reaches the guard as "abcdef" because of the field's
        // maximum length, is cut to "abcde" and shows the notice. "abcde" entered as it is passes
        // without one.
        if (input.size() > limit_) {
            input.truncate(limit_);
            // The cursor must not point past the end of the shortened text.
            position = std::min(position, limit_);
            // Remembered because the cut text can come through here again; being equal to `cut_`,
            // it must not hide the notice that was just shown.
            cut_ = input;
            notice_->setVisible(true);
        } else if (!notice_->isHidden() && input != cut_) {
            cut_.clear();
            notice_->setVisible(false);
        }
        // The text is never refused, only shortened. QLineEdit sends returnPressed only for
        // acceptable input, and Enter is what starts an encode.
        return Acceptable;
    }

private:
    int limit_;
    QLabel* notice_;
    // Mutable because QValidator declares validate as const, while the guard has to remember its
    // last cut between calls.
    mutable QString cut_; // the text the last cut left, while the notice shows
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(tr("Orvane Barcode Encoder"));
    // Has to come first: the wrappers below take the widget pointers it creates.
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
    attachAddOn_ = QtCheckBox(attachAddOnBox_);
    textView_ = QtTextView(barcodeView_, notice_, installFontsButton_, [](const std::u16string& family) {
        // Offered for our own families, when the program has their files at hand.
        for (const orvane::fonts::FamilyCharacters& ours : orvane::fonts::familyCharacters()) {
            if (ours.family == family) {
                return !orvane::fonts::bundledFontDir().empty();
            }
        }
        return false;
    });

    // The controller is given addresses of this window's members, so those objects have to stay in
    // place for as long as it is used. Its callbacks are set here too, before start wakes it.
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
    controller_.attachAddOn = &attachAddOn_;
    controller_.fontCatalogue = &fontCatalogue_;
    controller_.clipboard = &clipboard_;
    // Brings changes of the text view to the drawn preview, whichever action caused them.
    textView_.setChangeHandler([this] { refreshPreview(); });
    controller_.encoded = [this](const orvane::Symbology* row, const std::u16string&,
                                 const orvane::Result& result) { adviseOn(row, result); };
    controller_.barcodeChanged = [this](const orvane::Symbology* row) {
        // The view keeps the previous barcode (and Copy copies it) until Encode: say so.
        const QString picked =
            row != nullptr ? QString::fromStdU16String(std::u16string(row->name)) : QString();
        // Stale needs both a barcode in the view and another symbology picked. With EAN 13 shown,
        // picking ITF 14 brings up the label, and picking EAN 13 again takes it away.
        const bool stale = !barcodeView_->toPlainText().isEmpty() && picked != shownSymbology_;
        staleLabel_->setText(tr("Still showing %1: press Encode to show %2.").arg(shownSymbology_, picked));
        staleLabel_->setVisible(stale);
        // The add-on can be attached only where the symbology's row enables the add-on field; with
        // no row the box is disabled.
        attachAddOnBox_->setEnabled(row != nullptr && row->addOnField == orvane::Option::Enabled);
        showMatrixOptions(row);
    };
    // Lets the controller's options include the 2D choices, which it has no fields for.
    controller_.moreOptions = [this](orvane::Options& options) {
        // A hidden row means a linear symbology, whose options must not pick up values left in the
        // 2D boxes. isHidden also gives the right answer before the window is shown.
        if (matrixRow_->isHidden()) {
            return;
        }
        for (std::size_t i = 0; i < matrixBoxes_.size(); ++i) {
            // An empty name marks a box that the current symbology does not use.
            if (!matrixOptionNames_[i].empty()) {
                orvane::setOption(options, matrixOptionNames_[i],
                                  matrixBoxes_[i]->currentText().toStdString());
            }
        }
        if (gs1Box_->isEnabled() && gs1Box_->isChecked()) {
            orvane::setOption(options, "gs1", "on");
        }
    };

    // Needs the preview and the copy button, so it follows buildControls.
    buildMenus();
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
    // Both places marked %1 are filled by the single arg call, so the two numbers cannot differ.
    dataNotice_ = new QLabel(tr("The data field holds at most %1 characters: the rest of the data was left "
                                "out, and the barcode encodes only the first %1.")
                                 .arg(QLocale().toString(dataFieldLimit())),
                             central);
    dataNotice_->setWordWrap(true);
    dataNotice_->setStyleSheet(QStringLiteral("QLabel { color: #a33; }"));
    dataNotice_->setVisible(false);
    // One character over the limit is taken in, so that a cut can be told from data that fits exactly.
    dataEdit_->setMaxLength(dataFieldLimit() + 1);
    // The field is the guard's parent and so deletes it; setValidator itself takes no ownership.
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
    attachAddOnBox_ = new QCheckBox(tr("A&ttach add-on"), options);
    attachAddOnBox_->setToolTip(tr("EAN 13, UPC A, UPC E and EAN 8: draw the add-on after the main symbol, "
                                   "an EXT 2 for two digits, an EXT 5 for five."));
    attachAddOnBox_->setChecked(false);
    // Disabled until the barcodeChanged callback finds a symbology that takes an add-on.
    attachAddOnBox_->setEnabled(false);
    grid->addWidget(attachAddOnBox_, 1, 3);
    auto* bearerLabel = new QLabel(tr("&Bearer:"), options);
    bearerLabel->setBuddy(bearerBox_);
    grid->addWidget(bearerLabel, 0, 3, Qt::AlignRight);
    grid->addWidget(bearerBox_, 0, 4);
    // The 2D symbologies' options, in a row of their own that shows only for them.
    matrixRow_ = new QWidget(options);
    auto* matrixLayout = new QHBoxLayout(matrixRow_);
    matrixLayout->setContentsMargins(0, 0, 0, 0);
    // The boxes are created empty and reused: showMatrixOptions gives them their entries, labels
    // and tips for each 2D symbology.
    for (std::size_t i = 0; i < matrixBoxes_.size(); ++i) {
        matrixBoxes_[i] = new QComboBox(matrixRow_);
        matrixLabels_[i] = new QLabel(matrixRow_);
        matrixLabels_[i]->setBuddy(matrixBoxes_[i]);
        matrixLayout->addWidget(matrixLabels_[i]);
        matrixLayout->addWidget(matrixBoxes_[i]);
        matrixLayout->addSpacing(12);
    }
    gs1Box_ = new QCheckBox(tr("&GS1 data"), matrixRow_);
    gs1Box_->setToolTip(tr("The data is GS1 element strings such as (01)09501101530003(17)251231: GS1 QR "
                           "Code, GS1 DataMatrix or GS1 Aztec, checked by the GS1 rules."));
    matrixLayout->addWidget(gs1Box_);
    matrixLayout->addStretch();
    matrixRow_->setVisible(false);
    // Spans all six columns of the grid. Column 5 holds nothing of its own and takes the spare
    // width, so the options above stay together at the left.
    grid->addWidget(matrixRow_, 2, 0, 1, 6);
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
    // A wrapped line would break the bars of one symbol into two rows.
    barcodeView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    barcodeView_->setReadOnly(true);
    // Set after setReadOnly, which puts in flags of its own and would undo the keyboard selection.
    barcodeView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    barcodeView_->setMinimumHeight(160);
    barcodeView_->document()->setDocumentMargin(24);
    barcodeView_->setBackgroundVisible(false);
    // Fixed colours, so that a dark desktop theme does not turn the bars light on dark.
    barcodeView_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    barcodeView_->setToolTip(tr("The encoded string, set in the barcode font."));

    // What the user sees of the barcode: drawn from its bar patterns at whole pixels per module, so
    // that it stays crisp at any zoom; the text view above stays the one the controller and Copy use,
    // and shows instead for "Show as text" or a family without bar patterns.
    preview_ = new BarcodePreview(central);
    preview_->setToolTip(tr("The barcode, drawn from the bar patterns of its font. Ctrl++ and Ctrl+- "
                            "zoom; the point size for Copy and Export stays the one chosen below."));
    preview_->setMinimumHeight(160);
    // Switches between the two views without destroying either, so the hidden text view keeps the
    // string that refreshPreview and exportDialog read.
    viewStack_ = new QStackedWidget(central);
    viewStack_->addWidget(preview_);
    viewStack_->addWidget(barcodeView_);
    // The text view is in front until refreshPreview has a barcode that can be drawn.
    viewStack_->setCurrentWidget(barcodeView_);
    zoomLabel_ = new QLabel(central);
    zoomLabel_->setToolTip(tr("The preview's zoom: Fit follows the window; 100 % is the chosen point size "
                              "on this screen."));
    staleLabel_ = new QLabel(central);
    staleLabel_->setStyleSheet(QStringLiteral("QLabel { color: #8a5a00; font-weight: bold; }"));
    staleLabel_->setVisible(false);
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(staleLabel_);
    viewRow->addStretch();
    viewRow->addWidget(zoomLabel_);
    layout->addLayout(viewRow);
    // The stretch gives the barcode the spare height of the window; the rows around it keep their
    // own.
    layout->addWidget(viewStack_, 1);

    notice_ = new QLabel(central);
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #a33; }"));
    notice_->setVisible(false);
    installFontsButton_ = new QPushButton(tr("&Install the barcode fonts"), central);
    installFontsButton_->setToolTip(tr("Installs the barcode fonts for your user, so that this window and "
                                       "the programs you paste into show real barcodes."));
    // Hidden at first, like the notice beside it; both are passed to the text view's wrapper in
    // the constructor.
    installFontsButton_->setVisible(false);
    auto* noticeRow = new QHBoxLayout;
    noticeRow->addWidget(notice_, 1);
    noticeRow->addWidget(installFontsButton_);
    layout->addLayout(noticeRow);

    advisor_ = new AdvisorPanel(central);
    layout->addWidget(advisor_);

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
    // A typed family or size is used without becoming a new entry of the list.
    fontBox_->setInsertPolicy(QComboBox::NoInsert);
    // No completer: Enter takes the family as typed ("Kvel" stays "Kvel"), never a completion of it.
    fontBox_->setCompleter(nullptr);
    fontBox_->setMinimumContentsLength(18);
    fontBox_->setToolTip(tr("The font family of the barcode view. Type a family and press Enter to use it."));
    sizeBox_ = new QComboBox(central);
    sizeBox_->setEditable(true);
    sizeBox_->setInsertPolicy(QComboBox::NoInsert);
    sizeBox_->setCompleter(nullptr); // "1" and Enter is 1 point, not the entry 10 it would complete to
    sizeBox_->setMinimumContentsLength(4);
    sizeBox_->setToolTip(tr("The point size of the barcode view. Type a size (1 to 288) and press Enter."));
    showAsTextBox_ = new QCheckBox(tr("Show as &text"), central);
    showAsTextBox_->setToolTip(tr("Show the encoded string in a plain font."));
    copyButton_ = new QPushButton(tr("&Copy"), central);
    copyButton_->setToolTip(
        tr("Copy the barcode as rich text, for pasting into documents and label programs."));
    exportButton_ = new QPushButton(tr("E&xport image..."), central);
    exportButton_->setToolTip(tr("Save the barcode at a physical size as SVG, PNG, PDF or EPS."));
    // Not kept as a member, so its signal is connected here and not in connectActions.
    auto* labelsButton = new QPushButton(tr("Print &labels..."), central);
    labelsButton->setToolTip(tr("A PDF sheet of labels, one barcode per line of data, with a preview."));
    connect(labelsButton, &QPushButton::clicked, this, &MainWindow::printLabelsAction);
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

    // Each call puts its second widget right after its first, so the calls form one chain and
    // their order matters. A new control has to be linked in between its neighbours.
    setTabOrder(barcodeBox_, dataEdit_);
    setTabOrder(dataEdit_, checkDigitBox_);
    setTabOrder(checkDigitBox_, extendedBox_);
    setTabOrder(extendedBox_, isbnBox_);
    setTabOrder(isbnBox_, addOnEdit_);
    setTabOrder(addOnEdit_, attachAddOnBox_);
    setTabOrder(attachAddOnBox_, bearerBox_);
    setTabOrder(bearerBox_, matrixBoxes_[0]);
    setTabOrder(matrixBoxes_[0], matrixBoxes_[1]);
    setTabOrder(matrixBoxes_[1], gs1Box_);
    setTabOrder(gs1Box_, encodeButton_);
    setTabOrder(encodeButton_, preview_);
    setTabOrder(preview_, barcodeView_);
    setTabOrder(barcodeView_, outputEdit_);
    setTabOrder(outputEdit_, fontBox_);
    setTabOrder(fontBox_, sizeBox_);
    setTabOrder(sizeBox_, showAsTextBox_);
    setTabOrder(showAsTextBox_, copyButton_);
    setTabOrder(copyButton_, exportButton_);
    dataEdit_->setFocus();
    resize(860, 680);
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exportAction = file->addAction(tr("E&xport image..."), this, &MainWindow::exportImageAction);
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction* labelsAction = file->addAction(tr("Print &labels..."), this, &MainWindow::printLabelsAction);
    labelsAction->setShortcut(QKeySequence::Print);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The member is read when the action is triggered, by which time the assignment is done;
    // capturing its value here would capture it too early.
    copyAction_ =
        edit->addAction(tr("&Copy barcode"), this, [this] { controller_.copyBarcode(copyAction_); });
    // Ctrl+C copies the barcode while the preview has focus; elsewhere it copies selected text as usual.
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copyAction_->setToolTip(copyButton_->toolTip());
    // Ties the shortcut to the preview: with this context it works while a widget the action
    // belongs to, or a child of it, has the focus.
    preview_->addAction(copyAction_);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    encodeAsYouTypeAction_ = view->addAction(tr("Encode as you &type"));
    encodeAsYouTypeAction_->setCheckable(true);
    encodeAsYouTypeAction_->setChecked(false);
    encodeAsYouTypeAction_->setToolTip(tr("Encode after every change of the data, without pressing Encode."));
    view->addSeparator();
    zoomInAction_ = view->addAction(tr("Zoom &in"), preview_, &BarcodePreview::zoomIn);
    // On many keyboards plus is the shifted equals key, so Ctrl and equals zooms in without Shift.
    zoomInAction_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomInAction_->setToolTip(tr("One more pixel per module."));
    zoomOutAction_ = view->addAction(tr("Zoom &out"), preview_, &BarcodePreview::zoomOut);
    zoomOutAction_->setShortcut(QKeySequence::ZoomOut);
    zoomOutAction_->setToolTip(tr("One pixel per module less."));
    zoomToFitAction_ = view->addAction(tr("Zoom to &fit"), preview_, &BarcodePreview::zoomToFit);
    zoomToFitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    actualSizeAction_ =
        view->addAction(tr("&Actual size (100 %)"), preview_, &BarcodePreview::zoomToActualSize);
    actualSizeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    helpAction_ = help->addAction(tr("&Symbologies"), this, &MainWindow::showHelp);
    helpAction_->setShortcut(QKeySequence::HelpContents);
    help->addAction(tr("&About Orvane Barcode Encoder"), this, [this] {
        QMessageBox::about(this, tr("About Orvane Barcode Encoder"),
                           aboutText(QApplication::applicationVersion()));
    });
}

void MainWindow::showHelp()
{
    // Made on first use and kept, so closing the help only hides it. The window is its parent and
    // deletes it.
    if (help_ == nullptr) {
        help_ = new HelpDialog(this);
    }
    help_->showSymbology(barcodeBox_->currentText());
    // Opened without blocking the main window; raise brings it forward when it is already open
    // behind others.
    help_->show();
    help_->raise();
}

// Runs when the controller reports an encode. Without a symbology it clears the advice, caption
// and stored result; otherwise it stores the result first, because the advice and the print size
// below are taken from it.
void MainWindow::adviseOn(const orvane::Symbology* row, const orvane::Result& result)
{
    // From here on the view counts as showing this symbology, which is what the stale label
    // compares with.
    shownSymbology_ = row != nullptr ? QString::fromStdU16String(std::u16string(row->name)) : QString();
    staleLabel_->setVisible(false);
    if (row == nullptr) {
        advised_.reset();
        textView_.setCaption({});
        advisor_->clearAdvice();
        showPrintSize();
        return;
    }
    // A copy is kept so that the size can be worked out again when the resolution or the point
    // size changes, without another encode.
    advised_ = result;
    std::optional<orvane::Verification> verification;
#ifdef ORVANE_WINDOW_VERIFY
    if (!advised_->encoded.empty()) {
        verification = orvane::verify(*advised_);
    }
#endif
    advisor_->showAdvice(advised_->diagnostics, verification);
    showPrintSize();

    // A book or a serial carries its number above the bars; other EAN 13 numbers have none to show.
    textView_.setCaption(
        {result.isbnText,
         orvane::toolkit::Font{u"OCR B", std::round(static_cast<double>(result.fontSize) * 5 / 12)}});
    // The preview takes its caption from the text view, so it is drawn again once that is set.
    refreshPreview();
}

// Works from the stored result, so it can be called at any time; without a result it shows no size
// and clears the marks in the list.
void MainWindow::showPrintSize()
{
    const int dpi = advisor_->dpi();
    std::optional<orvane::PrintSize> size;
    // Plain text has no module width, and an empty encoding has nothing to measure, so in both
    // cases no size is passed on.
    if (advised_ && !advised_->encoded.empty() && !showAsTextBox_->isChecked()) {
        size = orvane::printSize(*advised_, static_cast<double>(controller_.fontSize), dpi);
    }
    advisor_->showSize(size);
    // Mark the entries of the size list whose modules land on whole dots at this resolution.
    static const QIcon wholeDots = [] {
        QPixmap dot(10, 10);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x2e, 0x7d, 0x32));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 8, 8);
        return QIcon(dot);
    }();
    // A change of the selected entry's data makes the box write the entry's text into its field: keep
    // what the field holds (a typed size), and send nothing while the marks change.
    const QString field = sizeBox_->lineEdit()->text();
    const QSignalBlocker blocker(sizeBox_);
    for (int i = 0; i < sizeBox_->count(); ++i) {
        // The stored result is tested first, so printSize is not reached without one. Each entry's
        // own text is taken as the point size, not the size now in use.
        const bool whole = advised_ && !advised_->encoded.empty() &&
                           orvane::printSize(*advised_, sizeBox_->itemText(i).toDouble(), dpi).atDpi.whole;
        // An entry that does not qualify gets an empty icon and tip, which removes marks left from
        // an earlier result or resolution.
        sizeBox_->setItemIcon(i, whole ? wholeDots : QIcon());
        sizeBox_->setItemData(i, whole ? tr("Modules land on whole dots at %1 dpi.").arg(dpi) : QVariant(),
                              Qt::ToolTipRole);
    }
    // Written back only if it changed, because setText moves the cursor and would disturb someone
    // who is typing.
    if (sizeBox_->lineEdit()->text() != field) {
        sizeBox_->lineEdit()->setText(field);
    }
}

// Takes over a suggestion of the advisor: switches the symbology if another is named, enters the
// data and encodes. An empty symbology keeps the current one.
void MainWindow::useSuggestion(const QString& suggested, const QString& symbology)
{
    if (!symbology.isEmpty() && symbology != barcodeBox_->currentText()) {
        const int index = barcodeBox_->findText(symbology, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A name that is not in the list ends the call before anything has changed, data included.
        if (index < 0) {
            return;
        }
        // Choosing the entry from code does not send `activated`, so the controller is told in the
        // next line.
        barcodeBox_->setCurrentIndex(index);
        controller_.changeBarcode(barcodeBox_); // as if picked: its options follow
    }
    // Has to follow the change of symbology, which writes sample data into this field. setText
    // sends no textEdited, so "Encode as you type" does not add a second encode to the click
    // below.
    dataEdit_->setText(suggested);
    encodeButton_->click();
}

namespace {

/// The label and tip of each 2D option that has a menu.
struct MatrixOptionText
{
    // The option's key, compared with the names in the symbology's row. The label and tip are
    // source texts that showMatrixOptions passes to tr when it uses them.
    std::string_view name;
    const char* label;
    const char* tip;
};
// The translation context has to be MainWindow, the class whose tr looks the texts up. An option
// without an entry here gets no menu; gs1 is one, since it has its own check box.
constexpr std::array<MatrixOptionText, 6> MATRIX_OPTION_TEXTS = {{
    {"qr_ecc", QT_TRANSLATE_NOOP("MainWindow", "Error co&rrection:"),
     QT_TRANSLATE_NOOP("MainWindow",
                       "How much of the symbol may be lost: L about 7 %, M 15 %, Q 25 %, H 30 %.")},
    {"qr_version", QT_TRANSLATE_NOOP("MainWindow", "Versi&on:"),
     QT_TRANSLATE_NOOP("MainWindow", "The QR Code's size, 1 (21 x 21 modules) to 40; auto takes the smallest "
                                     "that holds the data.")},
    {"dm_shape", QT_TRANSLATE_NOOP("MainWindow", "Sha&pe:"),
     QT_TRANSLATE_NOOP("MainWindow", "Square sizes only, or rectangles too, whichever is smaller.")},
    {"pdf417_columns", QT_TRANSLATE_NOOP("MainWindow", "Col&umns:"),
     QT_TRANSLATE_NOOP("MainWindow", "Data columns across the symbol; auto lets the encoder choose.")},
    {"pdf417_security", QT_TRANSLATE_NOOP("MainWindow", "Securit&y level:"),
     QT_TRANSLATE_NOOP("MainWindow", "Error correction, 0 to 8; auto picks it by the data's length.")},
    {"aztec_ecc", QT_TRANSLATE_NOOP("MainWindow", "Error co&rrection (%):"),
     QT_TRANSLATE_NOOP("MainWindow", "The share of the symbol given to error correction.")},
}};

} // namespace

void MainWindow::showMatrixOptions(const orvane::Symbology* row)
{
    // Tested before the row is read below, so a null row gives an empty list of options and a
    // hidden row of boxes.
    const bool matrix = row != nullptr && row->dimension == orvane::Dimension::Matrix;
    matrixRow_->setVisible(matrix);
    // The names are cleared before refilling, or moreOptions would send an option of the symbology
    // shown before.
    matrixOptionNames_ = {};
    bool gs1 = false;
    std::size_t menus = 0;
    for (std::string_view name : matrix ? row->matrix.options : std::span<const std::string_view>()) {
        gs1 = gs1 || name == "gs1";
        const std::vector<std::string> choices = orvane::optionChoices(name);
        const auto text = std::find_if(MATRIX_OPTION_TEXTS.begin(), MATRIX_OPTION_TEXTS.end(),
                                       [name](const MatrixOptionText& t) { return t.name == name; });
        // Options without fixed choices or without texts are passed over, and once the boxes are
        // used up the rest get no menu. For a row listing qr_ecc, qr_version and gs1, the first
        // two fill boxes 0 and 1, and gs1 only enables the check box.
        if (choices.empty() || text == MATRIX_OPTION_TEXTS.end() || menus == matrixBoxes_.size()) {
            continue;
        }
        QComboBox* box = matrixBoxes_[menus];
        box->clear();
        for (const std::string& choice : choices) {
            box->addItem(QString::fromStdString(choice));
        }
        // Starts from the value of default options, so a choice made for another symbology is not
        // carried over.
        box->setCurrentText(QString::fromStdString(orvane::optionText(orvane::Options{}, name)));
        box->setToolTip(tr(text->tip));
        matrixLabels_[menus]->setText(tr(text->label));
        // Stored at the same index as the box, which is how moreOptions matches a value to its
        // option.
        matrixOptionNames_[menus] = name;
        ++menus;
    }
    // Boxes from `menus` on were not filled this time and may still hold old entries, so they are
    // hidden.
    for (std::size_t i = 0; i < matrixBoxes_.size(); ++i) {
        matrixBoxes_[i]->setVisible(i < menus);
        matrixLabels_[i]->setVisible(i < menus);
    }
    // Unchecked at each change of symbology, so that GS1 reading has to be chosen anew.
    gs1Box_->setChecked(false);
    gs1Box_->setEnabled(gs1);
}

bool MainWindow::previewShown() const
{
    return viewStack_->currentWidget() == preview_;
}

// Kept apart from the constructor because the controller must have its fields and callbacks before
// it wakes.
void MainWindow::start()
{
    controller_.awakeFromNib();
    // The table lists the linear symbologies first; the ones after them are appended here, behind
    // the entries already in the box.
    for (const orvane::Symbology& row : orvane::allSymbologies().subspan(orvane::LINEAR_SYMBOLOGY_COUNT)) {
        barcodeBox_->addItem(QString::fromStdU16String(std::u16string(row.name)));
    }
    // Counted after the 2D entries are in, so that the whole list opens without scrolling.
    barcodeBox_->setMaxVisibleItems(barcodeBox_->count());
}

// Draws the preview from the text view's string, font and caption, and picks which of the two
// views is in front.
void MainWindow::refreshPreview()
{
    const orvane::toolkit::Font font = textView_.requestedFont();
    const std::u16string encoded = barcodeView_->toPlainText().toStdU16String();
    // "Show as text" skips the drawing altogether. Otherwise setBarcode tells whether it could
    // draw this string in this family, and a false brings the text view forward.
    const bool drawn = !showAsTextBox_->isChecked() &&
                       preview_->setBarcode(font.family, encoded, font.pointSize,
                                            QString::fromStdU16String(textView_.caption().text));
    if (!drawn) {
        // Leaves no earlier barcode behind in the hidden preview.
        preview_->clear();
    }
    // The cast gives both branches a common type, as the two widget classes do not convert to each
    // other.
    viewStack_->setCurrentWidget(drawn ? static_cast<QWidget*>(preview_) : barcodeView_);
    showZoom();
}

void MainWindow::showZoom()
{
    // The zoom belongs to the drawn preview, so the label is emptied while the text view is in
    // front.
    if (!previewShown()) {
        zoomLabel_->clear();
        return;
    }
    // One pixel has a text of its own, so that the singular reads correctly.
    const QString perModule = preview_->modulePx() == 1
                                  ? tr("1 pixel per module")
                                  : tr("%1 pixels per module").arg(preview_->modulePx());
    zoomLabel_->setText(preview_->fitsView()
                            ? tr("Zoom: fit (%1)").arg(perModule)
                            : tr("Zoom: %1 % (%2)").arg(preview_->zoomPercent()).arg(perModule));
}

void MainWindow::connectActions()
{
    // Only signals that user input emits: a change made from code never sends an action.
    connect(encodeButton_, &QPushButton::clicked, this, [this] {
        controller_.encodeBarcode(encodeButton_);
        refreshPreview(); // the encode turned "Show as text" off after it set the view
    });
    // Wired by hand because a default button answers Enter only inside a dialog. Going through
    // click keeps a single path for an encode.
    connect(dataEdit_, &QLineEdit::returnPressed, encodeButton_, &QPushButton::click);
    // A 2D option changed: the symbol in view follows it.
    for (QComboBox* box : matrixBoxes_) {
        connect(box, &QComboBox::activated, encodeButton_, &QPushButton::click);
    }
    connect(gs1Box_, &QCheckBox::clicked, encodeButton_, &QPushButton::click);
    // Picking a symbology does not press Encode; until then the stale label tells that the old
    // barcode is still in view.
    connect(barcodeBox_, &QComboBox::activated, this, [this] { controller_.changeBarcode(barcodeBox_); });
    connect(showAsTextBox_, &QCheckBox::clicked, this,
            [this] { controller_.showAsTextAction(showAsTextBox_); });
    connect(copyButton_, &QPushButton::clicked, this, [this] { controller_.copyBarcode(copyButton_); });
    connect(exportButton_, &QPushButton::clicked, this, &MainWindow::exportImageAction);
    connect(installFontsButton_, &QPushButton::clicked, this, &MainWindow::installFonts);
    connect(preview_, &BarcodePreview::zoomChanged, this, &MainWindow::showZoom);
    // textEdited is sent for changes made by the user and not for setText, so sample data and
    // suggestions do not start an encode here.
    connect(dataEdit_, &QLineEdit::textEdited, this, [this] {
        if (encodeAsYouTypeAction_->isChecked()) {
            encodeButton_->click();
        }
    });
    connect(advisor_, &AdvisorPanel::suggestionUsed, this, &MainWindow::useSuggestion);
    connect(advisor_, &AdvisorPanel::dpiChanged, this, &MainWindow::showPrintSize);
    // After the controller took the typed or picked size: the size line follows it.
    connect(sizeBox_, &QComboBox::activated, this, &MainWindow::showPrintSize);
    connect(sizeBox_->lineEdit(), &QLineEdit::returnPressed, this, &MainWindow::showPrintSize);
    connect(preview_, &BarcodePreview::copyRequested, this, [this] { controller_.copyBarcode(preview_); });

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
        // Enter on 10, an entry of the list, has already arrived through `activated`. A size that
        // is not listed gives -1 here, so each Enter changes the size once.
        if (sizeBox_->findText(sizeBox_->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            controller_.changeSize(sizeBox_);
        }
    });
}

// Gives null when no symbology matches or the view is empty, and the caller has to test for it.
// The caller owns the dialog; deleting it also removes it from this window's children, so it is
// not deleted twice.
std::unique_ptr<ExportDialog> MainWindow::exportDialog()
{
    const orvane::Symbology* row = orvane::findSymbology(barcodeBox_->currentText().toStdU16String());
    if (row == nullptr || barcodeView_->toPlainText().isEmpty()) {
        return nullptr;
    }
    // What the preview shows: the add-on attached, and the book's number above the bars.
    auto dialog = std::make_unique<ExportDialog>(*row, dataEdit_->text().toStdU16String(),
                                                 controller_.currentOptions(), this);
    dialog->setCaption(textView_.caption().text);
    return dialog;
}

void MainWindow::exportImageAction()
{
    const std::unique_ptr<ExportDialog> dialog = exportDialog();
    if (!dialog) {
        QMessageBox::warning(this, tr("Export image"),
                             tr("There is no barcode to export yet: press Encode first."));
        return;
    }
    // Blocks until the dialog is closed; the pointer then deletes it at the end of the function.
    dialog->exec();
}

void MainWindow::printLabelsAction()
{
    const orvane::Symbology* row = orvane::findSymbology(barcodeBox_->currentText().toStdU16String());
    if (row != nullptr) {
        // No encode is needed first, because the dialog encodes its own lines. It starts with the
        // data field's text as its one line and is destroyed at the end of this statement.
        LabelsDialog(*row, dataEdit_->text(), controller_.currentOptions(), this).exec();
    }
}

namespace {

/// Adds the fonts of `files` whose family Qt does not know yet to this program's font database.
int addUnknownFamilies(const std::vector<std::filesystem::path>& files)
{
    int loaded = 0;
    const QStringList known = QFontDatabase::families();
    for (const std::filesystem::path& file : files) {
        // The file name without its extension is taken as the family name, so the font files have
        // to be named after their families.
        const QString family = QString::fromStdString(file.stem().string());
        // A family that is already known is not loaded a second time. addApplicationFont answers
        // -1 for a file it cannot load, which is then not counted.
        if (!known.contains(family) &&
            QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0) {
            ++loaded;
        }
    }
    return loaded;
}

} // namespace

// Returns how many fonts were added, which is 0 when their families are already known or there are
// no files.
int MainWindow::loadBundledFonts()
{
    return addUnknownFamilies(orvane::fonts::bundledFontFiles());
}

void MainWindow::installFonts()
{
    const orvane::fonts::Outcome outcome = orvane::fonts::installForUser();
    // A failed installation shows its message and leaves this window's fonts as they were.
    if (!outcome.ok) {
        QMessageBox::warning(this, tr("Install the barcode fonts"), QString::fromStdString(outcome.message));
        return;
    }
    // Qt read the system's fonts at start: add the installed files so that this window sees them now.
    std::vector<std::filesystem::path> installed;
    for (const orvane::fonts::FamilyCharacters& family : orvane::fonts::familyCharacters()) {
        // Names each file after its family, as addUnknownFamilies expects: "Some Bars" becomes
        // "Some Bars.ttf", whose stem is the family again.
        installed.push_back(
            orvane::fonts::userFontDir() /
            (QString::fromStdU16String(std::u16string(family.family)).toStdString() + ".ttf"));
    }
    addUnknownFamilies(installed);
    const orvane::toolkit::Font font = textView_.requestedFont();
    // The font that was asked for is set again now that its family can be found; if it is still
    // unknown, the view stays as it is.
    if (QFontDatabase::families().contains(QString::fromStdU16String(font.family))) {
        textView_.setFont(font);
    }
}
