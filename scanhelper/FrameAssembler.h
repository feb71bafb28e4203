#pragma once

#include "RgbImage.h"

#include <sane/sane.h>

#include <string>
#include <vector>

// Turns the frames a SANE device sends into one RGB picture: a grey or an interleaved colour frame,
// or one frame per colour band from three-pass scanners, at 1, 8 or 16 bits per sample.
class FrameAssembler
{
public:
    // Adds the data of one frame, read with the given parameters. Returns false and fills error
    // when the frame cannot be used.
    bool addFrame(const SANE_Parameters &parameters, const std::vector<unsigned char> &data,
                  std::string &error);
    // Hands over the picture once all frames are in.
    bool finish(RgbImage &picture, std::string &error);

private:
    bool prepare(int width, int height, std::string &error);

    RgbImage image;
    bool bandsSeen[3] = {false, false, false};
    bool complete = false;
};
