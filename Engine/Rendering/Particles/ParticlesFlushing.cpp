/*
 * Weaves particle drawing into the run of a view's commands. Executing the command gathers the
 * lights around the viewer, installs the embedded callback and starts the flushing. The callback
 * then sets up fog, placement and lights before a following command and either draws a section or
 * ends the flushing. A static initialiser registers the function that creates the command.
 */
#include "Engine/Rendering/Particles/ParticlesFlushing.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

CParticlesFlushingRenCmd::CParticlesFlushingRenCmd() { pfrc_cb.pfc_ppfrc = this; }

CParticlesFlushingRenCmd::~CParticlesFlushingRenCmd() {
  // A callback never outlives its command.
  if (renGetFlushingCallback() == &pfrc_cb) renSetFlushingCallback(nullptr);
}

void CParticlesFlushingRenCmd::Execute(void) {
  // Without a parent view the command works for the current one.
  const CViewRenCmd &vrc = rc_pvrcParent != nullptr ? *rc_pvrcParent : renGetCurrentView();
  const Vector3f vViewer = vrc.vrc_vViewerPosition;
  pfrc_boxLighting = Box3f(vViewer - Vector3f(1, 1, 1), vViewer + Vector3f(1, 1, 1));
  pfrc_mPlacement = mthInvertRigidMatrix(vrc.vrc_mPlacement);
  // The same box around the camera, in the camera's own frame.
  renCollectLights(pfrc_llLights, pfrc_mPlacement, Box3f(-1, -1, -1, 1, 1, 1), nullptr, FALSE);
  renSetFlushingCallback(&pfrc_cb);
  prtStartFlushing();
}

// The fog volume of the first of the view's objects that is in one.
static const SFogVolume *FindViewFog(const CViewRenCmd *pvrc) {
  // The returned pointer leads into the view's own records, so it is good only while that array
  // stays unchanged.
  if (pvrc == nullptr || !renAreFogVolumesOn() || pvrc->vrc_aerEnvironmentRecords.Count() == 0) return nullptr;
  CRenCmdList &lrc = const_cast<CViewRenCmd *>(pvrc)->GetMainList();
  for (INDEX i = 0; i < lrc.Count(); i++) {
    const CObjRenCmd *porc = dynamic_cast<const CObjRenCmd *>(lrc[i]);
    if (porc == nullptr || porc->GetRenderable() == nullptr) continue;
    const INDEX iFog = porc->GetFogIndex();
    // An index out of range or an empty record does not end the search; the next object is tried.
    if (iFog >= 0 && iFog < pvrc->vrc_aerEnvironmentRecords.Count() && !pvrc->vrc_aerEnvironmentRecords[iFog].ver_bEmpty) {
      return &pvrc->vrc_aerEnvironmentRecords[iFog].ver_fv;
    }
  }
  return nullptr;
}

void CParticlesFlushingRenCmdCallback::BeforeCommand(CRenCmd *prcNext) {
  CParticlesFlushingRenCmd *ppfrc = pfc_ppfrc;
  if (ppfrc == nullptr || prcNext == nullptr) return;
  const SFogVolume *pfv = FindViewFog(ppfrc->rc_pvrcParent);
  if (pfv != nullptr) renSetFogVolume(pfv, TRUE);
  // Set again on each call, since the commands run in between can set a placement and lights of
  // their own.
  shaSetObjectPlacement(ppfrc->pfrc_mPlacement, ppfrc->pfrc_boxLighting, TRUE, FALSE);
  renGiveLightsToShader(ppfrc->pfrc_llLights);
  if ((prcNext->rc_ulSortKey & RCK_ORDERMASK) == RCK_TRANSLUCENT) {
    // The object's distance: its LOD distance undone by the field of view.
    const CViewRenCmd *pvrc = ppfrc->rc_pvrcParent;
    const FLOAT fCotan = pvrc != nullptr ? pvrc->vrc_fFOVCotan : 1.0f;
    // A kind value of 50 with a cotangent of 2 gives a depth limit of 100; without a parent view
    // the value is used as it is.
    prtFlushSection(prcNext->rc_fKindValue * fCotan);
  } else {
    // This clears the current callback while it is still running. The object is part of the
    // command and lives on, so the fog reset below is still reached.
    renFinishParticlesFlushing();
  }
  // The fog was set for the particles only and must not carry over to the next command.
  if (pfv != nullptr) renSetFogVolume(nullptr, TRUE);
}

void CParticlesFlushingRenCmdCallback::AfterCommands(void) { renFinishParticlesFlushing(); }

void renFinishParticlesFlushing(void) {
  prtFinishFlushing();
  renSetFlushingCallback(nullptr);
}

static CRenCmd *MakeParticlesFlushingCmd(ULONG ulSortKey, FLOAT fDistance) {
  CParticlesFlushingRenCmd *ppfrc = renNewRenCmd<CParticlesFlushingRenCmd>();
  if (ppfrc == nullptr) return nullptr;
  ppfrc->Activate();
  // Key and distance give the command its place in the view's order, so they are filled in before
  // it is submitted.
  ppfrc->rc_ulSortKey = ulSortKey;
  ppfrc->rc_fDistance = fDistance;
  ppfrc->Submit();
  return ppfrc;
}
// The comma expression stores the maker and yields TRUE, which lets the assignment run as a static
// initialiser.
static const BOOL _bFlushingMakerSet =
  (ren_vcmViewCommandMakers.vcm_pParticlesFlushing = MakeParticlesFlushingCmd, TRUE);
