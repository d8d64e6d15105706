// What knocks a legged puppet out: a hard kick, enough damage since the
// last wound, a script, or its death.
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/Locomotion/LeggedLocoSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"

namespace {

// Requests this close to the last knock-out are echoes of the same blow.
constexpr SQUAD LKO_MIN_REPEAT = TIM_ONESECOND / 4;
// A random factor below 0.25 gives a product below 1, which the cast cuts to 0, so about one
// qualifying hit in four brings the puppet down.
constexpr INDEX LKO_AIR_TO_GROUND_CHANCE = 4;

// Only one of the two states counts at a time, picked by flag 16. A puppet in LPS_KNOCK_OUT whose
// flag is clear does not match, so a lethal request still gets through.
BOOL IsInKnockOutState(const CLeggedPuppetEntity *pen) {
  return pen->en_psState == (pen->TestFlag16() ? LPS_KNOCK_OUT : LPS_LETHAL_KNOCK_OUT);
}

}  // namespace

// Only raises en_bAutoStartKnockOut; the state itself does not change here, so callers must not
// expect a knocked-out puppet on return.
void CLeggedPuppetEntity::RequestKnockOut(void) {
  if (en_psState == PS_FROZEN || IsInKnockOutState(this)) return;
  if ((prjGetCurrentTime() - en_tmLastKO).value < LKO_MIN_REPEAT) return;
  en_bAutoStartKnockOut = TRUE;
}

// The damage time is stamped even when RequestKnockOut drops the request.
void CLeggedPuppetEntity::KnockOutAbs(FLOAT, FLOAT, FLOAT) {
  en_tmLastDamage = prjGetCurrentTime();
  RequestKnockOut();
}

void CLeggedPuppetEntity::KnockOutRel(FLOAT, FLOAT, FLOAT) {
  en_tmLastDamage = prjGetCurrentTime();
  RequestKnockOut();
}

// The kick is recorded before the early returns, so puppets that cannot be knocked out are marked
// too.
void CLeggedPuppetEntity::OnKicked(const Vector3f &vImpulse) {
  en_bKickedThisFrame = TRUE;
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  if (plpp == nullptr || !plpp->lpp_kopKnockOutParams.kop_bCanBeInKO) return;
  const FLOAT fImpulse = Length(vImpulse);
  if (fImpulse > 0.0f && fImpulse > (FLOAT)plpp->lpp_kopKnockOutParams.kop_slKOKickImpulse) RequestKnockOut();
}

void CLeggedPuppetEntity::OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) {
  if (en_psState == LPS_KNOCK_OUT || en_psState == LPS_LETHAL_KNOCK_OUT) return;
  const CLeggedPuppetParams *plpp = lgdLeggedParams(this);
  // Compares the accumulated damage, not slDamage, so several small hits can add up to a
  // knock-out.
  if (plpp != nullptr && plpp->lpp_kopKnockOutParams.kop_bCanBeInKO &&
      en_slAccuDamage > plpp->lpp_kopKnockOutParams.kop_slKODamage) {
    RequestKnockOut();
    return;
  }
  const BOOL bFlying = en_eftEnemyFlyType != EFT_IGNORE && en_eftEnemyFlyType != EFT_FLY_ONLY && (en_maMoveAbilities & MA_FLY);
  if (bFlying && (INDEX)(mthRndF() * LKO_AIR_TO_GROUND_CHANCE) == 0) {
    // The handle is taken before the sound call, because the puppet may be gone afterwards and
    // GetBrain would then run on a dead object.
    const Handle<CEntity> henThis(this);
    PlayWoundSound();
    if (henThis.Get() == nullptr) return;
    if (CBrainEntity *pbr = GetBrain()) pbr->SendBrainEvent(IDENT("AirToGround"));
    return;
  }
  CPuppetEntity::OnDamageReceived(henSourceBrain, slDamage);
}
