/*
 * Switches two independent states: haze, kept in the current view's record, and fog volumes, one
 * flag in renFogVolumeState shared by all views.
 */
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>

void renSetHaze(FLOAT fR, FLOAT fG, FLOAT fB, FLOAT fA, FLOAT fStart, FLOAT fEnd) {
  CViewRenCmd *pvrc = renGetCurrentViewCmd();
  if (pvrc == nullptr) return;
  // With both distances 0 the view's earlier colour and range come back into use. A start of 10
  // with an end of 5 is stored as 10 and 10.01.
  if (fStart != 0.0f || fEnd != 0.0f) {
    pvrc->vrc_vHazeColor = Vector4f(fR, fG, fB, fA);
    pvrc->vrc_fHazeStart = fStart;
    // At least a little beyond the start keeps the fog factor's division finite.
    pvrc->vrc_fHazeEnd = std::max(fEnd, fStart + 0.01f);
  }
  pvrc->vrc_bHaze = TRUE;
}

void renDisableHaze(void) {
  CViewRenCmd *pvrc = renGetCurrentViewCmd();
  if (pvrc != nullptr) pvrc->vrc_bHaze = FALSE;
}

BOOL renIsHazeOn(void) { return renGetCurrentView().vrc_bHaze; }

void renEnableFogVolumes(void) { renFogVolumeState.fvs_bFog = TRUE; }
void renDisableFogVolumes(void) { renFogVolumeState.fvs_bFog = FALSE; }
BOOL renAreFogVolumesOn(void) { return renFogVolumeState.fvs_bFog; }
