#pragma once

#include "BarcodeController.h"
#include "QtWidgets.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class AdvisorPanel;
class BarcodePreview;
class ExportDialog;
class HelpDialog;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

/// The encoder window: builds the controls, hands them to its BarcodeController through the toolkit
/// adapters, and connects each control's user signal to the controller's action.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    BarcodeController& controller() { return controller_; }
    /// Fills the controls as the controller does at start (its 21 linear symbologies), then lists the 2D
    /// symbologies after them.
    void start();

    // The controls, for tests and for scripted screenshots.
    QComboBox* symbologyBox() const { return barcodeBox_; }
    QLineEdit* dataEdit() const { return dataEdit_; }
    /// Shown under the data field while its text was cut to dataFieldLimit().
    QLabel* dataLengthNotice() const { return dataNotice_; }
    /// The most characters the data field holds; a longer paste or --data is cut, and the window says so.
    static constexpr int dataFieldLimit() { return 32767; }
    QCheckBox* checkDigitBox() const { return checkDigitBox_; }
    QCheckBox* extendedStyleBox() const { return extendedBox_; }
    QComboBox* isbnBox() const { return isbnBox_; }
    QLineEdit* addOnEdit() const { return addOnEdit_; }
    /// Off at start: the add-on field's digits follow the main symbol only while it is ticked.
    QCheckBox* attachAddOnBox() const { return attachAddOnBox_; }
    QComboBox* bearerBox() const { return bearerBox_; }
    /// The 2D symbologies' options: a menu for each option the symbology offers one for (error
    /// correction, version, shape, columns), hidden while they are not in use, and GS1 data.
    QComboBox* matrixOptionBox(int index) const { return matrixBoxes_[index]; }
    QCheckBox* gs1Box() const { return gs1Box_; }
    QWidget* matrixOptionsRow() const { return matrixRow_; }
    QPushButton* encodeButton() const { return encodeButton_; }
    QPlainTextEdit* barcodeView() const { return barcodeView_; }
    /// The barcode drawn from its bar patterns, shown instead of the text view while it can be drawn.
    BarcodePreview* preview() const { return preview_; }
    /// True while the preview, not the text view, is what the window shows.
    bool previewShown() const;
    /// Says that the barcode shown is still the previous symbology's, from a pick until Encode.
    QLabel* staleNotice() const { return staleLabel_; }
    /// The notices, Use buttons, scan badge and size line of the last encode.
    AdvisorPanel* advisor() const { return advisor_; }
    QAction* encodeAsYouTypeAction() const { return encodeAsYouTypeAction_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* helpAction() const { return helpAction_; }
    /// Help > Symbologies, opened (and kept) at the selected symbology's page.
    void showHelp();
    HelpDialog* helpDialog() const { return help_; }
    QAction* zoomInAction() const { return zoomInAction_; }
    QAction* zoomOutAction() const { return zoomOutAction_; }
    QAction* zoomToFitAction() const { return zoomToFitAction_; }
    QAction* actualSizeAction() const { return actualSizeAction_; }
    QLabel* missingFontNotice() const { return notice_; }
    QLineEdit* humanReadableEdit() const { return outputEdit_; }
    QComboBox* fontBox() const { return fontBox_; }
    QComboBox* sizeBox() const { return sizeBox_; }
    QCheckBox* showAsTextBox() const { return showAsTextBox_; }
    QPushButton* copyButton() const { return copyButton_; }
    QPushButton* exportButton() const { return exportButton_; }
    QPushButton* installFontsButton() const { return installFontsButton_; }

    /// Makes the barcode fonts built with the program usable in this window when the system has not
    /// installed them (other programs still need `orvane-cli fonts install`). Returns how many it loaded.
    static int loadBundledFonts();
    /// The notice's button: installs the barcode fonts for the user and shows the barcode in its font.
    void installFonts();

    const orvane::toolkit::qt::QtTextView& barcodeTextView() const { return textView_; }
    /// Export image...'s dialog for the barcode in view (its symbology, data, options and the caption
    /// the preview shows), or none while nothing is encoded.
    std::unique_ptr<ExportDialog> exportDialog();

private:
    void buildControls();
    void buildMenus();
    void connectActions();
    /// Draws what the barcode view holds in the preview, or shows the text view when it cannot be drawn
    /// (Show as text, a family without bar patterns, nothing encoded yet).
    void refreshPreview();
    void showZoom();
    /// After each encode: its diagnostics (the GS1 rules among them), the read-back and the print size of
    /// the result, in view.
    void adviseOn(const orvane::Symbology* row, const orvane::Result& result);
    /// The size line and the marks in the size list, for the chosen point size and printer.
    void showPrintSize();
    /// A suggestion's Use button: its symbology (when another) and data go in, and Encode is pressed.
    void useSuggestion(const QString& suggested, const QString& symbology);
    /// The 2D options' row for the symbology picked: its menus at their defaults, or hidden.
    void showMatrixOptions(const orvane::Symbology* row);
    /// The Export button: the Export image dialog for the barcode in view.
    void exportImageAction();
    /// Print labels: the label dialog for the data's lines, with the options the boxes ask for.
    void printLabelsAction();

    QComboBox* barcodeBox_ = nullptr;
    QLineEdit* dataEdit_ = nullptr;
    QLabel* dataNotice_ = nullptr;
    QCheckBox* checkDigitBox_ = nullptr;
    QCheckBox* extendedBox_ = nullptr;
    QComboBox* isbnBox_ = nullptr;
    QLineEdit* addOnEdit_ = nullptr;
    QCheckBox* attachAddOnBox_ = nullptr;
    QComboBox* bearerBox_ = nullptr;
    QWidget* matrixRow_ = nullptr;
    std::array<QLabel*, 2> matrixLabels_{};
    std::array<QComboBox*, 2> matrixBoxes_{};
    std::array<std::string_view, 2> matrixOptionNames_{}; // the setOption name each menu sets
    QCheckBox* gs1Box_ = nullptr;
    QPushButton* encodeButton_ = nullptr;
    QPlainTextEdit* barcodeView_ = nullptr;
    BarcodePreview* preview_ = nullptr;
    QStackedWidget* viewStack_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* staleLabel_ = nullptr;
    AdvisorPanel* advisor_ = nullptr;
    std::optional<orvane::Result> advised_; // the last encode, with the GS1 rules' diagnostics
    QString shownSymbology_;                // whose barcode the view holds
    QAction* encodeAsYouTypeAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    HelpDialog* help_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* zoomToFitAction_ = nullptr;
    QAction* actualSizeAction_ = nullptr;
    QLabel* notice_ = nullptr;
    QLineEdit* outputEdit_ = nullptr;
    QComboBox* fontBox_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
    QCheckBox* showAsTextBox_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* installFontsButton_ = nullptr;

    orvane::toolkit::qt::QtComboBox barcodeCombo_{nullptr};
    orvane::toolkit::qt::QtComboBox fontCombo_{nullptr};
    orvane::toolkit::qt::QtComboBox sizeCombo_{nullptr};
    orvane::toolkit::qt::QtComboBox isbnCombo_{nullptr};
    orvane::toolkit::qt::QtComboBox bearerCombo_{nullptr};
    orvane::toolkit::qt::QtTextField dataField_{nullptr};
    orvane::toolkit::qt::QtTextField extDataField_{nullptr};
    orvane::toolkit::qt::QtTextField outputField_{nullptr};
    orvane::toolkit::qt::QtCheckBox checkDigit_{nullptr};
    orvane::toolkit::qt::QtCheckBox extendedStyle_{nullptr};
    orvane::toolkit::qt::QtCheckBox showAsText_{nullptr};
    orvane::toolkit::qt::QtCheckBox attachAddOn_{nullptr};
    orvane::toolkit::qt::QtTextView textView_{nullptr, nullptr};
    orvane::toolkit::qt::QtFontCatalogue fontCatalogue_;
    orvane::toolkit::qt::QtClipboard clipboard_;

    BarcodeController controller_;
};
