// The contacts of a leaping puppet: the first contact with anything but a
// puppet after half a second ends the flight; the first puppet touched takes
// the leap's damage and kick, once per leap.
#include "Game/PuppetKinds/Legged/Leaps/LeapSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {
// The take-off's own contacts do not end the flight.
constexpr FLOAT LGD_LEAP_MIN_FLIGHT = 0.5f;
// A floor normal (seen from the puppet) above this height is no landing.
constexpr FLOAT LGD_LEAP_LANDING_NORMAL_Y = 0.8f;
}  // namespace

void CLeggedPuppetEntity::OnLeapContact(const SContactNotification &cn) {
  if (cn.cn_phuThis == nullptr || cn.cn_phuOther == nullptr) return;
  if (en_psState == LPS_LEAP) {
    OnLeapAttackContact(cn);
  } else if (en_psState == LPS_LAUNCHING_ONTO_HIDING_SPOT) {
    OnHidingSpotLaunchContact(cn);
  }
}

void CLeggedPuppetEntity::OnLeapAttackContact(const SContactNotification &cn) {
  const CLeapAttack *pla = FindLeapAttack(en_idCurrentAttackID);
  if (CODEGUARD_CHECK(pla == nullptr)) return;
  CPuppetEntity *penTouched = dynamic_cast<CPuppetEntity *>(cn.cn_phuOther->GetOwner());
  const Time tmNow = prjGetCurrentTime();

  if (penTouched == nullptr) {
    if (!(en_vFloorNormal.y < LGD_LEAP_LANDING_NORMAL_Y) || en_bLeapGroundTouched ||
        !(lgdSecondsBetween(en_tmLeapAttackStarted, tmNow) >= LGD_LEAP_MIN_FLIGHT)) {
      return;
    }
    en_bLeapGroundTouched = TRUE;
    lgdClearActionChannel(lgdModelInstance(this), en_fAnimLerpTime);
    EnableAutoAnimations();
    StartMovingSound();
    // Only a leap that missed its target runs on past it.
    const FLOAT fRunAway = pla->la_fRunAwayTime;
    if (en_bLeapFoeHit && fRunAway > 0.0f) {
      SetDesiredTempo(GetFrontDir());
      ScheduleThink(lgdThinkAfter(fRunAway), &mdMethodThunk<&CLeggedPuppetEntity::Leap_AnimationAfterRunningAway>);
    } else {
      Leap_AnimationAfterRunningAway();
    }
    return;
  }

  if (penTouched == en_henLookTarget.Get()) en_bLeapFoeHit = FALSE;
  // Clients fly the same leap; only the authority deals its blow.
  if (en_bAttackDamageApplied || !netHasAuthority()) return;
  en_bAttackDamageApplied = TRUE;
  CDamage dmg;
  FillDamageSource(dmg);
  dmg.dmg_vDirection = cn.cn_vNormal;
  dmg.dmg_vHitPosition = cn.cn_vPoint;
  dmg.dmg_slAmount = pla->la_slInflictedDamage;
  dmg.dmg_eType = pla->la_dtDamageType;
  dmg.dmg_hasHitObject = Handle<CAspect>(cn.cn_phuOther);
  // The kick's direction is given relative to the leaper.
  const Vector3f vKickDir =
    mthAnglesToDirection(Vector3f(pla->la_fLaunchHeading * LGD_LEAP_DEGREES, pla->la_fLaunchPitch * LGD_LEAP_DEGREES, 0.0f));
  const Vector3f vKick = GetPlacement().q.Rotate(vKickDir) * pla->la_fFoeKickImpulse;
  // Angles or an impulse from a file that are no numbers push nothing.
  if (std::isfinite(vKick.x) && std::isfinite(vKick.y) && std::isfinite(vKick.z)) penTouched->ApplyForceImpulse(vKick);
  penTouched->OnReceiveDamage(dmg);
}
