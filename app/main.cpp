// The Orvane Barcode Encoder window.
#include "ExportDialog.h"
#include "HelpPages.h"
#include "MainWindow.h"
#include "OrvaneAppDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <unistd.h>

namespace {

/// Milliseconds since the kernel started this process, so that the dynamic loader, the libraries'
/// start-up and Qt's set-up count as well as main. The start is field 22 of /proc/self/stat, in clock
/// ticks since boot (10 ms on most systems, rounded down), read against CLOCK_BOOTTIME: the figure is
/// at most one tick above the true one, never below it. -1 without /proc.
long msSinceProcessStart()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (file == nullptr) {
        return -1;
    }
    char buffer[1024];
    const std::size_t size = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    // The command name, field 2, is in parentheses and may hold spaces: count the fields after its
    // ")" (field 3 starts one space after it).
    const std::string_view stat(buffer, size);
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos) {
        return -1;
    }
    std::size_t at = close + 1;
    for (int field = 3; field < 22 && at != std::string_view::npos; ++field) {
        at = stat.find(' ', at + 1);
    }
    unsigned long long ticks = 0;
    if (at == std::string_view::npos ||
        std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), ticks).ec != std::errc()) {
        return -1;
    }
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (perSecond <= 0) {
        return -1;
    }
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const long long startMs = static_cast<long long>(ticks) * 1000 / perSecond;
    return static_cast<long>(nowMs - startMs);
}

/// Waits for the first paint of the window, then prints the milliseconds since the process started and
/// quits with 0. The window's paint event comes while Qt paints the whole window into its backing store;
/// the store is flushed to the screen in the same pass, so the figure is taken once the event loop is
/// back, with the first frame shown.
class FirstPaintReporter : public QObject
{
public:
    explicit FirstPaintReporter(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                const long ms = msSinceProcessStart();
                if (ms < 0) {
                    std::fprintf(stderr, "orvane: no process start time in /proc/self/stat\n");
                    QApplication::exit(1);
                    return;
                }
                std::printf("%ld\n", ms);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return false;
    }
};

/// Saves a picture whole or not at all: it is written beside `file` and renamed over it, so that a
/// full disk leaves the file as it was. The format is the suffix's (PNG without one).
bool saveWhole(const QPixmap& picture, const QString& file)
{
    QSaveFile out(file);
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    return out.open(QIODevice::WriteOnly) &&
           picture.save(&out, format.isEmpty() ? "PNG" : format.constData()) && out.commit();
}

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
    } else if (parser.isSet(QStringLiteral("export-dialog"))) {
        ExportDialog* dialog = window.exportDialog().release(); // the window owns it, as its parent
        if (dialog == nullptr) {
            std::fprintf(stderr, "orvane: --export-dialog needs a barcode: add --encode\n");
            QApplication::exit(2);
            return;
        }
        dialog->show();
        shown = dialog;
    }
    QTimer::singleShot(200, &window, [shown, file] {
        const bool saved = saveWhole(shown->grab(), file);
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
    parser.addOption(
        {QStringLiteral("export-dialog"),
         QStringLiteral("With --screenshot and --encode: save the Export image dialog instead.")});
    // For scripts/bench.sh: not a user's option, so --help leaves it out.
    QCommandLineOption firstPaint(
        QStringLiteral("quit-after-first-paint"),
        QStringLiteral("Print the milliseconds from process start to the window's first "
                       "paint, and exit."));
    firstPaint.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(firstPaint);
    parser.process(app);

    // Run from the build tree, or before the fonts are installed: the window still shows real barcodes.
    MainWindow::loadBundledFonts();
    MainWindow window;
    if (parser.isSet(firstPaint)) {
        new FirstPaintReporter(&window);
    }
    OrvaneAppDelegate delegate;
    delegate.window = &window;
    window.start();
    window.show();
    delegate.applicationDidFinishLaunching();

    if (parser.isSet(QStringLiteral("screenshot"))) {
        const QString file = parser.value(QStringLiteral("screenshot"));
        QTimer::singleShot(0, &window, [&window, &parser, file] { scriptScreenshot(window, parser, file); });
    }
    return QApplication::exec();
}
