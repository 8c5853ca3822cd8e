#include "format.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace formats {

namespace {

struct Named {
    std::string_view name;
    Format format;
};

constexpr Named kNames[] = {
    {"bmp", Format::Bmp},   {"png", Format::Png},   {"jpg", Format::Jpeg}, {"jpeg", Format::Jpeg},
    {"webp", Format::WebP}, {"gif", Format::Gif},   {"tif", Format::Tiff}, {"tiff", Format::Tiff},
};

bool StartsWith(std::span<const std::uint8_t> head, std::size_t at, std::string_view bytes) {
    return head.size() >= at + bytes.size() && std::memcmp(head.data() + at, bytes.data(), bytes.size()) == 0;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

}  // namespace

std::optional<Format> Sniff(std::span<const std::uint8_t> head) {
    using namespace std::string_view_literals;
    if (StartsWith(head, 0, "\x89PNG\r\n\x1a\n"sv)) return Format::Png;
    if (StartsWith(head, 0, "\xff\xd8\xff"sv)) return Format::Jpeg;
    if (StartsWith(head, 0, "RIFF"sv) && StartsWith(head, 8, "WEBP"sv)) return Format::WebP;
    if (StartsWith(head, 0, "GIF87a"sv) || StartsWith(head, 0, "GIF89a"sv)) return Format::Gif;
    if (StartsWith(head, 0, "II*\0"sv) || StartsWith(head, 0, "MM\0*"sv)) return Format::Tiff;
    return std::nullopt;
}

std::string_view NameOf(Format format) {
    switch (format) {
        case Format::Bmp: return "BMP";
        case Format::Png: return "PNG";
        case Format::Jpeg: return "JPEG";
        case Format::WebP: return "WebP";
        case Format::Gif: return "GIF";
        case Format::Tiff: return "TIFF";
    }
    return "";
}

std::optional<Format> FormatNamed(std::string_view name) {
    const std::string lower = Lower(name);
    for (const Named& named : kNames)
        if (named.name == lower) return named.format;
    return std::nullopt;
}

std::optional<Format> FormatOfExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
    std::optional<Format> format = FormatNamed(path.substr(dot + 1));
    if (format && !Writable(*format)) return std::nullopt;
    return format;
}

std::string_view ExtensionOf(Format format) {
    switch (format) {
        case Format::Bmp: return ".bmp";
        case Format::Png: return ".png";
        case Format::Jpeg: return ".jpg";
        case Format::WebP: return ".webp";
        case Format::Gif: return ".gif";
        case Format::Tiff: return ".tif";
    }
    return "";
}

bool Writable(Format format) { return format != Format::Gif; }

bool TakesQuality(Format format) { return format == Format::Jpeg || format == Format::WebP; }

}  // namespace formats
