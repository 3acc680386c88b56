/*
 * Keeps one constant table with a row for each barcode symbology and answers questions about it:
 * by id, by a typed name, or with suggestions for a name that matches nothing. The table is
 * indexed directly by SymbologyId and has its linear rows first; compile-time checks guard both
 * orders, because the accessors rely on them. Name lookup runs in two steps, an exact comparison
 * with the display names and then a comparison of folded names that takes in the aliases. When
 * lookup fails, closestSymbologies ranks the rows by edit distance, didYouMean words the result as
 * a question, and symbologyChoices adds the full list. For encoding, flagsFor combines the user's
 * choices with what a row permits, and fontFamilyFor picks the font from those flags. The returned
 * row pointers, spans and name views refer to static data, so callers neither own nor free them.
 */
#include "orvane/Symbology.h"

#include "MatrixBlocks.h"
#include "TextCodec.h"

// Encoders of the Code 39 family.
#include "Code39.h"
#include "Code39ASCII.h"
// Encoders of the Code 128 family.
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "UCCEAN.h"
// Encoders of the UPC/EAN family.
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "UPCA.h"
#include "UPCE.h"
// Encoders of the other symbologies.
#include "Code93.h"
#include "CodeCodabar.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "Industrial2of5.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
namespace {

// Names people type, besides the display name.
constexpr std::u16string_view CODE39_ALIASES[] = {u"Code 3 of 9", u"USD-3", u"LOGMARS"};
// Each alias goes through folded() before it is compared, so a new one is worth adding only for
// different letters or digits. "Code 39 Extended" and "Extended Code 39" are both listed because
// folding keeps the order of words.
constexpr std::u16string_view CODE39_ASCII_ALIASES[] = {u"Code 39 Extended", u"Code 39 Full ASCII",
                                                        u"Full ASCII Code 39", u"Extended Code 39",
                                                        u"Code 3 of 9 Extended"};
// The bare name goes to the row whose encoder chooses between the code sets by itself. The A, B
// and C rows have no aliases, so they are reached by their display names.
constexpr std::u16string_view CODE128_AUTO_ALIASES[] = {u"Code 128"};
// The display name "UCCEAN (GS1 128)" folds to "ucceangs1128", which neither "UCCEAN" nor
// "GS1-128" equals, so both need an entry of their own.
constexpr std::u16string_view GS1128_ALIASES[] = {u"GS1-128", u"UCC/EAN-128", u"EAN-128", u"UCC-128",
                                                  u"UCCEAN"};
// The name without a number is listed too, since "gs1databar" does not equal the folded display
// name "gs1databar14" and would otherwise only turn up as a suggestion.
constexpr std::u16string_view GS1_DATABAR14_ALIASES[] = {
    u"GS1 DataBar Omnidirectional", u"GS1 DataBar", u"RSS-14", u"DataBar Omnidirectional", u"DataBar-14"};
constexpr std::u16string_view CODE93_ALIASES[] = {u"USS-93"};
// "code2of7" is one edit away from the "code2of5" of Industrial 2 of 5. That does no harm in
// findSymbology, which takes equal folded names only, but each can bring up the other's row as a
// suggestion.
constexpr std::u16string_view CODABAR_ALIASES[] = {u"NW-7", u"Code 2 of 7", u"USD-4"};
// ISBN leads here because a book number is printed as an EAN 13 symbol; this is also the one row
// whose isbnSelector is enabled.
constexpr std::u16string_view EAN13_ALIASES[] = {u"JAN-13", u"ISBN", u"GTIN-13"};
constexpr std::u16string_view EAN8_ALIASES[] = {u"JAN-8", u"GTIN-8"};
// A plain "UPC" means UPC A. UPC E has to be asked for by its own name, or by its longer GTIN-12
// alias, which folds to a different string from the one here.
constexpr std::u16string_view UPCA_ALIASES[] = {u"UPC", u"GTIN-12"};
constexpr std::u16string_view UPCE_ALIASES[] = {u"GTIN-12 zero-suppressed"};
constexpr std::u16string_view EXT2_ALIASES[] = {u"EAN-2", u"UPC/EAN-2", u"Add-on 2", u"2-digit add-on"};
constexpr std::u16string_view EXT5_ALIASES[] = {u"EAN-5", u"UPC/EAN-5", u"Add-on 5", u"5-digit add-on"};
// "ITF" alone means the general Interleaved 2 of 5. "ITF-14" folds to "itf14", the display name of
// the other row, so the two do not collide. The form with a slash needs its own entry: "2/5" folds
// to "25", but "2 of 5" folds to "2of5".
constexpr std::u16string_view I2OF5_ALIASES[] = {u"Interleaved 2 of 5", u"ITF", u"Interleaved 2/5",
                                                 u"Code 2 of 5 Interleaved"};
constexpr std::u16string_view ITF14_ALIASES[] = {u"GTIN-14", u"SCC-14"};
// "Code 2 of 5" without a qualifier resolves to the industrial kind, while "Code 2 of 5
// Interleaved" belongs to I2of5. No folded name may stand in two rows, because findSymbology would
// then return the earlier row and hide the other.
constexpr std::u16string_view INDUSTRIAL2OF5_ALIASES[] = {u"Industrial 2/5", u"Code 2 of 5",
                                                          u"Standard 2 of 5", u"Discrete 2 of 5"};
// The display name is spelled "Modified Plessy". The spelling with a second e folds to a different
// string, so without this alias it would be a near miss instead of a match.
constexpr std::u16string_view MODIFIEDPLESSEY_ALIASES[] = {u"Modified Plessey", u"MSI", u"MSI Plessey"};
constexpr std::u16string_view POSTNET_ALIASES[] = {u"USPS POSTNET", u"Postal Numeric Encoding Technique"};
// "QR" matters as an exact alias: with two characters it is too short for the prefix rule in
// closestSymbologies, which asks for at least three typed ones.
constexpr std::u16string_view QR_ALIASES[] = {u"QR", u"QRCode", u"GS1 QR Code"};
constexpr std::u16string_view DATAMATRIX_ALIASES[] = {u"DataMatrix", u"Data Matrix ECC 200",
                                                      u"GS1 DataMatrix"};
constexpr std::u16string_view PDF417_ALIASES[] = {u"PDF-417", u"PDF 417"};
constexpr std::u16string_view AZTEC_ALIASES[] = {u"Aztec"};

// The options each 2D symbology takes.
constexpr std::string_view QR_OPTIONS[] = {"qr_ecc", "qr_version", "gs1"};
// "gs1" stands in the lists of the three symbologies whose help text offers GS1 element strings.
// Keep list and help text in step when an option is added or removed.
constexpr std::string_view DATAMATRIX_OPTIONS[] = {"dm_size", "dm_shape", "gs1"};
// There is no "gs1" here, in line with the PDF417 help text, which speaks of plain text only.
constexpr std::string_view PDF417_OPTIONS[] = {"pdf417_columns", "pdf417_security"};
constexpr std::string_view AZTEC_OPTIONS[] = {"aztec_ecc", "gs1"};

// The matrix font, and its size: a line of blocks 8 points tall makes a module of 2 points (0.71 mm).
constexpr std::u16string_view MATRIX_FONT = patterns::MATRIX_FAMILY;
// A block is 4 modules tall, so 8 / 4 = 2 points a module, and 2 x 25.4 / 72 = 0.706 mm. Another
// size scales the module in proportion: 12 points would give 3 points, or 1.06 mm.
constexpr int MATRIX_POINTS = 8;

// Print facts. EAN/UPC sizes at 100 %: bar heights in mm, quiet zones in modules.
constexpr double MM_PER_INCH = 25.4;
// Rows store the address of a rule. That works in a constexpr table because these constants have
// static storage, and it lets several rows share one rule, so an edit here reaches each row that
// points to it.
constexpr SizeRule ITF14_LOGISTICS{"ITF-14 on logistics labels", 0.495, 1.016, 32.0};
constexpr SizeRule GS1_128_LOGISTICS{"GS1-128 on logistics labels", 0.495, 1.016, 0.0};
// The limits follow from the nominal EAN/UPC module of 0.33 mm: 0.8 x 0.33 = 0.264 and 2 x 0.33 =
// 0.660. The EAN, UPC and EXT rows all share this rule.
constexpr SizeRule EAN_UPC_RETAIL{"EAN and UPC at 80 % to 200 % magnification", 0.264, 0.660, 0.0};
// The rule is known as a bar height in inches, so it is converted to mm and divided by 11 to get
// limits like those of the other rules. The lower one is 0.115 x 25.4 / 11 = 0.2655 mm, the upper
// one 0.135 x 25.4 / 11 = 0.3117 mm.
constexpr SizeRule POSTNET_MAIL{"POSTNET, whose full bars are 0.115 to 0.135 inch tall,",
                                0.115 * MM_PER_INCH / 11, 0.135 * MM_PER_INCH / 11, 0.0};
// Shared by EAN 13, UPC A and UPC E; EAN 8 has the lower height below.
constexpr double EAN_UPC_BAR_MM = 22.85;
constexpr double EAN8_BAR_MM = 18.23;
// For the EXT 2 and EXT 5 rows, which describe an add-on printed by itself and therefore also set
// loneAddOn.
constexpr double ADD_ON_BAR_MM = 21.90;
constexpr PrintFacts PLAIN{};

// Short names to keep the rows readable. For checkDigitBox they decide who has the last word in
// flagsFor: with E the caller's choice counts, with D the row's own checkDigitOn is final. For
// extendedStyleBox, D means that a request for the extended style is ignored.
constexpr auto D = Option::Disabled;
constexpr auto E = Option::Enabled;

// clang-format off
constexpr Symbology ROWS[] = {
    // ---- Code 39 family ----
    {.id = SymbologyId::Code39, .name = u"Code 39", .aliases = CODE39_ALIASES, .fontFamily = u"Kvel39_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code39::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code39, .text = ReportedText::SymbolCharacters},
     .help = {
         .characters = "Digits 0-9, capital letters A-Z, space and - . $ / + %. Other characters are left out (lower case "
             "too: use capitals, or Code 39 ASCII).",
         .lengths = "Up to 255 characters, the check character included.",
         .checkDigits = "Optional: one modulo 43 check character (the Check digit box).",
         .typicalUse = "Industry and logistics, automotive and defence labels, ID badges, in-house codes.",
     }},
    {.id = SymbologyId::Code39Ascii, .name = u"Code 39 ASCII", .aliases = CODE39_ASCII_ALIASES, .fontFamily = u"Kvel39_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code39ASCII::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code39, .text = ReportedText::SymbolCharacters},
     .help = {
         .characters = "Any ASCII character (0-127): characters outside the Code 39 set are written as pairs, so that a "
             "reader set to full ASCII reads them back.",
         .lengths = "Up to 255 data characters, the check character included; each pair counts as one.",
         .checkDigits = "Optional: one modulo 43 check character.",
         .typicalUse = "Code 39 where lower case or punctuation is needed and the readers read full ASCII.",
     }},
    // ---- Code 128 family ----
    {.id = SymbologyId::Code128Auto, .name = u"Code 128 Auto", .aliases = CODE128_AUTO_ALIASES, .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code128Auto::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code128, .text = ReportedText::NamedControls},
     .help = {
         .characters = "Any ASCII character (0-127). The encoder switches between code sets A, B and C on its own to make "
             "the shortest symbol (digits in pairs through set C).",
         .lengths = "Up to 254 characters.",
         .checkDigits = "Always: one modulo 103 check character, added by the encoder.",
         .typicalUse = "Shipping and distribution labels, general-purpose text and numbers.",
     }},
    {.id = SymbologyId::Code128A, .name = u"Code 128 A", .aliases = {}, .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code128A::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code128, .text = ReportedText::NamedControls},
     .help = {
         .characters = "Capital letters, digits, punctuation and the control characters (ASCII 0-95).",
         .lengths = "Up to 254 characters.",
         .checkDigits = "Always: one modulo 103 check character.",
         .typicalUse = "Data with control characters (tab, carriage return) for the receiving system.",
     }},
    {.id = SymbologyId::Code128B, .name = u"Code 128 B", .aliases = {}, .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code128B::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code128, .text = ReportedText::NamedControls},
     .help = {
         .characters = "Printable ASCII (32-127), lower case included.",
         .lengths = "Up to 254 characters.",
         .checkDigits = "Always: one modulo 103 check character.",
         .typicalUse = "Text with lower case letters.",
     }},
    {.id = SymbologyId::Code128C, .name = u"Code 128 C", .aliases = {}, .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code128C::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code128, .text = ReportedText::NamedControls},
     .help = {
         .characters = "Digits only, encoded in pairs; an odd count gets a leading zero.",
         .lengths = "Up to 253 digits (254 with the zero).",
         .checkDigits = "Always: one modulo 103 check character.",
         .typicalUse = "Long numbers: two digits per symbol character makes the densest Code 128.",
     }},
    {.id = SymbologyId::Gs1128, .name = u"UCCEAN (GS1 128)", .aliases = GS1128_ALIASES, .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"(10)123456", .checkDigitOn = true, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = UCCEAN::LIMIT,
     .print = {.sizeRule = &GS1_128_LOGISTICS},
     .readBack = {.reader = Reader::Code128, .text = ReportedText::ElementStrings},
     .help = {
         .characters = "GS1 element strings: each Application Identifier in parentheses, then its field, e.g. "
             "(01)09501101530003(17)251231(10)AB12. Digits, capitals and GS1's punctuation in the fields.",
         .lengths = "Up to 254 characters. Each AI fixes its field's length; a variable field is ended by FNC1.",
         .checkDigits = "Always: the modulo 103 check character; the GTIN and SSCC check digits are worked out; the "
             "notices check every element string against the GS1 rules.",
         .typicalUse = "Logistics labels (SSCC, GTIN, batch, dates) between trading partners.",
     }},
    // ---- GS1 DataBar, Code 93, Codabar ----
    {.id = SymbologyId::Gs1DataBar14, .name = u"GS1 Databar 14", .aliases = GS1_DATABAR14_ALIASES, .fontFamily = u"KvelGS1D_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12401234567898", .checkDigitOn = true, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = GS1Databar14::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::DataBar, .text = ReportedText::Gtin},
     .help = {
         .characters = "Digits only: a GTIN.",
         .lengths = "13 digits; the 14th, the check digit, is added.",
         .checkDigits = "Always: the GTIN check digit, and the symbol's own modulo 79 checksum.",
         .typicalUse = "Fresh produce and small retail items where EAN 13 does not fit.",
     }},
    {.id = SymbologyId::Code93, .name = u"Code 93", .aliases = CODE93_ALIASES, .fontFamily = u"Kvel93_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Code93::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Code93, .text = ReportedText::DataWithoutChecks},
     .help = {
         .characters = "Any ASCII character: outside its 47 characters as shift pairs.",
         .lengths = "Up to 255 data characters.",
         .checkDigits = "Two check characters, C and K (on by default; without them readers refuse the symbol).",
         .typicalUse = "Denser than Code 39: postal and electronics labels, Canada Post.",
     }},
    {.id = SymbologyId::Codabar, .name = u"Codabar", .aliases = CODABAR_ALIASES, .fontFamily = u"KvelCodabar_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"A123456A", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = CodeCodabar::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Codabar, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits and - $ : / . +, between a start and a stop character A, B, C or D (e.g. A123456B).",
         .lengths = "Up to 255 characters. Without its A-D start and stop the symbol does not scan.",
         .checkDigits = "None.",
         .typicalUse = "Libraries, blood banks, photo labs, airbills.",
     }},
    // ---- UPC/EAN family ----
    {.id = SymbologyId::Ean13, .name = u"EAN 13", .aliases = EAN13_ALIASES, .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = E, .bearerSelector = D,
     .maxKept = EAN13::LIMIT,
     .print = {.quietLeft = 11, .quietRight = 7, .barHeightMm = EAN_UPC_BAR_MM, .sizeRule = &EAN_UPC_RETAIL},
     .readBack = {.reader = Reader::UpcEan, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "12 digits; fewer are padded with zeros in front, a 13th is taken as the check digit. An ISBN-10 "
             "typed is read as the book's 978 number. An EXT 2 or EXT 5 add-on may follow.",
         .checkDigits = "Always: the modulo 10 check digit (weights 1 and 3); a wrong typed one is replaced.",
         .typicalUse = "Retail products worldwide; books (978, 979) with their ISBN above, serials (977) with their ISSN.",
     }},
    {.id = SymbologyId::Ean8, .name = u"EAN 8", .aliases = EAN8_ALIASES, .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = D, .bearerSelector = D,
     .maxKept = EAN8::LIMIT,
     .print = {.quietLeft = 7, .quietRight = 7, .barHeightMm = EAN8_BAR_MM, .sizeRule = &EAN_UPC_RETAIL},
     .readBack = {.reader = Reader::UpcEan, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "7 digits; fewer are padded with zeros, an 8th is taken as the check digit.",
         .checkDigits = "Always: the modulo 10 check digit.",
         .typicalUse = "Small retail packages with no room for EAN 13.",
     }},
    {.id = SymbologyId::UpcA, .name = u"UPC A", .aliases = UPCA_ALIASES, .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"123456789", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = D, .bearerSelector = D,
     .maxKept = UPCA::LIMIT,
     .print = {.quietLeft = 9, .quietRight = 9, .barHeightMm = EAN_UPC_BAR_MM, .sizeRule = &EAN_UPC_RETAIL},
     .readBack = {.reader = Reader::UpcEan, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "11 digits; fewer are padded with zeros, a 12th is taken as the check digit.",
         .checkDigits = "Always: the modulo 10 check digit (weights 3 and 1).",
         .typicalUse = "Retail products in North America.",
     }},
    {.id = SymbologyId::UpcE, .name = u"UPC E", .aliases = UPCE_ALIASES, .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = D, .bearerSelector = D,
     .maxKept = UPCE::LIMIT,
     .print = {.quietLeft = 9, .quietRight = 7, .barHeightMm = EAN_UPC_BAR_MM, .sizeRule = &EAN_UPC_RETAIL},
     .readBack = {.reader = Reader::UpcEan, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only: the six digits of a zero-suppressed UPC-A number (number system 0).",
         .lengths = "6 digits. Eight typed digits (number system, six digits, check digit) keep their six.",
         .checkDigits = "Always: the check digit of the UPC-A number the symbol stands for, carried in the parity.",
         .typicalUse = "Small retail packages in North America (cans, sweets).",
     }},
    {.id = SymbologyId::Ext2, .name = u"EXT 2", .aliases = EXT2_ALIASES, .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRTS3",
     .fontSize = 24, .sampleData = u"12", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = EXT2::LIMIT,
     .print = {.quietLeft = 7, .quietRight = 5, .barHeightMm = ADD_ON_BAR_MM, .loneAddOn = true, .sizeRule = &EAN_UPC_RETAIL},
     .readBack = {.reader = Reader::UpcEanAddOn, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "2 digits.",
         .checkDigits = "None printed: the value modulo 4 sets the parity pattern.",
         .typicalUse = "Add-on after an EAN or UPC symbol: the issue number of magazines and newspapers.",
     }},
    {.id = SymbologyId::Ext5, .name = u"EXT 5", .aliases = EXT5_ALIASES, .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRTS3",
     .fontSize = 24, .sampleData = u"12345", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = EXT5::LIMIT,
     .print = {.quietLeft = 7, .quietRight = 5, .barHeightMm = ADD_ON_BAR_MM, .loneAddOn = true, .sizeRule = &EAN_UPC_RETAIL},
     .readBack = {.reader = Reader::UpcEanAddOn, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "5 digits.",
         .checkDigits = "None printed: a weighted sum sets the parity pattern.",
         .typicalUse = "Add-on after an EAN 13: the suggested price of a book (e.g. 51995 for $19.95, 90000 for none).",
     }},
    // ---- Interleaved 2 of 5, ITF-14, Industrial 2 of 5, Modified Plessey, POSTNET ----
    {.id = SymbologyId::I2of5, .name = u"I2of5", .aliases = I2OF5_ALIASES, .fontFamily = u"KvelI2of5_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = I2of5::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Interleaved2of5, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only, encoded in pairs; an odd count gets a leading zero.",
         .lengths = "Up to 254 digits, the check digit and the zero included.",
         .checkDigits = "Optional: a modulo 10 check digit (weights 3 and 1).",
         .typicalUse = "Warehousing, cartons and industrial labels.",
     }},
    {.id = SymbologyId::Itf14, .name = u"ITF 14", .aliases = ITF14_ALIASES, .fontFamily = u"KvelITF_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = E,
     .maxKept = I2of5::LIMIT,
     .print = {.sizeRule = &ITF14_LOGISTICS},
     .readBack = {.reader = Reader::Itf14, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only: a GTIN-14.",
         .lengths = "13 digits, then the check digit. The bearer bars frame the symbol (top and bottom, or a rectangle).",
         .checkDigits = "The GTIN check digit (the Check digit box; off, a 14th typed digit is kept as it is).",
         .typicalUse = "Outer cartons and cases in distribution.",
     }},
    {.id = SymbologyId::Industrial2of5, .name = u"Industrial 2 of 5", .aliases = INDUSTRIAL2OF5_ALIASES, .fontFamily = u"KvelIND2of5_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = Industrial2of5::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::Industrial2of5, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "Up to 255 digits, the check digit included.",
         .checkDigits = "Optional: a modulo 10 check digit.",
         .typicalUse = "Older industrial and warehouse systems, airline tickets.",
     }},
    {.id = SymbologyId::ModifiedPlessey, .name = u"Modified Plessy", .aliases = MODIFIEDPLESSEY_ALIASES, .fontFamily = u"KvelMSI_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = ModifiedPlessy::LIMIT,
     .print = PLAIN,
     .readBack = {.reader = Reader::MsiPlessey, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "Up to 16 digits, the check digit included.",
         .checkDigits = "Optional: a modulo 10 check digit.",
         .typicalUse = "Shelf labels in retail and warehouse stock control.",
     }},
    {.id = SymbologyId::Postnet, .name = u"POSTNET", .aliases = POSTNET_ALIASES, .fontFamily = u"KvelIPostnet", .extendedFontFamily = u"", .fontSize = 9,
     .sampleData = u"12345", .checkDigitOn = true, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = POSTNET::LIMIT,
     .print = {.sizeRule = &POSTNET_MAIL},
     .readBack = {.reader = Reader::Postnet, .text = ReportedText::HumanText},
     .help = {
         .characters = "Digits only.",
         .lengths = "5 (ZIP), 9 (ZIP+4) or 11 (delivery point) digits; more are cut.",
         .checkDigits = "Always: a modulo 10 check digit.",
         .typicalUse = "United States mail addresses (now succeeded by the Intelligent Mail barcode).",
     }},
    // ---- 2D symbologies: encoded by libzint, set in the matrix font as lines of 2 x 4 module blocks ----
    {.id = SymbologyId::QrCode, .name = u"QR Code", .aliases = QR_ALIASES, .fontFamily = MATRIX_FONT, .extendedFontFamily = u"", .fontSize = MATRIX_POINTS,
     .sampleData = u"https://example.com", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = 7089,
     .print = PLAIN,
     .readBack = {.reader = Reader::QrCode, .text = ReportedText::Data},
     .help = {
         .characters = "Any text (UTF-8; characters beyond ASCII go behind ECI 26), or GS1 element strings with gs1.",
         .lengths = "Up to 7089 digits, 4296 capitals or 2953 bytes (version 40 at error correction L).",
         .checkDigits = "Reed-Solomon error correction: qr_ecc L (7 %), M (15 %, the default), Q (25 %) or H (30 %).",
         .typicalUse = "Web addresses, tickets, GS1 Digital Link labels (gs1), phone payments.",
     },
     .dimension = Dimension::Matrix,
     .matrix = {.quietZone = 4, .rowHeight = 1, .largest = "version 40 at error correction L holds 2953 bytes, 4296 capitals or 7089 digits", .options = QR_OPTIONS}},
    {.id = SymbologyId::DataMatrix, .name = u"Data Matrix", .aliases = DATAMATRIX_ALIASES, .fontFamily = MATRIX_FONT, .extendedFontFamily = u"", .fontSize = MATRIX_POINTS,
     .sampleData = u"ABC123", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = 3116,
     .print = PLAIN,
     .readBack = {.reader = Reader::DataMatrix, .text = ReportedText::Data},
     .help = {
         .characters = "Any text (UTF-8; characters beyond ASCII go behind ECI 26), or GS1 element strings with gs1.",
         .lengths = "Up to 3116 digits, 2335 capitals or 1556 bytes (144 x 144 modules); dm_size fixes the size, "
             "dm_shape=rectangular allows the rectangular sizes.",
         .checkDigits = "ECC 200 Reed-Solomon error correction, fixed by the size.",
         .typicalUse = "Small parts marking, healthcare packs (GS1 DataMatrix), postage.",
     },
     .dimension = Dimension::Matrix,
     .matrix = {.quietZone = 1, .rowHeight = 1, .largest = "144 x 144 modules hold 1556 bytes, 2335 capitals or 3116 digits", .options = DATAMATRIX_OPTIONS}},
    {.id = SymbologyId::Pdf417, .name = u"PDF417", .aliases = PDF417_ALIASES, .fontFamily = MATRIX_FONT, .extendedFontFamily = u"", .fontSize = MATRIX_POINTS,
     .sampleData = u"PDF417 sample", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = 2710,
     .print = PLAIN,
     .readBack = {.reader = Reader::Pdf417, .text = ReportedText::Data},
     .help = {
         .characters = "Any text (UTF-8; characters beyond ASCII go behind ECI 26).",
         .lengths = "Up to 2710 digits, 1850 capitals or 1108 bytes (at the least error correction); "
             "pdf417_columns sets 1 to 30 data columns.",
         .checkDigits = "Reed-Solomon error correction: pdf417_security 0 to 8 (automatic by default).",
         .typicalUse = "Driving licences and ID cards, boarding passes, shipping documents.",
     },
     .dimension = Dimension::Matrix,
     .matrix = {.quietZone = 2, .rowHeight = 4, .largest = "90 rows of 30 columns hold 1108 bytes, 1850 capitals or 2710 digits", .options = PDF417_OPTIONS}},
    {.id = SymbologyId::Aztec, .name = u"Aztec Code", .aliases = AZTEC_ALIASES, .fontFamily = MATRIX_FONT, .extendedFontFamily = u"", .fontSize = MATRIX_POINTS,
     .sampleData = u"Aztec 123", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .maxKept = 3832,
     .print = PLAIN,
     .readBack = {.reader = Reader::Aztec, .text = ReportedText::Data},
     .help = {
         .characters = "Any text (UTF-8; characters beyond ASCII go behind ECI 26), or GS1 element strings with gs1.",
         .lengths = "Up to 3832 digits, 3067 capitals or 1914 bytes (32 layers, 151 x 151 modules).",
         .checkDigits = "Reed-Solomon error correction: aztec_ecc 10, 23 (the default), 36 or 50 percent.",
         .typicalUse = "Transport tickets and boarding passes read from phone screens.",
     },
     .dimension = Dimension::Matrix,
     .matrix = {.quietZone = 2, .rowHeight = 1, .largest = "32 layers at 10 % error correction hold 1914 bytes, 3067 capitals or 3832 digits", .options = AZTEC_OPTIONS}},
};
// clang-format on

static_assert(std::size(ROWS) == SYMBOLOGY_COUNT);
// symbologies() hands out the first LINEAR_SYMBOLOGY_COUNT rows without looking at them, so a
// matrix row among them would reach callers that expect linear codes. At present the linear rows
// are 0 to 20 and the matrix rows 21 to 24.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(ROWS); ++i) {
            // Both sides are booleans, so the test fails in either direction: a matrix row before
            // the boundary or a linear row after it. Rows that leave out .dimension are checked
            // with the member's default value.
            if ((ROWS[i].dimension == Dimension::Linear) != (i < LINEAR_SYMBOLOGY_COUNT)) {
                return false;
            }
        }
        return true;
    }(),
    "the linear symbologies come first");
// symbology() and closestSymbologies use the id as an index, so a row out of place would silently
// give one symbology the data of another. A new symbology has to take the same position in the
// enumeration and in ROWS; otherwise the build stops here.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(ROWS); ++i) {
            if (static_cast<std::size_t>(ROWS[i].id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the rows are in the order of SymbologyId");

/// A name as it is compared: ASCII letters in lower case and digits, nothing else. "EAN-13", "ean 13"
/// and "EAN13" are all "ean13".
std::u16string folded(std::u16string_view name)
{
    std::u16string out;
    // Folding drops or replaces characters and adds none, so the result is never longer than the
    // name and one allocation is enough.
    out.reserve(name.size());
    for (char16_t unit : name) {
        // The ranges are spelled out so that the result does not depend on the locale. Letters
        // outside ASCII are dropped like punctuation, so a name written wholly in another script
        // folds to an empty string, which the callers test for.
        if (unit >= u'A' && unit <= u'Z') {
            out += static_cast<char16_t>(unit - u'A' + u'a');
        } else if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            out += unit;
        }
    }
    return out;
}

/// The edit distance of two folded names (insertions, deletions and substitutions).
std::size_t distance(std::u16string_view a, std::u16string_view b)
{
    // One row of the usual edit distance table is enough, because each line needs only the line
    // before it. After i rounds row[j] is the distance between the first i characters of a and the
    // first j of b. If a is empty the result is the length of b, and the other way round.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        // Starting line: turning an empty string into the first j characters of b takes j
        // insertions.
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The old row[0] is the diagonal neighbour of column 1 and has to be read before the next
        // statement overwrites it with i, the cost of deleting i characters.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Kept before row[j] is overwritten, since the old value is the diagonal neighbour of
            // the next column.
            const std::size_t above = row[j];
            // The candidates are a deletion, an insertion, and a substitution that is free when
            // the characters agree. For a = "q" and b = "qr" the row starts as 0 1 2 and becomes 1
            // 0 1, so the distance is 1. Two swapped neighbours count as two edits: "ena13" is 2
            // away from "ean13".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

/// Calls visit(row, name) for the display name and each alias of every row.
template <typename Visit> void forEachName(Visit visit)
{
    // Rows come in table order, each with its display name before its aliases. The walk cannot be
    // stopped early, so a visitor that wants the first hit has to remember that it has one.
    for (const Symbology& row : ROWS) {
        visit(row, row.name);
        for (std::u16string_view alias : row.aliases) {
            visit(row, alias);
        }
    }
}

} // namespace

std::span<const Symbology> symbologies()
{
    // Leaves out the 2D symbologies at the end of the table. The name functions below search all
    // rows, so a name found there need not be in this span.
    return std::span<const Symbology>(ROWS).first(LINEAR_SYMBOLOGY_COUNT);
}

std::span<const Symbology> allSymbologies()
{
    // The array converts to a span over all rows, linear and matrix; positions in it equal the
    // values of SymbologyId.
    return ROWS;
}

const Symbology& symbology(SymbologyId id)
{
    // No search and no range check: the id has to be one of the enumerators that have a row. The
    // compile-time check on the row order makes the index right.
    return ROWS[static_cast<std::size_t>(id)];
}

// Finds a row by display name or alias, or gives nullptr when none matches. "EAN 13" is found by
// the first loop; "ean-13" and "isbn" fail there and reach the same row through their folded
// forms. Near misses are not accepted here; they are left to closestSymbologies.
const Symbology* findSymbology(std::u16string_view name)
{
    for (const Symbology& row : ROWS) { // the display name as it stands: the common case, and no copy
        if (row.name == name) {
            return &row;
        }
    }
    const std::u16string wanted = folded(name);
    // Reached for an empty name or one without ASCII letters and digits. Every name in the table
    // folds to at least one character, so nothing could match.
    if (wanted.empty()) {
        return nullptr;
    }
    const Symbology* found = nullptr;
    forEachName([&](const Symbology& row, std::u16string_view candidate) {
        // The test for nullptr comes first: it keeps the earliest match and spares the folding of
        // the remaining names once there is one.
        if (found == nullptr && folded(candidate) == wanted) {
            found = &row;
        }
    });
    return found;
}

const Symbology* findSymbology(std::string_view utf8Name)
{
    std::u16string name;
    // Text that cannot be converted gives the same answer as an unknown name, so the caller has
    // one failure to handle.
    return utf8ToUtf16(utf8Name, name) ? findSymbology(name) : nullptr;
}

// Returns the display names of at most count rows, nearest first, even if an alias was the nearer
// name. "EAN 12" with a count of 3 gives UCCEAN (GS1 128), EAN 13 and EXT 2, each one edit away
// through "ean128", "ean13" and "ean2"; EAN 8 and EXT 5 follow at two edits.
std::vector<std::u16string_view> closestSymbologies(std::string_view utf8Name, std::size_t count)
{
    std::u16string name;
    // The lossy conversion, unlike the strict one in findSymbology: a damaged name has already
    // failed the lookup, and what is left of it can still lead to a suggestion.
    utf8ToUtf16Lossy(utf8Name, name);
    const std::u16string wanted = folded(name);
    // Without this test an empty name would be two insertions away from "qr", which is within the
    // limit below, and QR Code would be suggested for no input at all.
    if (wanted.empty()) {
        return {}; // nothing typed is close to nothing
    }
    // The distance of each symbology: its nearest name, or a name that starts with what was typed.
    std::array<std::size_t, SYMBOLOGY_COUNT> best{};
    // Larger than any real distance, so the first name visited for a row replaces it.
    best.fill(SIZE_MAX);
    forEachName([&](const Symbology& row, std::u16string_view candidate) {
        const std::u16string other = folded(candidate);
        std::size_t d = distance(wanted, other);
        // Edit distance punishes unfinished names: "data" is 6 edits from "datamatrix". A shared
        // beginning therefore counts as one edit, in both directions, so "ean13barcode" still
        // leads to EAN 13. Shorter input is excluded because one or two characters begin too many
        // names.
        if (wanted.size() >= 3 && (other.starts_with(wanted) || wanted.starts_with(other))) {
            // The minimum leaves an exact match at 0. The template argument is needed because the
            // literal 1 is an int and d is not.
            d = std::min<std::size_t>(d, 1);
        }
        // The id serves as the index, which the check on the row order permits. A row is judged by
        // the nearest of all its names, so long aliases do not count against it.
        std::size_t& b = best[static_cast<std::size_t>(row.id)];
        b = std::min(b, d);
    });
    // Close enough: two edits, or a third of the typed name, and never more than four.
    const std::size_t allowed = std::clamp<std::size_t>(wanted.size() / 3, 2, 4);
    std::vector<std::pair<std::size_t, std::size_t>> ranked; // distance, row
    for (std::size_t i = 0; i < best.size(); ++i) {
        if (best[i] <= allowed) {
            ranked.emplace_back(best[i], i);
        }
    }
    // Pairs compare by distance and then by row index, so symbologies that are equally near come
    // out in table order.
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::u16string_view> names;
    // A count of 0 gives an empty list, and a count above the number of candidates gives them all.
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i) {
        names.push_back(ROWS[ranked[i].second].name);
    }
    return names;
}

std::string didYouMean(std::string_view utf8Name)
{
    // No count is passed, so the default in the function's declaration sets how many names the
    // question can hold.
    const std::vector<std::u16string_view> names = closestSymbologies(utf8Name);
    if (names.empty()) {
        // The empty string tells symbologyChoices that there is no guess, so it must not be
        // replaced by a fixed phrase.
        return {};
    }
    std::string text = "did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Nothing before the first name, " or " before the last, a comma between the others. Three
        // names read "A", "B" or "C"; with two, the second is also the last and gets " or ".
        text += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
        text += '"';
        // The table holds UTF-16 names while the message is UTF-8, so each name is converted as it
        // is appended.
        appendUtf8(text, names[i]);
        text += '"';
    }
    return text + "?";
}

// Builds the tail of an error message: it starts with a semicolon, to be appended to a caller's
// text about the unknown name.
std::string symbologyChoices(std::string_view utf8Name)
{
    const std::string guess = didYouMean(utf8Name);
    // A guess ends with a question mark, so the list then starts a new sentence with a capital;
    // without a guess it runs on after the semicolon.
    std::string text = guess.empty() ? "; the symbologies are: " : "; " + guess + " The symbologies are: ";
    bool first = true;
    // Lists the display names of all rows, the 2D ones included, in table order. Aliases are left
    // out, although findSymbology accepts them too.
    for (const Symbology& row : ROWS) {
        text += first ? "" : ", ";
        appendUtf8(text, row.name);
        first = false;
    }
    return text;
}

// Turns the user's choices into encoder flags. A choice the row does not offer is overruled here,
// so callers can pass the state of their controls without first checking the row.
EncodeFlags flagsFor(const Symbology& row, bool checkDigit, bool extended, bool rectangle)
{
    EncodeFlags flags;
    // For Code 39, whose box is enabled, the caller's checkDigit is used. For EAN 13 the box is
    // disabled and checkDigitOn is true, so the flag is 1 even if the caller passes false.
    const bool checkOn = row.checkDigitBox == Option::Enabled ? checkDigit : row.checkDigitOn;
    flags.checkDigit = checkOn ? 1 : 0;
    // The && binds tighter than the ?:, so both conditions have to hold for a 1. A style left
    // switched on from an EAN symbol thus has no effect on Code 39.
    flags.extended = row.extendedStyleBox == Option::Enabled && extended ? 1 : 0;
    // Copied as given, with no look at the row, unlike the two flags above.
    flags.itfRectangle = rectangle ? 1 : 0;
    return flags;
}

// Expects flags made by flagsFor for the same row. EAN 13 with the extended flag gives
// KvelUPCEAN_HRBS3 and without it KvelUPCEAN_S3.
std::u16string_view fontFamilyFor(const Symbology& row, const EncodeFlags& flags)
{
    // The second condition covers flags that did not come from this row: a row without an extended
    // font falls back to its normal one instead of returning an empty family name.
    if (flags.extended == 1 && !row.extendedFontFamily.empty()) {
        return row.extendedFontFamily;
    }
    return row.fontFamily;
}

} // namespace orvane
