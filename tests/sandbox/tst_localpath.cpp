// File names as bytes: every byte string comes back from its text unchanged, and a valid UTF-8
// name reads as Qt reads it.

#include "LocalPath.h"

#include <QUrl>
#include <QtTest>

// Each test function runs once per row of its matching _data function; fileUrlsKeepTheirBytes has
// none and runs once.
class TestLocalPath : public QObject
{
    Q_OBJECT
private slots:
    void bytesComeBackUnchanged_data();
    void bytesComeBackUnchanged();
    void fileUrlsKeepTheirBytes();
};

// The utf8 column says whether the bytes are well-formed UTF-8. It settles both the expected
// answer of qtCanName and whether the text can be compared with Qt's own reading.
void TestLocalPath::bytesComeBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ascii") << QByteArray("/tmp/a b.png") << true;
    QTest::newRow("umlaut and CJK") << QByteArray("/tmp/\xc3\x84rger \xe5\x86\x99.png") << true;
    QTest::newRow("outside the BMP") << QByteArray("/tmp/\xf0\x9f\x93\xb7.png") << true;
    QTest::newRow("latin-1") << QByteArray("/tmp/caf\xe9.png") << false;
    QTest::newRow("a lone 0xff") << QByteArray("\xff") << false;
    QTest::newRow("a sequence cut short") << QByteArray("a\xe5\x86") << false;
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("an encoded surrogate") << QByteArray("\xed\xb3\xbf") << false;
    QTest::newRow("past Unicode") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("a lead byte before ascii") << QByteArray("\xc3(") << false;
}

void TestLocalPath::bytesComeBackUnchanged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const QString text = LocalPath::decode(bytes);
    QCOMPARE(LocalPath::encode(text), bytes);
    QCOMPARE(LocalPath::qtCanName(text), utf8);
    // Only valid rows are compared with fromUtf8, which puts replacement characters in place of
    // bad bytes and so loses them.
    if (utf8)
        QCOMPARE(text, QString::fromUtf8(bytes));
}

void TestLocalPath::fileUrlsKeepTheirBytes()
{
    const QByteArray bytes("/tmp/caf\xe9 \xff.png");
    // The slash is excluded from the encoding so that the path keeps its separators, while 0xe9
    // becomes %E9 and 0xff becomes %FF. What is left is plain ASCII, which fromLatin1 carries over
    // exactly.
    const QUrl url(QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/")));
    QCOMPARE(LocalPath::encode(LocalPath::fromUrl(url)), bytes);
    QCOMPARE(LocalPath::fromUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/\u00c4 b.png"))),
             QStringLiteral("/tmp/\u00c4 b.png"));
}

QTEST_APPLESS_MAIN(TestLocalPath)
#include "tst_localpath.moc"
