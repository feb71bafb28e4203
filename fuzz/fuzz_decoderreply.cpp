// Feeds arbitrary bytes to the editor's side of the decoder program's reply pipe, as a decoder
// taken over by a hostile file could write them. Records must be taken apart without reading past
// their end, and a result the parser accepts must describe pixels a QImage can lie over.

#include "DecoderReply.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray buffer(reinterpret_cast<const char *>(data), int(size));
    char type = 0;
    QByteArray payload;
    bool malformed = false;
    while (DecoderReply::takeRecord(buffer, &type, &payload, &malformed)) {
        check(payload.size() <= DecoderReply::maximumRecord);
        DecoderReply reply;
        if (type != DecoderReply::resultRecord || !DecoderReply::parse(payload, &reply))
            continue;
        check(reply.messages.size() <= DecoderReply::maximumMessages);
        if (reply.hasImage()) {
            check(reply.width > 0 && reply.height > 0 && reply.bytesPerLine % 4 == 0);
            const int depth = QImage::toPixelFormat(QImage::Format(reply.format)).bitsPerPixel();
            check(qint64(reply.bytesPerLine) * 8 >= qint64(reply.width) * depth);
        }
    }
    return 0;
}
