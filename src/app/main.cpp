#include "MainWindow.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QCoreApplication::translate("main", "Canvaro Studio"));
    QCoreApplication::setApplicationVersion(QCoreApplication::translate("main", "0.1.0"));
    QCoreApplication::setOrganizationDomain(QCoreApplication::translate("main", "canvaro.org"));
    QCoreApplication::setOrganizationName(QCoreApplication::translate("main", "Canvaro"));

    MainWindow window;
    window.show();

    if (argc > 1) {
        const QFileInfo file(QString::fromUtf8(argv[1]));
        if (file.exists())
            window.openFile(file.absoluteFilePath());
    }
    return app.exec();
}
