// The player's step: the legged step with the player's own work around it,
// in a fixed order (ping, operator marks, readiness, then after the legged
// step the view's sway, tilt and height smoothing, the power-ups and the
// idle check).
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT PLAYER_READY_AFTER_IDLE = 5.0f;  // seconds a still player keeps its weapon ready
constexpr FLOAT PLAYER_PING_PERIOD = 0.5f;
// At this rate the sway needs half a second to reach full strength after entering water, and as
// long to fade.
constexpr FLOAT PLAYER_SWAY_RATE = 2.0f;          // view-sway strength per second
// A swing from one side to the other covers 2, so it takes about 0.29 seconds.
constexpr FLOAT PLAYER_MOVE_BANKING_RATE = 7.0f;  // walking sway per second
constexpr FLOAT PLAYER_MOVE_BANKING_RETURN = 2.0f;
constexpr FLOAT PLAYER_SIDE_BANKING_RATE = 8.0f;
constexpr FLOAT PLAYER_HEIGHT_SMOOTHING = 0.1f;  // seconds the eyes take to a new height
// Marks that no eye height was seen yet. It is compared for equality, so the field has to hold
// exactly this value to count as unset.
constexpr FLOAT PLAYER_NO_HEIGHT = -3e38f;

// The value moved towards the target by at most the change, never past it.
FLOAT Approach(FLOAT fValue, FLOAT fTarget, FLOAT fChange) {
  if (fValue < fTarget) return std::min(fValue + fChange, fTarget);
  return std::max(fValue - fChange, fTarget);
}

// The event is created only once a handler is known to exist. The handler's script may delete the
// player, so the caller must check its handle afterwards.
void SignalPlayerBorn(CPlayerPuppetEntity *penPlayer) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr || conGetCurrentConsole() == nullptr) return;
  const ULONG ulHandle = pwie->GetHandle().GetValue();
  if (!scrHasEventHandler(&ulHandle, IDENT("PlayerBorn"))) return;
  CPlayerBornScriptEvent *pse = scrNewScriptEvent<CPlayerBornScriptEvent>();
  pse->se_henBornPlayer = Handle<CScriptEventPuppet>(penPlayer);
  scrSignalEvent(&ulHandle, pse);
}

void UpdatePing(CPlayerPuppetEntity *penPlayer, CPlayerBrainEntity *pbr, const Time &tmNow) {
  if (netIsClient() || pbr == nullptr || !(tmNow.value > penPlayer->en_tmNextPingUpdate.value)) return;
  // Returns without moving the next update time, so a local player's ping is simply set to 0 again
  // on later steps.
  if (penPlayer->IsLocalPlayer()) {
    penPlayer->en_iPing = 0;
    return;
  }
  const CNetworkInterface *pni = netGetNetworkInterface();
  // A ping of -1 means there is no network interface to ask.
  penPlayer->en_iPing = pni != nullptr ? pni->GetClientPing(pbr->en_iPlayer) : -1;
  penPlayer->en_tmNextPingUpdate = tmNow + simSecondsToTime(PLAYER_PING_PERIOD);
}

void MarkRideGroupOperator(CPlayerPuppetEntity *penPlayer, CPlayerBrainEntity *pbr) {
  CStaticStackArray<Handle<CEntity>> ahenGroup;
  penPlayer->CollectRideGroup(ahenGroup, IDENT());
  for (INDEX i = 0; i < ahenGroup.Count(); i++) {
    // The cast gives null for empty handles and for entities that are not puppets, so those
    // members of the ride group are passed over.
    if (CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(ahenGroup[i].Get())) pen->en_henOperator = pbr;
  }
}

void UpdateViewSway(CPlayerPuppetEntity *penPlayer, FLOAT fStep) {
  const BOOL bInWater = penPlayer->en_ppPuppetPose == PP_DIVE || penPlayer->en_ppPuppetPose == PP_SWIM;
  penPlayer->en_fViewSwayStrength =
    Approach(penPlayer->en_fViewSwayStrength, bInWater ? 1.0f : 0.0f, PLAYER_SWAY_RATE * fStep);
}

void UpdateMoveBanking(CPlayerPuppetEntity *penPlayer, CPlayerBrainEntity *pbr, FLOAT fStep) {
  FLOAT fX = 0.0f, fZ = 0.0f;
  // Without a brain, or while the operator's move is not applied, both inputs stay 0 and the two
  // bankings return to level.
  if (pbr != nullptr && (penPlayer->en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE)) {
    fX = pbr->en_vOperatorRelMove.x;
    fZ = pbr->en_vOperatorRelMove.z;
  }
  FLOAT &fMove = penPlayer->en_fMoveBanking;
  if (fX != 0.0f || fZ != 0.0f) {
    // Swings from one side to the other while the player moves.
    if (penPlayer->en_iMoveBankingDir == 1) {
      // Direction 1 swings down and any other value swings up. The value is set to the exact end
      // before the direction turns, so it stays within -1 to 1 however long the step is.
      fMove -= PLAYER_MOVE_BANKING_RATE * fStep;
      if (fMove <= -1.0f) {
        fMove = -1.0f;
        penPlayer->en_iMoveBankingDir = 0;
      }
    } else {
      fMove += PLAYER_MOVE_BANKING_RATE * fStep;
      if (fMove >= 1.0f) {
        fMove = 1.0f;
        penPlayer->en_iMoveBankingDir = 1;
      }
    }
  } else {
    // The direction is kept while the sway settles, so walking again continues the swing the same
    // way.
    fMove = Approach(fMove, 0.0f, PLAYER_MOVE_BANKING_RETURN * fStep);
  }
  // Leans into a side step: left (negative x) banks positive.
  const FLOAT fSideTarget = fX < 0.0f ? 1.0f : (fX > 0.0f ? -1.0f : 0.0f);
  penPlayer->en_fSideStepBanking =
    Approach(penPlayer->en_fSideStepBanking, fSideTarget, PLAYER_SIDE_BANKING_RATE * fStep);
}

// A change of the eyes' height (crouching, standing) is followed linearly.
void UpdateHeightSmoothing(CPlayerPuppetEntity *penPlayer, const Time &tmNow) {
  const FLOAT fHeight = penPlayer->GetViewOriginRel().v.y;
  if (fHeight != penPlayer->en_fLastSeenBodyY) {
    const FLOAT fOld = penPlayer->en_fLastSeenBodyY;
    penPlayer->en_fLastSeenBodyY = fHeight;
    // The first height seen is only recorded; smoothing from the unset marker would throw the view
    // far away.
    if (fOld != PLAYER_NO_HEIGHT) {
      penPlayer->en_fViewSmoothingStartY = fOld;
      penPlayer->en_tmViewSmoothingStart = tmNow;
      penPlayer->en_fViewSmoothingOffset = fOld - fHeight;
    }
  }
  if (penPlayer->en_fViewSmoothingOffset == 0.0f) return;
  const FLOAT fT = timToSeconds(tmNow - penPlayer->en_tmViewSmoothingStart);
  const FLOAT fStart = penPlayer->en_fViewSmoothingStartY;
  // The offset is what the view adds to the new height. Crouching from 1.7 to 1.1 starts with 0.6,
  // has 0.3 left after 0.05 seconds and ends at exactly 0, which stops the work above on later
  // steps.
  penPlayer->en_fViewSmoothingOffset =
    fT < PLAYER_HEIGHT_SMOOTHING ? fStart + (fHeight - fStart) * (fT / PLAYER_HEIGHT_SMOOTHING) - fHeight : 0.0f;
}

void CheckNonIdle(CPlayerPuppetEntity *penPlayer) {
  const Vector3f vLookChange = penPlayer->en_vDesiredLookDirEul - penPlayer->en_vLastDesiredLookDirEul;
  // The last look is stored only when a threshold is passed, so slow turns add up: at 0.0004
  // radians a step, the third step reaches 0.0012 and passes the limit of 0.001.
  if (Length(penPlayer->en_vDesiredTempoAbs) > 0.00001f || Dot(vLookChange, vLookChange) > 0.000001f) {
    penPlayer->en_vLastDesiredLookDirEul = penPlayer->en_vDesiredLookDirEul;
    penPlayer->MarkNonIdle();
  }
}

}  // namespace

void CPlayerPuppetEntity::OnStep(void) {
  const Time tmNow = prjGetCurrentTime();
  const FLOAT fStep = prjGetTimeStep();
  // Scripts, the automatic actions' triggers and the legged step may
  // delete the player.
  const Handle<CEntity> henThis(this);
  if (en_bFirstStep) {
    // Cleared before the event is signalled, so the birth is announced once even if a script's
    // handler leads back here.
    en_bFirstStep = FALSE;
    SignalPlayerBorn(this);
    if (henThis.Get() == nullptr) return;
  }
  // Held as a handle and read again at each use, because the brain too may be gone after the calls
  // below.
  Handle<CPlayerBrainEntity> henBrain(dynamic_cast<CPlayerBrainEntity *>(en_henBrain.Get()));
  UpdatePing(this, henBrain.Get(), tmNow);
  StepAutoActionHandler();
  if (henThis.Get() == nullptr) return;
  if (CPlayerBrainEntity *pbr = henBrain.Get()) MarkRideGroupOperator(this, pbr);
  StepFreezing();

  // Decided before the legged step, so that step already works with this step's readiness. While a
  // camera is active the weapon is not kept ready, however recently the player moved.
  if (GetCurrentCamera() == nullptr) {
    en_marDesiredReadiness =
      timToSeconds(tmNow - en_tmLastNonIdle) < PLAYER_READY_AFTER_IDLE ? MAR_READY : MAR_NOT_READY;
  } else {
    en_marDesiredReadiness = MAR_NOT_READY;
  }

  CLeggedPuppetEntity::OnStep();
  if (henThis.Get() == nullptr) return;

  // The qualified call asks CPuppetEntity itself and bypasses an override in a derived class.
  if (en_pbo != nullptr && CPuppetEntity::IsAlive()) en_pbo->WakeUp();
  // The sway, banking and height offset set here are read later by GetLivingViewPlacement, which
  // only combines them and changes none.
  UpdateViewSway(this, fStep);
  UpdateMoveBanking(this, henBrain.Get(), fStep);
  UpdateHeightSmoothing(this, tmNow);
  FadeWoundEffect();
  UpdateBrovikDamageEffectStrength();
  UpdatePowerUpManager();
  ApplyPowerUpMaterials();
  if (henBrain.Get() != nullptr) StepViewRay();
  CheckNonIdle(this);
  // Comes last because it may teleport the player, and the work above then still belongs to the
  // place the step was made in.
  CheckFellOutOfWorld();
}
