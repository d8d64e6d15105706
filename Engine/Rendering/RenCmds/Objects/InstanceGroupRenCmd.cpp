/*
 * Draws a run of object commands as one. renMakeInstanceGroup activates a new command, then Fill
 * copies the first member's keys and LOD values and gathers the member list and their common box.
 * Execute and RenderWithContext hand both to the first member's renderable, which draws for all of
 * them.
 */
#include "Engine/Rendering/RenCmds/Objects/InstanceGroupRenCmd.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"

void CInstanceGroupRenCmd::Fill(CRenCmd *const *aprcRun, INDEX ctRun) {
  // An empty run leaves igc_preProto null, and both drawing methods then do nothing.
  if (ctRun < 1) return;
  // Only object commands carry instancing keys.
  const CObjRenCmd *porcFirst = static_cast<const CObjRenCmd *>(aprcRun[0]);
  igc_preProto = porcFirst->GetRenderable();
  rc_pvObject = igc_preProto;
  // One LOD distance serves the whole group: a first member at 20 with a bias scale of 0.5 makes
  // it 10 for every member.
  igc_fLODDistance = porcFirst->GetLODDistance() * porcFirst->GetLODBiasScale();
  rc_fKindValue = porcFirst->rc_fKindValue;
  rc_afFactors[0] = porcFirst->rc_afFactors[0];
  rc_afFactors[1] = porcFirst->rc_afFactors[1];
  rc_fDistance = porcFirst->rc_fDistance;
  for (INDEX i = 0; i < ctRun; i++) {
    CObjRenCmd *porc = static_cast<CObjRenCmd *>(aprcRun[i]);
    igc_boxInstances.Include(mthTransformBox(porc->orc_mObject, porc->orc_boxLocal));
    igc_crcMembers.Add(porc);
  }
  orc_boxLocal = igc_boxInstances;
  // The merged box is already in absolute space, so the placement has to be the identity; a
  // member's matrix would move the box a second time.
  orc_mObject = Matrix34f::Identity();
  rc_ulSortKey = porcFirst->rc_ulSortKey;
  rc_ulStateKey = porcFirst->rc_ulStateKey;
  rc_ulReserved = porcFirst->rc_ulReserved;
  CreateDepthCommand();
}

void CInstanceGroupRenCmd::Execute(void) {
  if (renOffscreenBakeActive && (rc_ulSortKey & RCK_ORDERMASK) > REN_OFFSCREEN_MAX_KEY) return;
  if (igc_preProto == nullptr) return;
  CCurrentRenderableScope crs(igc_preProto);
  const INDEX iFog = GetFogIndex();
  const CViewRenCmd *pvrc = rc_pvrcParent;
  if (iFog != -1 && renSwitchFogVolumes && pvrc != nullptr && iFog < pvrc->vrc_aerEnvironmentRecords.Count()) {
    renSetFogVolume(&pvrc->vrc_aerEnvironmentRecords[iFog].ver_fv, TRUE);
  }
  // The members' own Execute does not run for the group, so each member's renderable gets its
  // notice here, not just the prototype.
  for (INDEX i = 0; i < igc_crcMembers.Count(); i++) {
    CRenderable *pre = static_cast<CRenderable *>(igc_crcMembers[i]->rc_pvObject);
    if (pre != nullptr && (pre->as_ulFlags & ASF_NOTIFY_ON_RENDERED)) pre->NotifyRendered();
  }
  igc_preProto->RenderInstanced(igc_fLODDistance, igc_boxInstances, igc_crcMembers);
  renSetFogVolume(nullptr, TRUE);
}

void CInstanceGroupRenCmd::RenderWithContext(const FLOAT *pfDepthRange, BOOL bFlag) {
  if (igc_preProto == nullptr) return;
  igc_preProto->RenderDepthInstanced(igc_fLODDistance, pfDepthRange, bFlag, igc_boxInstances, igc_crcMembers);
}

CRenCmd *renMakeInstanceGroup(CRenCmd *const *aprcRun, INDEX ctRun, void *pvUser) {
  (void)pvUser;
  CInstanceGroupRenCmd *pigc = renNewRenCmd<CInstanceGroupRenCmd>();
  if (pigc == nullptr) return nullptr;
  pigc->Activate();
  pigc->Fill(aprcRun, ctRun);
  return pigc;
}
