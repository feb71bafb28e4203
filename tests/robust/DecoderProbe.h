#pragma once

#include <QByteArray>
#include <QString>

class ImageDecoder;

// What a decoder taken over by a hostile file would try, built into a test copy of the decoder
// program (canvaro-decoder-probe) in place of its decoding step: confined exactly as the real one,
// it attempts the attack the format hint names, with the parameters the "image file" holds, and
// answers with what came of it: "refused: <reason>" or "succeeded: <what>". The attacks that
// concern the pixels answer with a picture decoded into the shared memory as usual.
class DecoderProbe
{
public:
    static QString attack(const QByteArray &name, int file, ImageDecoder &decoder);
    // Runs once the answer is sent, until the decoder is stopped: a writer that outlives its
    // answer.
    static void afterAnswer(const QByteArray &name, unsigned char *pixels, long long bytes,
                            int memory);
};
