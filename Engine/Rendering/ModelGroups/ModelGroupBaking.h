#pragma once
// Baking one member of a model group: its light is rendered in the bake mode
// into a leased canvas and copied into its rectangle of the group's atlas,
// and its geometry is appended to the group's combined buffers with its
// "Shadow" UV map moved into that rectangle.
//
// Groups and their members come from content and saved worlds: only ranges
// inside the leased buffers are written, and a member whose offsets or
// counts reach beyond them stays unprepared.
//
// Main thread only.

#include "Engine/Base/Types.h"

class CModelGroupRenderable;
class CTextureSpreadInfo;
struct CModelGroupEntry;

// The bake flags a member is drawn with (first layer only).
#define REN_MODEL_GROUP_BAKE_FLAGS 0x10171UL

// Bakes the member into its atlas rectangle and the combined buffers; sets
// mge_bCached when it did (the group counts it in later). Without the atlas, either buffer or a bake
// canvas nothing happens (the group tries again later).
void renBakeModelGroupEntry(CModelGroupRenderable &mgr, CModelGroupEntry &mge, const CTextureSpreadInfo &tsi);
