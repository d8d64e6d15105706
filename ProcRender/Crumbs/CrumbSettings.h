#pragma once
// Console variables of ground clutter.

#include "Engine/Base/Types.h"

extern FLOAT crm_fDistanceBias;          // multiplies every crumb distance; 0.2..5
extern FLOAT crm_fDensityBias;           // divides the gap size; 0.2..5; a change rebuilds caches
extern BOOL crm_bAllowRendering;         // 0 draws no crumbs
extern BOOL crm_bCastShadows;
extern BOOL crm_bReceiveShadows;
extern BOOL crm_bPrebakedDynamicLights;  // crumbs take their light from the baked map
extern INDEX crm_iRenderDepthPrepass;    // 0 never, 1 when receiving shadows unbaked, 2 always
extern FLOAT crm_fMaxCachingTime;        // seconds of tile building per frame
extern INDEX crm_iCachingThreshold;      // models with fewer vertices are batched; 3..2000

// Clamps the per-frame ranges (density and distance bias, caching
// threshold), storing the values back.
void crmClampSettings(void);
// Whether the crumbs are lit from the baked map (either switch on).
BOOL crmIsPrebakedLighting(void);
