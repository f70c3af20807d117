/*
 * Computes the contrast of two colours from their luminances and keeps a preferred text colour
 * only when it contrasts enough.
 */
#include "present/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour in sRGB.
double Luminance(std::uint32_t colour) {
    const auto channel = [](std::uint32_t value) {
        // The mask keeps the lowest byte, so the shifts below pick out green and blue.
        const double c = static_cast<double>(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour) + 0.7152 * channel(colour >> 8) +
           0.0722 * channel(colour >> 16);
}

}  // namespace

double ContrastRatio(std::uint32_t first, std::uint32_t second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    // Lighter over darker, whatever the argument order: black and white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::uint32_t ReadableColour(std::uint32_t preferred,
                             std::uint32_t fallback,
                             std::uint32_t background) {
    return ContrastRatio(preferred, background) >= kReadableContrast ? preferred : fallback;
}
