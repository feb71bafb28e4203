/*
 * Checks the About dialog through its widgets: the application's name and version, the credits
 * button and text, and both ways of closing. Each test builds its own dialog, so no widget state
 * carries over. Widgets are looked up by object name and used without a null check, so renaming
 * one in the dialog means changing it here too.
 */
#include "aboutDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

class TestAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void showsTheApplicationIdentity();
    void creditsToggle();
    void creditsNameNoOne();
    void closeEndsTheDialog_data();
    void closeEndsTheDialog();
};

void TestAboutDialog::showsTheApplicationIdentity()
{
    // Set before the dialog is built, so that labels filled during construction already see these
    // values. They are made up, so a name or version fixed in the dialog would fail the
    // comparison.
    QCoreApplication::setApplicationName(QStringLiteral("Canvaro Test Edition"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    aboutDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
    QCOMPARE(dialog.findChild<QLabel *>("appName")->text(), QStringLiteral("Canvaro Test Edition"));
    QCOMPARE(dialog.findChild<QLabel *>("appVersion")->text(), QStringLiteral("9.8.7"));
    QCOMPARE(dialog.findChild<QLabel *>("appDescription")->text(),
             QStringLiteral("A simple but featureful editor."));
    auto *url = dialog.findChild<QLabel *>("appUrl");
    QVERIFY(url->openExternalLinks());
    QVERIFY(url->text().contains(QStringLiteral("<a href=")));
}

void TestAboutDialog::creditsToggle()
{
    aboutDialog dialog(nullptr);
    // A child of a hidden window never counts as visible, so without this the check after the
    // first click could not pass.
    dialog.show();
    auto *credits = dialog.findChild<QTextEdit *>("creditsTextArea");
    auto *button = dialog.findChild<QPushButton *>("pushButton_2");
    // The ampersand marks the keyboard mnemonic and is part of what text() returns.
    QCOMPARE(button->text(), QStringLiteral("C&redits"));
    QVERIFY(!credits->isVisible());
    button->click();
    QVERIFY(credits->isVisible());
    QVERIFY(credits->isReadOnly());
    button->click();
    QVERIFY(!credits->isVisible());
}

void TestAboutDialog::creditsNameNoOne()
{
    aboutDialog dialog(nullptr);
    const QString credits = dialog.findChild<QTextEdit *>("creditsTextArea")->toPlainText();
    QVERIFY(credits.contains(QStringLiteral("The Canvaro Studio contributors")));
    QVERIFY(credits.contains(QStringLiteral("Qt")));
    QVERIFY(credits.contains(QStringLiteral("GraphicsMagick")));
    // Every line is a heading, the contributors as a group, or a library.
    for (const QString &line : credits.split('\n', Qt::SkipEmptyParts)) {
        // Headings and the group must match exactly, while library lines need only the right
        // start, so details may follow the name. Another kind of line fails the test, and the
        // message quotes it.
        const bool known = line == QStringLiteral("Development") ||
                           line == QStringLiteral("Artwork") ||
                           line == QStringLiteral("Built with") ||
                           line == QStringLiteral("The Canvaro Studio contributors") ||
                           line.startsWith(QStringLiteral("Qt:")) ||
                           line.startsWith(QStringLiteral("GraphicsMagick"));
        QVERIFY2(known, qPrintable(line));
    }
}

void TestAboutDialog::closeEndsTheDialog_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Close button") << true;
    QTest::newRow("window close") << false;
}

void TestAboutDialog::closeEndsTheDialog()
{
    QFETCH(bool, byButton);
    aboutDialog dialog(nullptr);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Queued before exec(), which blocks; the zero timer fires once the dialog's event loop runs.
    QTimer::singleShot(0, &dialog, [&] {
        if (byButton)
            dialog.findChild<QPushButton *>("pushButton")->click();
        else
            dialog.close();
    });
    dialog.exec();
    // Exactly one signal: closing either way must neither skip finished nor emit it twice.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
