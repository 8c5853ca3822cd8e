// The file formats that pictures are read from and written to, told apart by their first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace formats {

enum class Format { Bmp, Png, Jpeg, WebP, Gif, Tiff };

// The bytes that tell every format apart.
constexpr std::size_t kSniffBytes = 12;

// The format whose signature the file starts with; nothing for a file that is none of the
// compressed formats (a BMP, or no picture at all: the BMP reader has the last word on it).
std::optional<Format> Sniff(std::span<const std::uint8_t> head);

// Its short name, as orvan-fx's --format takes it and the reasons name it ("PNG").
std::string_view NameOf(Format format);
// The format that orvan-fx's --format names (any case: png, jpg, jpeg, webp, tif, tiff, bmp).
std::optional<Format> FormatNamed(std::string_view name);
// The writable format that a file name's extension asks for (".png", ".JPG", ...).
std::optional<Format> FormatOfExtension(std::string_view path);
// The extension a saved file of the format is given (".png").
std::string_view ExtensionOf(Format format);
bool Writable(Format format);
// Whether a quality from 1 to 100 means anything to the format's writer.
bool TakesQuality(Format format);

}  // namespace formats
