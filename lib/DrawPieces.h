#pragma once

#include "orvane/Draw.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of the drawing and the option parser that the label sheets (Labels.cpp) share with them: the
// plain text font, the reading of names, numbers and lengths, and PDF's spelling of numbers, colours and
// outlines.
namespace orvane::detail {

/// `text` in the plain font (DejaVu Sans) one em tall, its baseline at the origin, y downwards, control
/// characters drawn as spaces; a character the font lacks is drawn as a question mark.
std::vector<PathElement> plainTextOutline(std::u16string_view text);
/// The advance of `text` in the plain font, in ems.
double plainTextAdvance(std::u16string_view text);
/// The plain font's ascent and descent, in ems.
double plainTextAscent();
double plainTextDescent();

/// Whether a result is a 2D symbol's lines of blocks: its symbology says so, or, for what a text view
/// holds (a result with a font family but no symbology), its family is the matrix font.
bool isMatrix(const Result& result);

/// A name or flag value as the option parser compares it: ASCII letters in lower case, "-" as "_", the
/// spaces around it gone.
std::string foldedName(std::string_view text);
/// A text in quotes for a message, anything but printable ASCII as \xHH.
std::string quotedText(std::string_view text);
/// A number of digits and at most one point (no sign, no exponent), or none.
std::optional<double> plainNumber(std::string_view text);
/// A length as the print options take it ("0.33mm", "13mil", "0.013in", "1pt", "0.33" in mm), in mm.
std::optional<double> lengthMm(std::string_view text);

/// A number as PDF, EPS and SVG have it: at most four decimals, no trailing zeros, never "-0".
std::string pdfNumber(double value);
/// pdfNumber's text appended to `out`.
void appendPdfNumber(std::string& out, double value);
/// "r g b", each from 0 to 1.
std::string pdfRgb(const Rgba& colour);
/// An outline as PDF's path operators (m, l, c, h), one a line.
std::string pdfPath(const std::vector<PathElement>& path);

} // namespace orvane::detail
