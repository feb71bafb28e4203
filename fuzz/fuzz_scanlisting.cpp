// Feeds arbitrary helper output to the scan manager's listing parser. The parser reads the output
// of the process that signalled it, so the bytes travel through a real pipe: a long-lived "cat"
// echoes each input, and its output signal drives the manager's own slot, unchanged.

#include "ScanManager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {
QProcess *echo = nullptr;

void check(bool condition)
{
    if (!condition)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_scanlisting";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    echo = new QProcess;
    echo->start(QStringLiteral("cat"), QStringList());
    if (!echo->waitForStarted())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // A fresh manager per input: a listing run starts from an empty list.
    ScanManager manager;
    qint64 echoed = 0;
    // Connected first, so it sees each chunk before the parser reads it all.
    const auto counter = QObject::connect(echo, &QProcess::readyReadStandardOutput,
                                          [&echoed] { echoed += echo->bytesAvailable(); });
    QObject::connect(echo, SIGNAL(readyReadStandardOutput()), &manager,
                     SLOT(onReadyReadStandardOutput()));
    echo->write(reinterpret_cast<const char *>(data), qint64(size));
    while (echoed < qint64(size))
        check(echo->waitForReadyRead(10000));
    QObject::disconnect(counter);
    QObject::disconnect(echo, nullptr, &manager, nullptr);

    // Every entry is a digit, a colon and the rest of its line; no entry without a colon in the
    // input.
    static const QRegularExpression entry(QStringLiteral("^\\d:[^\\n]*$"));
    const QStringList devices = manager.devices();
    check(devices.size() <=
          QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)).count(':'));
    for (const QString &device : devices)
        check(entry.match(device).hasMatch());
    return 0;
}
