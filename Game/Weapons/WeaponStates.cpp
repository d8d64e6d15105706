// The weapon's states and their entry actions, bringing the weapon up and
// putting it down, the boring animation and the fuse.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Network/NetworkState.h"
#include <cmath>

namespace {

constexpr FLOAT WPN_STATE_FADE = 0.2f;

}  // namespace

void CBaseWeaponEntity::ScheduleWeaponThink(FLOAT fDelay, FFunctionThunk pfThink) {
  ScheduleThink(wpnThinkDelay(fDelay), pfThink);
}

void CBaseWeaponEntity::SetState(WeaponState ws) {
  const WeaponState wsOld = en_wsState;
  // A shot and a put-down both leave charging through here, so the charging sound and vibration
  // end without the callers having to stop them.
  if (wsOld == WS_CHARGING) {
    if (en_pssCharging != nullptr) en_pssCharging->ss_pscChannel->Stop();
    if (en_pvsCharging != nullptr) en_pvsCharging->vs_pvcChannel->Stop();
  }
  switch (ws) {
    case WS_IDLE: PlayIdleAnim(); break;
    case WS_CHARGING: {
      if (wsOld == WS_CHARGING) break;
      const CBaseWeaponParams *pbwp = GetParams();
      CModelConfiguration *pmc = pbwp != nullptr ? pbwp->bwp_pmcModel.Get() : nullptr;
      if (pmc != nullptr && en_pssCharging != nullptr) sndPlaySchemeSound(pmc, IDENT("Charging"), en_pssCharging);
      break;
    }
    case WS_CANT_FIRE: {
      // A client only records the state and does not tell the owner.
      if (netIsClient()) break;
      if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->CantBeUsed(this);
      break;
    }
    case WS_BORING: {
      NewWeaponAnimState(FALSE, WPN_STATE_FADE);
      const IDENT idBoring = GetBoringAnim();
      if (!HasWeaponAnim(idBoring)) {
        // Nothing ends the state: it stays until the weapon fires, and the
        // idle test does not start it again.
        PlayIdleAnim();
        break;
      }
      AddWeaponAnim(idBoring, PAF_REMOVEONEND, 1.0f);
      ScheduleWeaponThink(GetWeaponAnimLength(idBoring), &mdMethodThunk<&CBaseWeaponEntity::OnBoringEnd>);
      break;
    }
    case WS_WAIT_FUSE_TO_BURN: {
      // The fuse burns for as long as the Fire animation lasts. FireDueShots returns in this state
      // without starting a recoil, so the wait relies on the think set here to end it.
      const IDENT idFire("Fire");
      AddWeaponAnim(idFire, PAF_REMOVEONEND, 1.0f);
      ScheduleWeaponThink(GetWeaponAnimLength(idFire), &mdMethodThunk<&CBaseWeaponEntity::Explode>);
      break;
    }
    default: break;
  }
  // Written last, so the entry actions above, CantBeUsed included, run while en_wsState still
  // holds the old state. A state set from inside one of them would be overwritten here.
  en_wsState = ws;
}

void CBaseWeaponEntity::GoIdle(void) { SetState(WS_IDLE); }

void CBaseWeaponEntity::BringUp(BOOL bInstant) {
  // The state stays as it was until the think runs OnWeaponBroughtUp, so the instant and the
  // animated way share one finish.
  if (bInstant) {
    NewWeaponAnimState(TRUE, 0.0f);
    AddWeaponAnim(GetIdleAnim(), PAF_LOOPING, 1.0f);
    ScheduleWeaponThink(WPN_NEXT_THINK_DELAY, &mdMethodThunk<&CBaseWeaponEntity::OnWeaponBroughtUp>);
    return;
  }
  // A repeated call must not restart the animation or schedule its end again.
  if (en_wsState == WS_BRINGING_UP) return;
  SetState(WS_BRINGING_UP);
  NewWeaponAnimState(FALSE, 0.0f);
  const IDENT idActivate = GetBringUpAnim();
  AddWeaponAnim(idActivate, 0, 1.0f);
  ScheduleWeaponThink(GetWeaponAnimLength(idActivate), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponBroughtUp>);
}

void CBaseWeaponEntity::OnWeaponBroughtUp(void) {
  SetState(WS_IDLE);
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) return;
  if (en_bRightHandWeapon && mdIsDerivedFrom(penOwner->mdGetDataType(), mdTypeOf<CPlayerPuppetEntity>())) {
    // A value computed at this moment, for the right hand only; the type test above is what makes
    // the static_cast valid.
    static_cast<CPlayerPuppetEntity *>(penOwner)->en_mWeaponRelativeShootingPlacement = GetRelativeShootingPlacement();
  }
  CMotionHandler *pmhPartMover = en_hsaPartMover.Get();
  if (pmhPartMover == nullptr) return;
  // The spinning part turns on the tool the owner holds as well.
  if (CModelConfigChild *pmccOld = en_hmccToolModelConfigChild.Get()) {
    // Taken off the earlier tool first; a weapon brought up again would otherwise leave its
    // handler there while adding it to the new one.
    pmccOld->GetModelInstance()->RemoveMotionHandler(pmhPartMover);
  }
  // Cleared before the search, so that no old tool stays recorded when none is found.
  en_hmccToolModelConfigChild = nullptr;
  CCharacterTool *pct = GetHandTool();
  CModelRenderable *pmr = penOwner->GetModelRenderable();
  CModelInstance *pmiOwner = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  CModelConfigChild *pmccTool = pct != nullptr && pmiOwner != nullptr ? pmiOwner->FindAttachedChild(pct->GetToolID()) : nullptr;
  if (pmccTool == nullptr) return;
  en_hmccToolModelConfigChild = pmccTool;
  pmccTool->GetModelInstance()->AddMotionHandler(pmhPartMover);
}

void CBaseWeaponEntity::PutDown(BOOL bForce) {
  if (en_wsState == WS_PUTTING_DOWN) return;
  // The refusal is silent and leaves no request behind: the caller has to ask again after the
  // recoil or force it.
  if (!bForce && IsInRecoil()) return;
  SetState(WS_PUTTING_DOWN);
  NewWeaponAnimState(FALSE, WPN_STATE_FADE);
  const IDENT idActivate = GetBringUpAnim();
  // The bring-up animation played backwards, with its full length as the time until removal.
  AddWeaponAnim(idActivate, PAF_REVERSE, 1.0f);
  ScheduleWeaponThink(GetWeaponAnimLength(idActivate), &mdMethodThunk<&CBaseWeaponEntity::OnWeaponPutDown>);
}

void CBaseWeaponEntity::OnWeaponPutDown(void) {
  if (IsBeingDeleted()) return;
  // The owner is told before either way of deletion, while the weapon still exists.
  if (CPuppetEntity *penOwner = GetOwnerPuppet()) penOwner->OnWeaponRemoved(this);
  // Called from a think: the weapon goes at the end of the step. Without a
  // running world nothing else holds on to it.
  if (wldGetCurrentScriptingDomain() != nullptr) {
    scrScheduleEntityDeletion(this);
  } else {
    Delete();
  }
}

void CBaseWeaponEntity::StartBoring(void) { SetState(WS_BORING); }

void CBaseWeaponEntity::OnBoringEnd(void) {
  // The time kept is that of the animation's end, not of its start.
  en_tmLastBoringAnimPlayed = prjGetCurrentTime();
  SetState(WS_IDLE);
}

BOOL CBaseWeaponEntity::IsBusy(void) {
  return IsInRecoil() || en_wsState == WS_RELOAD || en_wsState == WS_WAIT_FUSE_TO_BURN;
}

// The burnt fuse only returns the weapon to idle here, which ends WS_WAIT_FUSE_TO_BURN.
void CBaseWeaponEntity::Explode(void) { GoIdle(); }

void CBaseWeaponEntity::FirePressed(void) {
  BOOL bStop = FALSE;
  // The shot may delete the weapon, so nothing here touches a member after the call; code added
  // below has to test bStop first, as StopFiring does.
  BeginFiring(&bStop);
}

void CBaseWeaponEntity::AltFirePressed(void) { en_bAlternativeFirePressed = TRUE; }
void CBaseWeaponEntity::AltFireReleased(void) { en_bAlternativeFirePressed = FALSE; }
