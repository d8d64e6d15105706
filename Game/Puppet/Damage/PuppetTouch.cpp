// A contact of the puppet's hulls: the floor and wall it touches, the
// strongest touch of the step, kicks of what it runs into, and the damage
// of the surface it stands on.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cmath>

// A quarter of pi is 45 degrees. HandleTouch compares its cosine, about 0.707, with a contact
// normal's y to tell walls from floors.
FLOAT CPuppetEntity::GetMaxFloorSlopeAngle(void) { return 3.14159265f / 4.0f; }

// A null material trips the guard and answers TRUE. ApplySurfaceDamage tests for null before it
// asks, so its call never takes that path.
BOOL CPuppetEntity::AcceptsSurfaceDamage(CJorrMaterial *pmat) {
  if (CODEGUARD_CHECK(pmat == nullptr)) return TRUE;
  return !pmat->sm_bApplyDamageOnPlayersOnly;
}

// Works on the floor material that HandleTouch stored. With a delay of 1 s and a period of 0.5 s,
// stepping on at 10 s after a long pause only moves the stamp to 11 s. The time since it then
// starts at -1 s, and the first damage falls just after 11.5 s, the next one 0.5 s later.
void CPuppetEntity::ApplySurfaceDamage(void) {
  CJorrMaterial *pmat = dynamic_cast<CJorrMaterial *>(en_pmaMaterialTheirs.Get());
  if (!en_bTouchedAnything || pmat == nullptr || pmat->sm_slSurfaceDamage == 0 || !AcceptsSurfaceDamage(pmat)) return;
  const Time tmNow = prjGetCurrentTime();
  // The subtraction is unsigned because signed overflow is undefined in C++. Cast back, the result
  // is negative while the stamp lies in the future.
  const DOUBLE dSince = dmgSeconds(Time{(SQUAD)((UQUAD)tmNow.value - (UQUAD)en_tmLastDamageAppliedByMaterial.value)});
  // After a pause the first damage waits for the delay as well.
  if (pmat->sm_fSurfaceDamageDelay > 0.0f && dSince > pmat->sm_fSurfaceDamageDelay) {
    en_tmLastDamageAppliedByMaterial = Time{(SQUAD)((UQUAD)tmNow.value + (UQUAD)dmgTicks(pmat->sm_fSurfaceDamageDelay).value)};
    return;
  }
  // Written as a negation so that a time that is not a number also deals no damage.
  if (!(dSince > pmat->sm_fSurfaceDamagePeriod)) return;
  CDamage dmg;
  dmg.dmg_slAmount = pmat->sm_slSurfaceDamage;
  dmg.dmg_eType = pmat->sm_dtSurfaceDamageType;
  // Contact normals point from the puppet into what it touches, so the negated floor normal points
  // away from the ground.
  dmg.dmg_vDirection = -en_vFloorNormal;
  dmg.dmg_vHitPosition = Vector3f(0, 0, 0);
  // Receiving damage can remove this entity, so the stamp is written only if the handle still
  // finds it.
  const Handle<CEntity> henThis(this);
  OnReceiveDamage(dmg);
  if (henThis.Get() != nullptr) en_tmLastDamageAppliedByMaterial = tmNow;
}

// The vector in the puppet's own frame / back in the world.
static Vector3f ToLocal(const QuatVect &qv, const Vector3f &v) { return qv.q.Conjugate().Rotate(v); }
// Undoes ToLocal only for a unit quaternion, as the conjugate is the inverse of no other.
static Vector3f ToWorld(const QuatVect &qv, const Vector3f &v) { return qv.q.Rotate(v); }

// Whether a kick destroys the entity's model at once: the model must carry
// destruction data, with health or under the mode that destroys any model.
static BOOL CanForceDestruction(CBaseEntity *pbe, ForcedModelDestruction fmd) {
  CModelRenderable *pmr = pbe->GetModelRenderable();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  if (pdh == nullptr) return FALSE;
  // The first configuration with custom data of this type decides; later ones are not looked at. A
  // health of 0 still counts as having health.
  for (INDEX i = 0; i < pdh->dh_cdcConfigs.Count(); i++) {
    const CModelDestructionCustomData *pmdcd = dynamic_cast<const CModelDestructionCustomData *>(pdh->dh_cdcConfigs[i]->dc_pdcCustomData);
    if (pmdcd != nullptr) return pmdcd->mdcd_slHealth >= 0 || fmd == FMD_MODEL_CAN_BE_DESTROYED;
  }
  return FALSE;
}

// Kicks what the puppet runs into. Answers FALSE when the touch ends here.
static BOOL Kick(CPuppetEntity *pen, const SContactNotification &cn, CEntity *penOther) {
  // The parameters are used without a null test, so the caller must have made one, as HandleTouch
  // does. On FALSE it skips the wall step.
  CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  const CKickingAbilities &ka = ppp->pp_kaKickingAbilities;
  CPuppetEntity *penKicked = dynamic_cast<CPuppetEntity *>(penOther);
  // A kicker that cannot move kicks nothing (its speed ratio has no measure).
  const FLOAT fMaxSpeed = pen->GetMaxSpeed();
  if (!(fMaxSpeed > 0.0f)) return TRUE;
  // Only the puppet's own velocity along the normal counts: 6 towards the obstacle at a maximum
  // speed of 10 gives 0.6.
  const FLOAT fRatio = Dot(cn.cn_vNormal, cn.cn_vVelocityThis) / fMaxSpeed;
  const FLOAT fPeriod = penKicked == nullptr ? ka.ka_fMinKickPeriodNonPuppets : ka.ka_fMinKickPeriodPuppets;
  // Puppets and other things have separate clocks, so kicking a prop does not hold up the next
  // kick of a puppet. This is a reference into the kicker and must not be written once the kicker
  // is gone.
  Time &tmStamp = penKicked == nullptr ? pen->en_tmLastNonPuppetKicked : pen->en_tmLastPuppetKicked;
  const Time tmNow = prjGetCurrentTime();
  const DOUBLE dSince = dmgSeconds(Time{(SQUAD)((UQUAD)tmNow.value - (UQUAD)tmStamp.value)});
  // Too slow or too soon is no kick, but TRUE lets the contact still count as a wall.
  if (fRatio < ka.ka_fMinKickVelocityRatio || dSince < fPeriod) return TRUE;
  SLONG slKick = dmgKickDamage(fRatio, ka.ka_fMinKickVelocityRatio, ka.ka_fMaxKickVelocityRatio, ka.ka_slMinKickDamage,
                               ka.ka_slMaxKickDamage);
  QuatVect qv;
  pen->GetPlacement(qv);
  Vector3f vKickDir(0, 0, 0);
  // Brain callbacks, kicks and damage below can remove either entity, so both are watched through
  // handles and asked again after such calls.
  const Handle<CEntity> henOther(penOther);
  const Handle<CEntity> henThis(pen);

  if (penKicked == nullptr) {
    Vector3f vHor(cn.cn_vNormal.x, 0.0f, cn.cn_vNormal.z);
    vHor = Normalize(vHor);
    const Vector3f vLocal = ToLocal(qv, vHor);
    FLOAT fHeading = ka.ka_fLaunchAngleH;
    // Mirrors the launch heading by the side of the contact. With an angle of 30, a local x of
    // -0.5 keeps 30, while 0 or 0.5 gives -30.
    if (vLocal.x >= -0.1f) fHeading = -fHeading;
    const Quaternion qTurn =
      mthHPBToQuaternion(fHeading * 3.14159265f / 180.0f, ka.ka_fLaunchAngleV * 3.14159265f / 180.0f, 0.0f);
    vKickDir = Normalize(ToWorld(qv, qTurn.Rotate(vLocal)));
    const Vector3f vImpulse = vKickDir * ka.ka_fKickImpulse;
    // Under a forced mode the touch ends here even if the model cannot be destroyed: no impulse,
    // no damage and no new stamp.
    if (ka.ka_fmdForcedModelDestruction != FMD_NONE) {
      CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penOther);
      if (pbe != nullptr && CanForceDestruction(pbe, ka.ka_fmdForcedModelDestruction)) {
        pbe->DestroySelf();
      }
      return FALSE;
    }
    slKick = dmgScale(ka.ka_fEnvDamageMultiplier, slKick);
    CBody *pbo = cn.cn_phuOther != nullptr ? cn.cn_phuOther->GetBody() : nullptr;
    if (dynamic_cast<CDynamicBody *>(pbo) != nullptr) {
      pbo->ApplyImpulse(cn.cn_vPoint, vImpulse);
      pen->en_ctClientVelocitySyncTrigger++;
    }
  } else {
    // The brains hear of the contact before it is decided whether the kick counts, and only if the
    // kicker has a brain of this type.
    CBrainEntity *pbrOwn = dynamic_cast<CBrainEntity *>(pen->en_henBrain.Get());
    if (pbrOwn != nullptr) {
      if (CBrainEntity *pbrKicked = dynamic_cast<CBrainEntity *>(penKicked->en_henBrain.Get())) pbrKicked->OnPuppetKicked(pen);
      pbrOwn->OnPuppetKickedOther(penKicked);
    }
    if (henOther.Get() == nullptr || henThis.Get() == nullptr) return FALSE;
    CPuppetParams *pppKicked = penKicked->en_pppPuppetParams.Get();
    const BOOL bKickedIsKicker = pppKicked != nullptr && pppKicked->pp_kaKickingAbilities.ka_bIsKicker;
    if (bKickedIsKicker) slKick = dmgScale(pppKicked->pp_kaKickingAbilities.ka_fKickedDamageMultiplier, slKick);
    BOOL bKick;
    // Puppets sharing one parameters object never kick each other; tested first, this overrules
    // ka_bKickAllPuppets. Otherwise, without that flag, exactly one of the two must be evil.
    if (pppKicked == ppp) {
      bKick = FALSE;
    } else if (ka.ka_bKickAllPuppets) {
      bKick = TRUE;
    } else {
      bKick = (pen->en_baAlignment == BA_EVIL) != (penKicked->en_baAlignment == BA_EVIL);
    }
    // A zero amount also switches off the explosion upon kick, the damage and the stamp below.
    if (!bKick) slKick = 0;
    // Too heavy a puppet ends the touch without push or damage. A limit of 0 or less means no
    // limit.
    if (penKicked->GetMechanism() != nullptr && ka.ka_fMaxKickedMass > 0.0f && penKicked->GetMechanismMass() > ka.ka_fMaxKickedMass) {
      return FALSE;
    }
    // A kicked puppet that is itself a kicker is not thrown unless all puppets are kicked, yet
    // slKick stays and the damage is still dealt.
    if (bKick && !(bKickedIsKicker && !ka.ka_bKickAllPuppets)) {
      // Throws sideways to the side of the contact, and up. A local normal of (0.2, 0, -0.98)
      // becomes (17, 15, -9.8). The vector is not unit, so its length of about 25 also scales the
      // impulse.
      Vector3f vLocal = ToLocal(qv, cn.cn_vNormal) * 10.0f;
      vLocal.x += vLocal.x >= -0.1f ? 15.0f : -15.0f;
      vLocal.y += 15.0f;
      const Vector3f vPush = ToWorld(qv, vLocal);
      const Vector3f vImpulse = vPush * ka.ka_fKickImpulse;
      vKickDir = Normalize(vPush);
      if (pen->en_idPuppet != IDENT("Vazezevi")) {
        penKicked->OnKicked(vImpulse);
        CMechanism *pmch = penKicked->GetMechanism();
        CBody *pbo = pmch != nullptr ? pmch->GetRootAspect() : nullptr;
        // A body without mass keeps its velocity.
        if (pbo != nullptr && pbo->GetMass() > 0.0f) pbo->SetLinearVelocity(vImpulse / pbo->GetMass());
        penKicked->en_ctClientVelocitySyncTrigger++;
        pen->PlaySchemeSound(IDENT("Impact"));
      } else {
        penKicked->ApplyForceImpulse(vImpulse);
        penKicked->OnKicked(vImpulse);
      }
    }
    if (slKick != 0 && ka.ka_bExplodeUponKick) {
      pen->KillWithDirection(cn.cn_vNormal.x, cn.cn_vNormal.y, cn.cn_vNormal.z, DMT_NONE, IDENT(), nullptr);
    }
  }
  if (henThis.Get() == nullptr) return FALSE;
  // Without damage the clock is not restarted, so the next contact may try again. The stamp is set
  // before ReceiveDamage, which may remove the kicker that holds it.
  if (slKick > 0 && henOther.Get() != nullptr) {
    tmStamp = tmNow;
    CDamage dmg;
    dmg.dmg_eType = DMT_KICKING;
    dmg.dmg_slAmount = slKick;
    dmg.dmg_henInflictor = henThis;
    dmg.dmg_vDirection = vKickDir;
    dmg.dmg_vHitPosition = cn.cn_vPoint;
    dmg.dmg_hasHitObject = Handle<CAspect>(cn.cn_phuOther);
    if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penOther)) pbe->ReceiveDamage(dmg);
    if (henOther.Get() == nullptr || henThis.Get() == nullptr) return FALSE;
  }
  // Reached only after a kick attempt that passed the speed and period tests. The kicker dies if
  // the obstacle is still there and not destroyed.
  if (ka.ka_bExplodeWhenCantKick) {
    CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(henOther.Get());
    if (pbe == nullptr || pbe->IsDestroyed()) return FALSE;
    pen->KillWithDirection(cn.cn_vNormal.x, cn.cn_vNormal.y, cn.cn_vNormal.z, DMT_NONE, IDENT(), nullptr);
    return FALSE;
  }
  return TRUE;
}

// HandleTouch answers FALSE only for a dead puppet. A living one may be removed during the call,
// hence the handle.
void CPuppetEntity::OnTouch(const SContactNotification &cn) {
  const Handle<CEntity> henThis(this);
  if (!HandleTouch(cn)) return;
  // The kinds' own contact rules come after the core's, for every contact
  // of a living puppet that is still there.
  if (henThis.Get() != nullptr) OnTouchHook(cn);
}

// Folds one contact into running bests: the lowest normal y for the floor, the highest closing
// speed for the strongest touch, the furthest ahead for the wall. Fields of one best are
// overwritten together, so they describe the same contact.
BOOL CPuppetEntity::HandleTouch(const SContactNotification &cn) {
  en_bTouchedAnything = TRUE;
  if (cn.cn_vNormal.y <= en_vFloorNormal.y) {
    en_vFloorNormal = cn.cn_vNormal;
    en_hboFloor = Handle<CBody>(cn.cn_phuOther != nullptr ? cn.cn_phuOther->GetBody() : nullptr);
    en_pmaMaterialTheirs = cn.cn_pmaOther;
  }
  if (!(en_pnfNetFlags & PNF_ALIVE)) {
    OnDeadTouch(cn);
    return FALSE;
  }
  // Positive while the two close in: moving at 5 after something that retreats at 2 gives 3.
  const FLOAT fDot = Dot(cn.cn_vNormal, cn.cn_vVelocityThis - cn.cn_vVelocityOther);
  if (fDot > en_fMaxDotTouchNormalAndRelVelocity) {
    en_fMaxDotTouchNormalAndRelVelocity = fDot;
    en_hhuStrongestTouch = Handle<CHull>(cn.cn_phuOther);
    en_vStrongestTouchNormal = cn.cn_vNormal;
  }
  CEntity *penOther = cn.cn_phuOther != nullptr ? cn.cn_phuOther->GetOwner() : nullptr;
  if (penOther == nullptr) return TRUE;
  // What will not be reacted to (a projectile) is neither kicked nor a wall.
  const CBaseEntity *pbeOther = dynamic_cast<const CBaseEntity *>(penOther);
  if (pbeOther != nullptr && !pbeOther->AllowsPuppetTouchReaction()) return TRUE;
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // The limit of -0.25 spares what lies more than about 14 degrees below the horizontal, such as
  // the ground underfoot, unless trampling is allowed.
  if (ppp != nullptr && ppp->pp_kaKickingAbilities.ka_bIsKicker && en_psState != PS_MELEE &&
      (cn.cn_vNormal.y > -0.25f || ppp->pp_kaKickingAbilities.ka_bAllowTrampling)) {
    CPuppetEntity *penKicked = dynamic_cast<CPuppetEntity *>(penOther);
    const BOOL bKickable = penKicked == nullptr || penKicked->IsKickable();
    // After FALSE this puppet may be gone, so no member is read before returning; OnTouch asks its
    // own handle.
    if (bKickable && !Kick(this, cn, penOther)) return TRUE;
  }
  // Wall contact: the one furthest ahead along the desired tempo, within
  // 0.1 the higher one.
  static const CCollisionCategory caSolid("solid"), caProp("prop");
  // A floor sloping 30 degrees has a -y of 0.87 and is left out; a face at 80 degrees has 0.17 and
  // counts. Ceilings, with a negative -y, pass too.
  if (-cn.cn_vNormal.y <= std::cos(GetMaxFloorSlopeAngle()) && cn.cn_phuOther != nullptr &&
      (cn.cn_phuOther->hu_caCategory == caSolid || cn.cn_phuOther->hu_caCategory == caProp)) {
    QuatVect qv;
    GetPlacement(qv);
    const Vector3f vRel = cn.cn_vPoint - qv.v;
    const Vector3f &vT = en_vDesiredTempoAbs;
    const FLOAT fNew = vT.x * vRel.x + vT.z * vRel.z;
    const FLOAT fOld = vT.x * en_vWallContact.x + vT.z * en_vWallContact.z;
    // With an old value of 2.0, 2.2 wins outright, 1.95 wins only if higher up, and 1.8 loses. The
    // tempo is not normalized, so the 0.1 margin means less distance the faster the puppet wants
    // to go.
    if (fNew > fOld + 0.1f || (fNew > fOld - 0.1f && vRel.y > en_vWallContact.y)) {
      en_henTouchedWall = Handle<CEntity>(penOther);
      en_vWallContact = vRel;
      en_bRealWallContact = (cn.cn_ulFlags & 0x80UL) == 0;
      en_pmaWall = cn.cn_pmaOther;
    }
  }
  return TRUE;
}
