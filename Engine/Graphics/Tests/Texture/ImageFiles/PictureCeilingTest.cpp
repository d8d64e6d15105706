// A picture file is read whole: one over the ceiling of its kind is refused
// by every picture reader before any of it is read. The file is sparse: it
// takes no disk.
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <string>

TEST(PictureCeiling, APictureOverItsCeilingIsRefusedBeforeItIsRead) {
  CFileTestRoot ftr;
  const struct {
    const char *strFile;
    const char *strStart;  // what the reader reads before it takes the rest
    ULONG *(*pfRead)(CExceptionContext &, CStream &, PIX &, PIX &);
  } aCases[] = {
    {"Content/Big.tga", "", [](CExceptionContext &ec, CStream &strm, PIX &w, PIX &h) {
       BOOL bAlpha = FALSE;
       return texLoadTGA(ec, strm, w, h, bAlpha);
     }},
    {"Content/Big.hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n", texLoadHDR},
  };
  for (const auto &c : aCases) {
    ftr.Write(c.strFile, c.strStart);
    // One byte more than the ceiling after what the reader reads first.
    std::filesystem::resize_file(ftr.Path(c.strFile), (1ULL << 30) + 1 + strlen(c.strStart));
    CStream strm;
    CExceptionContext ec;
    strm.Open_t(ec, c.strFile, "rU");
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    const ULONG ulReadBefore = strmGetBytesRead();
    PIX w = 0, h = 0;
    ULONG *pul = c.pfRead(ec, strm, w, h);
    EXPECT_EQ(pul, nullptr) << c.strFile;
    if (pul != nullptr) memFree(pul);
    EXPECT_EQ(std::string(ec.GetText()), std::string("Size of 1073741825 bytes is over the 1073741824 bytes a picture "
                                                      "file may hold. (") + c.strFile + ")");
    // At most the header before the picture.
    EXPECT_LT(strmGetBytesRead() - ulReadBefore, 4096u) << c.strFile;
  }
}
