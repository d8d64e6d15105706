// The level-wide state that level scripts keep in the world information
// and the HUD shows on every machine: the timer, the counter, the score and
// the boss.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>

// Only where scripts run; the event reaches only scripts that wait for it.
static void SendWorldInfoEvent(CWorldInfoEntity *pwie, const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(pwie, IDENT(strEvent));
}

FLOAT wieSecondsSince(const Time &tm) { return timToSeconds(Time{prjGetCurrentTime().value - tm.value}); }

void CWorldInfoEntity::ActivateTimer(SLONG slDuration) {
  en_tmTimerStarted = prjGetCurrentTime();
  en_fTimerDuration = (FLOAT)slDuration;
}

void CWorldInfoEntity::StopTimer(void) { en_fTimerDuration = -1.0f; }

FLOAT CWorldInfoEntity::GetTimePassedFromTimer(void) {
  if (en_fTimerDuration == -1.0f) return -1.0f;
  return wieSecondsSince(en_tmTimerStarted);
}

void CWorldInfoEntity::StepTimer(void) {
  en_fTimerPassedTime = wieSecondsSince(en_tmTimerStarted);
  const BOOL bActive = en_fTimerDuration != -1.0f && en_fTimerPassedTime <= en_fTimerDuration;
  if (en_bLastFrameTimerActive && !bActive) {
    en_fTimerDuration = -1.0f;
    SendWorldInfoEvent(this, "TimerFinished");
  }
  en_bLastFrameTimerActive = bActive;
}

void CWorldInfoEntity::StartCountDown(SLONG slCounterMax) {
  en_slCounterMax = slCounterMax;
  en_slCounterValue = slCounterMax;
}

void CWorldInfoEntity::DecreaseCounter(void) {
  if (en_slCounterMax == -1 || en_slCounterValue <= 0) return;
  en_slCounterValue--;
  if (en_slCounterValue == 0) {
    en_slCounterMax = -1;
    SendWorldInfoEvent(this, "CounterFinished");
  }
}

void CWorldInfoEntity::IncreaseCounter(void) {
  if (en_slCounterMax == -1) return;
  if (en_slCounterValue < en_slCounterMax) en_slCounterValue++;
}

void CWorldInfoEntity::StopCountDown(void) { en_slCounterMax = -1; }

void CWorldInfoEntity::AddScore(SLONG slScore) {
  if (CGameInfoEntity *pgie = GetGameInfo()) pgie->AddScore(slScore);
}

void CWorldInfoEntity::RegisterBoss(const Handle<CPuppetEntity> &henBoss, const CString &strBossName) {
  CPuppetEntity *penOld = en_henBoss.Get();
  CPuppetEntity *penNew = henBoss.Get();
  if (penOld != nullptr && penNew != nullptr && penNew != penOld) {
    conWarning("Can't register more than one boss. Only the last provided boss will be registered.\n");
  }
  en_henBoss = henBoss;
  en_strBossName = strBossName;
}

// The registered boss while it lives.
static CPuppetEntity *LivingBoss(CWorldInfoEntity *pwie) {
  CPuppetEntity *penBoss = pwie->en_henBoss.Get();
  return penBoss != nullptr && penBoss->TestFlag16() ? penBoss : nullptr;
}

FLOAT CWorldInfoEntity::GetBossBarRatio(void) {
  CPuppetEntity *penBoss = LivingBoss(this);
  // A ratio that gives no number shows no bar.
  if (penBoss == nullptr) return std::isfinite(en_fEnemyCounterRatio) ? en_fEnemyCounterRatio : 0.0f;
  // A boss without health has no share of it to show.
  const INDEX iMax = penBoss->GetMaxHealth();
  return iMax > 0 ? (FLOAT)penBoss->GetHealth() / (FLOAT)iMax : 0.0f;
}

CTexture *CWorldInfoEntity::GetBossBarIcon(void) {
  CPuppetEntity *penBoss = LivingBoss(this);
  CPuppetParams *ppp = penBoss != nullptr ? penBoss->en_pppPuppetParams.Get() : nullptr;
  // Reading through the pointers follows a reloaded texture to its successor;
  // a boss without an icon of its own shows the counter's.
  CTexture *ptxBoss = ppp != nullptr ? ppp->pp_mppMiscPuppetParams.mpp_ptxBossIcon.Get() : nullptr;
  return ptxBoss != nullptr ? ptxBoss : en_ptxEnemyCounterIcon.Get();
}
