#pragma once
// The GPU programs of the standard shader, made by its service
// "StandardShader" in "Group.Shaders": three vertex programs (plain,
// instanced, baking) and one pixel program per valid 12-bit pixel code. The
// programs are only declared here; each compiles the first time it is set
// (or in the precompile pass) and comes from the program cache after that.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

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

// The program handles; 0 where nothing is declared.
struct SStandardShaderPrograms {
  INDEX ssp_aiVertexPrograms[SHA_STANDARD_VERTEX_PROGRAMS] = {};
  INDEX ssp_aiPixelPrograms[SHA_STANDARD_PIXEL_SLOTS] = {};
};
extern SStandardShaderPrograms sha_sspStandardShader;

// Whether a pixel slot holds a program: a valid light code, and no detail
// map without a normal map.
BOOL shaIsStandardPixelCodeDeclared(INDEX iCode);
// The macro text of a pixel slot: the common text, the light-code macros,
// then the feature macros from bit 5 upwards.
CString shaGetStandardPixelMacros(const CString &strCommon, INDEX iCode);

// Service start: releases the old handles and, on a device that runs
// programs, declares the new ones. A missing source is printed and ends
// the set-up.
void shaSetupStandardShaderPrograms(void);
// Service stop: deletes every handle and clears it.
void shaReleaseStandardShaderPrograms(void);
