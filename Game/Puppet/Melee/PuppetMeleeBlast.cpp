// The blow of a melee blast: everything whose hulls touch a sphere around
// an attachment of the puppet's model takes the blast's damage, sound and
// kick, once per blow.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/World/Queries/HullsInSphere.h"
#include <algorithm>
#include <vector>

namespace {
// Damage amounts are whole: the fraction goes towards zero.
SLONG TruncatedDamage(FLOAT fDamage) { return (SLONG)fDamage; }

// Where the blow lands in the world and how it shows while debugging.
void ShowMeleeMoment(CPuppetEntity *pen, const Vector3f &vOrigin, FLOAT fRadius) {
  const CMetaHandle mh(pen, pen->mdGetDataType());
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idMeleeMomentRange)) {
    dbgGetDebugViewPoint(mh, IDENT(), dbg_idMeleeMomentRange, "Melee origin", vOrigin)->dvp_col = 0xFFFF0000UL;
    CDebugViewPoint *pdvp =
      dbgGetDebugViewPointEx(mh, IDENT(), dbg_idMeleeMomentRange, "Melee range", vOrigin, 0x40FFFF00UL, fRadius);
    pdvp->do_bDrawLabel = FALSE;
  } else {
    dbgRemoveDebugObjects(mh, IDENT(), dbg_idMeleeMomentRange, "Melee origin");
    dbgRemoveDebugObjects(mh, IDENT(), dbg_idMeleeMomentRange, "Melee range");
  }
}
}  // namespace

void CPuppetEntity::FillDamageSource(CDamage &dmg) {
  const CDamageInflictor di = GetIdentity();
  dmg.dmg_henInflictor = di.di_henInflictor;
  dmg.dmg_idSourceCharacter = di.di_idCharacter;
  dmg.dmg_idSourceCharacterClass = di.di_idCharacterClass;
  dmg.dmg_slSourceAlignment = di.di_iAlignment;
  dmg.dmg_fDamageFactor = di.di_fDamageMultiplier;
}

void CPuppetEntity::OnMeleeDamageAnimEvent(const IDENT &idBlast) {
  // A blow needs a foe.
  CEntity *penLookTarget = en_henLookTarget.Get();
  if (penLookTarget == nullptr) return;
  const CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  const CMeleeBlast *pmbFound = nullptr;
  if (en_psState == PS_MELEE) {
    const CMeleeAttack *pma = ppp->pp_paPuppetAttack.FindMeleeAttack(en_idCurrentAttackID);
    pmbFound = pma != nullptr ? pma->FindBlast(idBlast) : nullptr;
  } else if (en_psState == PS_RUN_OVER_FOE) {
    const CRunOverFoeAttack *prof = ppp->pp_paPuppetAttack.FindRunOverFoeAttack(en_idCurrentAttackID);
    pmbFound = prof != nullptr ? prof->FindBlast(idBlast) : nullptr;
  }
  if (pmbFound == nullptr) return;
  // A victim's damage may change the parameters or delete this puppet: the
  // blast is read from a copy and the puppet through its handle.
  const CMeleeBlast mb = *pmbFound;
  if (mb.mb_bDamageChainStart) en_bAttackDamageApplied = FALSE;
  if (en_bAttackDamageApplied) return;

  CModelRenderable *pmr = GetModelRenderable();
  const Matrix34f mAttachment = pmr != nullptr ? pmr->GetBoneAbsoluteMatrix(mb.mb_idAttachment) : Matrix34f::Identity();
  if (mAttachment == Matrix34f::Identity()) {
    conInfo("Melee damage can't be performed because attachment \"%1\" position can't be obtained.\n",
            mb.mb_idAttachment);
    return;
  }
  const Vector3f vOrigin = mAttachment.Translation();
  ShowMeleeMoment(this, vOrigin, mb.mb_fDamageRadius);

  CDynamicContainer<CHull> chuTouched;
  wldCollectHullsInSphere(vOrigin, mb.mb_fDamageRadius, chuTouched);
  std::vector<Handle<CHull>> ahhuTouched;
  ahhuTouched.reserve(chuTouched.Count());
  for (INDEX i = 0; i < chuTouched.Count(); i++) ahhuTouched.emplace_back(chuTouched[i]);

  // Heading 0 is the puppet's front (-z), 90 its left; pitch is up.
  const Vector3f vLocalDir =
    mthAnglesToDirection(Vector3f(mthDegToRad(mb.mb_fLaunchHeading), mthDegToRad(mb.mb_fLaunchPitch), 0.0f));
  const Vector3f vDirection = GetPlacement().q.Rotate(vLocalDir);
  const Vector3f vImpulse = vDirection * mb.mb_fFoeKickImpulse;

  const Handle<CEntity> henThis(this);
  const Handle<CEntity> henLookTarget(penLookTarget);
  std::vector<Handle<CEntity>> ahenVictims;
  for (const Handle<CHull> &hhu : ahhuTouched) {
    CHull *phu = hhu.Get();
    if (phu == nullptr) continue;
    CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(phu->GetOwner());
    if (penOwner == nullptr || penOwner == this || !penOwner->IsDamageable()) continue;
    const Handle<CEntity> henOwner(penOwner);
    if (std::find(ahenVictims.begin(), ahenVictims.end(), henOwner) != ahenVictims.end()) continue;
    ahenVictims.push_back(henOwner);

    CDamage dmg;
    dmg.dmg_slAmount = TruncatedDamage(mb.mb_slDamage);
    CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
    if (pmi != nullptr) sndPlaySchemeSound(pmi->GetConfiguration(), mb.mb_idSoundWhenFoeKicked, GetNextSoundSource());
    if (mb.mb_slEnvironmentDamageOverride > -1.0f && dynamic_cast<CPuppetEntity *>(penOwner) == nullptr) {
      dmg.dmg_slAmount = TruncatedDamage(mb.mb_slEnvironmentDamageOverride);
    }
    FillDamageSource(dmg);
    dmg.dmg_hasHitObject = Handle<CAspect>(phu);
    dmg.dmg_vDirection = vDirection;
    dmg.dmg_vHitPosition = vOrigin;
    dmg.dmg_eType = mb.mb_dtDamageType;

    if (CBody *pbo = phu->GetBody()) {
      // Only the plain legged kind lifts off on its own; its derived kinds
      // have their own handling of blows.
      if (vImpulse.y > 0.0f && penOwner->mdGetDataType() == mdTypeOf<CLeggedPuppetEntity>()) {
        static_cast<CLeggedPuppetEntity *>(penOwner)->en_bKickedThisFrame = TRUE;
      }
      pbo->AddImpulseAtPoint(pbo->as_qvAbsPlacement.v, vImpulse);
      en_ctClientVelocitySyncTrigger++;
    }
    if (henOwner == henLookTarget) en_bMeleeHitFoe = TRUE;
    penOwner->ReceiveDamage(dmg);
    // The blow may have ended the attacker.
    if (henThis.Get() == nullptr) return;
  }
}
