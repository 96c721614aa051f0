#include "VelloraWidgetWindow.h"
#include "WritingSnapshot.h"
#include "platform/InterfaceLanguage.h"
#include "shell/InterfaceTranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <string_view>

namespace {

const char usage[] = "Usage: vellora-widget [--preview] [--small]\n"
                     "The desktop widget of the day's writing in Vellora.\n\n"
                     "  --preview      Show the sample data when the data file cannot be read.\n"
                     "  --small        Show the small size.\n"
                     "  -h, --help     Print this help and end.\n"
                     "  --version      Print the version and end.\n";

} // namespace

// vellora-widget [--preview] [--small]: the desktop widget of the day's writing.
int main(int argc, char* argv[])
{
    // Help and the version are answered before a display is needed.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("vellora-widget %s\n", VELLORA_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    // The same names as the program, so the settings (the interface language) and the data
    // folder with the widget's file are the program's.
    QCoreApplication::setApplicationName(QStringLiteral("Vellora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    InterfaceTranslations::install(app, InterfaceLanguage::uiLanguage());

    QCommandLineParser parser;
    const QCommandLineOption preview(
        QStringLiteral("preview"), QStringLiteral("Show the sample data when the data file cannot be read."));
    const QCommandLineOption small(QStringLiteral("small"), QStringLiteral("Show the small size."));
    parser.addOptions({preview, small});
    parser.process(app);

    VelloraWidgetWindow window(
        {WritingSnapshot::filePath(),
         parser.isSet(small) ? VelloraWidgetWindow::Size::small : VelloraWidgetWindow::Size::medium,
         parser.isSet(preview)});
    window.show();
    // For the tests of this program: VELLORA_WIDGET_PRINT prints what the window shows as one
    // line (the figure, its caption, the streak and the week's total, or "empty") and ends.
    if (qEnvironmentVariableIsSet("VELLORA_WIDGET_PRINT")) {
        QTimer::singleShot(0, &window, [&window] {
            const VelloraWidgetWindow::Content& shown = window.content();
            QTextStream(stdout) << (shown.empty ? QStringLiteral("empty")
                                                : QStringList{shown.figure, shown.caption, shown.streakText,
                                                              shown.weekTotalText}
                                                      .join(u'|'))
                                << Qt::endl;
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
