// The Ved-Ozi's brain: the marker walk through the city, the roars of the
// hunt, the pauses of the medium-power attack and the healing reaction.
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Simulation/SimulationTime.h"

namespace {
// The hunt roars when this long has passed since the last roar.
constexpr FLOAT VEDOZI_ROAR_PERIOD = 10.0f;
// The medium-power attack pauses this long in every twice as long.
constexpr FLOAT VEDOZI_PAUSE_SECONDS = 6.0f;
}  // namespace

// The type test guards the static_cast: a brain can drive a puppet of another class, and callers
// treat that null as no devil.
CVQ1VedOziPuppetEntity *CVQ1VedOziBrainEntity::GetVedOzi(void) const {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CVQ1VedOziPuppetEntity>())) return nullptr;
  return static_cast<CVQ1VedOziPuppetEntity *>(pen);
}

// With the last roar at time 0, the first hunt roar is due once the clock has passed ten seconds,
// however recently the hunt began.
void CVQ1VedOziBrainEntity::OnBoot(void) {
  CBrainEntity::OnBoot();
  en_tmLastAngry = Time{0};
  en_tmLastWalkTime = Time{0};
}

// Handling a moment can delete the brain. The result is returned even then, so a caller must check
// its own handle before it touches a member.
BOOL CVQ1VedOziBrainEntity::RaiseMoment(const char *strMoment) {
  const Handle<CEntity> henThis(this);
  const BOOL bHandled = HandleAIMoment(IDENT(strMoment));
  if (!bHandled && henThis.Get() != nullptr) conError("VedOzi didn't handle AI moment \"%1\".\n", strMoment);
  return bHandled;
}

// Carries out one marker's action per think point. The marker's trigger goes out first, and it is
// sent again whenever the same marker is served again, for example during several idles at a
// DAT_WAIT marker.
void CVQ1VedOziBrainEntity::ThinkMarkerCommand(CVQ1VedOziPuppetEntity *pen) {
  CVQ1VedOziMarkerEntity *penMarker = pen->GetActionMarker();
  if (penMarker == nullptr) {
    conError("VedOzi marker is not set!\n");
    return;
  }
  const Handle<CEntity> henThis(this);
  const Handle<CVQ1VedOziMarkerEntity> henMarker(penMarker);
  if (SBaseEntity *penTrigger = dynamic_cast<SBaseEntity *>(penMarker->en_penTrigger.Get())) {
    SendEntityEvent(this, penTrigger, EET_TRIGGER, pen);
    // The trigger may have taken the brain or the marker away.
    if (henThis.Get() == nullptr || henMarker.Get() == nullptr) return;
  }
  switch (penMarker->en_datType) {
    case DAT_WALK:
      GoToPoint(penMarker->GetPlacement().v, FALSE, FALSE, Vector3f(0, 0, 0));
      // This state is what OnGoalPointReached looks for before it steps to the next marker;
      // without it the arrival would not advance the chain there.
      if (henThis.Get() != nullptr) SetState(BS_CUSTOM_GOAL_POINT);
      break;
    case DAT_RISE: RaiseMoment("Rise"); break;
    case DAT_ROAR:
      if (RaiseMoment("Roar") && henThis.Get() != nullptr) en_tmLastAngry = prjGetCurrentTime();
      break;
    case DAT_HIT_GROUND: RaiseMoment("HitGround"); break;
    case DAT_WAIT:
      // A handled idle uses up one count. With en_iWaitIdles at 2, OnMarkerReached moves on after
      // the second; an idle nothing handled is not counted.
      if (RaiseMoment("WaitIdle") && henThis.Get() != nullptr) en_iWaitIdles--;
      break;
    case DAT_STOP_DESTROYING: StartPlayerHunt(); break;
    case DAT_PUNCH: RaiseMoment("Punch"); break;
    case DAT_SMASH: RaiseMoment("Smash"); break;
    default: break;
  }
}

// Marker commands take precedence and bypass the usual thinking entirely. Otherwise a due roar or
// pause is dealt with first, and the pause alone skips the base class.
void CVQ1VedOziBrainEntity::ThinkPoint(void) {
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  if (pen == nullptr) {
    CBrainEntity::ThinkPoint();
    return;
  }
  if (en_bExecutingMarkerCommands) {
    ThinkMarkerCommand(pen);
    return;
  }
  const Handle<CEntity> henThis(this);
  const Time tmNow = prjGetCurrentTime();
  // The last roar's time moves only when the roar was handled, so a refused one is tried again at
  // the next think point.
  if (pen->en_dapAttackPower == DAP_PLAYER_HUNT && tmNow > en_tmLastAngry + simSecondsToTime(VEDOZI_ROAR_PERIOD)) {
    if (RaiseMoment("Roar")) {
      if (henThis.Get() == nullptr) return;
      en_tmLastAngry = tmNow;
      const FLOAT fR1 = mthRndF();
      const FLOAT fR2 = mthRndF();
      // Both draws at 0 give a delay of 7.5, both at 1 give 12.5 * 1.3 = 16.25.
      en_fNextThinkPointDelay = (7.5f + 5.0f * fR1) * (1.0f + 0.3f * fR2);
    }
    if (henThis.Get() == nullptr) return;
  } else if (pen->en_dapAttackPower == DAP_MEDIUM_POWER_ATTACK &&
             tmNow > en_tmLastWalkTime + simSecondsToTime(VEDOZI_PAUSE_SECONDS)) {
    en_fNextThinkPointDelay = VEDOZI_PAUSE_SECONDS;
    // The stored time lies in the future, at the pause's end. A pause begun at second 20 stores
    // 26, so the next can begin only after 32: six seconds of pause, then six of normal thinking.
    en_tmLastWalkTime = tmNow + simSecondsToTime(VEDOZI_PAUSE_SECONDS);
    return;
  }
  CBrainEntity::ThinkPoint();
}

// At the end of the chain the current marker stays. The idle count is loaded together with the new
// marker, so a DAT_WAIT marker starts with its own number.
void CVQ1VedOziBrainEntity::NextMarker(void) {
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  CVQ1VedOziMarkerEntity *penMarker = pen != nullptr ? pen->GetActionMarker() : nullptr;
  CVQ1VedOziMarkerEntity *penNext = penMarker != nullptr ? penMarker->GetNextVedOziMarker() : nullptr;
  if (penNext == nullptr) return;
  pen->en_penAction = penNext;
  en_iWaitIdles = penNext->en_iWaitIdles;
}

void CVQ1VedOziBrainEntity::StartMarkerCommands(void) {
  en_bExecutingMarkerCommands = TRUE;
  en_fNextThinkPointDelay = 0.0f;
  StopIdle();
}

// Ends the walk and can be called again: the chain, devil state and desired AI state are set on
// every call with a devil, but the boss is registered only while the attack power is still
// DAP_NOT_ATTACKING. A devil already in a later attack stage therefore keeps it.
void CVQ1VedOziBrainEntity::StartPlayerHunt(void) {
  en_bExecutingMarkerCommands = FALSE;
  NextMarker();
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  if (pen == nullptr) return;
  // DS_ENEMY must be set before the registration below, because the puppet's RegisterWithWorldInfo
  // returns early outside DS_ENEMY and DS_SPIRE_FIGHT.
  pen->SetDevilState(DS_ENEMY);
  SetDesiredAIState(IDENT("PlayerHunt"));
  if (pen->en_dapAttackPower != DAP_NOT_ATTACKING) return;
  pen->en_dapAttackPower = DAP_PLAYER_HUNT;
  pen->en_tsCurrentThreatSensitivity = TS_INFINITE_SENSE;
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    pwie->RegisterBoss(Handle<CPuppetEntity>(pen), CString(strTranslate("RORUBossName.VedOzi=Ved-Ozi III")));
  }
  pen->RegisterWithWorldInfo();
}

// State changes and the animation can take the brain away, hence the check after each of them. The
// abilities are masked last, from the values in force once BS_BEING_WOUNDED has been entered.
void CVQ1VedOziBrainEntity::StartHealing(void) {
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  if (pen == nullptr) return;
  const Handle<CEntity> henThis(this);
  SetState(BS_DEFAULT);
  if (henThis.Get() == nullptr) return;
  pen->DoGenericAnimation(IDENT("Heal"));
  if (henThis.Get() == nullptr) return;
  pen->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_ENABLE_ROTATION;
  SetState(BS_BEING_WOUNDED);
  if (henThis.Get() == nullptr) return;
  SetExecutionAbilities(en_ulExecutionAbilities & ~(EAF_AI_MOMENT_HANDLING | EAF_MOVER_ENABLED));
}

// All the conditions are needed: a goal point reached outside the walk, or under a marker of
// another type, must not advance the chain. The step comes before the base class, which then
// already finds the next marker set.
void CVQ1VedOziBrainEntity::OnGoalPointReached(void) {
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  CVQ1VedOziMarkerEntity *penMarker = pen != nullptr ? pen->GetActionMarker() : nullptr;
  if (en_bExecutingMarkerCommands && en_bsState == BS_CUSTOM_GOAL_POINT && penMarker != nullptr &&
      penMarker->en_datType == DAT_WALK) {
    NextMarker();
  }
  CBrainEntity::OnGoalPointReached();
}

// A marker other than DAT_WAIT is left at once, a DAT_WAIT marker only when its idles are used up.
// With no marker, NextMarker changes nothing.
void CVQ1VedOziBrainEntity::OnMarkerReached(void) {
  CVQ1VedOziPuppetEntity *pen = GetVedOzi();
  CVQ1VedOziMarkerEntity *penMarker = pen != nullptr ? pen->GetActionMarker() : nullptr;
  if (en_bExecutingMarkerCommands &&
      ((penMarker != nullptr && penMarker->en_datType != DAT_WAIT) || en_iWaitIdles <= 0)) {
    NextMarker();
  }
  CBrainEntity::OnMarkerReached();
}

void CVQ1VedOziBrainEntity::OnWound(void) {
  conError("CVQ1VedOziBrainEntity::OnWounded() Dev ivu brain should never get wounded this way!\n");
}
