#pragma once
// Quality settings of the lit shaders that the common machinery reads.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

// Shadow filtering: 0 none, 1 by the sampler where the format allows it,
// else in the program, 2 always in the program.
extern INDEX sha_bShadowFiltering;
extern FLOAT sha_fShadowSmoothness;
extern FLOAT sha_fShadowMinVariance;
extern FLOAT sha_fShadowTrilinearSpan;
extern BOOL sha_bShadowTrilinearDithering;
extern FLOAT sha_fCascadeChoiceBias;
extern FLOAT sha_fLightMapInfluence;
// Shadow canvas format index 0..5 (GFX_RG16, RGBA16, RG32F, RGBA8, RG16F, RGBA16F).
extern INDEX shb_iShadowFormat;
// HDR output normalisation of post-processing; 0 off.
extern FLOAT gfx_fNormalizeHDROutput;

// The shadow canvas format; the setting is clamped to 0..5 and written back.
GfxColorFormat renGetShadowFormat(void);
// Whether the device's samplers filter the shadow canvas format.
BOOL shaCanFilterShadowFormat(void);
