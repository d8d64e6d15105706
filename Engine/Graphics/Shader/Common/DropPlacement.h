#pragma once
// Placed drops: particle quads whose corners a shader's vertex program
// places itself, from per-vertex drop records and a block of constants,
// instead of reading finished corners from the particle arrays. The rain
// draws this way on the GL device: its grid of drops lies in a device
// buffer made once, and only the constants change from frame to frame.
//
// A shader class that can draw them registers a readiness test with its
// programs (its service does so when it makes them); a renderable asks
// whether every layer of its material can, sets the placement around its
// shaRenderSurfaces and clears it after:
//
//   if (shaLayersPlaceDrops(psll)) {
//     shaSetDropPlacement(&sdp);   // streams: SHA_POSITION and SHA_POSPIVOT hold the records
//     shaRenderSurfaces(psll, FALSE);
//     shaSetDropPlacement(nullptr);
//   }
//
// The records and constants are those of
// "Engine/Graphics/Shader/Include/DropPlacement.hs", which the placing
// programs include. Main thread only.

#include "Engine/Base/Types.h"

class CDataType;
class CShader;
class CShaderLayerList;

// The constants' first vertex register and their count.
#define SHA_DROP_FIRST_REGISTER 8
#define SHA_DROP_REGISTERS 26
// Splash frames whose rectangles the constants hold.
#define SHA_DROP_MAX_FRAMES 16
// The texture unit of the ground map (sampler s12 of the vertex program).
#define SHA_DROP_GROUND_SAMPLER 12

struct SShaderDropPlacement {
  FLOAT sdp_afRegisters[SHA_DROP_REGISTERS * 4] = {};
  INDEX sdp_iGroundTexture = 0;  // four map samples per pixel (GFX_RGBA16, DropPlacement.hs)
};

// The placement of the geometry being drawn; null for ordinary quads.
void shaSetDropPlacement(const SShaderDropPlacement *psdp);
const SShaderDropPlacement *shaGetDropPlacement(void);
// Gives the placement's constants to the vertex registers and binds its
// ground map (nearest texels, clamped).
void shaApplyDropPlacement(const SShaderDropPlacement &sdp);

// Whether the shaders of a class can draw placed drops now (their programs
// made and compiled).
typedef BOOL (*ShaDropPlacerReady)(void);
// Registers (or, with null, removes) the test of a shader class; the test
// registered for exactly that class, null for none.
void shaSetDropPlacer(CDataType *pdtShader, ShaDropPlacerReady pfnReady);
ShaDropPlacerReady shaGetDropPlacer(CDataType *pdtShader);
// Whether the shader's class (or a base of it) registered a test that
// passes now.
BOOL shaShaderPlacesDrops(CShader *psh);
// Whether a surface drawn with this list would place drops: a list of at
// least one layer whose every shader does, no forced shader and the
// current view in its normal rendering (the debug modes draw with other
// programs).
BOOL shaLayersPlaceDrops(CShaderLayerList *psll);
