/*
 * Draws an encoded string as a grey-scale picture with whole pixels per module and shows it in a
 * scroll area. setBarcode finds the family's pattern and keeps the layout rather than the picture,
 * so a later zoom draws the bars anew instead of scaling an image. The zoom methods set fit_ and
 * modulePx_ and then call redraw, which builds image_, sizes the label and emits zoomChanged.
 * While fit_ is on, redraw takes modulePx_ from the view's size instead. With no layout, redraw
 * does nothing, but the zoom setting stays for the next barcode.
 */
#include "BarcodePreview.h"

#include "Render.h"
#include "orvane/PrintSize.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

/// The most pixels per module the zoom goes to: a 95-module EAN 13 is then about 3,000 pixels wide.
constexpr int MAX_MODULE_PX = 32;
/// The caption band above the bars, and the caption's letter height, in modules.
constexpr int CAPTION_MODULES = 10;
constexpr int CAPTION_TEXT_MODULES = 7;
/// Room left around the picture when it is fitted to the view, in pixels.
constexpr int FIT_PADDING = 8;

} // namespace

BarcodePreview::BarcodePreview(QWidget* parent) : QScrollArea(parent)
{
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    setWidget(picture_);
    // The label must keep the size redraw gives it; a resizable widget would be stretched to the
    // view.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    // Click and Tab both give focus, which keyPressEvent needs to receive the copy keys.
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setStyleSheet(QStringLiteral("BarcodePreview { background: white; }"));
    viewport()->setStyleSheet(QStringLiteral("background: white;"));
}

bool BarcodePreview::setBarcode(std::u16string_view family, std::u16string_view encoded, double points,
                                const QString& caption)
{
    const orvane::patterns::Family* found = orvane::patterns::findFamily(family);
    std::optional<orvane::patterns::Layout> layout;
    if (found != nullptr && !encoded.empty()) {
        layout = orvane::patterns::layOut(*found, encoded);
    }
    // An unknown family, an empty string and a failed layout all end here, so the previous barcode
    // never stays on show for new data.
    if (!layout) {
        clear();
        return false;
    }
    layout_ = std::move(layout);
    // family_ is only a view, so it points at the table's name and not at the argument, whose text
    // may be gone by the next zoom.
    family_ = found->name;
    points_ = points;
    caption_ = caption;
    redraw();
    return true;
}

void BarcodePreview::clear()
{
    // fit_ and modulePx_ are kept, so a zoom the user chose also applies to the next barcode.
    layout_.reset();
    caption_.clear();
    image_ = QImage();
    picture_->clear();
    picture_->resize(0, 0);
    emit zoomChanged();
}

int BarcodePreview::actualSizeModulePx() const
{
    if (!layout_) {
        return 1;
    }
    // The module's physical size at the chosen point size, as the print-size advice measures it.
    orvane::Result probe;
    probe.fontFamily = family_;
    const double xMm = orvane::printSize(probe, points_, 300).xMm;
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // The screen's dpi counts device-independent pixels; the ratio turns it into device pixels,
    // the unit of modulePx_. Without a screen, 96 dpi is assumed.
    const double dpi = shownOn != nullptr ? shownOn->physicalDotsPerInch() * devicePixelRatioF() : 96.0;
    // An X-dimension of 0.33 mm at 96 dpi is 1.25 pixels and becomes 1; at 192 dpi it is 2.49 and
    // becomes 2.
    return std::clamp(static_cast<int>(std::lround(xMm / 25.4 * dpi)), 1, MAX_MODULE_PX);
}

int BarcodePreview::zoomPercent() const
{
    if (!layout_) {
        return 100;
    }
    orvane::Result probe;
    probe.fontFamily = family_;
    const double xMm = orvane::printSize(probe, points_, 300).xMm;
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const double dpi = shownOn != nullptr ? shownOn->physicalDotsPerInch() * devicePixelRatioF() : 96.0;
    // Measured against the unrounded size, so actual size need not read 100: with 1.25 pixels
    // exact, 1 pixel per module gives 80 %.
    const double exact = xMm / 25.4 * dpi;
    return exact > 0 ? static_cast<int>(std::lround(modulePx_ / exact * 100)) : 100;
}

int BarcodePreview::fitModulePx() const
{
    if (!layout_) {
        return 1;
    }
    const double ratio = devicePixelRatioF();
    const int width = static_cast<int>((viewport()->width() - FIT_PADDING) * ratio);
    const int height = static_cast<int>((viewport()->height() - FIT_PADDING) * ratio);
    const int tall = layout_->height + (caption_.isEmpty() ? 0 : CAPTION_MODULES);
    // Integer division rounds down so that the barcode stays inside the view: 400 usable pixels
    // for 95 modules give 4, unless the height allows fewer. When even 1 pixel is too much, the
    // clamp keeps 1 and the view scrolls.
    const int px = std::min(width / std::max(layout_->width, 1), height / std::max(tall, 1));
    return std::clamp(px, 1, MAX_MODULE_PX);
}

void BarcodePreview::zoomIn()
{
    // Fitting must be off before redraw, which would otherwise replace the new modulePx_ with the
    // fitted one.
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
    if (!layout_) {
        return;
    }
    if (fit_) {
        modulePx_ = fitModulePx();
    }
    const QImage bars = orvane::render::toImage(*layout_, modulePx_);
    if (caption_.isEmpty()) {
        image_ = bars;
    } else {
        // The book number stands above the bars, as books print it.
        const int band = CAPTION_MODULES * modulePx_;
        image_ = QImage(bars.width(), bars.height() + band, QImage::Format_Grayscale8);
        // A new QImage has undefined pixels, so the fill must come before the painting.
        image_.fill(Qt::white);
        QPainter painter(&image_);
        QFont font;
        font.setFamilies({QStringLiteral("OCR B"), QStringLiteral("DejaVu Sans Mono")});
        font.setPixelSize(CAPTION_TEXT_MODULES * modulePx_);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, bars.width(), band), Qt::AlignHCenter | Qt::AlignBottom, caption_);
        painter.drawImage(0, band, bars);
    }
    QPixmap pixmap = QPixmap::fromImage(image_);
    // One image pixel then covers one device pixel. The ratio is set before the label is sized,
    // because the size is asked for in device-independent units: 380 pixels at ratio 2 take 190.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    picture_->setPixmap(pixmap);
    picture_->resize(pixmap.deviceIndependentSize().toSize());
    emit zoomChanged();
}

void BarcodePreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A resize that leaves the same whole number of pixels per module needs no redraw and sends no
    // signal.
    if (fit_ && layout_ && fitModulePx() != modulePx_) {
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
