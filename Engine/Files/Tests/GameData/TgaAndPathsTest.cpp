// The TGA writer's layout and the parent folder of paths.

#include "Engine/Rendering/TgaWriter.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Writes the image into a memory stream and returns all its bytes. The error text is taken right
// after the writer ran, before the stream is rewound and read, and is empty on success.
std::string TgaWrite(const UBYTE *pubPixels, PIX pixWidth, PIX pixHeight, BOOL bAlpha, std::string &strError) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  texSaveTGA(ec, strm, pubPixels, pixWidth, pixHeight, bAlpha);
  strError = ec.GetText();
  std::string str((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  if (!str.empty()) strm.Read_t(ec, str.data(), (SLONG)str.size());
  return str;
}

TEST(TgaWriter, HeaderAndPixelsInFileOrder) {
  // Two by two: red, green / blue, white half transparent.
  const UBYTE aubPixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  std::string strError;
  const std::string str24 = TgaWrite(aubPixels, 2, 2, FALSE, strError);
  EXPECT_EQ(strError, "");
  const std::string strHeader24("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x18\x20", 18);
  // Pixels are stored blue first: red 255, 0, 0 becomes 0, 0, 255. Without alpha the fourth byte
  // of each pixel is dropped, so four pixels take 12 bytes; with alpha they take 16 and the last
  // one ends in 128.
  EXPECT_EQ(str24, strHeader24 + std::string("\0\0\xFF\0\xFF\0\xFF\0\0\xFF\xFF\xFF", 12));
  const std::string str32 = TgaWrite(aubPixels, 2, 2, TRUE, strError);
  const std::string strHeader32("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x20\x28", 18);
  EXPECT_EQ(str32, strHeader32 + std::string("\0\0\xFF\xFF\0\xFF\0\xFF\xFF\0\0\xFF\xFF\xFF\xFF\x80", 16));
  // Sizes a TGA header cannot hold fail before anything is written.
  EXPECT_EQ(TgaWrite(aubPixels, 0, 2, FALSE, strError), "");
  EXPECT_NE(strError, "");
  // Width and height are 16-bit fields in the header, so 70000 does not fit, as it is above 65535.
  EXPECT_EQ(TgaWrite(aubPixels, 70000, 1, FALSE, strError), "");
  EXPECT_NE(strError, "");
}

TEST(ParentFolder, FoldersAndFiles) {
  const struct {
    const char *strPath;
    const char *strParent;
  } acase[] = {
    {"Content/Levels/Test.wld", "Content/Levels/"},
    {"Content/Levels/", "Content/"},
    {"Content/", ""},
    {"Test.wld", ""},
    {"$/home/user/", "$/home/"},
    {"$/home/", "$/"},
    {"$/", "$/"},
  };
  // A closing slash belongs to the folder's own name, so "Content/Levels/" gives "Content/". A
  // path with no folder above it gives an empty text, except "$/", which is its own parent.
  for (const auto &c : acase) EXPECT_STREQ(filGetParentFolder(c.strPath), c.strParent) << c.strPath;
}

}  // namespace
