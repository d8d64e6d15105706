/*
 * Holds the one fog-volume state that object drawing reads and sets.
 */
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"

SFogVolumeState renFogVolumeState;

void renSetFogVolume(const SFogVolume *pfv, BOOL bTest) {
  renFogVolumeState.fvs_pfvCurrent = pfv;
  renFogVolumeState.fvs_bTest = bTest;
}
