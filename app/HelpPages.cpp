/*
 * Builds the help and About texts as HTML and shows the symbology pages in a dialog. A page is put
 * together from the symbology table when it is asked for. The dialog's list drives its browser: a
 * change of the current entry, by the user or through showSymbology, sets the new page.
 */
#include "HelpPages.h"

#include "orvane/Symbology.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>

namespace {

// Table text goes into markup, so characters such as < and & are turned into entities. The view is
// copied first because the Qt conversion takes a std::u16string.
QString escaped(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toHtmlEscaped();
}

} // namespace

QString symbologyHelpHtml(std::u16string_view name)
{
    const orvane::Symbology* row = orvane::findSymbology(name);
    if (row == nullptr) {
        // An unknown name gives an empty page instead of a half-filled one.
        return {};
    }
    const orvane::SymbologyHelp* help = &row->help;
    // One titled paragraph; the text is read as UTF-8 by its stated length, since a string_view
    // need not end in a null.
    const auto item = [](const QString& title, std::string_view text) {
        return QStringLiteral("<h3>%1</h3><p>%2</p>")
            .arg(title, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped());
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
    for (const orvane::Symbology& row : orvane::allSymbologies()) { // the 2D ones after the linear, as listed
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
    // Selected after the connection is made, so that the first page is filled in at once.
    list_->setCurrentRow(0);
    resize(640, 420);
}

void HelpDialog::showSymbology(const QString& name)
{
    // The whole name in its exact case has to match, so a part of a name selects nothing.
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
