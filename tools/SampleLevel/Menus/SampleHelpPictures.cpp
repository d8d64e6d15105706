/*
 * Paints the help pictures from a fixed table of outlines, so a picture is known only by its index
 * and the same index gives both its file name and its texture. The outlines become a cover value
 * for each texel, the share of it that the shapes fill, and the cover then mixes a shape colour
 * over a sky gradient. The table is built on first use and only read afterwards. Both public
 * functions check the index before they touch it.
 */
#include "tools/SampleLevel/Menus/SampleHelpPictures.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct SHelpPicture {
  const char *hpic_strFile;
  // Drawn as one layer; a part made with TRUE cuts a hole, as the second disc turns the first into
  // a ring.
  std::vector<SIconPart> hpic_aip;
};

// The outlines in texels of the 128 x 64 picture.
const std::vector<SHelpPicture> &HelpPictures(void) {
  // The position in this list is the picture's index, so a changed order gives pictures other
  // numbers. The list must hold SMP_HELP_PICTURE_COUNT entries, because the callers check against
  // that count and not against the size of the list.
  static const std::vector<SHelpPicture> ahpic = {
    // A sight on a foe.
    {"Content/BrovikVimo/Textures/Menu/Htp_Kill_01.tex",
     {smpDisc(64, 30, 20), smpDisc(64, 30, 17, TRUE), smpRect(62, 4, 66, 56), smpRect(38, 28, 90, 32)}},
    // Shells and a box of rounds.
    {"Content/BrovikVimo/Textures/Menu/Htp_Ammo_02.tex",
     {smpRect(30, 22, 40, 54), smpDisc(35, 22, 5), smpRect(46, 22, 56, 54), smpDisc(51, 22, 5),
      smpRect(66, 34, 100, 54), smpRect(70, 38, 96, 42, TRUE)}},
    // A shot passing the side-stepping hero.
    {"Content/BrovikVimo/Textures/Menu/Htp_Dodge_03.tex",
     {smpDisc(84, 18, 7), smpRect(79, 26, 89, 48), smpQuad(14, 28, 60, 28, 60, 32, 14, 32), smpDisc(62, 30, 4),
      smpQuad(92, 34, 108, 30, 108, 38, 92, 38)}},
    // A cross and a shield.
    {"Content/BrovikVimo/Textures/Menu/Htp_HealtArmor_04.tex",
     {smpRect(34, 16, 46, 50), smpRect(23, 27, 57, 39), smpRect(74, 14, 104, 36),
      smpQuad(74, 36, 104, 36, 89, 54, 89, 54)}},
    // The hero fallen, a grave stone behind.
    {"Content/BrovikVimo/Textures/Menu/Htp_GameOver_05.tex",
     {smpRect(24, 46, 80, 54), smpDisc(88, 48, 7), smpRect(56, 12, 76, 40), smpDisc(66, 14, 10),
      smpRect(64, 18, 68, 34, TRUE), smpRect(60, 22, 72, 25, TRUE)}},
    // A lever on its plate.
    {"Content/BrovikVimo/Textures/Menu/Htp_Use_06.tex",
     {smpRect(44, 40, 84, 54), smpQuad(62, 42, 84, 14, 88, 18, 66, 44), smpDisc(86, 16, 6)}},
    // A door ajar in a wall.
    {"Content/BrovikVimo/Textures/Menu/Htp_Secret_10.tex",
     {smpRect(20, 8, 50, 56), smpRect(78, 8, 108, 56), smpRect(50, 8, 78, 18),
      smpQuad(50, 18, 62, 22, 62, 56, 50, 56), smpDisc(58, 40, 2, TRUE)}},
    // The assistant's word in a bubble.
    {"Content/BrovikVimo/Textures/Menu/Htp_Orvanta_07.tex",
     {smpRect(36, 10, 92, 42), smpQuad(48, 42, 62, 42, 48, 56, 48, 56), smpDisc(50, 26, 4, TRUE),
      smpDisc(64, 26, 4, TRUE), smpDisc(78, 26, 4, TRUE)}},
    // A star.
    {"Content/BrovikVimo/Textures/Menu/Htp_Score_08.tex",
     {smpQuad(64, 6, 72, 30, 64, 38, 56, 30), smpQuad(38, 24, 64, 26, 64, 38, 48, 34),
      smpQuad(64, 26, 90, 24, 80, 34, 64, 38), smpQuad(56, 32, 64, 38, 58, 58, 46, 56),
      smpQuad(64, 38, 72, 32, 82, 56, 70, 58)}},
    // Bars that rise.
    {"Content/BrovikVimo/Textures/Menu/Htp_Difficulty_09.tex",
     {smpRect(28, 44, 44, 56), smpRect(50, 34, 66, 56), smpRect(72, 22, 88, 56), smpRect(94, 8, 110, 56)}},
  };
  return ahpic;
}

// Rounds before clamping, with halves going away from zero: 62.5 gives 63. The bounds are long
// because std::clamp needs them in the type that std::lround returns.
UBYTE HelpByte(FLOAT f) { return (UBYTE)std::clamp(std::lround(f), 0L, 255L); }

}  // namespace

const char *smpGetHelpPictureFile(INDEX iPicture) {
  if (iPicture < 0 || iPicture >= SMP_HELP_PICTURE_COUNT) return "";
  // Points to a string literal, so it stays valid and must not be freed.
  return HelpPictures()[(size_t)iPicture].hpic_strFile;
}

CStaticTexture *smpNewHelpPicture(INDEX iPicture) {
  if (iPicture < 0 || iPicture >= SMP_HELP_PICTURE_COUNT) return nullptr;
  constexpr INDEX iW = SMP_HELP_PICTURE_WIDTH, iH = SMP_HELP_PICTURE_HEIGHT;
  SIconLayer il;
  il.il_aip = HelpPictures()[(size_t)iPicture].hpic_aip;
  // Row by row from the top, iW values to a row, which is why texel (x, y) is read at y * iW + x.
  const std::vector<FLOAT> afCover = smpIconCover({il}, iW, iH);
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) {
      // A night sky, paler toward the ground, under the shapes in the
      // menus' green.
      const FLOAT fSky = (FLOAT)y / iH;
      const FLOAT fCover = afCover[(size_t)(y * iW + x)];
      // With no cover the top row is (20, 30, 60); with full cover the result is (90, 220, 80) on
      // every row. Half cover at y = 32 has fSky 0.5, so red is 35 * 0.5 + 90 * 0.5 = 62.5, stored
      // as 63. Partly covered edge texels thus blend into the sky, and alpha can stay at 255.
      const FLOAT fR = (20 + 30 * fSky) * (1 - fCover) + 90 * fCover;
      const FLOAT fG = (30 + 40 * fSky) * (1 - fCover) + 220 * fCover;
      const FLOAT fB = (60 + 50 * fSky) * (1 - fCover) + 80 * fCover;
      aul[(size_t)(y * iW + x)] = colFromRGBA(HelpByte(fR), HelpByte(fG), HelpByte(fB), 255);
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iW, iH, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}
