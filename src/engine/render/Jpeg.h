#pragma once
// Jpeg: the game's own baseline JPEG codec. Photos are stored with it: the encoder writes 8-bit
// baseline files (YCbCr, chroma halved both ways, the standard Huffman tables) and the decoder reads
// any baseline or extended-Huffman file with one or three components, any sampling and restart markers.
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fm::jpeg {

/// Baseline JPEG bytes of the image at `quality` 1..100 (clamped); alpha is dropped.
std::vector<std::uint8_t> encode(const Image& image, int quality = 75);
/// True when the bytes begin as a JPEG file does, whatever the file is called.
bool looksLike(std::span<const std::uint8_t> bytes);
/// Decodes a JPEG into an opaque image. Throws a Fault for progressive or arithmetic-coded files and
/// for bytes that are damaged or cut short.
Image decode(std::span<const std::uint8_t> bytes);
/// The width and height its frame header gives, read without decoding; none when no header is found.
std::optional<glm::ivec2> sizeOf(std::span<const std::uint8_t> bytes);

} // namespace fm::jpeg
