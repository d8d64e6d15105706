#pragma once
// The GPU programs of the architecture shader, made by its service
// "ArchitectureShader" in "Group.Shaders": one vertex program per vertex
// index and one pixel program per pixel index, declared at the start and
// compiled on first use (or by the precompile pass).
//
// Feature bits, the same for both kinds of program; in the vertex index
// they are bits 0-5, in the pixel index bits 5-9 above the light code
// (spherical harmonics is a vertex feature only):

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define PRJ_ARCH_NORMAL_MAP_1 0x01
#define PRJ_ARCH_DIFFUSE_2 0x02
#define PRJ_ARCH_NORMAL_MAP_2 0x04
#define PRJ_ARCH_BAKING 0x08
#define PRJ_ARCH_INSTANCING 0x10
#define PRJ_ARCH_SPHARMONICS 0x20
// The pixel index: the features shifted above the five light-code bits.
#define PRJ_ARCH_PIXEL_FEATURE_SHIFT 5

#define PRJ_ARCH_VERTEX_PROGRAMS 64
#define PRJ_ARCH_PIXEL_PROGRAMS 1024

struct SArchitectureShaderPrograms {
  INDEX asp_aiVertex[PRJ_ARCH_VERTEX_PROGRAMS] = {};
  INDEX asp_aiPixel[PRJ_ARCH_PIXEL_PROGRAMS] = {};
};
extern SArchitectureShaderPrograms prj_aspArchitecturePrograms;

// A second normal map needs the first one and the second layer; a pixel
// index also needs a valid light code in its low five bits.
BOOL prjIsArchitectureVertexIndexDeclared(INDEX iIndex);
BOOL prjIsArchitecturePixelIndexDeclared(INDEX iIndex);
// The feature macros of the bits, in bit order.
CString prjGetArchitectureFeatureMacros(INDEX iFeatures);

// Service start: releases both tables, then on a device that runs programs
// declares every variation; an unreadable source is printed and leaves the
// tables empty.
void shaSetupArchitecturePrograms(void);
// Service stop: deletes every handle and clears it.
void shaReleaseArchitecturePrograms(void);
