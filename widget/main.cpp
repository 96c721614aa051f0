#include "VelloraWidgetWindow.h"
#include "WritingSnapshot.h"
#include "platform/InterfaceLanguage.h"
#include "shell/InterfaceTranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

// vellora-widget [--preview] [--small]: the desktop widget of the day's writing.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The same names as the program, so the settings (the interface language) and the data
    // folder with the widget's file are the program's.
    QCoreApplication::setApplicationName(QStringLiteral("Vellora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    InterfaceTranslations::install(app, InterfaceLanguage::uiLanguage());

    QCommandLineParser parser;
    parser.addHelpOption();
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
