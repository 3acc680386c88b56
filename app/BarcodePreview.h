#pragma once

#include "orvane/Draw.h"

#include <QImage>
#include <QScrollArea>
#include <QString>

#include <optional>
#include <string_view>

class QLabel;

/// The barcode as the window shows it: the library's drawing of the symbol as its font family sets it
/// (orvane::drawAsFont), painted with a whole number of pixels per module, so that no bar edge falls
/// between pixels and turns grey. It fits the
/// barcode to the view until the user zooms; 100 % is the chosen point size at the screen's real dpi,
/// rounded to whole pixels per module. The zoom never changes the point size that Copy and Export use.
class BarcodePreview : public QScrollArea
{
    Q_OBJECT

public:
    explicit BarcodePreview(QWidget* parent = nullptr);

    /// Shows `encoded` drawn in `family` at `points`, with `caption` (a book number) above the bars.
    /// Returns false and shows nothing when the family has no bar pattern for it.
    bool setBarcode(std::u16string_view family, std::u16string_view encoded, double points,
                    const QString& caption = {});
    void clear();
    bool hasBarcode() const { return drawing_.has_value(); }

    /// Pixels (device pixels) per module as shown now.
    int modulePx() const { return modulePx_; }
    /// Pixels per module at 100 %: the point size at the screen's physical dpi, at least 1.
    int actualSizeModulePx() const;
    /// The zoom against 100 %, in percent.
    int zoomPercent() const;
    /// True while the barcode follows the view's size.
    bool fitsView() const { return fit_; }
    /// What is shown, as drawn (grey scale, device pixels).
    const QImage& image() const { return image_; }

    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void zoomToActualSize();

signals:
    /// The zoom or the picture changed.
    void zoomChanged();
    /// Ctrl+C (the platform's copy keys) while the view has focus.
    void copyRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int fitModulePx() const;
    /// Screen pixels per module at the chosen point size (not rounded): the barcode at its actual size.
    double actualModulePx() const;
    void redraw();

    std::optional<orvane::Drawing> drawing_; // in modules: painted at any pixels per module
    std::u16string_view family_;             // static storage: the pattern table's name
    double points_ = 0;
    bool fit_ = true;
    int modulePx_ = 1;
    QImage image_;
    QLabel* picture_ = nullptr;
};
