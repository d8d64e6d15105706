/*
 * Runs a plain function as a render command, by default with haze and fog volumes switched off
 * around the call, and keeps the callback object that follows a view's flushing.
 */
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"

// Only the pointer is held, nothing is deleted here: whoever sets it must set null again before
// the object dies.
static IRenCmdCallback *_prccFlushingCallback = nullptr;

IRenCmdCallback *renGetFlushingCallback(void) { return _prccFlushingCallback; }
void renSetFlushingCallback(IRenCmdCallback *prcc) { _prccFlushingCallback = prcc; }

void CCallbackRenCmd::Execute(void) {
  if (crc_pFunction == nullptr) return;
  if (!crc_bWrap) {
    crc_pFunction(crc_pvUser);
    return;
  }
  // What the callback draws is not in the scene's fog.
  const BOOL bHaze = renIsHazeOn();
  const BOOL bFogVolumes = renAreFogVolumesOn();
  if (bHaze) renDisableHaze();
  if (bFogVolumes) renDisableFogVolumes();
  crc_pFunction(crc_pvUser);
  if (bHaze) renSetHaze(0, 0, 0, 0, 0, 0);
  if (bFogVolumes) renEnableFogVolumes();
}

CCallbackRenCmd *renAddCallbackRenCmd(ULONG ulSortKey, FLOAT fDistance, RenCmdCallbackFunction pFunction,
                                      void *pvUser) {
  // crc_bWrap keeps its default of TRUE, so callbacks added this way run without haze and fog
  // volumes.
  CCallbackRenCmd *prc = renNewRenCmd<CCallbackRenCmd>(pFunction, pvUser);
  if (prc == nullptr) return nullptr;
  prc->Activate();
  prc->rc_ulSortKey = ulSortKey;
  prc->rc_fDistance = fDistance;
  prc->Submit();
  return prc;
}
