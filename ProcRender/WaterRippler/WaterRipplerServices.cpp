/*
 * Makes and releases the textures and shader programs that the water rippler shares through
 * prc_wrrWaterRippler. A handle of 0 means absent: the texture start fills only such handles, so
 * it can run again without making duplicates, and retries one whose creation failed.
 */
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include <algorithm>
#include <cmath>

SWaterRipplerResources prc_wrrWaterRippler;

UBYTE prcGetDisruptionSpriteTexel(INDEX i, INDEX j) {
  const FLOAT fX = (FLOAT)i - 15.5f, fY = (FLOAT)j - 15.5f;
  const FLOAT d = fX * fX + fY * fY;
  // The clamp to 240.25 (15.5 squared) brings the factor to 0 at that radius; the corners, with d
  // = 480.5, would otherwise go negative and wrap in the byte. Texel (15, 15) has d = 0.5 and
  // gives 254.
  return (UBYTE)std::lround((1.0f - std::min(d, 240.25f) * 0.004162331f) * 255.0f);
}

// Zeroes the handle even when the device is already gone, so a second stop does nothing and a
// later start makes the texture afresh.
static void DeleteTexture(INDEX &iTexture) {
  if (iTexture != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(iTexture);
  iTexture = 0;
}

void svcStartWaterRippler(void) {
  if (!shaDeviceMakesPrograms()) return;
  SWaterRipplerResources &wrr = prc_wrrWaterRippler;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (wrr.wrr_iDisruptionSprite == 0) {
    static ULONG aulSprite[WTR_SPRITE_SIZE * WTR_SPRITE_SIZE];
    for (INDEX j = 0; j < WTR_SPRITE_SIZE; j++) {
      for (INDEX i = 0; i < WTR_SPRITE_SIZE; i++) {
        const ULONG ub = prcGetDisruptionSpriteTexel(i, j);
        // The same byte goes into all four channels, so the upload as RGBA8 does not depend on
        // channel order: 254 becomes 0xFEFEFEFE.
        aulSprite[j * WTR_SPRITE_SIZE + i] = ub | (ub << 8) | (ub << 16) | (ub << 24);
      }
    }
    wrr.wrr_iDisruptionSprite = pgd->CreateTexture(WTR_SPRITE_SIZE, WTR_SPRITE_SIZE, 1, FALSE, GFX_L8);
    if (wrr.wrr_iDisruptionSprite != 0) pgd->UploadTexture(wrr.wrr_iDisruptionSprite, aulSprite, GFX_RGBA8, 0, 0, 0, 0);
  }
  if (wrr.wrr_iFlatTexture == 0) {
    static const FLOAT fHalf = 0.5f;
    wrr.wrr_iFlatTexture = pgd->CreateTexture(1, 1, 1, FALSE, GFX_R32F);
    if (wrr.wrr_iFlatTexture != 0) pgd->UploadTexture(wrr.wrr_iFlatTexture, &fHalf, GFX_R32F, 0, 0, 0, 0);
  }
}

void svcStopWaterRippler(void) {
  SWaterRipplerResources &wrr = prc_wrrWaterRippler;
  DeleteTexture(wrr.wrr_iDisruptionSprite);
  DeleteTexture(wrr.wrr_iFlatTexture);
}

void svcStartWaterMapAnimatorShader(void) {
  INDEX iNone = 0;
  // No vertex entry is named; iNone only fills the vertex handle's argument and is dropped, so the
  // stop releases the pixel program alone.
  shaCreateProgramPair("ProcRender/WaterRippler/WaterMapAnimatorShader.sh", nullptr, "mainPS", "", iNone,
                       prc_wrrWaterRippler.wrr_iAnimatorPS);
}
void svcStopWaterMapAnimatorShader(void) { shaReleaseProgramHandles(1, &prc_wrrWaterRippler.wrr_iAnimatorPS); }

void svcStartWaterMapDisruptorShader(void) {
  SWaterRipplerResources &wrr = prc_wrrWaterRippler;
  shaCreateProgramPair("ProcRender/WaterRippler/WaterMapDisruptorShader.sh", "mainVS", "mainPS", "",
                       wrr.wrr_iDisruptorVS, wrr.wrr_iDisruptorPS);
}
void svcStopWaterMapDisruptorShader(void) {
  SWaterRipplerResources &wrr = prc_wrrWaterRippler;
  shaReleaseProgramPair(wrr.wrr_iDisruptorVS, wrr.wrr_iDisruptorPS);
}

void svcStartWaterMapToBumpMapShader(void) {
  INDEX iNone = 0;
  shaCreateProgramPair("ProcRender/WaterRippler/WaterMapToBumpMapShader.sh", nullptr, "mainPS", "", iNone,
                       prc_wrrWaterRippler.wrr_iBumpMapPS);
}
void svcStopWaterMapToBumpMapShader(void) { shaReleaseProgramHandles(1, &prc_wrrWaterRippler.wrr_iBumpMapPS); }
