// What a prop makes when it hits something or falls into a fluid (dust of
// the surface material, a splash), and its being taken and thrown.

#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <algorithm>
#include <cmath>

namespace {

// Touches closer than this to the previous one make no dust, fluid
// contacts closer than the second no splash: resting and bobbing props
// stay quiet.
constexpr FLOAT prop_fDustPause = 0.1f;
constexpr FLOAT prop_fSplashPause = 0.25f;

BOOL PropPausedFor(const Time &tmLast, FLOAT fSeconds) {
  return prjGetCurrentTime() - tmLast > timFromSeconds(fSeconds);
}

// The script event of that kind for the prop, only when a script waits.
template<class T> void PropSignalEvent(CPropEntity *pen, const char *strEvent) {
  if (conGetCurrentConsole() == nullptr) return;
  const ULONG ulHandle = pen->GetHandle().GetValue();
  if (!scrHasEventHandler(&ulHandle, IDENT(strEvent))) return;
  if (T *pse = scrNewScriptEvent<T>()) scrSignalEvent(&ulHandle, pse);
}

// The main hull of the mechanism's first part; null without one.
CHull *PropMainHull(CMechanism *pmch) {
  if (pmch == nullptr || pmch->GetPartCount() == 0) return nullptr;
  CMechanismPart &mp = pmch->mch_aptMechanismParts[0];
  if (mp.mp_phuHull != nullptr) return mp.mp_phuHull;
  CBody *pbo = mp.mp_pboBody;
  for (CAspect *pas = pbo != nullptr ? pbo->as_pasFirstChild : nullptr; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
  }
  return nullptr;
}

}  // namespace

void CPropEntity::OnTouch(const SContactNotification &cn) {
  SBaseEntity::OnTouch(cn);
  if (!en_bSpawnEffects) return;
  CBody *pbo = cn.cn_phuThis != nullptr ? cn.cn_phuThis->GetBody() : nullptr;
  if (pbo == nullptr) return;
  // Two parts of one mechanism touching each other.
  if (cn.cn_phuOther != nullptr && cn.cn_phuThis->hu_pmchMechanism != nullptr &&
      cn.cn_phuThis->hu_pmchMechanism == cn.cn_phuOther->hu_pmchMechanism) {
    return;
  }
  const Vector3f vVelocity = pbo->GetLinearVelocity();
  const FLOAT fSpeed = Length(vVelocity);
  if (PropPausedFor(en_tmLastGroundTouch, prop_fDustPause) && fSpeed > en_fMinCollisionSpeedFX) {
    const FLOAT fRange = en_fMaxCollisionSpeedFX - en_fMinCollisionSpeedFX;
    // A range of no width makes every touch past the least speed full.
    const FLOAT fRatio = fRange > 0.0f ? (fSpeed - en_fMinCollisionSpeedFX) / fRange : 1.0f;
    const FLOAT fStrength = std::isfinite(fRatio) ? std::clamp(fRatio, 0.0f, 1.0f) : 1.0f;
    Box3f boxHull;
    cn.cn_phuThis->GetAbsoluteBox(boxHull);
    const FLOAT fDiagonal = boxHull.IsEmpty() ? 0.0f : Length(boxHull.Size());
    CEntity *penOther = cn.cn_phuOther != nullptr ? cn.cn_phuOther->as_penOwner : nullptr;
    matSpawnHitEffect(IDENT("Dust"), penOther, cn.cn_pmaOther, cn.cn_vPoint, Quaternion::Identity(), vVelocity,
                      cn.cn_vNormal, (fDiagonal * 0.5f / 10.0f + 1.0f) * fStrength, fStrength, 1, 0.0f, 0.0f);
  }
  en_tmLastGroundTouch = prjGetCurrentTime();
}

void CPropEntity::OnContentContact(INDEX iTouchKind, CEntity *penContent, FLOAT fValue, FLOAT fDepth) {
  SBaseEntity::OnContentContact(iTouchKind, penContent, fValue, fDepth);
  CFluidEntity *penFluid = dynamic_cast<CFluidEntity *>(penContent);
  CHull *phuFirst = PropMainHull(en_hmcMechanism.Get());
  CHull *phuSecond = penFluid != nullptr ? penFluid->en_phuHull.Get() : nullptr;
  if (phuFirst == nullptr || phuSecond == nullptr) return;
  OnFluidContact(phuFirst, phuSecond, fDepth);
}

void CPropEntity::OnFluidContact(CHull *phuFirst, CHull *phuSecond, FLOAT fDepthValue) {
  if (!en_bSpawnEffects || en_pfxSplash.Get() == nullptr || phuFirst == nullptr || phuSecond == nullptr) return;
  if (PropPausedFor(en_tmLastFluidTouch, prop_fSplashPause) && std::isfinite(fDepthValue)) {
    Box3f box;
    phuFirst->GetAbsoluteBox(box);
    const Vector3f vSize = box.IsEmpty() ? Vector3f(0, 0, 0) : box.Size();
    CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
    psep->ep_pfxEffect = en_pfxSplash;
    psep->ep_pbsSound = nullptr;
    psep->ep_fEffectStretch = Length(vSize) * 0.5f / 10.0f + 1.0f;
    psep->ep_fEffectPower = fDepthValue + 1.0f;
    const QuatVect &qvFirst = phuFirst->GetAbsolutePlacement();
    const Vector3f vAt(qvFirst.v.x, box.y0 + fDepthValue * vSize.y, qvFirst.v.z);
    psep->SetPlacement(QuatVect(phuSecond->GetAbsolutePlacement().q, vAt));
    // The entity lives on by its own rules; the properties are not kept.
    psep->CreateEntity();
    obDeleteObject(psep);
  }
  en_tmLastFluidTouch = prjGetCurrentTime();
}

void CPropEntity::OnTaken(void) {
  SBaseEntity::OnTaken();
  en_pfFlags |= PRF_CARRIED;
  PropSignalEvent<CBeenTakenScriptEvent>(this, "BeenTaken");
}

void CPropEntity::OnThrown(void) {
  SBaseEntity::OnThrown();
  en_pfFlags &= ~PRF_CARRIED;
  PropSignalEvent<CBeenThrownScriptEvent>(this, "BeenThrown");
}
