#pragma once

#include "ChannelTables.h"

#include <QColor>
#include <QImage>

#include <array>

class Histogram;
class OperationProgress;

// The colour adjustments of the Adjust menu and the filter bar, as point operations over the
// pixels' 8-bit straight colour (see PixelMapper: alpha never changes, fully transparent pixels
// stay as they are). Those that are one table per channel come as ChannelTables, applied with
// PixelMapper::apply; the others take an image and return a new one. With a `progress`, each
// reports into it and stops with OperationProgress::OperationCancelled once it is cancelled.
//
// Each works on every pixel alone, so on the pixels a view samples it gives exactly what it gives
// on the whole image there: a live preview costs what the view costs. Auto Levels, Auto Contrast
// and Dithering are the exceptions (they read the whole image) and have no preview.
class Adjustments
{
public:
    // The filter bar's steps, one notch of the matching dialog's slider.
    static constexpr int brightnessStep = 10;
    static constexpr int contrastStep = 10;
    static constexpr int saturationStep = 10;
    // Gamma in hundredths, as the gamma dialog's slider has it.
    static constexpr int gammaStep = 10;

    static ChannelTables negative();
    // Both from -100 to 100; 0 and 0 change nothing. Brightness shifts every value by up to half
    // the range, contrast scales the distance from the middle grey (-100 makes it flat grey).
    static ChannelTables brightnessContrast(int brightness, int contrast);
    // Gamma above 1 brightens the midtones; 1 changes nothing.
    static ChannelTables gamma(double red, double green, double blue);

    // One channel's levels: input black and white points, the grey point as a gamma, and the
    // output range.
    struct Levels
    {
        int inputBlack = 0;
        double grey = 1.0;
        int inputWhite = 255;
        int outputBlack = 0;
        int outputWhite = 255;
        ChannelTables::Table table() const;
        bool operator==(const Levels &other) const;
    };
    // Each channel's own levels, then the master levels over all three.
    static ChannelTables levels(const Levels &master, const Levels &red, const Levels &green,
                                const Levels &blue);

    // Each channel stretched to the full range, the darkest and brightest 0.5 % left out.
    static ChannelTables autoLevels(const Histogram &histogram);
    // Fixed gentle tone curves that lift the shadows or the highlights.
    static ChannelTables moreShadows();
    static ChannelTables moreHighlights();
    // `levels` values per channel, from 2 to 64, spread evenly from 0 to 255.
    static ChannelTables posterize(int levels);

    // A colour balance shift of one pair of colours in the shadows, midtones and highlights, each
    // from -100 (towards cyan, magenta or yellow) to 100 (towards red, green or blue).
    struct ToneShift
    {
        int shadows = 0;
        int midtones = 0;
        int highlights = 0;
    };
    static ChannelTables colourBalance(const ToneShift &cyanRed, const ToneShift &magentaGreen,
                                       const ToneShift &yellowBlue);

    // Hue turned by `hue` degrees (-180 to 180), saturation and lightness each from -100 to 100.
    static QImage hueSaturation(const QImage &image, int hue, int saturation, int lightness,
                                OperationProgress *progress);
    // The channel each new channel is taken from (0 red, 1 green, 2 blue): {2, 1, 0} swaps red
    // and blue.
    using ChannelOrder = std::array<int, 3>;
    static QImage swapChannels(const QImage &image, const ChannelOrder &order,
                               OperationProgress *progress);
    // Every pixel whose channels all lie within `tolerance` of `from` becomes `to`.
    static QImage replaceColour(const QImage &image, const QColor &from, int tolerance,
                                const QColor &to, OperationProgress *progress);
    // Pixels whose hue lies from `firstHue` to `lastHue` (degrees, going round through 360 when
    // the first is larger) get their hue turned by `hueShift` and their saturation changed by
    // `saturation` (-100 to 100). Greys have no hue and stay.
    static QImage replaceColourRange(const QImage &image, int firstHue, int lastHue, int hueShift,
                                     int saturation, OperationProgress *progress);
    // Luminance mapped onto the line from `dark` to `light`.
    static QImage duotone(const QImage &image, const QColor &dark, const QColor &light,
                          OperationProgress *progress);
    // Reduced to the 216 web-safe colours (six levels per channel) with Floyd-Steinberg error
    // diffusion.
    static QImage dithered(const QImage &image, OperationProgress *progress);

    // Whole commands: the histogram of the image and its stretch.
    static QImage autoLevelled(const QImage &image, OperationProgress *progress);
    // Luminance stretched to the full range, the darkest and brightest 0.5 % left out, with
    // each pixel's hue kept.
    static QImage autoContrasted(const QImage &image, OperationProgress *progress);
};
