// Footsteps: the animation's step event asks for the effect of the material
// under the foot, or of the water the puppet wades in.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/MovingAnimations/StepEffects.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

// Turns a step into a material hit effect at the foot or at the water's surface. SpawnStepEffects
// chooses the position and the material, then lgdStepEffect fills in the event, strength and sound
// values from the puppet's parameters, with the game's ranges as the fallback. A condition that
// fails on the way ends the step without an effect.
BOOL lgdStepEffect(const CPuppetEffectParams &pfx, const CPuppetSoundRanges &psr, INDEX iSide, ULONG ulPlatform,
                   SStepEffect &se) {
  if ((pfx.pfx_ulStepEffectPlatforms & ulPlatform) == 0) return FALSE;
  static const IDENT idLeft("StepLeft"), idRight("StepRight"), idStep("Step");
  se.se_idEvent = iSide == 1 ? idLeft : (iSide == 2 ? idRight : idStep);
  se.se_fStretch = pfx.pfx_fStepEffectStretch;
  se.se_fPower = pfx.pfx_fStepEffectPower;
  // Sound has a platform mask of its own: a step may be silent, but there is no sound without the
  // effect, since the check above has already returned.
  se.se_bWithSound = (pfx.pfx_ulStepSoundPlatforms & ulPlatform) != 0;
  // Negative in the puppet's parameters: the game's range for its side.
  se.se_fFallOff = pfx.pfx_fStepSoundsFallOff >= 0.0f ? pfx.pfx_fStepSoundsFallOff : psr.psr_fStepSoundsFallOff;
  se.se_fHotSpot = pfx.pfx_fStepSoundsHotSpot >= 0.0f ? pfx.pfx_fStepSoundsHotSpot : psr.psr_fStepSoundsHotSpot;
  return TRUE;
}

void CLeggedPuppetEntity::SpawnStepEffects(const IDENT &idAttachment, INDEX iSide) {
  Vector3f vPosition;
  CMaterialAttributes *pma = nullptr;
  // Up to this ratio the step counts as one on the floor and needs floor contact and a known floor
  // material.
  if (en_fFluidRatio <= 0.01f) {
    if (!en_bTouchedFloor || en_pmaMaterialTheirs.Get() == nullptr || en_pre == nullptr) return;
    Matrix34f m;
    if (!en_pre->GetAttachmentPlacement(idAttachment, m, TRUE)) {
      conWarning("Character \"%1\" doesn't have attachment \"%2\" that should produce step effects on legged puppet.\n",
                 mdGetName(), idAttachment.GetName());
      return;
    }
    vPosition = Vector3f(m.m03, m.m13, m.m23);
    pma = en_pmaMaterialTheirs.Get();
  } else {
    // Wading covers ratios above 0.01 up to 0.6. With a bounding box 2.0 high and a ratio of 0.3,
    // the effect sits 0.6 above the puppet's placement.
    if (en_fFluidRatio > 0.6f || en_pmch == nullptr) return;
    // At the water's surface, as deep as the body is in it.
    vPosition = GetPlacement().v + Vector3f(0.0f, en_boxCachedMechBoundingBox.Size().y * en_fFluidRatio, 0.0f);
    pma = en_pmaDipContentMaterial.Get();
    if (pma == nullptr) return;
  }
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  // Stays as constructed when there are no global parameters; it matters only for ranges that the
  // puppet's own parameters leave negative.
  CPuppetSoundRanges psr;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    psr = en_baAlignment == BA_EVIL ? pggp->gpp_psrEvil : pggp->gpp_psrOther;
  }
  SStepEffect se;
  if (!lgdStepEffect(ppp->pp_pfxEffectParams, psr, iSide, LGD_STEP_PLATFORM, se)) return;
  const Vector3f vDown(0.0f, -1.0f, 0.0f);
  matSpawnHitEffect(se.se_idEvent, this, pma, vPosition, GetPlacement().q, vDown, vDown, se.se_fStretch, se.se_fPower,
                    se.se_bWithSound, se.se_fFallOff, se.se_fHotSpot);
}
