// A file's format comes from its first bytes; a saved file's from the extension typed.
#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

#include "formats/format.h"

namespace {

using formats::Format;

std::optional<Format> SniffText(const std::string& text) {
    return formats::Sniff({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(FormatTest, SniffsBySignatureOnly) {
    EXPECT_EQ(SniffText("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s), Format::Png);
    EXPECT_EQ(SniffText("\xff\xd8\xff\xe0"), Format::Jpeg);
    EXPECT_EQ(SniffText("RIFF\x10\0\0\0WEBPVP8 "s), Format::WebP);
    EXPECT_EQ(SniffText("GIF89a"), Format::Gif);
    EXPECT_EQ(SniffText("GIF87a"), Format::Gif);
    EXPECT_EQ(SniffText("II*\0"s), Format::Tiff);
    EXPECT_EQ(SniffText("MM\0*"s), Format::Tiff);
    // BMP, a RIFF of another kind, a signature cut short, nothing: for the BMP reader to judge.
    for (const std::string& other : {"BM6\0\0\0"s, "RIFF\x10\0\0\0WAVEfmt "s, "\x89PNG\r\n"s, "GIF8"s, ""s})
        EXPECT_EQ(SniffText(other), std::nullopt) << other;
}

TEST(FormatTest, ExtensionsAndNames) {
    EXPECT_EQ(formats::FormatOfExtension("a/b/photo.JPG"), Format::Jpeg);
    EXPECT_EQ(formats::FormatOfExtension("x.jpeg"), Format::Jpeg);
    EXPECT_EQ(formats::FormatOfExtension("x.tiff"), Format::Tiff);
    EXPECT_EQ(formats::FormatOfExtension("x.webp"), Format::WebP);
    EXPECT_EQ(formats::FormatOfExtension("x.Bmp"), Format::Bmp);
    // GIF is read only; a dot in a folder's name is no extension.
    EXPECT_EQ(formats::FormatOfExtension("x.gif"), std::nullopt);
    EXPECT_EQ(formats::FormatOfExtension("pictures.png/photo"), std::nullopt);
    EXPECT_EQ(formats::FormatOfExtension("photo"), std::nullopt);
    EXPECT_EQ(formats::FormatNamed("TIF"), Format::Tiff);
    EXPECT_EQ(formats::FormatNamed("jpeg2000"), std::nullopt);
}

}  // namespace
