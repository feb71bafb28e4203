// Image operations as values: their parameters are checked against the types, and every step name
// batch knows is an operation with batch's parameters.

#include "BatchSteps.h"
#include "Operation.h"
#include "OperationProgress.h"
#include "OperationRegistry.h"

#include <QJsonDocument>
#include <QSet>
#include <QtTest>

// Checks operations held as data, an id with named parameters, from three sides: what fromJson()
// and fromParameters() accept or refuse, whether the registry covers the batch steps and is
// consistent in itself, and whether a value, once built, runs with the parameters it holds.
class TestOperations : public QObject
{
    Q_OBJECT

private slots:
    void parametersAreChecked_data();
    void parametersAreChecked();
    void checkedValuesTakeTheirTypes();
    void batchStepsAreOperations();
    void idsAreUniqueAndTitled();
    void valuesRunWithTheirParameters();
};

void TestOperations::parametersAreChecked_data()
{
    QTest::addColumn<QString>("id");
    // A JSON object, as a recipe writes it.
    QTest::addColumn<QString>("parameters");
    // Empty when the value is valid; else the word the error must name.
    QTest::addColumn<QString>("named");
    // This column and the next serve valid rows: the parameter to read back and what it must hold.
    // Refused rows leave both empty, as the test returns before it uses them.
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("missing takes the default") << "noise"
                                               << "{}"
                                               << ""
                                               << "amount" << QVariant(30);
    QTest::newRow("in range") << "noise"
                              << R"({"amount": 100})"
                              << ""
                              << "amount" << QVariant(100);
    // JSON has one number type, so 40.0 counts as whole; 30.5, further down, is refused and not
    // rounded.
    QTest::newRow("a whole number written as a fraction") << "noise"
                                                          << R"({"amount": 40.0})"
                                                          << ""
                                                          << "amount" << QVariant(40);
    // 100 is accepted above and 101 refused here, so the upper limit is 100 itself. A value out of
    // range is an error and is not pulled back to the limit.
    QTest::newRow("above the range") << "noise"
                                     << R"({"amount": 101})"
                                     << "amount"
                                     << "" << QVariant();
    QTest::newRow("below the range") << "noise"
                                     << R"({"radius": 0})"
                                     << "radius"
                                     << "" << QVariant();
    QTest::newRow("a fraction for a whole number") << "noise"
                                                   << R"({"amount": 30.5})"
                                                   << "amount"
                                                   << "" << QVariant();
    QTest::newRow("a string for a number") << "noise"
                                           << R"({"amount": "30"})"
                                           << "amount"
                                           << "" << QVariant();
    QTest::newRow("unknown parameter") << "noise"
                                       << R"({"strength": 3})"
                                       << "strength"
                                       << "" << QVariant();
    QTest::newRow("a choice by name") << "noise"
                                      << R"({"kind": "poisson"})"
                                      << ""
                                      << "kind" << QVariant(QStringLiteral("poisson"));
    QTest::newRow("a choice not offered") << "noise"
                                          << R"({"kind": "pink"})"
                                          << "kind"
                                          << "" << QVariant();
    QTest::newRow("a choice by index") << "noise"
                                       << R"({"kind": 1})"
                                       << "kind"
                                       << "" << QVariant();
    QTest::newRow("a boolean") << "fit"
                               << R"({"enlarge": true})"
                               << ""
                               << "enlarge" << QVariant(true);
    // Types are strict: 1 is not taken as true, just as "30" is not taken as 30 above.
    QTest::newRow("a number for a boolean") << "fit"
                                            << R"({"enlarge": 1})"
                                            << "enlarge"
                                            << "" << QVariant();
    // A key with null counts as given. It is refused, where a key left out takes the default, as
    // in the first row.
    QTest::newRow("null for a number") << "resize"
                                       << R"({"width": null})"
                                       << "width"
                                       << "" << QVariant();
    QTest::newRow("parameters for one without any") << "blur"
                                                    << R"({"radius": 2})"
                                                    << "radius"
                                                    << "" << QVariant();
    QTest::newRow("unknown operation") << "sparkle"
                                       << "{}"
                                       << "sparkle"
                                       << "" << QVariant();
}

void TestOperations::parametersAreChecked()
{
    QFETCH(QString, id);
    QFETCH(QString, parameters);
    QFETCH(QString, named);
    QFETCH(QString, checked);
    QFETCH(QVariant, value);
    // Text that is not valid JSON gives an empty object without complaint, and the row would then
    // test the defaults, so a typo in a row can go unnoticed.
    const QJsonObject json = QJsonDocument::fromJson(parameters.toUtf8()).object();
    QString error;
    const Operation operation = Operation::fromJson(id, json, &error);
    if (!named.isEmpty()) {
        QVERIFY(!operation.isValid());
        // The quotes are part of the search, so a longer word that merely contains the name does
        // not match.
        QVERIFY2(error.contains(QLatin1Char('"') + named + QLatin1Char('"')), qPrintable(error));
        return;
    }
    QVERIFY2(operation.isValid(), qPrintable(error));
    QCOMPARE(operation.id(), id);
    QCOMPARE(operation.value(checked), value);
    // Every parameter has a value, given or not, and it writes back as it was read.
    QCOMPARE(operation.parameters().size(), int(operation.type()->parameters.size()));
    QCOMPARE(Operation::fromJson(id, operation.parametersJson()), operation);
}

void TestOperations::checkedValuesTakeTheirTypes()
{
    // A QVariantMap's values (from a dialog) are checked as JSON's are.
    QString error;
    // The map mixes an int with a qlonglong and leaves out the resampling: the height must end up
    // stored as int, and the missing choice as its default.
    Operation resize = Operation::fromParameters(
        QStringLiteral("resize"),
        {{QStringLiteral("width"), 640}, {QStringLiteral("height"), qlonglong(480)}}, &error);
    QVERIFY2(resize.isValid(), qPrintable(error));
    QCOMPARE(resize.value(QStringLiteral("height")).userType(), int(QMetaType::Int));
    QCOMPARE(resize.choice(QStringLiteral("resampling")), QStringLiteral("automatic"));
    // The text is refused although it spells a whole number, and the error names the parameter.
    QVERIFY(!resize.set(QStringLiteral("width"), QStringLiteral("640"), &error));
    QVERIFY(error.contains(QLatin1String("\"width\"")));
    // A refused value leaves the one before.
    QCOMPARE(resize.integer(QStringLiteral("width")), 640);
    QVERIFY(!resize.set(QStringLiteral("depth"), 8));
}

void TestOperations::batchStepsAreOperations()
{
    // Recipes name these steps today: each is an operation of the same name that takes the same
    // parameters with the same defaults.
    const QStringList names = BatchSteps::names();
    // A batch step added or removed changes this number; an added one also needs an operation of
    // the same name.
    QCOMPARE(names.size(), 19);
    for (const QString &name : names) {
        const OperationType *type = OperationRegistry::find(name);
        QVERIFY2(type, qPrintable(name));
        const QJsonObject defaults = BatchSteps::find(name)->defaults;
        const Operation operation(type);
        // Goes one way only: an operation may have parameters batch does not know. Values are
        // compared as JSON, so a number and a string that look the same differ.
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            QVERIFY2(type->parameter(it.key()), qPrintable(name + QLatin1Char('.') + it.key()));
            QCOMPARE(operation.parametersJson().value(it.key()), it.value());
        }
    }
}

void TestOperations::idsAreUniqueAndTitled()
{
    QSet<QString> ids;
    for (const OperationType &type : OperationRegistry::all()) {
        QVERIFY2(!ids.contains(type.id), qPrintable(type.id));
        ids.insert(type.id);
        QVERIFY2(type.title && *type.title, qPrintable(type.id));
        QVERIFY2(type.apply, qPrintable(type.id));
        for (const OperationParameter &parameter : type.parameters) {
            QString error;
            // A refusal comes back as a null QVariant. A default that broke its own parameter's
            // rule would otherwise reach operations that leave the parameter out.
            QVERIFY2(!parameter.checked(parameter.defaultValue, &error).isNull(),
                     qPrintable(type.id + QLatin1Char('.') + parameter.name + error));
        }
    }
}

void TestOperations::valuesRunWithTheirParameters()
{
    // No two pixels are alike: red runs from 0 to 180 and green from 0 to 160, so a wrong row or
    // column shows. Alpha is 255, so changing between premultiplied and straight loses nothing.
    QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(60 * x, 80 * y, 20));
    OperationProgress progress;
    const Operation flip = Operation::fromParameters(
        QStringLiteral("flip"), {{QStringLiteral("direction"), QStringLiteral("vertical")}});
    // The flip may answer in another format, and == is false across formats, so the result is
    // brought back to the image's own.
    QCOMPARE(flip.apply(image, progress).convertToFormat(image.format()),
             image.mirrored(false, true));
    const Operation resize = Operation::fromParameters(
        QStringLiteral("resize"), {{QStringLiteral("width"), 8}, {QStringLiteral("height"), 6}});
    // A small image keeps its hard edges: "automatic" is nearest neighbour there.
    const QImage larger = resize.apply(image, progress);
    QCOMPARE(larger.size(), QSize(8, 6));
    // At twice the size, nearest neighbour takes pixel (7, 5) from (7 / 2, 5 / 2) = (3, 2), which
    // is qRgb(180, 160, 20), unchanged.
    QCOMPARE(larger.pixel(7, 5), image.pixel(3, 2));
    // An operation without a type has nothing to run and gives a null image.
    QVERIFY(Operation().apply(image, progress).isNull());
}

QTEST_GUILESS_MAIN(TestOperations)
#include "tst_operations.moc"
