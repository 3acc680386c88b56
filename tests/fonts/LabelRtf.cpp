// Writes the rich text that the window's Copy button puts on the clipboard, for the label test: the
// controller runs on recording widgets, the user picks a symbology, sets the options, types the data,
// presses Encode and then Copy, and the clipboard's RTF is written to OUTDIR/NAME.rtf, its HTML to
// OUTDIR/NAME.html.
//
// Usage: orvane-label-rtf OUTDIR
#include "BarcodeController.h"
#include "FakeWidgets.h"
#include "FontCharacters.h"

#include "FileWrite.h"

#include <cstdio>
#include <string>

namespace {

using orvane::test::writeFile;

using namespace orvane::toolkit::fakes;

struct Label
{
    const char* name;
    std::u16string_view symbology;
    std::u16string_view data;
    bool checkDigit;
    bool extended;
    std::u16string_view bearer;
};

// Runs of spaces, braces and the backslash are the characters rich text must carry through unharmed.
constexpr Label LABELS[] = {
    {"code128", u"Code 128 Auto", u"A  {B}\\c   9 {{x}}", false, false, u"Top/Bottom"},
    {"ean13", u"EAN 13", u"590123412345", true, true, u"Top/Bottom"},
    {"gs1-128", u"UCCEAN (GS1 128)", u"(01)09501234567890(10)AB12", true, false, u"Top/Bottom"},
    {"databar", u"GS1 Databar 14", u"2001234567890", true, false, u"Top/Bottom"},
    {"itf14", u"ITF 14", u"1234567890123", true, false, u"Rectangle"},
    // Starts with U+2248, which LibreOffice's HTML import leaves out of a span's font unless led in.
    {"code93", u"Code 93", u"CODE 93-$/+%.", true, false, u"Top/Bottom"},
};

bool copyLabel(const Label& label, const std::string& dir)
{
    FakeTextView view;
    FakeComboBox fonts, symbologies, sizes, isbn, bearer;
    FakeTextField data, addOn, output;
    FakeCheckBox check, extended, asText;
    FakeFontCatalogue catalogue;
    FakeClipboard clipboard;
    for (const orvane::fonts::FamilyCharacters& family : orvane::fonts::familyCharacters()) {
        catalogue.families.emplace_back(family.family);
    }
    BarcodeController controller;
    controller.barcodeTextView = &view;
    controller.fontComboBox = &fonts;
    controller.barcodeComboBox = &symbologies;
    controller.sizeComboBox = &sizes;
    controller.isbnComboBox = &isbn;
    controller.bearerComboBox = &bearer;
    controller.dataField = &data;
    controller.extDataField = &addOn;
    controller.outputData = &output;
    controller.checkDigit = &check;
    controller.extendedStyle = &extended;
    controller.showAsText = &asText;
    controller.fontCatalogue = &catalogue;
    controller.clipboard = &clipboard;
    controller.awakeFromNib();

    symbologies.pick(std::u16string(label.symbology));
    controller.changeBarcode(&symbologies);
    check.on = label.checkDigit;
    extended.on = label.extended;
    bearer.pick(std::u16string(label.bearer));
    data.text = label.data;
    controller.encodeBarcode();
    controller.copyBarcode();
    if (!clipboard.contents) {
        std::fprintf(stderr, "orvane-label-rtf: %s: nothing was copied\n", label.name);
        return false;
    }
    const std::string base = dir + "/" + label.name;
    return writeFile(base + ".rtf", clipboard.contents->rtf) &&
           writeFile(base + ".html", clipboard.contents->html);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane-label-rtf OUTDIR\n");
        return 2;
    }
    for (const Label& label : LABELS) {
        if (!copyLabel(label, argv[1])) {
            return 1;
        }
    }
    return 0;
}
