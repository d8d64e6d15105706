// A corpse burning out: the scorch under it, the burning effect and its
// sound, and the materials and "burn out power" that consume the model.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Health/BurnOutMixing.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Environment/ParticleEffects/ParticleEffectSound.h"
#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Instances/MaterialMixerApply.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Precache/BonePoses.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

namespace {

// The box of the bones in world space: the corners of the instance-space
// box carried by the renderable's placement.
Box3f BurnOutBonesBox(CModelRenderable *pmr) {
  Box3f boxTop, boxAll;
  GetBonesBoundingBox(pmr->GetModelInstance(), SModelRenderParams(), boxTop, boxAll);
  // An empty box has no meaningful corners to transform, so it is returned as it is for the caller
  // to test.
  if (boxAll.IsEmpty()) return boxAll;
  const QuatVect &qv = pmr->as_qvAbsPlacement;
  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < 8; i++) {
    // The three low bits of i choose the corner: i = 5 takes x1, y0 and z1. All eight are needed
    // because rotation mixes the axes; a box 2 by 2 across turned 45 degrees about y becomes about
    // 2.83 wide.
    const Vector3f v = qv.TransformPoint(Vector3f(i & 1 ? boxAll.x1 : boxAll.x0, i & 2 ? boxAll.y1 : boxAll.y0,
                                                  i & 4 ? boxAll.z1 : boxAll.z0));
    box = Box3f(std::min(box.x0, v.x), std::min(box.y0, v.y), std::min(box.z0, v.z), std::max(box.x1, v.x),
                std::max(box.y1, v.y), std::max(box.z1, v.z));
  }
  return box;
}

// A decal placement on the surface: z along the normal, y the heading's
// front laid on the surface.
Matrix34f BurnOutDecalPlacement(const Vector3f &vPoint, const Vector3f &vNormal, FLOAT fHeading) {
  const Vector3f vZ = Normalize(vNormal);
  const Vector3f vFront(-std::sin(fHeading), 0.0f, -std::cos(fHeading));
  // Taking away the part along the normal lays the front flat on the surface. On level ground with
  // heading 0, z is (0, 1, 0), y is (0, 0, -1) and x comes out as (1, 0, 0).
  Vector3f vY = Normalize(vFront - vZ * Dot(vFront, vZ));
  // A wall under a puppet: any direction on it.
  if (Dot(vY, vY) < 0.5f) vY = Normalize(Cross(vZ, Vector3f(1, 0, 0)));
  const Vector3f vX = Cross(vY, vZ);
  // The arguments run row by row, so the three axes and the point form the columns.
  return Matrix34f(vX.x, vY.x, vZ.x, vPoint.x, vX.y, vY.y, vZ.y, vPoint.y, vX.z, vY.z, vZ.z, vPoint.z);
}

void PlayBurnOutSound(const CParticleEffectSound *ppes, const QuatVect &qvPlacement) {
  if (ppes == nullptr || ppes->pes_pbsSound.Get() == nullptr) return;
  // The properties object only describes the sound: CreateEntity makes the entity from it, and the
  // description is deleted right after.
  CSoundEffectProperties *psep = new (mdTypeOf<CSoundEffectProperties>()) CSoundEffectProperties;
  psep->SetPlacement(qvPlacement);
  psep->ep_pbsSound = ppes->pes_pbsSound;
  psep->ep_fVolume = ppes->pes_fVolume;
  psep->ep_fPitch = ppes->pes_fPitch;
  psep->ep_fRndPitch = ppes->pes_fRndPitch;
  psep->ep_fHotSpot = ppes->pes_fHotSpot;
  psep->ep_fFallOff = ppes->pes_fFallOff;
  psep->ep_ulSoundFlags = ppes->pes_ulFlags;
  psep->CreateEntity();
  obDeleteObject(psep);
}

}  // namespace

void CPuppetEntity::SpawnBurnOutDecal(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr || pggp->ggp_pdscBurnOutDecal.Get() == nullptr || en_pre == nullptr) return;
  // The floor normal has to point downwards here. A y below -0.5 admits surfaces tilted less than
  // 60 degrees from level, and a zero normal is refused.
  if (!(en_vFloorNormal.y < -0.5f)) return;
  Vector3f vVelocity(0, 0, 0);
  GetLinearVelocity(vVelocity);
  // A corpse moving at 4 or faster leaves no scorch, since it would not come to rest where the
  // mark is. The negated test refuses a NaN speed as well.
  if (!(Length(vVelocity) < 4.0f)) return;
  const Box3f box = BurnOutBonesBox(en_pre);
  if (box.IsEmpty()) return;
  const Vector3f vCentre((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f, (box.z0 + box.z1) * 0.5f);
  CCollisionRayCaster crc;
  crc.SetRay(vCentre, Vector3f(0, -1, 0));
  // The ray starts at the box's centre, so the full height reaches half a height below its bottom:
  // a box 2 high is searched to 1 beneath it.
  crc.SetMaxDistance(box.y1 - box.y0);
  // The ray starts inside the corpse, which would otherwise be able to stop it.
  crc.SetIgnoredEntity(this);
  crc.SetRayType(CCollisionCategory("decal"));
  if (!crc.CastRay() || crc.GetHitObject() == nullptr || crc.GetHitObject()->as_penOwner == nullptr) return;
  // The decal is square, sized by the longer horizontal side: a corpse covering 1.8 by 0.6 gets a
  // mark of 1.8.
  const FLOAT fSize = std::max(box.x1 - box.x0, box.z1 - box.z0);
  const Matrix34f mPlacement = BurnOutDecalPlacement(crc.GetHitPoint(), crc.GetHitNormal(), GetLookDirEul().x);
  renAddDynamicDecal(pggp->ggp_pdscBurnOutDecal.Get(), mPlacement, IDENT("BurnOut"), FALSE, fSize, fSize);
}

// The first call starts the burn-out, and each call, the first included, then sets the mixer for
// the time elapsed.
void CPuppetEntity::StepBurnOut(void) {
  CModelInstance *pmi = en_pre != nullptr ? en_pre->GetModelInstance() : nullptr;
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // Returns before the flag is set, so a puppet without a model or parameters has not used up its
  // start and can still begin on a later call.
  if (pmi == nullptr || pggp == nullptr) return;
  if (en_mmMaterialMixer == nullptr) en_mmMaterialMixer = new CMaterialMixer;
  CMaterialMixer &mm = *en_mmMaterialMixer;
  // This block must run only once: a second pass would restart the clock and add another modifier,
  // effect and sound.
  if (!(en_plfLocalFlags & PLF_BURNING_OUT)) {
    en_plfLocalFlags |= PLF_BURNING_OUT;
    en_tmBurnOut = prjGetCurrentTime();
    if (CShaderModifier *psm = en_hcsmFrozenPercentageModifier) {
      // The field is emptied before the old modifier goes, so it never refers to a deleted one.
      en_hcsmFrozenPercentageModifier = nullptr;
      // Held by the instance, it goes with it; else the puppet still owns it.
      if (!mdlRemoveShaderModifier(pmi, psm)) memDeleteTypedObject(psm, psm->mdGetDataType());
    }
    // The field that held the frozen modifier now holds the burn-out one, which is why the old one
    // had to be dealt with first. From here on the mixer's list owns it.
    en_hcsmFrozenPercentageModifier = pupAddBurnOutModifier(mm);
    Box3f boxMech;
    if (en_pmch != nullptr) en_pmch->GetBoundingBox(boxMech);
    // The diagonal of the mechanism's box: sides 1, 2 and 2 give 3, which SetEffect receives as 3
    // / 3.25, about 0.92. Without a mechanism, or with an empty box, the size is 0.
    const FLOAT fSize = en_pmch != nullptr && !boxMech.IsEmpty()
                          ? Length(Vector3f(boxMech.x1 - boxMech.x0, boxMech.y1 - boxMech.y0, boxMech.z1 - boxMech.z0))
                          : 0.0f;
    if (pggp->ggp_pfxBurnOut.Get() != nullptr) {
      CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
      per->as_penOwner = this;
      // Parented to the model with an identity offset, so the effect moves with the corpse. The
      // sound below is instead placed once, where the puppet is now.
      per->SetParent(en_pre);
      per->SetRelativePlacement(QuatVect::Identity());
      per->SetEffect(pggp->ggp_pfxBurnOut, fSize / 3.25f, 1.0f);
      per->Activate();
      per->StartEffect(FALSE);
    }
    PlayBurnOutSound(pggp->ggp_ppesBurnOutSound, GetPlacement());
  }
  // Progress comes from the game time since the start, not from the number of calls, so uneven
  // steps do not change how long the burning takes.
  const DOUBLE dElapsed = dmgSeconds(prjGetCurrentTime() - en_tmBurnOut);
  // The field has a more general type, and a modifier of another kind casts to null, which the
  // step accepts.
  pupStepBurnOutMixer(mm, dynamic_cast<CConstantShaderModifier *>(en_hcsmFrozenPercentageModifier), dElapsed, *pggp);
  mdlApplyMaterialMixer(pmi, mm);
}
