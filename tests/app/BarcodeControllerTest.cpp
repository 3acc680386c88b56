/*
 * Drives BarcodeController through fake widgets, a fake font catalogue and a fake clipboard, and
 * checks what a user would see. The fixture gives the controller the address of each fake, and
 * start() lets it fill the selectors. A test then changes a fake as a user would, calls the
 * matching controller method itself, and reads the outcome from the same fakes and from fontName
 * and fontSize. Order matters: choosing a symbology resets the data and the option boxes, so a
 * test sets those after pick().
 */
#include "BarcodeController.h"
#include "FakeWidgets.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace orvane::toolkit::fakes;
using orvane::test::Show;

std::string utf8(const std::u16string& text)
{
    return {text.begin(), text.end()}; // test names are ASCII
}

// Holds one controller wired to its own set of fakes. GoogleTest builds a new fixture for each
// test, so no selection, text or clipboard content carries over from one test to the next.
class BarcodeControllerTest : public ::testing::Test
{
protected:
    FakeTextView view;
    FakeComboBox fonts, symbologies, sizes, isbn, bearer;
    FakeTextField data, addOn, output;
    FakeCheckBox check, extended, asText;
    FakeFontCatalogue catalogue;
    FakeClipboard clipboard;
    // Declared after the fakes, so it is destroyed before them and its pointers stay valid for its
    // whole life.
    BarcodeController controller;

    BarcodeControllerTest()
    {
        // Some families the tests expect, such as Kvel93_S3 and KvelGS1D_S3, are left out here.
        // The controller must still choose them, so its choice of family does not depend on what
        // is installed.
        catalogue.families = {u"DejaVu Sans",  u"Arial",         u"Kvel128_S3",       u"Kvel39_S3",
                              u"KvelIPostnet", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRBS3", u"KvelITF_S3"};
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
    }

    // Kept out of the constructor so that a test can work on a controller that has not been set
    // up, as the font selector test does. It needs the pointers the constructor assigns.
    void start() { controller.awakeFromNib(); }

    /// The user picks a symbology from the selector.
    void pick(const std::u16string& name)
    {
        symbologies.pick(name);
        controller.changeBarcode(&symbologies);
    }

    /// The user picks a symbology, types data and presses Encode.
    void encode(const std::u16string& name, const std::u16string& text)
    {
        // pick() comes first because changeBarcode() puts the symbology's sample data in the
        // field; text set before it would be lost.
        pick(name);
        data.text = text;
        controller.encodeBarcode();
    }
};

// Checks the state that set-up alone leaves. The controller already holds Kvel39_S3 at 24 points,
// but the view has neither text nor font until encodeBarcode() runs.
TEST_F(BarcodeControllerTest, StartsWithCode39AndEncodesNothing)
{
    start();
    EXPECT_EQ(symbologies.items.size(), 21u);
    EXPECT_EQ(symbologies.selectedItemText(), u"Code 39");
    EXPECT_EQ(data.text, u"12345678");
    ASSERT_EQ(sizes.items.size(), 40u);
    // Indexes count from zero: 24 is the sixteenth of the 40 sizes, and 288, the last, has index
    // 39.
    EXPECT_EQ(sizes.selected, 15);
    EXPECT_EQ(sizes.selectedItemText(), u"24");
    EXPECT_EQ(sizes.items.back(), u"288");
    EXPECT_EQ(isbn.items, (std::vector<std::u16string>{u"ISBN", u"ISBN 13", u"ISSN"}));
    EXPECT_EQ(isbn.selected, 0);
    EXPECT_FALSE(isbn.enabled);
    EXPECT_EQ(bearer.selectedItemText(), u"Top/Bottom");
    EXPECT_FALSE(bearer.enabled);
    EXPECT_EQ(addOn.text, u"00");
    EXPECT_FALSE(addOn.enabled);
    EXPECT_FALSE(extended.on);
    EXPECT_FALSE(extended.enabled);
    EXPECT_FALSE(check.on);
    EXPECT_FALSE(asText.on);
    EXPECT_EQ(controller.fontName, u"Kvel39_S3");
    EXPECT_EQ(controller.fontSize, 24);
    EXPECT_EQ(fonts.selectedItemText(), u"Kvel39_S3");
    EXPECT_TRUE(view.text.empty());
    EXPECT_FALSE(view.font.has_value()); // set-up leaves the view's font alone
}

// Calls setupFont() without start(), so fontName is just what the loop assigns. In the first row
// the current family wins at index 2 although Arial is listed too; in the second it is absent and
// Arial at index 1 is taken; an empty catalogue leaves no selection, -1.
TEST_F(BarcodeControllerTest, FontSelectorPrefersCurrentFamilyThenArialThenFirst)
{
    struct Row
    {
        std::vector<std::u16string> families;
        int selected;
    };
    const Row rows[] = {
        {{u"A", u"B", u"Kvel39_S3", u"Arial"}, 2},
        {{u"A", u"Arial", u"B"}, 1},
        {{u"A", u"B"}, 0},
        {{}, -1},
    };
    for (const Row& row : rows) {
        // A new box for each row keeps the items and selection of the row before out of the
        // comparison.
        FakeComboBox box;
        catalogue.families = row.families;
        controller.fontComboBox = &box;
        controller.fontName = u"Kvel39_S3";
        controller.setupFont();
        EXPECT_EQ(box.items, row.families);
        EXPECT_EQ(box.selected, row.selected);
    }
}

TEST_F(BarcodeControllerTest, EncodesCode39WithAndWithoutCheckCharacter)
{
    start();
    check.on = true;
    controller.encodeBarcode();
    // The check character is the sum of the character values modulo 43: 1 to 8 add up to 36, and
    // value 36 in Code 39 is the hyphen. The asterisks are the start and stop characters.
    EXPECT_EQ(view.text, u"*12345678-*");
    EXPECT_EQ(output.text, u"*12345678-*");
    // An assertion rather than an expectation, because the next lines dereference the optional
    // font.
    ASSERT_TRUE(view.font.has_value());
    EXPECT_EQ(view.font->family, u"Kvel39_S3");
    EXPECT_EQ(view.font->pointSize, 24);
    // Spelling help must be off in the view, since a corrected letter would change what the bars
    // say.
    EXPECT_FALSE(view.spellingCorrection);
    EXPECT_FALSE(view.spellChecking);

    check.on = false;
    controller.encodeBarcode();
    EXPECT_EQ(view.text, u"*12345678*");
    EXPECT_EQ(output.text, u"*12345678*");
}

// The family depends on the symbology and, for the EAN, UPC and EXT rows, on the extended style
// too. The two add-on symbologies use KvelUPCEAN_HRTS3 in that style, where the full codes use
// KvelUPCEAN_HRBS3. POSTNET is the one row with a size of its own, 9.
TEST_F(BarcodeControllerTest, EachSymbologyHasItsFamilyAndSize)
{
    struct Row
    {
        std::u16string name;
        bool extendedStyle;
        std::u16string family;
        int size;
    };
    const Row rows[] = {
        {u"Code 128 Auto", false, u"Kvel128_S3", 24},
        {u"UCCEAN (GS1 128)", false, u"Kvel128_S3", 24},
        {u"GS1 Databar 14", false, u"KvelGS1D_S3", 24},
        {u"Code 93", false, u"Kvel93_S3", 24},
        {u"Codabar", false, u"KvelCodabar_S3", 24},
        {u"EAN 13", false, u"KvelUPCEAN_S3", 24},
        {u"EAN 13", true, u"KvelUPCEAN_HRBS3", 24},
        {u"EAN 8", true, u"KvelUPCEAN_HRBS3", 24},
        {u"UPC A", true, u"KvelUPCEAN_HRBS3", 24},
        {u"UPC E", false, u"KvelUPCEAN_S3", 24},
        {u"UPC E", true, u"KvelUPCEAN_HRBS3", 24},
        {u"EXT 2", true, u"KvelUPCEAN_HRTS3", 24},
        {u"EXT 5", false, u"KvelUPCEAN_S3", 24},
        {u"EXT 5", true, u"KvelUPCEAN_HRTS3", 24},
        {u"I2of5", false, u"KvelI2of5_S3", 24},
        {u"ITF 14", false, u"KvelITF_S3", 24},
        {u"Industrial 2 of 5", false, u"KvelIND2of5_S3", 24},
        {u"Modified Plessy", false, u"KvelMSI_S3", 24},
        {u"POSTNET", false, u"KvelIPostnet", 9},
    };
    start();
    for (const Row& row : rows) {
        SCOPED_TRACE(utf8(row.name) + (row.extendedStyle ? " extended" : ""));
        pick(row.name);
        // Set after pick(), which switches the extended box off; the other way round each extended
        // row would run in the plain style.
        extended.on = row.extendedStyle;
        controller.encodeBarcode();
        EXPECT_EQ(controller.fontName, row.family);
        EXPECT_EQ(controller.fontSize, row.size);
        ASSERT_TRUE(view.font.has_value());
        EXPECT_EQ(view.font->family, row.family);
        EXPECT_EQ(sizes.selectedItemText(), std::u16string(row.size == 9 ? u"9" : u"24"));
        EXPECT_FALSE(view.text.empty());
    }
}

TEST_F(BarcodeControllerTest, ExtendedStyleReachesTheEncoder)
{
    start();
    encode(u"UPC A", u"03600029145");
    // The check digit is 2: three times 0+6+0+2+1+5 is 42, the other digits add 16, and 58 needs 2
    // to reach 60. The right half is written in letters, a for 0 to j for 9, so 291452 becomes
    // cjbefc.
    EXPECT_EQ(view.text, u"[036000-cjbefc]");
    extended.on = true;
    controller.encodeBarcode();
    // In the extended style the first and last digits take characters of their own, while the ten
    // between them stay as before. The output field shows the plain digits with the check digit.
    EXPECT_EQ(Show(view.text), Show(u"![\u00FB36000-cjbef\u2014]#"));
    EXPECT_EQ(output.text, u"036000291452");
}

TEST_F(BarcodeControllerTest, BearerSelectorChoosesTheItfFrame)
{
    start();
    encode(u"ITF 14", u"1234567890123");
    // Picking ITF 14 leaves this box off, so it is switched on after encode() and the data is
    // encoded again. The 13 digits then gain a check digit and make seven whole pairs.
    check.on = true;
    controller.encodeBarcode();
    // The check digit is 1: 3 x 29 + 22 = 109, which needs 1 to reach 110. Each pair becomes the
    // character with code 32 plus its value, so 12 gives a comma (44), 34 gives B (66) and the
    // last pair, 31, gives a question mark (63).
    EXPECT_EQ(view.text, u"{,BXnz,?}"); // "Top/Bottom"
    bearer.pick(u"Rectangle");
    controller.encodeBarcode();
    EXPECT_EQ(view.text, u"|,BXnz,?~");
    bearer.type(u""); // no selected entry counts as the rectangle
    controller.encodeBarcode();
    EXPECT_EQ(view.text, u"|,BXnz,?~");

    pick(u"I2of5"); // plain Interleaved 2 of 5 never takes the rectangle
    data.text = u"1234567890123";
    controller.encodeBarcode();
    EXPECT_EQ(view.text, u"{,BXnz,?}");
}

// Pairs of digits appear as the character with code 32 plus the pair: 10, 12 and 34 give *, comma
// and B. The 5 left over from 12345 stands for itself, whereas the later 5 is the pair 21 and c is
// the pair 67. The output field keeps the brackets, which are not in the encoded text.
TEST_F(BarcodeControllerTest, Gs1128EncodesInComplianceMode)
{
    start();
    encode(u"UCCEAN (GS1 128)", u"(10)12345(21)67");
    // FNC1 only after the variable-length AI 10, and the odd digit run set in set B.
    EXPECT_EQ(Show(view.text), Show(u"\u00CC\u00CD*,B\u00CB5\u00C1\u00CD5c\u00C2\u00D3"));
    EXPECT_EQ(output.text, u"(10)12345(21)67");
}

// Picking POSTNET switches the check box on and locks it, so the digit cannot be left out. The
// digits add up to 15 and 5 more make 20, hence the second 5.
TEST_F(BarcodeControllerTest, PostnetAlwaysEncodesItsCheckDigit)
{
    start();
    encode(u"POSTNET", u"12345");
    EXPECT_TRUE(check.on);
    EXPECT_FALSE(check.enabled);
    EXPECT_EQ(view.text, u"{123455}");
}

TEST_F(BarcodeControllerTest, UnmatchedSymbologyEmptiesTheViewAndKeepsTheFont)
{
    start();
    // POSTNET goes first because its font and size differ from the start-up ones; otherwise a kept
    // font could not be told from a reset to Kvel39_S3 at 24.
    encode(u"POSTNET", u"12345");
    symbologies.type(u"Code 40");
    controller.encodeBarcode();
    EXPECT_TRUE(view.text.empty());
    EXPECT_TRUE(output.text.empty());
    EXPECT_EQ(controller.fontName, u"KvelIPostnet");
    EXPECT_EQ(controller.fontSize, 9);
}

// The box changes only the font: the encoded characters stay in the view, shown in Arial at 16
// points, and clearing it brings back the barcode family and size. Both selectors follow the
// change.
TEST_F(BarcodeControllerTest, ShowAsTextSwitchesToArialAndBack)
{
    start();
    check.on = true;
    controller.encodeBarcode();
    asText.on = true;
    controller.showAsTextAction(&asText);
    EXPECT_EQ(view.text, u"*12345678-*");
    EXPECT_EQ(view.font->family, u"Arial");
    EXPECT_EQ(view.font->pointSize, 16);
    EXPECT_EQ(fonts.selectedItemText(), u"Arial");
    EXPECT_EQ(sizes.selectedItemText(), u"16");

    asText.on = false;
    controller.showAsTextAction(&asText);
    EXPECT_EQ(view.font->family, u"Kvel39_S3");
    EXPECT_EQ(view.font->pointSize, 24);

    asText.on = true;
    controller.showAsTextAction(&asText);
    controller.encodeBarcode(); // encoding turns the box off
    EXPECT_FALSE(asText.on);
    EXPECT_EQ(view.font->family, u"Kvel39_S3");
}

// Text that gives no positive number falls back to 12, which is not the smallest size on offer, as
// its index 3 shows. Sizes above 288 are cut to 288. A size in range but not listed, such as 50,
// is used as it is with no entry selected.
TEST_F(BarcodeControllerTest, TypedSizesAreClampedAndSelectedWhereListed)
{
    struct Row
    {
        std::u16string typed;
        int size;
        int selected;
    };
    const Row rows[] = {
        {u"0", 12, 3}, {u"-5", 12, 3}, {u"abc", 12, 3}, {u"300", 288, 39}, {u"30", 30, 21}, {u"50", 50, -1},
    };
    start();
    // Puts text and a font in the view first: the loop reads the font and checks that resizing
    // leaves the text alone.
    controller.encodeBarcode();
    for (const Row& row : rows) {
        SCOPED_TRACE(utf8(row.typed));
        sizes.type(row.typed);
        controller.changeSize(&sizes);
        EXPECT_EQ(controller.fontSize, row.size);
        EXPECT_EQ(view.font->pointSize, row.size);
        EXPECT_EQ(sizes.selected, row.selected);
        EXPECT_EQ(view.text, u"*12345678*"); // nothing is re-encoded
    }
}

TEST_F(BarcodeControllerTest, TypedFamilyIsUsedAsTyped)
{
    start();
    controller.encodeBarcode();
    fonts.type(u"My Barcode Font");
    controller.changeFont(&fonts);
    EXPECT_EQ(controller.fontName, u"My Barcode Font");
    EXPECT_TRUE(view.fontMissing); // not installed: the view says so
    EXPECT_EQ(fonts.selected, -1);

    sizes.pick(u"36");
    fonts.type(u"Arial");
    // Only the size handler is called here, yet the typed family is taken up as well, so
    // changeSize() reads both selectors.
    controller.changeSize(&sizes);
    EXPECT_EQ(controller.fontName, u"Arial");
    EXPECT_EQ(controller.fontSize, 36);
    EXPECT_FALSE(view.fontMissing);
    EXPECT_EQ(fonts.selectedItemText(), u"Arial");
}

TEST_F(BarcodeControllerTest, CopyTakesTheWholeViewAsRichText)
{
    start();
    controller.copyBarcode(); // nothing encoded yet: the clipboard is left alone
    EXPECT_EQ(clipboard.declarations, 0);

    encode(u"Code 128 B", u"{A} \\");
    // A partial selection shows that copying widens it to the whole text instead of copying one
    // character.
    view.selection = {2, 1};
    controller.copyBarcode();
    EXPECT_EQ(view.selection, (orvane::toolkit::TextRange{0, view.text.size()}));
    ASSERT_TRUE(clipboard.contents.has_value());
    EXPECT_EQ(clipboard.declarations, 1);
    EXPECT_EQ(clipboard.contents->plain, view.text);
    const std::string& rtf = clipboard.contents->rtf;
    EXPECT_NE(rtf.find("Kvel128_S3;"), std::string::npos) << rtf;
    // RTF gives font sizes in half points, so 24 points is written as 48.
    EXPECT_NE(rtf.find("\\fs48 "), std::string::npos) << rtf;
    // Braces and backslashes are RTF syntax and must be escaped to arrive as data. A character
    // outside ASCII is written by its decimal code, with a question mark for readers that cannot
    // show it.
    EXPECT_NE(rtf.find("\\u207?\\{A\\}{ }\\\\"), std::string::npos) << rtf; // Start B, then the data
}

TEST_F(BarcodeControllerTest, PickingASymbologySetsSampleDataAndOptions)
{
    struct Row
    {
        std::u16string name;
        std::u16string sample;
        // The flags of each row below follow this order: check box on, then which of the check
        // box, extended style, add-on field, ISBN selector and bearer selector can be used.
        bool checkOn, checkEnabled, extendedEnabled, addOnEnabled, isbnEnabled, bearerEnabled;
    };
    const Row rows[] = {
        {u"Code 39", u"12345678", false, true, false, false, false, false},
        {u"Code 39 ASCII", u"12345678", false, true, false, false, false, false},
        {u"Code 128 Auto", u"12345678", false, false, false, false, false, false},
        {u"Code 128 A", u"12345678", false, false, false, false, false, false},
        {u"Code 128 B", u"12345678", false, false, false, false, false, false},
        {u"Code 128 C", u"12345678", false, false, false, false, false, false},
        {u"UCCEAN (GS1 128)", u"(10)123456", true, false, false, false, false, false},
        {u"GS1 Databar 14", u"12401234567898", true, false, false, false, false, false},
        {u"Code 93", u"12345678", true, true, false, false, false, false},
        {u"Codabar", u"A123456A", false, false, false, false, false, false},
        {u"EAN 13", u"12345678", true, false, true, true, true, false},
        {u"EAN 8", u"12345678", true, false, true, true, false, false},
        {u"UPC A", u"123456789", true, false, true, true, false, false},
        {u"UPC E", u"12345678", true, false, true, true, false, false},
        {u"EXT 2", u"12", true, false, true, false, false, false},
        {u"EXT 5", u"12345", true, false, true, false, false, false},
        {u"I2of5", u"12345678", true, true, false, false, false, false},
        {u"ITF 14", u"12345678", false, true, false, false, false, true},
        {u"Industrial 2 of 5", u"12345678", true, true, false, false, false, false},
        {u"Modified Plessy", u"12345678", true, true, false, false, false, false},
        {u"POSTNET", u"12345", true, false, false, false, false, false},
    };
    start();
    EXPECT_EQ(symbologies.items.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(utf8(row.name));
        EXPECT_EQ(symbologies.items[i], row.name); // the selector's order
        // Values no row expects, so the checks below pass only if pick() replaces the text and
        // clears the extended box.
        data.text = u"typed by the user";
        extended.on = true;
        pick(row.name);
        EXPECT_EQ(data.text, row.sample);
        EXPECT_EQ(check.on, row.checkOn);
        EXPECT_EQ(check.enabled, row.checkEnabled);
        EXPECT_FALSE(extended.on);
        EXPECT_EQ(extended.enabled, row.extendedEnabled);
        EXPECT_EQ(addOn.enabled, row.addOnEnabled);
        EXPECT_EQ(isbn.enabled, row.isbnEnabled);
        EXPECT_EQ(bearer.enabled, row.bearerEnabled);
    }

    symbologies.type(u"Code 40"); // no row: options reset, data kept
    data.text = u"kept";
    controller.changeBarcode(&symbologies);
    EXPECT_EQ(data.text, u"kept");
    EXPECT_FALSE(check.enabled);
    EXPECT_FALSE(bearer.enabled);
}

} // namespace
