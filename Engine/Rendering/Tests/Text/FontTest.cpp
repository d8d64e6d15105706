// Font resources: the built-in font's glyphs, table and texture, the glyph
// lookup's fallback, and fonts read from metadata files.
#include "Engine/Rendering/Tests/Text/TextTestSupport.h"
#include "Engine/Base/Text/GlyphArt.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

CFontCharacter Glyph(SLONG a, SLONG b, SLONG c, SLONG d, SLONG e, SLONG f, ULONG g, SBYTE h) {
  return CFontCharacter(a, b, c, d, e, f, g, h);
}

TEST(BuiltInFont, TellingGlyphsAndTable) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  ASSERT_EQ(pfnt->fnt_afcFontCharacters.Count(), 111);
  ASSERT_EQ(pfnt->fnt_aiCharacterLUT.Count(), 0xE07C);
  const CStaticStackArray<CFontCharacter> &afc = pfnt->fnt_afcFontCharacters;
  EXPECT_EQ(afc[0], Glyph(0, 0, 3, 9, 1, 0, 5, 0));
  // The space has no image: only its advance.
  EXPECT_EQ(afc[1], Glyph(3, 0, 1, 9, 0, 0, 5, -1));
  EXPECT_EQ(afc[2], Glyph(4, 0, 1, 9, 2, 0, 5, 0));
  EXPECT_EQ(afc[34], Glyph(0, 9, 5, 9, 0, 0, 5, 0));
  EXPECT_EQ(afc[94], Glyph(124, 18, 3, 9, 1, 0, 5, 0));
  EXPECT_EQ(afc[95], Glyph(0, 0, 5, 9, 0, 0, 5, -1));
  // A is glyph 34; the tilde, controls and codes past the table are glyph 0.
  EXPECT_EQ(&pfnt->GetCharacter(65), &afc[34]);
  EXPECT_EQ(&pfnt->GetCharacter(126), &afc[0]);
  EXPECT_EQ(&pfnt->GetCharacter(10), &afc[0]);
  EXPECT_EQ(&pfnt->GetCharacter(127), &afc[0]);
  EXPECT_EQ(&pfnt->GetCharacter(0x0410), &afc[0]);
  EXPECT_EQ(&pfnt->GetCharacter(-1), &afc[0]);
  // The pad's icons follow the blank glyph; the codes around them fall back.
  EXPECT_EQ(&pfnt->GetCharacter(0xE03C), &afc[96]);
  EXPECT_EQ(&pfnt->GetCharacter(0xE07B), &afc[110]);
  EXPECT_EQ(afc[96], Glyph(0, 32, 5, 9, 0, 0, 5, 0));
  for (INDEX iCode : {0xE03B, 0xE03D, 0xE06C, 0xE06E, 0xE07A, 0xE07C, 0xFFFF}) {
    EXPECT_EQ(&pfnt->GetCharacter(iCode), &afc[0]) << iCode;
  }
  EXPECT_EQ(pfnt->fnt_pixScrCellBaseLine, 7);
  EXPECT_EQ(pfnt->fnt_pixScrCellFixWidth, 5);
  EXPECT_EQ(pfnt->fnt_pixScrCellHeight, 9);
  EXPECT_EQ(pfnt->fnt_pixTexOriginalWidth, 128);
  EXPECT_EQ(pfnt->fnt_pefEdit, nullptr);
}

// Three rows of 34, 29 and 32 images packed left to right, and the 15 pad
// icons (glyphs 96 on) in a fourth row at y 32, each 1 to 5 wide and 0 to 2
// right of its cell's edge; every image's outer columns are inked (tight)
// except the space's, and nothing is inked outside the images.
TEST(BuiltInFont, ArtworkLayout) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  const INDEX aiRowStart[5] = {0, 34, 63, 95, 110};
  const SLONG aslRowTop[4] = {0, 9, 18, 32};
  std::vector<BOOL> abCovered(8192, FALSE);
  for (INDEX iRow = 0; iRow < 4; iRow++) {
    SLONG slX = 0;
    for (INDEX iImage = aiRowStart[iRow]; iImage < aiRowStart[iRow + 1]; iImage++) {
      const INDEX i = iImage < 95 ? iImage : iImage + 1;  // past the blank glyph
      const CFontCharacter &fc = pfnt->fnt_afcFontCharacters[i];
      EXPECT_EQ(fc.fc_slTexOffsetX, slX) << i;
      EXPECT_EQ(fc.fc_slTexOffsetY, aslRowTop[iRow]) << i;
      EXPECT_GE(fc.fc_slTexCharSizeX, 1) << i;
      EXPECT_LE(fc.fc_slTexCharSizeX + fc.fc_slScrCellOffsetX, 5) << i;
      EXPECT_LE(fc.fc_slScrCellOffsetX, 2) << i;
      EXPECT_EQ(fc.fc_slTexCharSizeY, 9);
      EXPECT_EQ(fc.fc_ulScrCellWidth, 5u);
      auto ColumnInked = [&](SLONG x) {
        for (SLONG y = 0; y < 9; y++) {
          if (fnt_aubBuiltInFontAlpha[(fc.fc_slTexOffsetY + y) * 128 + x] != 0) return TRUE;
        }
        return FALSE;
      };
      if (i != 1) {
        EXPECT_TRUE(ColumnInked(slX)) << i;
        EXPECT_TRUE(ColumnInked(slX + fc.fc_slTexCharSizeX - 1)) << i;
      }
      for (SLONG y = 0; y < 9; y++) {
        for (SLONG x = 0; x < fc.fc_slTexCharSizeX; x++) abCovered[(size_t)((fc.fc_slTexOffsetY + y) * 128 + slX + x)] = TRUE;
      }
      slX += fc.fc_slTexCharSizeX;
    }
    EXPECT_LE(slX, 128);
  }
  for (INDEX i = 0; i < 8192; i++) {
    if (!abCovered[(size_t)i]) {
      EXPECT_EQ(fnt_aubBuiltInFontAlpha[i], 0) << i;
    }
    EXPECT_TRUE(fnt_aubBuiltInFontAlpha[i] == 0 || fnt_aubBuiltInFontAlpha[i] == 255) << i;
  }
}

TEST(BuiltInFont, TextureAndIndependentCopies) {
  TextTestDeclareTypes();
  Ptr<CFont> pfntA = fntCreateBuiltInFont();
  Ptr<CFont> pfntB = fntCreateBuiltInFont();
  ASSERT_NE(pfntA.Get(), pfntB.Get());
  CBaseTexture *ptex = dynamic_cast<CBaseTexture *>(pfntA->fnt_ptexFont.Get());
  ASSERT_NE(ptex, nullptr);
  EXPECT_NE(ptex, pfntB->fnt_ptexFont.Get());
  EXPECT_EQ(ptex->GetWidth(), 128);
  EXPECT_EQ(ptex->GetHeight(), 64);
  EXPECT_EQ(ptex->GetFormat(), TXF_A8);
  EXPECT_EQ(ptex->GetFlags() & (ULONG)(TXF_CONSTANT | TXF_MIPMAPS), (ULONG)TXF_CONSTANT);
  // The first level of the content holds the alpha table (white texels).
  ASSERT_GE(ptex->tx_aubContent.Count(), 8192 * 4);
  const ULONG *pulTexels = (const ULONG *)&ptex->tx_aubContent[0];
  for (INDEX i = 0; i < 8192; i++) EXPECT_EQ(pulTexels[i], ((ULONG)fnt_aubBuiltInFontAlpha[i] << 24) | 0xFFFFFFu) << i;
  ASSERT_EQ(pfntA->fnt_afcFontCharacters.Count(), pfntB->fnt_afcFontCharacters.Count());
  for (INDEX i = 0; i < pfntA->fnt_afcFontCharacters.Count(); i++) {
    EXPECT_EQ(pfntA->fnt_afcFontCharacters[i], pfntB->fnt_afcFontCharacters[i]);
  }
  pfntB->fnt_aiCharacterLUT[65] = 2;
  EXPECT_EQ(pfntA->fnt_aiCharacterLUT[65], 34);
}

// The letters' texels and records are the ones every reference picture was
// drawn with: the first 128 x 32 texels and glyphs 0 to 95 hash as they did
// before the icons came.
TEST(BuiltInFont, TheLettersStayAsTheyWere) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  ULONG ulTexels = 2166136261UL, ulRecords = 2166136261UL;
  auto HashByte = [](ULONG &ul, ULONG ulByte) { ul = (ul ^ (ulByte & 0xFF)) * 16777619UL; };
  for (INDEX i = 0; i < 4096; i++) HashByte(ulTexels, fnt_aubBuiltInFontAlpha[i]);
  for (INDEX i = 0; i < 95; i++) {
    const CFontCharacter &fc = pfnt->fnt_afcFontCharacters[i];
    EXPECT_EQ(fc.fc_slTexCharSizeY, 9);
    EXPECT_EQ(fc.fc_slScrCellOffsetY, 0);
    EXPECT_EQ(fc.fc_ulScrCellWidth, 5u);
    const SLONG aslValues[5] = {fc.fc_slTexOffsetX, fc.fc_slTexOffsetY, fc.fc_slTexCharSizeX, fc.fc_slScrCellOffsetX,
                                fc.fc_sbTexIndex == 0 ? 1 : 0};
    for (SLONG sl : aslValues) {
      for (INDEX iByte = 0; iByte < 4; iByte++) HashByte(ulRecords, (ULONG)sl >> (8 * iByte));
    }
  }
  EXPECT_EQ(ulTexels, 0xF9C1A0BBUL);
  EXPECT_EQ(ulRecords, 0x1140389FUL);
  EXPECT_EQ(pfnt->fnt_afcFontCharacters[95], Glyph(0, 0, 5, 9, 0, 0, 5, -1));
  for (INDEX iCode = 0; iCode < 127; iCode++) {
    EXPECT_EQ(pfnt->fnt_aiCharacterLUT[iCode], iCode >= 32 && iCode <= 125 ? iCode - 31 : 0) << iCode;
  }
}

// Each of the pad's codes has a glyph of its own whose texels are its icon's
// artwork, placed in its cell as drawn; the art lookup knows the codes too.
TEST(BuiltInFont, PadButtonsHaveTheirIcons) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  std::vector<const CFontCharacter *> apfcSeen;
  for (const SCodedGlyphArt &cga : str_acgaPadGlyphArt) {
    const CFontCharacter &fc = pfnt->GetCharacter(cga.cga_iCode);
    EXPECT_NE(&fc, &pfnt->fnt_afcFontCharacters[0]) << cga.cga_iCode;
    EXPECT_EQ(fc.fc_sbTexIndex, 0) << cga.cga_iCode;
    EXPECT_EQ(fc.fc_ulScrCellWidth, 5u);
    EXPECT_EQ(fc.fc_slTexCharSizeY, 9);
    EXPECT_EQ(std::count(apfcSeen.begin(), apfcSeen.end(), &fc), 0) << cga.cga_iCode;
    apfcSeen.push_back(&fc);
    EXPECT_EQ(&strGlyphArtOf(cga.cga_iCode), &cga.cga_ga);
    for (SLONG y = 0; y < 9; y++) {
      for (SLONG x = 0; x < 5; x++) {
        const SLONG tx = x - fc.fc_slScrCellOffsetX;
        const BOOL bInside = tx >= 0 && tx < fc.fc_slTexCharSizeX;
        const INDEX iTexel = (fc.fc_slTexOffsetY + y) * 128 + fc.fc_slTexOffsetX + tx;
        const UBYTE ub = bInside ? fnt_aubBuiltInFontAlpha[iTexel] : 0;
        EXPECT_EQ(ub != 0, cga.cga_ga.ga_astrRows[y][x] == '#') << cga.cga_iCode << " " << x << ", " << y;
      }
    }
  }
  // The message box's art lookup still falls back for other codes.
  EXPECT_EQ(&strGlyphArtOf(0xE06C), &str_agaGlyphArt[0]);
  EXPECT_EQ(&strGlyphArtOf('A'), &str_agaGlyphArt['A' - 31]);
}

// Table entries that are negative, at or past the glyph count, or codes past
// the table, all give glyph 0; a font without glyphs gives an empty one.
TEST(FontLookup, BadEntriesSelectGlyphZero) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = new (mdTypeOf<CFont>()) CFont;
  pfnt->fnt_afcFontCharacters.Push(Glyph(0, 0, 2, 2, 0, 0, 3, 0));
  pfnt->fnt_afcFontCharacters.Push(Glyph(2, 0, 2, 2, 0, 0, 4, 0));
  for (INDEX iEntry : {1, -1, 2, 1000000, -7}) pfnt->fnt_aiCharacterLUT.Push(iEntry);
  const CFontCharacter *afc = &pfnt->fnt_afcFontCharacters[0];
  EXPECT_EQ(&pfnt->GetCharacter(0), &afc[1]);
  for (INDEX iCode : {1, 2, 3, 4, 5, 99999, -1}) EXPECT_EQ(&pfnt->GetCharacter(iCode), &afc[0]) << iCode;
  Ptr<CFont> pfntEmpty = new (mdTypeOf<CFont>()) CFont;
  pfntEmpty->fnt_aiCharacterLUT.Push(3);
  EXPECT_EQ(pfntEmpty->GetCharacter(0), CFontCharacter());
  EXPECT_EQ(pfntEmpty->GetCharacter(0).fc_sbTexIndex, -1);
}

// Writes a font as a metadata file and reads it back.
Ptr<CFont> FontRoundTrip(CFont *pfnt, CExceptionContext &ec, std::string *pstrStream = nullptr) {
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CFont>(), pfnt);
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  CStream strmIn;
  strmIn.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  if (pstrStream != nullptr) *pstrStream = strmIn.GetDescription().ConstData();
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strmIn);
  return (CFont *)mp.mp_pvObject;
}

TEST(FontFile, GlyphsAndTableRoundTrip) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  pfnt->fnt_ptexFont = nullptr;  // a texture without a file is not stored
  CExceptionContext ec;
  Ptr<CFont> pfntRead = FontRoundTrip(pfnt.Get(), ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_NE(pfntRead.Get(), nullptr);
  EXPECT_EQ(pfntRead->fnt_pixScrCellBaseLine, 7);
  EXPECT_EQ(pfntRead->fnt_pixTexOriginalWidth, 128);
  ASSERT_EQ(pfntRead->fnt_afcFontCharacters.Count(), 111);
  for (INDEX i = 0; i < 111; i++) EXPECT_EQ(pfntRead->fnt_afcFontCharacters[i], pfnt->fnt_afcFontCharacters[i]) << i;
  ASSERT_EQ(pfntRead->fnt_aiCharacterLUT.Count(), 0xE07C);
  for (INDEX i = 0; i < 0xE07C; i++) {
    if (pfntRead->fnt_aiCharacterLUT[i] != pfnt->fnt_aiCharacterLUT[i]) {
      ADD_FAILURE() << "table entry " << i;
      break;
    }
  }
}

// A cell height or fixed width that is not above 0 refuses the file, with
// a message naming it.
TEST(FontFile, NonPositiveCellIsRefused) {
  TextTestDeclareTypes();
  for (INDEX iCase = 0; iCase < 3; iCase++) {
    Ptr<CFont> pfnt = fntCreateBuiltInFont();
    pfnt->fnt_ptexFont = nullptr;
    if (iCase == 0) pfnt->fnt_pixScrCellHeight = 0;
    if (iCase == 1) pfnt->fnt_pixScrCellFixWidth = -3;
    if (iCase == 2) pfnt->fnt_pixScrCellHeight = pfnt->fnt_pixScrCellFixWidth = 0;
    CExceptionContext ec;
    std::string strStream;
    Ptr<CFont> pfntRead = FontRoundTrip(pfnt.Get(), ec, &strStream);
    ASSERT_TRUE(ec.HasException()) << iCase;
    const std::string strMessage = ec.GetText();
    EXPECT_NE(strMessage.find("CFont::Read_t()"), std::string::npos) << strMessage;
    EXPECT_NE(strMessage.find("'" + strStream + "'"), std::string::npos) << strMessage;
    EXPECT_EQ(pfntRead.Get(), nullptr);
  }
}

// A glyph rectangle outside any texture the font can have refuses the file
// with a message naming it and the glyph; one that ends on the edge is read.
TEST(FontFile, GlyphRectanglesOutsideTheTextureAreRefused) {
  TextTestDeclareTypes();
  const struct {
    SLONG slX, slY, slSizeX, slSizeY;
    BOOL bRefused;
  } atc[] = {
    {0, 0, 5, 9, FALSE},
    {TEX_MAX_SIDE - 5, TEX_MAX_SIDE - 9, 5, 9, FALSE},
    {0x7FFFFFF0, 0, 0x7FFFFFF0, 9, TRUE},  // the right edge would overflow
    {0, 0x7FFFFFFF, 5, 1, TRUE},
    {-4, 0, 5, 9, TRUE},
    {0, 0, -5, 9, TRUE},
    {TEX_MAX_SIDE - 4, 0, 5, 9, TRUE},
  };
  for (const auto &tc : atc) {
    Ptr<CFont> pfnt = fntCreateBuiltInFont();
    pfnt->fnt_ptexFont = nullptr;
    CFontCharacter &fc = pfnt->fnt_afcFontCharacters[7];
    fc.fc_slTexOffsetX = tc.slX;
    fc.fc_slTexOffsetY = tc.slY;
    fc.fc_slTexCharSizeX = tc.slSizeX;
    fc.fc_slTexCharSizeY = tc.slSizeY;
    CExceptionContext ec;
    std::string strStream;
    Ptr<CFont> pfntRead = FontRoundTrip(pfnt.Get(), ec, &strStream);
    EXPECT_EQ(ec.HasException(), tc.bRefused) << tc.slX << " " << ec.GetText();
    EXPECT_EQ(pfntRead.Get() == nullptr, tc.bRefused) << tc.slX;
    if (!tc.bRefused) continue;
    const std::string strMessage = ec.GetText();
    EXPECT_NE(strMessage.find("CFont::Read_t(): Font '" + strStream + "' has glyph 7 at "), std::string::npos)
      << strMessage;
  }
}

}  // namespace
