// The world reset to a chapter, and the requests that lead to it from
// scripts, the menus and the network. A reset runs on the machine with
// authority and is sent to every client; a client asks the server.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldGrid.h"
#include "Macro/Entity/MacroEntity.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

// The world's damping after a reset.
#define WORLD_RESET_DAMPING 0.5f

// The boot types that start the level's state afresh.
static BOOL RestartsLevelStats(CWorldInfoEntity *pwie, CChapterInfoEntity *penChapter, ChapterBootType cbt) {
  switch (cbt) {
    case CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER:
    case CBT_GAME_OVER_MENU_RESTART_LEVEL:
    case CBT_COOP_RESTART_LEVEL:
    case CBT_LEVEL_CHANGED:
      return TRUE;
    // Continuing starts afresh only from the first chapter of the chain; from a later one the
    // statistics gathered so far are kept.
    case CBT_MAIN_MENU_CONTINUE_PLAYING:
      return penChapter == pwie->GetChainStart(nullptr);
    default:
      return FALSE;
  }
}

// Every brain of the game's slots boots its player on the chapter.
static void BootPlayers(CGameInfoEntity *pgie, ChapterBootType cbt) {
  if (pgie == nullptr) return;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    if (pbr != nullptr) pbr->GotoCurrentChapter(cbt);
  }
}

// Runs one of two resets. The developer and in-game restart types only set the chapter and boot
// the players on it. The others take all entities down, restart scripting, boot the entities for
// the chapter, then run macros and scripts.
void CWorldInfoEntity::ResetWorld(CChapterInfoEntity *penChapter, ChapterBootType cbt, WorldResetingType wrt) {
  en_cbtChapterBootType = cbt;
  en_ewrtWorldResetingType = wrt;
  // Taken before anything shuts down. Later steps resolve this handle instead of using penChapter,
  // which may not outlive the shutdown.
  const Handle<CChapterInfoEntity> henChapter(penChapter);
  CGameInfoEntity *pgie = GetGameInfo();
  if (cbt == CBT_DEVELOPER_CUSTOM_CHAPTER || cbt == CBT_INGAME_MENU_RESTART_CHAPTER) {
    SetCurrentChapter(penChapter, TRUE);
    BootPlayers(GetGameInfo(), cbt);
    // Cleared on this way out too, so that a type doesn't carry over into the next reset.
    en_ewrtWorldResetingType = WRT_INVALID;
    return;
  }
  if (pgie != nullptr && RestartsLevelStats(this, penChapter, cbt)) pgie->StartLevelStatistics();

  const Time tmNow = prjGetCurrentTime();
  en_tmWorldStart = tmNow;
  wldSetGravityAndDamping(Vector3f(0.0f, -prjGetDefaultGravity(), 0.0f), WORLD_RESET_DAMPING);
  if (en_ewrtWorldResetingType == WRT_INVALID) {
    conWarning("Type of world reseting must be set prior to calling srvResetWorldToChapter().\n");
    en_ewrtWorldResetingType = WRT_CUSTOM_CHAPTER;
  }
  // Macros and scripts started further down can ask for a reset themselves. Such a request is
  // dropped with a warning, not queued.
  if (en_bResetChapterInProgress) {
    conWarning("Can't reset world to certain chapter because world resetting is already in progress.\nPlease wait "
               "until first chapter is booted before reseting world to another chapter.\n");
    return;
  }
  en_bResetChapterInProgress = TRUE;
  ClearRuntimeLists();

  // Everything goes down, its macros first.
  CDisableMacrosIterator itDisable;
  wldIterateEntities(itDisable);
  COnShutDownIterator itDown;
  wldIterateEntities(itDown);
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr && pwo->wo_psdScripting != nullptr) pwo->wo_psdScripting->Restart(tmNow);
  // Music stops while the channels still have their owner; only then is the owner cleared.
  // ReactivateMusicSources sets the sources up again after the boot.
  StopAllMusic();
  DetachMusicSources();
  // The restart dropped the think with the others.
  RestartDefaultState();

  // The chapter's entities come up; those of earlier chapters stay down.
  en_henChapterInBooting = henChapter;
  COnBootIterator itBoot;
  itBoot.obi_pwieWorldInfo = this;
  itBoot.obi_henChapter = Handle<CEntity>(henChapter.Get());
  // Fetched again, because the shutdown has run since the first call and the earlier pointer may
  // no longer hold.
  pgie = GetGameInfo();
  itBoot.obi_pbklKeepList = pgie != nullptr ? pgie->GetStoredChapterRecord() : nullptr;
  wldIterateEntitiesInOrder(itBoot);

  ReactivateMusicSources();
  // Unforced is enough here: ReactivateMusicSources has just left no current music that could
  // refuse the switch.
  SwitchMusic(DMT_RELAXING, FALSE);
  // A moment before time zero, so that no fight counts as just ended in the new chapter.
  en_tmLastFoeKilled = Time{(SQUAD)-100 << 32};
  en_bPuppetWithFoeExistsInLastFrame = FALSE;
  en_cenLiveDebris.Clear();
  en_bAllowDebrisCreation = TRUE;
  StartCameraAfterBoot();
  en_henCurrentChapter = henChapter;

  // Booting templates brings the entities up but runs neither their macros nor their scripts.
  // Otherwise macros go first, then scripts.
  if (cbt != CBT_BOOT_TEMPLATES) {
    CExecuteMacrosIterator itMacros;
    wldIterateEntities(itMacros);
    CStartScriptsIterator itScripts;
    wldIterateEntities(itScripts);
  }
  SetCurrentChapter(en_henCurrentChapter.Get(), TRUE);
  // Lowered only after macros and scripts have run, but before "Booted" is sent, so a reset asked
  // for in answer to that event is accepted.
  en_bResetChapterInProgress = FALSE;
  en_ewrtWorldResetingType = WRT_INVALID;
  if (CChapterInfoEntity *penBooted = henChapter.Get()) penBooted->SendScriptEvent("Booted");
}

// Asks the network whether the call runs here (it sends it where its flags
// say); a failed send is logged and the call still runs here.
static BOOL CallRunsHere(IArgumentStack &as, const char *strFunction) {
  // A local game has no other side to send to.
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || pni->IsLocal()) return TRUE;
  CExceptionContext ec;
  const BOOL bHere = netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
  // The answer counts only if the send raised no exception, so this is tested before bHere is
  // used.
  if (!ec.HasException()) return bHere;
  conError("%1\n", ec.GetText());
  return TRUE;
}

// An argument stack that starts with the entity.
static void PushThis(CGenericArgStack &as, CWorldInfoEntity *pwie) {
  as.PushHandle(CMetaHandle(pwie, pwie->mdGetDataType()));
}

// For functions without arguments of their own. TRUE means the caller has to run the body itself.
BOOL wieCallRunsHere(CWorldInfoEntity *pwie, const char *strFunction) {
  CGenericArgStack as;
  PushThis(as, pwie);
  return CallRunsHere(as, strFunction);
}

// With authority, sends the call on and then resets here. On a client it does nothing unless it is
// running a call received from the network, so a client's own call has no effect.
void CWorldInfoEntity::srvResetWorldToChapter(const Handle<CChapterInfoEntity> &henChapter, ChapterBootType cbt,
                                              WorldResetingType wrt) {
  if (netHasAuthority()) {
    CGenericArgStack as;
    PushThis(as, this);
    // Arguments go on the stack in the order of the parameters, after the entity itself.
    as.PushHandle(CMetaHandle(henChapter.Get(), mdTypeOf<CChapterInfoEntity>()));
    as.PushINDEX(cbt);
    as.PushINDEX(wrt);
    // The answer is ignored, since the side with authority resets in any case.
    CallRunsHere(as, "srvResetWorldToChapter");
    ResetWorld(henChapter.Get(), cbt, wrt);
    return;
  }
  // A client resets only when the server tells it to.
  if (netGetFunctionCaller().nfc_bExecutingReceivedCall) ResetWorld(henChapter.Get(), cbt, wrt);
}

void CWorldInfoEntity::ResetWorldToFirstChapter(void) {
  if (netIsClient()) return;
  srvResetWorldToChapter(GetChainStart(nullptr), CBT_DEVELOPER_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
}

// Needs no client test of its own, as srvResetWorldToChapter ignores a client's direct call. The
// developer boot type selects the short reset in ResetWorld.
void CWorldInfoEntity::ResetWorldToChapter(const Handle<CChapterInfoEntity> &henChapter) {
  srvResetWorldToChapter(henChapter, CBT_DEVELOPER_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
}

void CWorldInfoEntity::ResetWorldToCurrentChapter(ChapterBootType cbt) {
  if (netIsClient()) return;
  srvResetWorldToChapter(en_henCurrentChapter, cbt, WRT_CURRENT_CHAPTER);
}

// ---- Script-callable forms ----

void CWorldInfoEntity::ScriptResetWorldToChapter(const Handle<CChapterInfoEntity> &henChapter) {
  // Tested here because ResetWorldToChapter passes an unresolved handle on without complaint.
  if (henChapter.Get() == nullptr) {
    conWarning("WorldInfo::macResetWorldToChapter(): Provided chapter is not valid.\n");
    return;
  }
  ResetWorldToChapter(henChapter);
}

void CWorldInfoEntity::ScriptResetWorldToCurrentChapter(void) {
  ResetWorldToCurrentChapter(CBT_INGAME_MENU_RESTART_CHAPTER);
}

// The request a client makes of the server. CallRunsHere also gives TRUE on a client whose send
// failed, so the client test is still needed to keep the reset from starting there.
void CWorldInfoEntity::cliResetWorldToCurrentChapter(ChapterBootType cbt) {
  CGenericArgStack as;
  PushThis(as, this);
  as.PushINDEX(cbt);
  if (!CallRunsHere(as, "cliResetWorldToCurrentChapter") || netIsClient()) return;
  srvResetWorldToChapter(en_henCurrentChapter, cbt, WRT_CURRENT_CHAPTER);
}

// The wrapper decides where the call runs, and ResetWorldToFirstChapter itself turns clients away.
// The cli forms below follow the same pattern with their own function names, and each name must
// match its method.
void CWorldInfoEntity::cliResetWorldToFirstChapter(void) {
  if (wieCallRunsHere(this, "cliResetWorldToFirstChapter")) ResetWorldToFirstChapter();
}

void CWorldInfoEntity::cliResetWorldToPreviousChapter(void) {
  if (wieCallRunsHere(this, "cliResetWorldToPreviousChapter")) ResetWorldToPreviousChapter();
}

void CWorldInfoEntity::cliResetWorldToNextChapter(void) {
  if (wieCallRunsHere(this, "cliResetWorldToNextChapter")) ResetWorldToNextChapter();
}

void CWorldInfoEntity::cliStoreFavoriteChapter(void) {
  if (wieCallRunsHere(this, "cliStoreFavoriteChapter")) StoreFavoriteChapter();
}

void CWorldInfoEntity::cliRestoreFavoriteChapter(void) {
  if (wieCallRunsHere(this, "cliRestoreFavoriteChapter")) RestoreFavoriteChapter();
}

void CWorldInfoEntity::cliJumpToNextLevel(void) {
  if (wieCallRunsHere(this, "cliJumpToNextLevel")) JumpToNextLevel();
}

// The reset itself, where cheats are in use.
static void ResetToChapterWhenCheating(CWorldInfoEntity *pwie, INDEX iChapter) {
  CGameInfoEntity *pgie = pwie->GetGameInfo();
  // Tested on the machine that runs the reset, so a client's request also depends on the server's
  // own cheat state.
  if (pgie == nullptr || !pgie->AreCheatsInUse()) return;
  CChapterInfoEntity *penChapter = pwie->GetChapter(iChapter);
  if (penChapter != nullptr) pwie->ResetWorldToChapter(penChapter);
}

// A client sends the request and then runs the local form too. That ends in
// srvResetWorldToChapter, which does nothing for a client's own call, so only the server's reset
// counts.
void CWorldInfoEntity::CheatResetLevelToChapter(INDEX iChapter) {
  if (netIsClient()) CheatResetLevelToChapter_net(iChapter);
  ResetToChapterWhenCheating(this, iChapter);
}

void CWorldInfoEntity::CheatResetLevelToChapter_net(INDEX iChapter) {
  CGenericArgStack as;
  PushThis(as, this);
  as.PushINDEX(iChapter);
  // As in cliResetWorldToCurrentChapter, a failed send answers TRUE, and the client test stops it
  // here.
  if (!CallRunsHere(as, "CheatResetLevelToChapter_net") || netIsClient()) return;
  ResetToChapterWhenCheating(this, iChapter);
}
