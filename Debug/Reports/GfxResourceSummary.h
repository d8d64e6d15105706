#pragma once
// What the graphics device made, changed and freed over some frames: the
// counters record, the summary text the stall report logs and the five
// stall estimates the stall bars show.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The counters, numbered in this order.
enum GfxResourceCounter {
  GRC_SHADERS_COMPILED = 0, GRC_SHADER_BYTES, GRC_VS_CREATED, GRC_PS_CREATED, GRC_VS_DELETED, GRC_PS_DELETED,
  GRC_VB_CREATED, GRC_VB_DELETED, GRC_VB_BYTES_CREATED, GRC_VB_BYTES_DELETED,
  GRC_TEX_CREATED, GRC_TEX_UPLOADED, GRC_TEX_LOCKED, GRC_TEX_DELETED,
  GRC_TEX_BYTES_CREATED, GRC_TEX_BYTES_UPLOADED, GRC_TEX_PIXELS_LOCKED, GRC_TEX_BYTES_DELETED,
  GRC_RT_CREATED, GRC_RT_LOCKED, GRC_RT_DELETED, GRC_RT_BYTES_CREATED, GRC_RT_BYTES_LOCKED, GRC_RT_BYTES_DELETED,
  GRC_DB_CREATED, GRC_DB_DELETED, GRC_DB_BYTES_CREATED, GRC_DB_BYTES_DELETED,
  GRC_COUNT
};

struct SGfxResourceCounters {
  SLONG grc_asl[GRC_COUNT] = {};
  BOOL IsZero(void) const;
  BOOL operator==(const SGfxResourceCounters &grc) const;
};

// Adds what the device counted since the last call (its allocation
// counters) to the record and clears the device's counters. Sums beyond the
// counters' range stay at its end.
void dbgTakeGfxResourceCounters(SGfxResourceCounters &grc);

// One line per counter above 0 ("  %1 (%2 MB) textures uploaded (%3 in %4 MB
// /frame).\n" and the like) over ctFrames frames; empty when all are 0.
CString dbgFormatGfxResourceSummary(const SGfxResourceCounters &grc, INDEX ctFrames);

// The stall estimates in the order of the bars: shaders, textures, vertex
// buffers, render targets, depth buffers; each at most 2. Frames below 1
// count as 1.
#define GRC_STALL_KINDS 5
void dbgEstimateGfxStalls(const SGfxResourceCounters &grc, INDEX ctFrames, FLOAT afStalls[GRC_STALL_KINDS]);
