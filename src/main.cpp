#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setOrganizationName(QStringLiteral("Vellora"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vellora"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
