#include "HelpPages.h"

#include "orvane/Symbology.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>

#include <array>

namespace {

// clang-format off
constexpr std::array<SymbologyHelp, 21> HELP = {{
    {u"Code 39",
     "Digits 0-9, capital letters A-Z, space and - . $ / + %. Other characters are left out (lower case "
     "too: use capitals, or Code 39 ASCII).",
     "Up to 255 characters, the check character included.",
     "Optional: one modulo 43 check character (the Check digit box).",
     "Industry and logistics, automotive and defence labels, ID badges, in-house codes."},
    {u"Code 39 ASCII",
     "Any ASCII character (0-127): characters outside the Code 39 set are written as pairs, so that a "
     "reader set to full ASCII reads them back.",
     "Up to 255 data characters, the check character included; each pair counts as one.",
     "Optional: one modulo 43 check character.",
     "Code 39 where lower case or punctuation is needed and the readers read full ASCII."},
    {u"Code 128 Auto",
     "Any ASCII character (0-127). The encoder switches between code sets A, B and C on its own to make "
     "the shortest symbol (digits in pairs through set C).",
     "Up to 254 characters.",
     "Always: one modulo 103 check character, added by the encoder.",
     "Shipping and distribution labels, general-purpose text and numbers."},
    {u"Code 128 A",
     "Capital letters, digits, punctuation and the control characters (ASCII 0-95).",
     "Up to 254 characters.",
     "Always: one modulo 103 check character.",
     "Data with control characters (tab, carriage return) for the receiving system."},
    {u"Code 128 B",   // 5
     "Printable ASCII (32-127), lower case included.",
     "Up to 254 characters.",
     "Always: one modulo 103 check character.",
     "Text with lower case letters."},
    {u"Code 128 C",
     "Digits only, encoded in pairs; an odd count gets a leading zero.",
     "Up to 253 digits (254 with the zero).",
     "Always: one modulo 103 check character.",
     "Long numbers: two digits per symbol character makes the densest Code 128."},
    {u"UCCEAN (GS1 128)",
     "GS1 element strings: each Application Identifier in parentheses, then its field, e.g. "
     "(01)09501101530003(17)251231(10)AB12. Digits, capitals and GS1's punctuation in the fields.",
     "Up to 254 characters. Each AI fixes its field's length; a variable field is ended by FNC1.",
     "Always: the modulo 103 check character; the GTIN and SSCC check digits are worked out; the "
     "notices check every element string against the GS1 rules.",
     "Logistics labels (SSCC, GTIN, batch, dates) between trading partners."},
    {u"GS1 Databar 14",
     "Digits only: a GTIN.",
     "13 digits; the 14th, the check digit, is added.",
     "Always: the GTIN check digit, and the symbol's own modulo 79 checksum.",
     "Fresh produce and small retail items where EAN 13 does not fit."},
    {u"Code 93",
     "Any ASCII character: outside its 47 characters as shift pairs.",
     "Up to 255 data characters.",
     "Two check characters, C and K (on by default; without them readers refuse the symbol).",
     "Denser than Code 39: postal and electronics labels, Canada Post."},
    {u"Codabar",   // 10
     "Digits and - $ : / . +, between a start and a stop character A, B, C or D (e.g. A123456B).",
     "Up to 255 characters. Without its A-D start and stop the symbol does not scan.",
     "None.",
     "Libraries, blood banks, photo labs, airbills."},
    {u"EAN 13",
     "Digits only.",
     "12 digits; fewer are padded with zeros in front, a 13th is taken as the check digit. An ISBN-10 "
     "typed is read as the book's 978 number. An EXT 2 or EXT 5 add-on may follow.",
     "Always: the modulo 10 check digit (weights 1 and 3); a wrong typed one is replaced.",
     "Retail products worldwide; books (978, 979) with their ISBN above, serials (977) with their ISSN."},
    {u"EAN 8",
     "Digits only.",
     "7 digits; fewer are padded with zeros, an 8th is taken as the check digit.",
     "Always: the modulo 10 check digit.",
     "Small retail packages with no room for EAN 13."},
    {u"UPC A",
     "Digits only.",
     "11 digits; fewer are padded with zeros, a 12th is taken as the check digit.",
     "Always: the modulo 10 check digit (weights 3 and 1).",
     "Retail products in North America."},
    {u"UPC E",
     "Digits only: the six digits of a zero-suppressed UPC-A number (number system 0).",
     "6 digits. Eight typed digits (number system, six digits, check digit) keep their six.",
     "Always: the check digit of the UPC-A number the symbol stands for, carried in the parity.",
     "Small retail packages in North America (cans, sweets)."},
    {u"EXT 2",   // 15
     "Digits only.",
     "2 digits.",
     "None printed: the value modulo 4 sets the parity pattern.",
     "Add-on after an EAN or UPC symbol: the issue number of magazines and newspapers."},
    {u"EXT 5",
     "Digits only.",
     "5 digits.",
     "None printed: a weighted sum sets the parity pattern.",
     "Add-on after an EAN 13: the suggested price of a book (e.g. 51995 for $19.95, 90000 for none)."},
    {u"I2of5",
     "Digits only, encoded in pairs; an odd count gets a leading zero.",
     "Up to 254 digits, the check digit and the zero included.",
     "Optional: a modulo 10 check digit (weights 3 and 1).",
     "Warehousing, cartons and industrial labels."},
    {u"ITF 14",
     "Digits only: a GTIN-14.",
     "13 digits, then the check digit. The bearer bars frame the symbol (top and bottom, or a rectangle).",
     "The GTIN check digit (the Check digit box; off, a 14th typed digit is kept as it is).",
     "Outer cartons and cases in distribution."},
    {u"Industrial 2 of 5",
     "Digits only.",
     "Up to 255 digits, the check digit included.",
     "Optional: a modulo 10 check digit.",
     "Older industrial and warehouse systems, airline tickets."},
    {u"Modified Plessy",   // 20
     "Digits only.",
     "Up to 16 digits, the check digit included.",
     "Optional: a modulo 10 check digit.",
     "Shelf labels in retail and warehouse stock control."},
    {u"POSTNET",
     "Digits only.",
     "5 (ZIP), 9 (ZIP+4) or 11 (delivery point) digits; more are cut.",
     "Always: a modulo 10 check digit.",
     "United States mail addresses (now succeeded by the Intelligent Mail barcode)."},
}};
// clang-format on

QString escaped(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toHtmlEscaped();
}

} // namespace

const SymbologyHelp* findSymbologyHelp(std::u16string_view name)
{
    for (const SymbologyHelp& help : HELP) {
        if (help.name == name) {
            return &help;
        }
    }
    return nullptr;
}

QString symbologyHelpHtml(std::u16string_view name)
{
    const SymbologyHelp* help = findSymbologyHelp(name);
    const orvane::Symbology* row = orvane::findSymbology(name);
    if (help == nullptr || row == nullptr) {
        return {};
    }
    const auto item = [](const QString& title, const char* text) {
        return QStringLiteral("<h3>%1</h3><p>%2</p>").arg(title, QString::fromUtf8(text).toHtmlEscaped());
    };
    QString html = QStringLiteral("<h2>%1</h2>").arg(escaped(row->name));
    html += item(QDialog::tr("Valid characters"), help->characters);
    html += item(QDialog::tr("Lengths"), help->lengths);
    html += item(QDialog::tr("Check digits"), help->checkDigits);
    html += item(QDialog::tr("Typical use"), help->typicalUse);
    html += QDialog::tr("<h3>Font</h3><p>%1 at %2 pt%3. Sample data: <tt>%4</tt></p>")
                .arg(escaped(row->fontFamily))
                .arg(row->fontSize)
                .arg(row->extendedFontFamily.empty()
                         ? QString()
                         : QDialog::tr("; the extended style uses %1").arg(escaped(row->extendedFontFamily)))
                .arg(escaped(row->sampleData));
    return html;
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Symbologies"));
    list_ = new QListWidget(this);
    for (const orvane::Symbology& row : orvane::symbologies()) {
        list_->addItem(QString::fromStdU16String(std::u16string(row.name)));
    }
    list_->setMaximumWidth(180);
    page_ = new QTextBrowser(this);
    page_->setOpenExternalLinks(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(page_, 1);
    connect(list_, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { page_->setHtml(symbologyHelpHtml(name.toStdU16String())); });
    list_->setCurrentRow(0);
    resize(640, 420);
}

void HelpDialog::showSymbology(const QString& name)
{
    const QList<QListWidgetItem*> found = list_->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        list_->setCurrentItem(found.front());
    }
}

QString aboutText(const QString& version)
{
    return QDialog::tr(
               "<h2>Orvane Barcode Encoder %1</h2>"
               "<p>Turns data into the encoded strings of barcode fonts for 21 symbologies.</p>"
               "<p><b>Licences.</b> The program is under the MIT licence. The barcode fonts it generates "
               "are under the SIL Open Font License 1.1 (<tt>fonts/OFL.txt</tt>): free to use, embed, "
               "modify and share, not to be sold on their own. Their human-readable digits are drawn "
               "from OCR-B (<tt>fonts-ocr-b</tt>), whose sources may be freely used, modified and "
               "distributed without limitation.</p>"
               "<p>The scan check reads symbols back with zxing-cpp (Apache 2.0) and compares them with "
               "libzint (BSD 3-clause); the window uses Qt 6 (LGPL 3).</p>")
        .arg(version.toHtmlEscaped());
}
