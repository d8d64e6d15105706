#pragma once
// The water rippler's shared GPU resources, made by the starts of its
// services and released by their stops, on the GL device only: the
// disruption sprite, the flat height texture and the three program sets of
// "ProcRender/WaterRippler/". A program text that cannot be read is logged
// and leaves its programs 0; the passes without their program are skipped.

#include "Engine/Base/Types.h"

struct SWaterRipplerResources {
  INDEX wrr_iDisruptionSprite = 0;   // 32 x 32 GFX_L8
  INDEX wrr_iFlatTexture = 0;        // 1 x 1 GFX_R32F holding 0.5
  INDEX wrr_iAnimatorPS = 0;
  INDEX wrr_iDisruptorVS = 0;
  INDEX wrr_iDisruptorPS = 0;
  INDEX wrr_iBumpMapPS = 0;
};
extern SWaterRipplerResources prc_wrrWaterRippler;

#define WTR_SPRITE_SIZE 32
// The sprite's byte at texel (i, j): 255 x (1 - min(d, 240.25) x 0.004162331),
// rounded, with d the squared distance from the centre (15.5, 15.5).
UBYTE prcGetDisruptionSpriteTexel(INDEX i, INDEX j);

// "WaterRippler": the sprite and the flat texture.
void svcStartWaterRippler(void);
void svcStopWaterRippler(void);
// "WaterMapAnimatorShader", "WaterMapDisruptorShader", "WaterMapToBumpMapShader".
void svcStartWaterMapAnimatorShader(void);
void svcStopWaterMapAnimatorShader(void);
void svcStartWaterMapDisruptorShader(void);
void svcStopWaterMapDisruptorShader(void);
void svcStartWaterMapToBumpMapShader(void);
void svcStopWaterMapToBumpMapShader(void);
