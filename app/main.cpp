// The Orvane Barcode Encoder window.
#include "HelpPages.h"
#include "MainWindow.h"
#include "OrvaneAppDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

/// Acts as a user would: picks the symbology, types the data, presses Encode; then saves a
/// screenshot of the window and quits.
void scriptScreenshot(MainWindow& window, const QCommandLineParser& parser, const QString& file)
{
    if (parser.isSet(QStringLiteral("symbology"))) {
        const QString name = parser.value(QStringLiteral("symbology"));
        const int index = window.symbologyBox()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            std::fprintf(stderr, "orvane: unknown symbology \"%s\"\n", qPrintable(name));
            QApplication::exit(2);
            return;
        }
        window.symbologyBox()->setCurrentIndex(index);
        emit window.symbologyBox()->activated(index);
    }
    if (parser.isSet(QStringLiteral("data"))) {
        window.dataEdit()->setText(parser.value(QStringLiteral("data")));
    }
    if (parser.isSet(QStringLiteral("isbn"))) {
        const int index = window.isbnBox()->findText(parser.value(QStringLiteral("isbn")));
        if (index >= 0) {
            window.isbnBox()->setCurrentIndex(index);
            emit window.isbnBox()->activated(index);
        }
    }
    if (parser.isSet(QStringLiteral("addon"))) {
        window.attachAddOnBox()->click();
        window.addOnEdit()->setText(parser.value(QStringLiteral("addon")));
    }
    if (parser.isSet(QStringLiteral("encode"))) {
        window.encodeButton()->click();
    }
    QWidget* shown = &window;
    if (parser.isSet(QStringLiteral("help-page"))) {
        window.showHelp();
        shown = window.helpDialog();
    }
    QTimer::singleShot(200, &window, [shown, file] {
        const bool saved = shown->grab().save(file);
        if (!saved) {
            std::fprintf(stderr, "orvane: could not save the screenshot to %s\n", qPrintable(file));
        }
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane Barcode Encoder"));
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Turns data into the encoded strings of barcode fonts."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Save a screenshot of the window and exit."),
                      QStringLiteral("file.png")});
    parser.addOption({QStringLiteral("symbology"), QStringLiteral("With --screenshot: pick this symbology."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("With --screenshot: type this data."),
                      QStringLiteral("text")});
    parser.addOption({QStringLiteral("encode"), QStringLiteral("With --screenshot: press Encode.")});
    parser.addOption({QStringLiteral("addon"),
                      QStringLiteral("With --screenshot: tick Attach add-on and type these digits."),
                      QStringLiteral("digits")});
    parser.addOption({QStringLiteral("isbn"), QStringLiteral("With --screenshot: pick this ISBN mode."),
                      QStringLiteral("mode")});
    parser.addOption({QStringLiteral("help-page"),
                      QStringLiteral("With --screenshot: save the help page of the symbology instead.")});
    parser.process(app);

    // Run from the build tree, or before the fonts are installed: the window still shows real barcodes.
    MainWindow::loadBundledFonts();
    MainWindow window;
    OrvaneAppDelegate delegate;
    delegate.window = &window;
    window.controller().awakeFromNib();
    window.show();
    delegate.applicationDidFinishLaunching();

    if (parser.isSet(QStringLiteral("screenshot"))) {
        const QString file = parser.value(QStringLiteral("screenshot"));
        QTimer::singleShot(0, &window, [&window, &parser, file] { scriptScreenshot(window, parser, file); });
    }
    return QApplication::exec();
}
