// Starting a chapter: by script or trigger, the checks before it becomes
// current, the move to the next level or the end of the game, and what
// starting and finishing tell scripts, the statistics and the chapter save.
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"

namespace {
// Whether a slot holds a player whose puppet is in the world.
BOOL IsAnyPlayerPresent(CGameInfoEntity *pgie) {
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    if (pbr != nullptr && pbr->en_henPuppet.Get() != nullptr) return TRUE;
  }
  return FALSE;
}
}  // namespace

void CChapterInfoEntity::SendScriptEvent(const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT(strEvent));
}

BOOL CChapterInfoEntity::EndsLevel(void) const {
  if (strCompareNoCase(en_strName, CHAPTER_END_GAME_NAME) == 0) return TRUE;
  return en_henNextChapter.Get() == nullptr && !en_strNextLevel.IsEmpty();
}

void CChapterInfoEntity::Start(void) {
  const CDebugConfig *pdc = dbgGetDebugConfig();
  if (pdc != nullptr && pdc->dc_bResetWorldOnEachChapter) {
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
      pwie->srvResetWorldToChapter(Handle<CChapterInfoEntity>(this), CBT_DEVELOPER_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
    }
    return;
  }
  ActivateBy(this);
}

void CChapterInfoEntity::ActivateBy(CEntity *penActivator) {
  (void)penActivator;
  if (en_bFinished) return;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) {
    conInfo("Can't play on this world because there is no world info.\n");
    return;
  }
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pwie->en_henCurrentChapter.Get() == this || pgie == nullptr) return;
  if (!IsAnyPlayerPresent(pgie)) return;
  const Handle<CEntity> hen(this);
  pwie->SetCurrentChapter(this, FALSE);
  // Scripts run by the start may have deleted the chapter or the worlds'
  // rules.
  if (hen.Get() == nullptr || wldGetWorldInfo() != pwie) return;
  if (pwie->en_ewrtWorldResetingType != WRT_INVALID || !netHasAuthority()) return;
  if (!en_strNextLevel.IsEmpty()) {
    CVQ1WorldLinkEntity::RequestWorldChange(en_strNextLevel);
    return;
  }
  if (strCompareNoCase(en_strName, CHAPTER_END_GAME_NAME) != 0) return;
  pgie = wldGetGameInfo();
  if (CODEGUARD_CHECK(pgie == nullptr)) return;
  pgie->EndOfGame();
}

INDEX CChapterInfoEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  const Handle<CEntity> hen(this);
  if (SBaseEntity *penTarget = en_henTarget.Get()) {
    SendEntityEvent(this, penTarget, EET_TRIGGER, static_cast<const ETrigger &>(ee).ee_henCaused);
  }
  // The target's chain may have deleted the chapter.
  if (hen.Get() != nullptr) Start();
  return 0;
}

void CChapterInfoEntity::MarkFinished(void) { en_bFinished = TRUE; }

void CChapterInfoEntity::OnStarted(void) {
  const Handle<CEntity> hen(this);
  SendScriptEvent("Started");
  // A script may have deleted the chapter.
  if (hen.Get() == nullptr) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  pgie->TakeChapterSettings(this);
  if (prjGetPlayerProfile() == nullptr) return;
  if (EndsLevel()) pgie->RecordEndOfLevelStats(en_strNextLevel);
  // A restart from this chapter needs what the game is now.
  pgie->StoreChapterState();
}

void CChapterInfoEntity::OnFinished(void) {
  SendScriptEvent("Finished");
  MarkFinished();
}
