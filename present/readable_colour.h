#pragma once
// Text colours that can be read: the contrast of two colours as the web's accessibility rules
// measure it (1 to 21), and the choice of a softer colour only where it is still readable.

#include <cstdint>

// Colours as Windows keeps them: 0x00BBGGRR.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

// Readable text wants at least 4.5:1 against its background.
inline constexpr double kReadableContrast = 4.5;

// `preferred` where it reads at least kReadableContrast on `background`, otherwise `fallback`
// (the ordinary text colour, which reads).
std::uint32_t ReadableColour(std::uint32_t preferred,
                             std::uint32_t fallback,
                             std::uint32_t background);
