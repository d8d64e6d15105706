#pragma once
// The GPU programs of the standard shader, made by its service
// "StandardShader" in "Group.Shaders": three vertex programs (plain,
// instanced, baking) and one pixel program per valid 12-bit pixel code. The
// programs are only declared here; each compiles the first time it is set
// (or in the precompile pass) and comes from the program cache after that.
//
// A draw's full pixel code adds variant bits above the 12-bit code: the
// further lights without shadow that its first pass takes along (so that a
// surface lit by several lights is drawn once), and the maps it does not
// use (so that the program reads no stand-in texture). Their programs are
// declared the first time a draw asks for them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// Vertex program indices.
#define SHA_STANDARD_VS_PLAIN 0
#define SHA_STANDARD_VS_INSTANCING 1
#define SHA_STANDARD_VS_BAKING 2
#define SHA_STANDARD_VERTEX_PROGRAMS 3

// Pixel code: bits 0-4 the light code, then the features.
#define SHA_STANDARD_SPECULARITY 0x20
#define SHA_STANDARD_SPHARMONICS 0x40
#define SHA_STANDARD_COATING 0x80
#define SHA_STANDARD_PARALLAX 0x100
#define SHA_STANDARD_NORMAL_MAP 0x200
#define SHA_STANDARD_DETAIL_MAP 0x400
#define SHA_STANDARD_BAKING 0x800
#define SHA_STANDARD_PIXEL_SLOTS 4096

// Variant bits of the full pixel code: two bits each for the number of
// further distant, spot and omni lights in the first pass (0 to 3 of each)...
#define SHA_STANDARD_EXTRA_SHIFT 12
#define SHA_STANDARD_EXTRA_PER_KIND 3
#define SHA_STANDARD_EXTRA_MASK 0x3F000UL
// ... and the maps the draw leaves to their stand-ins: no blend mask, no
// height map, no gloss map, no light map, no fast-light buffer.
#define SHA_STANDARD_NO_BLEND_MASK 0x40000UL
#define SHA_STANDARD_NO_HEIGHT_MAP 0x80000UL
#define SHA_STANDARD_NO_GLOSS_MAP 0x100000UL
#define SHA_STANDARD_NO_LIGHT_MAP 0x200000UL
#define SHA_STANDARD_NO_FAST_LIGHT 0x400000UL
#define SHA_STANDARD_VARIANT_MASK 0x7FF000UL

// The program handles; 0 where nothing is declared.
struct SStandardShaderPrograms {
  INDEX ssp_aiVertexPrograms[SHA_STANDARD_VERTEX_PROGRAMS] = {};
  INDEX ssp_aiPixelPrograms[SHA_STANDARD_PIXEL_SLOTS] = {};
  // The variants declared so far: full pixel code and handle, in the order
  // they were first asked for.
  CStaticStackArray<ULONG> ssp_aulVariantCodes;
  CStaticStackArray<INDEX> ssp_aiVariantPrograms;
};
extern SStandardShaderPrograms sha_sspStandardShader;

// Whether a pixel slot holds a program: a valid light code, and no detail
// map without a normal map.
BOOL shaIsStandardPixelCodeDeclared(INDEX iCode);
// The macro text of a pixel slot: the common text, the light-code macros,
// then the feature macros from bit 5 upwards.
CString shaGetStandardPixelMacros(const CString &strCommon, INDEX iCode);
// The same for a full pixel code: then the variant macros (EXTRA_DISTANT_LIGHTS,
// EXTRA_SPOT_LIGHTS, EXTRA_OMNI_LIGHTS with their counts, NO_BLEND_MASK,
// NO_HEIGHT_MAP, NO_GLOSS_MAP, NO_LIGHT_MAP, NO_FAST_LIGHT).
CString shaGetStandardVariantMacros(const CString &strCommon, ULONG ulCode);
// The pixel program of a full pixel code: the slot's for a plain code, else
// the variant's, declared on the first call; 0 where the 12-bit code holds
// no program or the service has no sources.
INDEX shaGetStandardPixelProgram(ULONG ulCode);
// The full pixel code of a program handle of the set; -1 for another handle.
SQUAD shaFindStandardPixelCode(INDEX iProgram);

// Service start: releases the old handles and, on a device that runs
// programs, declares the new ones. A missing source is printed and ends
// the set-up.
void shaSetupStandardShaderPrograms(void);
// Service stop: deletes every handle and clears it.
void shaReleaseStandardShaderPrograms(void);
