/*
 * Checks what can be told from a JPEG's bytes before decoding: whether the signature is there,
 * what size the frame header declares, and whether that size is acceptable. jpegStart builds a
 * minimal header in memory, so no picture files are needed.
 */
#include "kit/jpeg_check.h"

#include <gtest/gtest.h>

namespace {

TEST(JpegSignatureError, TellsEmptyAndForeignFilesApart)
{
    using namespace std::string_view_literals;
    EXPECT_EQ(kit::jpegSignatureError(""sv), kit::jpegEmpty);
    // A single correct byte is still too short for a signature and counts as foreign, not as
    // empty.
    EXPECT_EQ(kit::jpegSignatureError("\xFF"sv), kit::jpegNotJpeg);
    EXPECT_EQ(kit::jpegSignatureError("This is not a picture."sv), kit::jpegNotJpeg);
    EXPECT_EQ(kit::jpegSignatureError("\x89PNG\r\n"sv), kit::jpegNotJpeg);
    EXPECT_EQ(kit::jpegSignatureError("\xFF\xD8\xFF\xE0"sv), std::nullopt);
    EXPECT_EQ(kit::jpegErrorText(kit::jpegNotJpeg), "JPEG error #53");
    EXPECT_EQ(kit::jpegErrorText(kit::jpegEmpty), "JPEG error #42");
}

// A JPEG's start: SOI, an APP0 segment, a DQT stub, then the frame header.
std::string jpegStart(unsigned char sof, int width, int height)
{
    std::string b = "\xFF\xD8";
    // The length is passed because the literal holds a zero byte that would end it early. The
    // segment's 6 counts its own two bytes plus "JFIF".
    b += std::string("\xFF\xE0\x00\x06JFIF", 8);
    b += std::string("\xFF\xFF\xDB\x00\x03\x00", 6); // with a fill byte before the marker
    b += std::string{'\xFF', static_cast<char>(sof), '\x00', '\x11', '\x08'};
    // The frame header stores height before width, high byte first: 450 is 0x01C2 and goes in as
    // 01 C2.
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string(12, '\x01');
    return b;
}

TEST(JpegFrameSize, ReadsTheDeclaredSizeFromTheFrameHeader)
{
    const auto baseline = kit::jpegFrameSize(jpegStart(0xC0, 600, 450));
    ASSERT_TRUE(baseline);
    EXPECT_EQ(baseline->width, 600);
    EXPECT_EQ(baseline->height, 450);
    // 30000 is 0x7530, so both bytes of each side count. A different frame marker is read in the
    // same way.
    const auto progressive = kit::jpegFrameSize(jpegStart(0xC2, 30000, 30000));
    ASSERT_TRUE(progressive);
    EXPECT_EQ(progressive->width, 30000);
    EXPECT_EQ(progressive->height, 30000);
}

TEST(JpegFrameSize, NoSizeWhereThereIsNoFrameHeader)
{
    using namespace std::string_view_literals;
    const std::string whole = jpegStart(0xC0, 600, 450);
    // 2 + 8 + 6 bytes come before the frame marker, so 20 bytes keep the marker and its length but
    // lose the size.
    EXPECT_FALSE(kit::jpegFrameSize(whole.substr(0, 20)));     // cut before the frame header
    EXPECT_FALSE(kit::jpegFrameSize("\xFF\xD8\xFF\xDA\x00\x02"sv)); // a scan first
    EXPECT_FALSE(kit::jpegFrameSize("\xFF\xD8garbage"sv));
    EXPECT_FALSE(kit::jpegFrameSize("\xFF\xD8\xFF\xE0\xFF\xFF"sv)); // a length past the end
    EXPECT_FALSE(kit::jpegFrameSize("not a jpeg"sv));
}

TEST(JpegTooLarge, RefusesWhatWouldExhaustMemory)
{
    EXPECT_FALSE(kit::jpegTooLarge(600, 450));
    // 64 million pixels pass and 900 million do not. 65500 x 1 has few pixels, so a side is also
    // limited by itself, and a zero side is refused.
    EXPECT_FALSE(kit::jpegTooLarge(8000, 8000));
    EXPECT_TRUE(kit::jpegTooLarge(30000, 30000));
    EXPECT_TRUE(kit::jpegTooLarge(65500, 1));
    EXPECT_TRUE(kit::jpegTooLarge(0, 10));
}

} // namespace
