/*
 * Answers a surface event with a decal, an effect and a sound taken from the material's schemes.
 * The event name, extended by the gore skin when one is set, becomes the term looked up in each
 * scheme. The decal is added straight away, while effect and sound are packed into temporary
 * properties from which one effect entity is created. The sound's range depends on the event:
 * steps use the caller's values, other known events the global parameters.
 */
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialSchemes.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The sound's hot spot and fall off for the event.
void HitSoundRange(const IDENT &idEvent, FLOAT fCallerFallOff, FLOAT fCallerHotSpot, FLOAT &fHotSpot,
                   FLOAT &fFallOff) {
  // These values stand for an event not named below, and for any event but a step when there are
  // no global parameters.
  fHotSpot = 5.0f;
  fFallOff = 20.0f;
  if (idEvent == IDENT("Step") || idEvent == IDENT("StepLeft") || idEvent == IDENT("StepRight")) {
    fHotSpot = fCallerHotSpot;
    fFallOff = fCallerFallOff;
    return;
  }
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return;
  const CMaterialSoundRanges &msr = pggp->gpp_msr;
  if (idEvent == IDENT("BulletHit")) {
    fHotSpot = msr.msr_fBulletHotSpot;
    fFallOff = msr.msr_fBulletFallOff;
  } else if (idEvent == IDENT("Dust")) {
    fHotSpot = msr.msr_fDustHotSpot;
    fFallOff = msr.msr_fDustFallOff;
  } else if (idEvent == IDENT("Thrust")) {
    fHotSpot = msr.msr_fThrustHotSpot;
    fFallOff = msr.msr_fThrustFallOff;
  } else if (idEvent == IDENT("ChainsawHit")) {
    fHotSpot = msr.msr_fSawHotSpot;
    fFallOff = msr.msr_fSawFallOff;
  }
}

// Asks for the skinned term first and falls back on the plain event.
template<class T, class FnLookup> T *LookUpTerm(const IDENT &idTerm, const IDENT &idEvent, FnLookup fnLookup) {
  // The second lookup is skipped when no skin was added, since it would only repeat the first.
  T *p = fnLookup(idTerm);
  if (p == nullptr && idTerm != idEvent) p = fnLookup(idEvent);
  return p;
}

void DebugVector(const IDENT &idCategory, const char *strName, const Vector3f &vOrigin, const Vector3f &vDirection,
                 COLOR col) {
  dbgAddDebugVector(CMetaHandle(), idCategory, CString(strName), vOrigin, vDirection, col, 0.015f);
}

}  // namespace

// The normal alone sets the rotation here. The hit's own rotation turns the effect entity but not
// the decal.
Matrix34f matHitDecalPlacement(const Vector3f &vPosition, const Vector3f &vNormal) {
  return Matrix34f(mthQuaternionToMatrix(mthFacingQuaternion(vNormal)), vPosition);
}

void matSpawnHitEffect(const IDENT &idEvent, CEntity *penHitter, CMaterialAttributes *pma, const Vector3f &vPosition,
                       const Quaternion &qRotation, const Vector3f &vPenetration, const Vector3f &vNormal,
                       FLOAT fStretch, FLOAT fPower, INDEX iWithSound, FLOAT fFallOff, FLOAT fHotSpot) {
  // The type test must come before the cast, because the argument may be any kind of material
  // attributes.
  if (pma == nullptr || !mdIsDerivedFrom(pma->mdGetDataType(), mdTypeOf<CJorrMaterial>())) return;
  CJorrMaterial *pjm = static_cast<CJorrMaterial *>(pma);

  // A null hitter passes through the cast as null, so hits without an entity keep the caller's
  // stretch.
  if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penHitter); penPuppet != nullptr) {
    fStretch *= penPuppet->GetMaterialEffectStretch(idEvent);
  }
  IDENT idTerm = idEvent;
  if (prj_iBloodAndGoreSkin >= 1) {
    // With skin 2, "BulletHit" becomes "BulletHit_Skin_2".
    idTerm = IDENT((std::string(idEvent.GetName()) + "_Skin_" + std::to_string(prj_iBloodAndGoreSkin)).c_str());
  }

  if (dbgIsCategoryActive(dbg_idMaterialEffects)) {
    DebugVector(dbg_idMaterialEffects, "Collision normal", vPosition, vNormal, 0xFFFF0000UL);
    DebugVector(dbg_idMaterialEffects, "Penetration direction", vPosition, vPenetration, 0xFF00FF00UL);
  }

  // The decal is dealt with before the early return further down, so a material that has only a
  // decal for the event still leaves its mark.
  CDecalSpawnConfig *pdsc = LookUpTerm<CDecalSpawnConfig>(
    idTerm, idEvent, [pjm](const IDENT &id) { return matGetSchemeDecalSpawner(pjm, id); });
  if (pdsc != nullptr && pdsc->dsc_pdcDecal.Get() != nullptr) {
    const Matrix34f mPlacement = matHitDecalPlacement(vPosition, vNormal);
    if (dbgIsCategoryActive(dbg_idMaterialDecals)) {
      const Vector3f vForward(-mPlacement.m02, -mPlacement.m12, -mPlacement.m22);
      DebugVector(dbg_idMaterialDecals, "Material decals", vPosition, vForward, 0xFF0000FFUL);
    }
    renAddDynamicDecal(pdsc, mPlacement, idEvent, TRUE, 1.0f, 1.0f);
  }

  // Decal, effect and sound each fall back on their own, so a skinned effect can go together with
  // the plain sound.
  CEffect *pef =
    LookUpTerm<CEffect>(idTerm, idEvent, [pjm](const IDENT &id) { return matGetSchemeEffect(pjm, id); });
  CWeightedSound *pws = nullptr;
  if (iWithSound != 0) {
    pws = LookUpTerm<CWeightedSound>(idTerm, idEvent, [pjm](const IDENT &id) { return matGetSchemeSound(pjm, id); });
  }
  // Without an effect or a sound there is nothing to play, and no entity is made.
  if (pef == nullptr && pws == nullptr) return;

  CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
  psep->ep_pfxEffect = pef;
  psep->ep_fEffectStretch = fStretch;
  psep->ep_fEffectPower = fPower;
  if (pws != nullptr) {
    psep->ep_pbsSound = pws->ws_pbsSound.Get();
    psep->ep_fVolume = pws->ws_fVolume;
    psep->ep_fPitch = pws->ws_fPitch;
    psep->ep_fPitchRnd = pws->ws_fPitchRandom;
    // Mind the order: the caller's values go in as fall off and hot spot, the results come out as
    // hot spot and fall off. All four are floats, so a swap would compile unnoticed.
    HitSoundRange(idEvent, fFallOff, fHotSpot, psep->ep_fHotSpot, psep->ep_fFallOff);
  }
  // The entity gets the normal reversed, opposite to the way the decal faces.
  psep->ep_vCollisionNormal = -vNormal;
  psep->ep_vCollisionPenetration = vPenetration;
  psep->ep_penEmmiter = penHitter;
  psep->SetPlacement(QuatVect(qRotation, vPosition));
  // The entity lives on by its own rules; the properties are not kept.
  psep->CreateEntity();
  obDeleteObject(psep);
}
