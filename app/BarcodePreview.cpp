/*
 * Draws an encoded string as a symbol and shows it in a scroll area at a whole number of device
 * pixels per module. setBarcode() stores the drawing in modules; the zoom methods set fit_ or
 * modulePx_ and call redraw(), which paints the drawing afresh instead of scaling a picture. While
 * fit_ is on, redraw() works out modulePx_ itself. The zoom setting outlives the barcode, so the
 * next one is shown with it.
 */
#include "BarcodePreview.h"

#include "DrawingPainter.h"
#include "MatrixBlocks.h"
#include "Patterns.h"
#include "orvane/PrintSize.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

/// The most pixels per module the zoom goes to: a 95-module EAN 13 is then about 3,000 pixels wide.
constexpr int MAX_MODULE_PX = 32;
/// Room left around the picture when it is fitted to the view, in pixels.
constexpr int FIT_PADDING = 8;

} // namespace

BarcodePreview::BarcodePreview(QWidget* parent) : QScrollArea(parent)
{
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    setWidget(picture_);
    // redraw() sizes the label itself, so the area must not stretch it; a picture larger than the
    // view can then be scrolled.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    // Lets the view take focus by click or Tab, without which keyPressEvent() would not get the
    // copy keys.
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setStyleSheet(QStringLiteral("BarcodePreview { background: white; }"));
    viewport()->setStyleSheet(QStringLiteral("background: white;"));
}

bool BarcodePreview::setBarcode(std::u16string_view family, std::u16string_view encoded, double points,
                                const QString& caption)
{
    // A linear family's pattern table, or the matrix font's blocks.
    const orvane::patterns::Family* found = orvane::patterns::findFamily(family);
    // Taken from the table or the constant, not from the argument: family_ is a view kept after
    // this call, and the caller's text may be gone by then.
    const std::u16string_view name = found != nullptr ? found->name
                                     : family == orvane::patterns::MATRIX_FAMILY
                                         ? orvane::patterns::MATRIX_FAMILY
                                         : std::u16string_view();
    std::optional<orvane::Drawing> drawing;
    if (!name.empty() && !encoded.empty()) {
        orvane::Result shown;
        shown.encoded = encoded;
        shown.fontFamily = name;
        shown.isbnText = caption.toStdU16String();
        drawing = orvane::drawAsFont(shown, 1);
    }
    if (!drawing) {
        // The former barcode goes too, so a failure leaves no outdated symbol on show.
        clear();
        return false;
    }
    drawing_ = std::move(drawing);
    family_ = name;
    points_ = points;
    redraw();
    return true;
}

void BarcodePreview::clear()
{
    drawing_.reset();
    image_ = QImage();
    picture_->clear();
    picture_->resize(0, 0);
    emit zoomChanged();
}

double BarcodePreview::actualModulePx() const
{
    // The module's physical size at the chosen point size, as the print-size advice measures it.
    orvane::Result probe;
    probe.fontFamily = family_;
    const double xMm = orvane::printSize(probe, points_, 300).xMm;
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const double dpi = shownOn != nullptr ? shownOn->physicalDotsPerInch() * devicePixelRatioF() : 96.0;
    // An inch is 25.4 mm: a 0.33 mm module at 96 dpi is 0.33 / 25.4 * 96 = 1.25 pixels.
    return xMm / 25.4 * dpi;
}

int BarcodePreview::actualSizeModulePx() const
{
    if (!drawing_) {
        return 1;
    }
    return std::clamp(static_cast<int>(std::lround(actualModulePx())), 1, MAX_MODULE_PX);
}

int BarcodePreview::zoomPercent() const
{
    if (!drawing_) {
        return 100;
    }
    const double exact = actualModulePx();
    // Compared with the unrounded size, so actual size need not read 100: 1 pixel shown for an
    // exact 1.25 gives 80.
    return exact > 0 ? static_cast<int>(std::lround(modulePx_ / exact * 100)) : 100;
}

int BarcodePreview::fitModulePx() const
{
    if (!drawing_) {
        return 1;
    }
    const double ratio = devicePixelRatioF();
    const double width = (viewport()->width() - FIT_PADDING) * ratio;
    const double height = (viewport()->height() - FIT_PADDING) * ratio;
    // Truncated so the picture does not outgrow the room: 400 by 100 pixels for 113 by 50 modules
    // gives min(3.5, 2) = 2. A view too small even for 1 still gets 1 and scrolls.
    const int px = static_cast<int>(
        std::min(width / std::max(drawing_->width, 1.0), height / std::max(drawing_->height, 1.0)));
    return std::clamp(px, 1, MAX_MODULE_PX);
}

void BarcodePreview::zoomIn()
{
    // Cleared before redraw(), which would otherwise replace the new modulePx_ with the fitted
    // one.
    fit_ = false;
    modulePx_ = std::min(modulePx_ + 1, MAX_MODULE_PX);
    redraw();
}

void BarcodePreview::zoomOut()
{
    fit_ = false;
    modulePx_ = std::max(modulePx_ - 1, 1);
    redraw();
}

void BarcodePreview::zoomToFit()
{
    fit_ = true;
    redraw();
}

void BarcodePreview::zoomToActualSize()
{
    fit_ = false;
    modulePx_ = actualSizeModulePx();
    redraw();
}

void BarcodePreview::redraw()
{
    if (!drawing_) {
        return;
    }
    if (fit_) {
        modulePx_ = fitModulePx();
    }
    image_ = orvane::toolkit::qt::drawingImage(*drawing_, modulePx_);
    // A long symbol zoomed in would pass the bound on a picture: it is shown at the most that fits.
    while (image_.isNull() && modulePx_ > 1) {
        --modulePx_;
        image_ = orvane::toolkit::qt::drawingImage(*drawing_, modulePx_);
    }
    QPixmap pixmap = QPixmap::fromImage(image_);
    // Maps one image pixel to one device pixel: at a ratio of 2, a 600-pixel image takes up 300
    // logical pixels.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    picture_->setPixmap(pixmap);
    picture_->resize(pixmap.deviceIndependentSize().toSize());
    emit zoomChanged();
}

void BarcodePreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (fit_ && drawing_ && fitModulePx() != modulePx_) {
        redraw();
    }
}

void BarcodePreview::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    QScrollArea::keyPressEvent(event);
}
