// What the player looks at, once per step of its puppet: the view ray's hit,
// the use and analyse prompts, the aim assistance and the recently viewed
// puppets.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Profile/ReplaceControlNames.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Game/LevelLogic/Logic/Holders/VQ1MessageHolderEntity.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushEntity.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Game/Project/Running/ProjectGame.h"

// How many times the view ray looks past the player's ride or projectiles.
#define VIEWRAY_MAX_RECASTS 10

namespace {

// Whether the ray should look past the hit: the ride, or a projectile the
// puppet fired.
BOOL IsSeeThroughHit(CPuppetEntity *penPuppet, CEntity *penHit) {
  // Has to come first: without a ride the handle below gives null too, and a ray that hit nothing
  // would pass for one that hit the ride.
  if (penHit == nullptr) return FALSE;
  if (penHit == penPuppet->en_henRide.Get()) return TRUE;
  const CBaseProjectileEntity *penProjectile = dynamic_cast<const CBaseProjectileEntity *>(penHit);
  return penProjectile != nullptr && penProjectile->en_diInflictor.di_henInflictor.Get() == penPuppet;
}

// A holder without a message has nothing to give.
BOOL PlayerHasMessage(CPlayerPuppetEntity *ppup, const COrvantaMessageData *pnmd) {
  // A null message counts as already owned, which keeps ComposeUsePrompt from offering it.
  return pnmd == nullptr || ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd, pnmd->nmd_nmcCategory);
}

// The prompt for the hit entity (or the switch moving it); empty for none.
CString ComposeUsePrompt(CPlayerPuppetEntity *ppup, CEntity *penHit, FLOAT fHitDistance) {
  CEntity *pen = dynamic_cast<SBaseEntity *>(penHit);
  if (CVQ1MovingBrushEntity *penBrush = dynamic_cast<CVQ1MovingBrushEntity *>(pen)) {
    // From here on the switch stands in for the brush, while the distance remains the one to the
    // brush that was hit.
    if (penBrush->en_henSwitch.Get() != nullptr) pen = penBrush->en_henSwitch.Get();
  }
  if (const CVQ1SwitchEntity *penSwitch = dynamic_cast<const CVQ1SwitchEntity *>(pen)) {
    if (fHitDistance < PLAYER_SWITCH_USE_DISTANCE && penSwitch->en_bUsable) {
      return strTranslate("RORUMessages.Use=%1 to Use");
    }
  } else if (const CVQ1MessageHolderEntity *penHolder = dynamic_cast<const CVQ1MessageHolderEntity *>(pen)) {
    // The holder brings its own range, unlike the switch with its fixed one. A message the player
    // already has gives no prompt.
    if (penHolder->en_fDistance > fHitDistance && penHolder->en_bActive && ppup != nullptr &&
        !PlayerHasMessage(ppup, penHolder->en_pomdMessage.Get())) {
      return strTranslate("RORUMessages.Analyze=%1 to Analyze");
    }
  }
  return CString();
}

}  // namespace

void CPlayerPuppetEntity::StepViewRay(void) {
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henBrain.Get())) pbr->StepViewRay();
}

// In third person the camera sits away from the origin placement, and 1.25 times that gap is added
// to the reach. With a base of 2 and a gap of 4 the result is 2 + 1.25 * 4 = 7. Without the global
// parameters the base is 0.
FLOAT CPlayerBrainEntity::GetUsageDistance(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  FLOAT fDistance = pggp != nullptr ? pggp->gpp_fUsageDistance : 0.0f;
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup != nullptr && ppup->UsesThirdPersonView()) {
    fDistance += 1.25f * Length(ppup->GetCameraPlacement().v - ppup->GetOriginPlacement(0).v);
  }
  return fDistance;
}

// The time and entity are stored for every player, but the log line appears only for the local
// one. StepViewRay compares the stored entity with its hit, so looking on at the same object does
// not restart the time.
void CPlayerBrainEntity::StartAnalyzing(CEntity *penEntity) {
  en_tmAnalyzeStarted = prjGetCurrentTime();
  en_henAnalyzedEntity = penEntity;
  CPlayerPuppetEntity *ppup = GetPuppet();
  if (ppup == nullptr || !ppup->IsLocalPlayer()) return;
  if (CHUD *phud = ppup->en_hhudHeadUpDisplay.Get()) phud->AddLogLine("Analyzing...");
}

void CPlayerPuppetEntity::AnalyzeObject(const Handle<CBaseEntity> &henEntity) {
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henBrain.Get());
  if (henEntity.Get() == nullptr || pbr == nullptr) return;
  pbr->StartAnalyzing(henEntity.Get());
}

// Keeps one entry per puppet: a puppet already in the list only gets a new time. The brain's own
// puppet is not entered.
void CPlayerBrainEntity::RememberViewedPuppet(CEntity *penHit) {
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penHit);
  if (penPuppet != nullptr && penPuppet->en_henOperator.Get() == this) return;
  const Time tmNow = prjGetCurrentTime();
  for (INDEX i = 0; i < en_arvpRecentlyViewed.Count(); i++) {
    if (en_arvpRecentlyViewed[i].rvp_henPuppet.Get() == penPuppet) {
      en_arvpRecentlyViewed[i].rvp_tmLastSeen = tmNow;
      return;
    }
  }
  SRecentlyViewedPuppet &rvp = en_arvpRecentlyViewed.Push();
  rvp.rvp_tmLastSeen = tmNow;
  rvp.rvp_henPuppet = penPuppet;
}

// Clears the last step's results, casts the view ray, then derives from its hit the usable entity,
// the prompt and the aimed target. The order matters, as each later part reads fields set by the
// earlier ones.
void CPlayerBrainEntity::StepViewRay(void) {
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (penPuppet == nullptr) return;
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(penPuppet);
  const BOOL bLocal = penPuppet->IsLocalPlayer();
  // Stands before the return below and before the clearing, so it also runs in steps that go no
  // further.
  if ((!netIsLocalGame() && bLocal) || (netIsPlayingDemo() && netGetLocalClientIndex() == en_iPlayer)) {
    UpdateTargetedPlayerName();
  }
  // A client works out the view of its own player only; for the others the fields stay untouched.
  if (netIsClient() && !bLocal) return;

  en_henAutoAimed = nullptr;
  en_henEntityHitWithViewRay = nullptr;
  en_bEntityHitWithViewRay = FALSE;
  en_henUsableEntity = nullptr;
  en_hhlHitHullFromView = nullptr;
  const BOOL bAimAssistance = IsAimAssistanceAllowed();
  // Returns after the clearing, so a puppet that carries something has no usable entity and no
  // aimed target.
  if (penPuppet->en_henCarrying.Get() != nullptr) return;

  const QuatVect qvView = penPuppet->GetOriginPlacement(0);
  const Vector3f vForward = -qvView.q.Rotate(Vector3f(0, 0, 1));
  CLOSRequest lrq;
  // The weapon's muzzle may sit inside something the eyes see past.
  const Vector3f vMuzzle =
    ppup != nullptr ? qvView.TransformPoint(ppup->en_mWeaponRelativeShootingPlacement.Translation()) : qvView.v;
  // With the muzzle practically at the eyes there is no stretch to test.
  if (Length(vMuzzle - qvView.v) > 1e-4f) {
    lrq.lrq_henFromEntity = penPuppet;
    lrq.TestPoints(qvView.v, vMuzzle, IDENT("bullet"), IDENT("bullet"));
  }
  // An entity between the eyes and the muzzle is taken as the view's hit, and the long ray is not
  // cast.
  if (lrq.lrq_henHitEntity.Get() == nullptr) {
    const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    // The request still holds the muzzle test's data; the reset also drops the source entity,
    // which is therefore set again.
    lrq.Reset();
    lrq.lrq_henFromEntity = penPuppet;
    lrq.TestAlongDirection(qvView.v, vForward, IDENT("camera_aim_ray"), IDENT(),
                           pggp != nullptr ? pggp->ggp_fRayFromViewDistance : 1000.0f);
    // Ends at the first hit that is not seen through. After ten recasts the last hit is taken as
    // it is, which bounds the work when many of the player's own projectiles lie in line.
    for (INDEX iRecast = 0; iRecast < VIEWRAY_MAX_RECASTS; iRecast++) {
      if (!IsSeeThroughHit(penPuppet, lrq.lrq_henHitEntity.Get())) break;
      lrq.Recast();
    }
  }
  CEntity *penHit = lrq.lrq_henHitEntity.Get();
  en_henEntityHitWithViewRay = penHit;
  en_bEntityHitWithViewRay = penHit != nullptr;
  en_vHitPointFromView = lrq.lrq_vHitPoint;
  en_hhlHitHullFromView = lrq.lrq_phlHitHull;
  en_fHitDistanceFromView = lrq.lrq_fHitDistance;
  renSetCameraFOVAndFocus(penPuppet->GetFOV(), en_fHitDistanceFromView);

  // Riders get no use prompts and start no analysis.
  if (penPuppet->en_henRide.Get() == nullptr) {
    CBaseEntity *penHitBase = dynamic_cast<CBaseEntity *>(penHit);
    if (penHitBase != nullptr && GetUsageDistance() > en_fHitDistanceFromView) {
      const ULONG ulUsage = penHitBase->GetUsageFlags();
      const BOOL bBlackLight = ppup != nullptr && ppup->en_flsFlashlight == FLS_BLACKLIGHT;
      // The black light flag counts only while the flashlight is in that mode; the plain flag
      // needs no light.
      const BOOL bAnalysable =
        (ulUsage & OMF_CAN_BE_ANALYZED) || ((ulUsage & OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT) && bBlackLight);
      if (bAnalysable && en_henAnalyzedEntity.Get() != penHit) StartAnalyzing(penHit);
      if (ulUsage & OMF_MASK_USABLE) en_henUsableEntity = penHit;
    }
    // The switch and message holder prompts are tried only if the usage flags gave no usable
    // entity.
    if (en_henUsableEntity.Get() == nullptr) {
      CString strPrompt = ComposeUsePrompt(ppup, penHit, en_fHitDistanceFromView);
      if (strPrompt.ConstData()[0] != 0) {
        // The translated text is itself the format: its %1 is replaced by the names of the
        // controls bound to the commands.
        strPrompt = CString::PrintF(strPrompt, ReplaceControlNames("{plcmdUse,plcmdAltFire}"));
        en_henUsableEntity = penHit;
      }
      CVQ1MessagesHudElement *pvq1he =
        ppup != nullptr ? dynamic_cast<CVQ1MessagesHudElement *>(ppup->en_pheVQ1MessagesHudElement) : nullptr;
      // Called with an empty prompt too, so the element also learns that there is nothing to
      // offer.
      if (pvq1he != nullptr) pvq1he->ShowUseMessage(strPrompt);
    }
    SRideSeatRef rsr;
    // A ride's seat in view replaces whatever usable entity was found above.
    if (FindRideSeatInView(rsr)) en_henUsableEntity = dynamic_cast<CBaseEntity *>(rsr.rsr_henRide.Get());
  }

  if (bAimAssistance) {
    CBaseEntity *penHitBase = dynamic_cast<CBaseEntity *>(penHit);
    // An aimable entity hit directly goes before the search, so the widened windows matter only
    // when the ray itself finds no target.
    if (penHitBase != nullptr && penHitBase->IsAimable()) {
      CPuppetEntity *penHitPuppet = dynamic_cast<CPuppetEntity *>(penHit);
      if (penHitPuppet == nullptr || penHitPuppet->en_henOperator.Get() != this) en_henAutoAimed = penHit;
    }
    if (en_henAutoAimed.Get() == nullptr) SearchAimTarget();
    // The time changes only when the target does, including the change to none, and so tells how
    // long the present target has been held.
    if (en_henAutoAimed.Get() != en_henLastAutoAimed.Get()) {
      en_tmFoundNewAutoAimedEntity = prjGetCurrentTime();
      en_henLastAutoAimed = en_henAutoAimed;
    }
  }

  if (penHit != nullptr) RememberViewedPuppet(penHit);
}
