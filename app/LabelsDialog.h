#pragma once

#include "orvane/Encode.h"
#include "orvane/Labels.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QImage;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

/// Print labels...: a PDF sheet of labels, one per line of data, with a preview of the first page; both
/// drawn by the library (orvane/Labels.h), the preview as the PNG of its first page.
class LabelsDialog : public QDialog
{
    Q_OBJECT

public:
    LabelsDialog(const orvane::Symbology& row, const QString& lines, orvane::Options options,
                 QWidget* parent = nullptr);

    QPlainTextEdit* dataEdit() const { return dataEdit_; }
    QComboBox* layoutBox() const { return layoutBox_; } // 0: the grid below; then the preset layouts
    QComboBox* pageBox() const { return pageBox_; }     // 0: A4, 1: Letter
    QSpinBox* columnsBox() const { return columnsBox_; }
    QSpinBox* rowsBox() const { return rowsBox_; }
    QDoubleSpinBox* marginBox() const { return marginBox_; }
    QSpinBox* startBox() const { return startBox_; }
    QCheckBox* textBox() const { return textBox_; }
    QLineEdit* labelTextEdit() const { return labelTextEdit_; } // each label's text: {1} is its line
    QLabel* preview() const { return preview_; }
    QLabel* summary() const { return summary_; }

    orvane::SheetOptions sheetOptions() const;
    /// The non-empty lines of the data field.
    std::vector<std::u16string> data() const;

    /// Redraws the preview of page 1 and the summary line.
    void updatePreview();
    /// Writes the sheet as a PDF to `path` whole or not at all; false with a message in `error`.
    bool save(const QString& path, QString* error);

private:
    void saveAction();
    /// Writes the sheet to `sink`; with `firstPage`, keeps the picture of page 1 at `dpi`. None with
    /// `error` set, or the number of pages.
    std::optional<std::size_t> writeSheet(const orvane::LabelSheetWriter::Sink& sink, QString* error,
                                          QImage* firstPage = nullptr, int dpi = 0) const;

    const orvane::Symbology& row_;
    orvane::Options options_;
    QPlainTextEdit* dataEdit_ = nullptr;
    QComboBox* layoutBox_ = nullptr;
    QComboBox* pageBox_ = nullptr;
    QSpinBox* columnsBox_ = nullptr;
    QSpinBox* rowsBox_ = nullptr;
    QDoubleSpinBox* marginBox_ = nullptr;
    QSpinBox* startBox_ = nullptr;
    QCheckBox* textBox_ = nullptr;
    QLineEdit* labelTextEdit_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* summary_ = nullptr;
};
