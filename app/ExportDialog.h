#pragma once

#include "orvane/Draw.h"
#include "orvane/Encode.h"

#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

/// Export image...: the symbol at a physical size as SVG, PNG, PDF or EPS, drawn and written by the
/// library (orvane::draw, orvane::writeDrawing), so the file holds the bytes `orvane-cli render` writes
/// for the same choices. The size is an X-dimension or, for EAN and UPC, a magnification, and a bar
/// height; PNG puts the modules on whole dots at the chosen dpi. The options' add-on is drawn after the
/// main symbol, and the book number above the bars. The summary under the fields gives the size drawn
/// and what the symbology's usual application asks of it.
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    ExportDialog(const orvane::Symbology& row, std::u16string datum, orvane::Options options,
                 QWidget* parent = nullptr);

    /// The text the window shows above the bars (a book or serial number, or none), drawn above them in
    /// place of the ISBN text that the options ask for, so that the file shows what the preview does.
    void setCaption(std::u16string caption);

    QComboBox* formatBox() const { return formatBox_; }
    QComboBox* sizeModeBox() const { return sizeModeBox_; } // 0: X-dimension, 1: magnification
    QDoubleSpinBox* xDimensionBox() const { return xDimensionBox_; }
    QDoubleSpinBox* magnificationBox() const { return magnificationBox_; }
    /// The bar height in mm; at its lowest (0, "Standard") the height the standard or the font gives.
    QDoubleSpinBox* barHeightBox() const { return barHeightBox_; }
    QSpinBox* dpiBox() const { return dpiBox_; }
    QCheckBox* textBox() const { return textBox_; }
    QCheckBox* quietZonesBox() const { return quietZonesBox_; }
    QSpinBox* bwrBox() const { return bwrBox_; }
    QLabel* summary() const { return summary_; }

    orvane::DrawFormat format() const;
    /// The choices as the library takes them; snapped to dots for PNG.
    orvane::PrintOptions printOptions() const;
    /// The symbol as it is drawn: encoded for print, with the caption when one was set.
    orvane::Result printedResult() const;

    /// Writes the symbol to `path` whole or not at all, in the chosen format. Returns false with a
    /// message for the user in `error`.
    bool save(const QString& path, QString* error);

private:
    void update();
    void saveAction();

    const orvane::Symbology& row_;
    std::u16string data_;
    orvane::Options options_;
    std::optional<std::u16string> caption_;
    QComboBox* formatBox_ = nullptr;
    QComboBox* sizeModeBox_ = nullptr;
    QDoubleSpinBox* xDimensionBox_ = nullptr;
    QDoubleSpinBox* magnificationBox_ = nullptr;
    QDoubleSpinBox* barHeightBox_ = nullptr;
    QSpinBox* dpiBox_ = nullptr;
    QCheckBox* textBox_ = nullptr;
    QCheckBox* quietZonesBox_ = nullptr;
    QSpinBox* bwrBox_ = nullptr;
    QLabel* summary_ = nullptr;
};
