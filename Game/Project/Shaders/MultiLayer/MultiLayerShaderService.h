#pragma once
// The GPU programs of the multi-layer shader, made by its service
// "MultiLayerShader" in "Group.Shaders": a vertex program per layer count
// (2 to 5) and a pixel program per layer count and light code, each also
// in a baking set; declared at the start, compiled on first use.

#include "Engine/Base/Types.h"

#define PRJ_ML_VERTEX_PROGRAMS 8
#define PRJ_ML_PIXEL_PROGRAMS 256
// The baking set's offset in each table.
#define PRJ_ML_VERTEX_BAKING 4
#define PRJ_ML_PIXEL_BAKING 128

struct SMultiLayerShaderPrograms {
  INDEX msp_aiVertex[PRJ_ML_VERTEX_PROGRAMS] = {};
  INDEX msp_aiPixel[PRJ_ML_PIXEL_PROGRAMS] = {};
};
extern SMultiLayerShaderPrograms prj_mspMultiLayerPrograms;

// The pixel index of a layer count (2 to 5) and a light code; the vertex
// index of a layer count; each in the baking set when asked.
inline INDEX prjMultiLayerPixelIndex(INDEX ctLayers, INDEX iLightCode, BOOL bBaking) {
  return (bBaking ? PRJ_ML_PIXEL_BAKING : 0) + (ctLayers - 2) * 32 + iLightCode;
}
inline INDEX prjMultiLayerVertexIndex(INDEX ctLayers, BOOL bBaking) {
  return (bBaking ? PRJ_ML_VERTEX_BAKING : 0) + ctLayers - 2;
}

// Service start: releases both tables, then on a device that runs programs
// declares every variation; an unreadable source is logged as an error and
// leaves the tables empty.
void shaSetupMultiLayerPrograms(void);
// Service stop: deletes every handle and clears it.
void shaReleaseMultiLayerPrograms(void);
