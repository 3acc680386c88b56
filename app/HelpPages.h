#pragma once

#include <QDialog>
#include <QString>

#include <string_view>

class QListWidget;
class QTextBrowser;

/// The help page of a symbology as HTML: what it takes (its descriptor's help), and its font family, point
/// size and sample data from the symbology table. Empty for an unknown name.
QString symbologyHelpHtml(std::u16string_view name);

/// Help > Symbologies: a list of the 21 symbologies beside the page of the one selected.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HelpDialog(QWidget* parent = nullptr);

    /// Selects a symbology's page (nothing changes for an unknown name).
    void showSymbology(const QString& name);
    QListWidget* list() const { return list_; }
    QTextBrowser* page() const { return page_; }

private:
    QListWidget* list_ = nullptr;
    QTextBrowser* page_ = nullptr;
};

/// The About box's text: version, the code's MIT licence, the fonts' SIL OFL 1.1 and OCR-B's terms.
QString aboutText(const QString& version);
