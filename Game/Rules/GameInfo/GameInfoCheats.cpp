// The cheats of the game information: the switches become the first local
// player's cheat flags and the one-shot requests its actions. Requests are
// used once whether or not they had an effect.

#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/ProjectScriptFunctions.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Network/NetworkState.h"
#include <vector>

void ResetDisallowedCheats(void) {
  // The test bot runs only with developer cheats.
  if (cht_bEnableCheats < CHTL_DEVELOPER) cht_iAutoTestBot = 0;
  if (cht_bEnableCheats == CHTL_NONE) {
    cht_bInfiniteAmmo = FALSE;
    cht_bKillAll = 0;
    cht_bGiveAll = FALSE;
    cht_slGiveHealth = 0;
    cht_slGiveArmor = 0;
    cht_ctAddLives = 0;
    cht_ctSetLives = 0;
  } else if (cht_bEnableCheats == CHTL_NORMAL) {
    cht_bTurbo = FALSE;
    cht_bAutoAim = FALSE;
    cht_bGod = FALSE;
  } else {
    return;
  }
  cht_bItemsAndControl = FALSE;
  cht_bUnlimitedTimeInPast = FALSE;
  cht_bInvisible = FALSE;
  cht_bFly = FALSE;
  cht_bGhost = FALSE;
}

ULONG FilterCheatFlags(ULONG ulFlags) {
  if (cht_bEnableCheats >= CHTL_DEVELOPER) return ulFlags;
  if (cht_bEnableCheats == CHTL_NORMAL) return ulFlags & ~(ULONG)PCF_DEVELOPER_ONLY;
  return 0;
}

ULONG chtGetSwitchedCheatFlags(void) {
  ULONG ulMask = 0;
  if (cht_bGhost) ulMask |= PCF_GHOST;
  if (cht_bFly) ulMask |= PCF_FLY;
  if (cht_bGod) ulMask |= PCF_GOD;
  if (cht_bInvisible) ulMask |= PCF_INVISIBLE;
  if (cht_bUnlimitedTimeInPast) ulMask |= PCF_UNLIMITED_TIME_IN_PAST;
  if (cht_bInfiniteAmmo) ulMask |= PCF_INFINITE_AMMO;
  if (cht_bTurbo) ulMask |= PCF_TURBO;
  if (cht_bAutoAim) ulMask |= PCF_AUTO_AIMING;
  return ulMask;
}

BOOL chtRunsHere(void) { return cht_bEnableCheats >= CHTL_NORMAL && !netIsClient(); }

ULONG chtGetFullWeaponSet(void) {
  // The first episode has no chainsaw, flamer, sniper rifle or bomb.
  constexpr ULONG ulFirstEpisode = (1UL << WI_KNIFE) | (1UL << WI_COLT) | (1UL << WI_DOUBLE_COLT) |
                                   (1UL << WI_SINGLE_SHOTGUN) | (1UL << WI_DOUBLE_SHOTGUN) | (1UL << WI_TOMMY_GUN) |
                                   (1UL << WI_MINI_GUN) | (1UL << WI_ROCKET_LAUNCHER) |
                                   (1UL << WI_GRENADE_LAUNCHER) | (1UL << WI_LASER) | (1UL << WI_CANNON);
  static_assert(ulFirstEpisode == 0x2BFDUL);
  constexpr ULONG ulAll = (1UL << WEAPON_COUNT) - 1;
  return prjIsIntroWorld() ? ulFirstEpisode : ulAll;
}

void CGameInfoEntity::ApplyCheatRequests(void) {
  // A guarded value of this process failed its check: the game's
  // statistics carry the mark into saved games and chapter saves.
  if (synIsTampered()) en_gsGameStats.gs_bTampered.Set(1);
  // A client cheats only in a game its server marked as cheating.
  if (en_gsGameStats.gs_bCheating.Get() == 0) cht_bEnableCheats = CHTL_NONE;
  ResetDisallowedCheats();

  CPlayerBrainEntity *pbr = gamGetFirstActivePlayer();
  CPlayerPuppetEntity *ppup = pbr != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(pbr->en_henPuppet.Get()) : nullptr;
  if (ppup == nullptr) return;

  const ULONG ulMask = chtGetSwitchedCheatFlags();
  if (ulMask != en_ulLastCheatMask) {
    ppup->SetCheatFlags((PlayerCheatFlags)ulMask);
    en_ulLastCheatMask = ulMask;
  }
  if (cht_bKillAll != 0) {
    const INDEX iKillAll = cht_bKillAll;
    cht_bKillAll = 0;
    // Any request kills the enemies that fight; 2 the foeless ones too.
    OnKillAllCheat(iKillAll == 2);
  }
  if (cht_slGiveHealth != 0) {
    ppup->GiveHealthCheat(cht_slGiveHealth);
    cht_slGiveHealth = 0;
  }
  if (cht_slGiveArmor != 0) {
    ppup->GiveArmorCheat(cht_slGiveArmor);
    cht_slGiveArmor = 0;
  }
  if (cht_bGiveAll) {
    ppup->GiveAllCheat();
    cht_bGiveAll = FALSE;
  }
  if (cht_ctAddLives != 0) {
    ppup->AddLivesCheat(cht_ctAddLives);
    cht_ctAddLives = 0;
  }
  if (cht_ctSetLives != 0) {
    ppup->SetLivesCheat(cht_ctSetLives);
    cht_ctSetLives = 0;
  }
}

// A brain has a foe while its foe manager holds one.
static BOOL BrainHasFoe(CEntity *penBrain) {
  const CBrainEntity *pbr = dynamic_cast<const CBrainEntity *>(penBrain);
  return pbr != nullptr && aiBrainHasFoe(pbr->en_henFoeManager);
}

void CGameInfoEntity::OnKillAllCheat(BOOL bAll) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(bAll);
  if (!gieRequestRunsHere(as, "OnKillAllCheat")) return;
  gieTakeReceivedCall();
  if (!chtRunsHere()) return;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CPuppetEntity *penKiller = GetClosestPlayerPuppet(Vector3f(0, 0, 0), 3e38f);
  // Dying puppets may leave the list while it is walked.
  std::vector<Handle<CPuppetEntity>> ahenPuppets;
  for (INDEX i = 0; i < pwie->en_cenPuppetsInExisting.Count(); i++) {
    ahenPuppets.emplace_back(pwie->en_cenPuppetsInExisting[i]);
  }
  for (const Handle<CPuppetEntity> &hen : ahenPuppets) {
    CPuppetEntity *pen = hen.Get();
    if (pen == nullptr || pen->en_baAlignment != BA_EVIL || !pen->TestFlag16()) continue;
    CEntity *penBrain = pen->en_henBrain.Get();
    if (penBrain == nullptr) continue;
    if (!bAll && !BrainHasFoe(penBrain)) continue;
    pen->Kill(Vector3f(0, 0, 0), DMT_KILL_ALL_CHEAT, penKiller);
  }
}

// Calls a script function of the world information with at most one
// integer argument; FALSE after logging a failure.
static BOOL CallWorldInfo(CWorldInfoEntity *pwie, const char *strFunction, const INDEX *piArgument,
                          CVariant &vntResult) {
  CStaticStackArray<CVariant> avnt;
  if (piArgument != nullptr) avnt.Push() = CVariant::FromIndex(*piArgument);
  CExceptionContext ec;
  vntResult = vmGenericFunctionCall(ec, CMetaPointer(pwie->mdGetDataType(), pwie), strFunction, &avnt, TRUE);
  if (!ec.HasException()) return TRUE;
  conError("%1\n", ec.GetText());
  return FALSE;
}

void gamGetChapterNames(CStaticStackArray<CString> &astrNames) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CVariant vnt;
  if (!CallWorldInfo(pwie, "GetChaptersCount", nullptr, vnt)) return;
  const INDEX ctChapters = GetVariantInt(vnt);
  for (INDEX i = 0; i < ctChapters; i++) {
    if (!CallWorldInfo(pwie, "GetChapterName", &i, vnt)) return;
    astrNames.Push() = vnt.GetString();
  }
}

BOOL gamCheatResetLevelToChapter(INDEX iChapter) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (CODEGUARD_CHECK(pwie == nullptr)) return FALSE;
  CVariant vnt;
  return CallWorldInfo(pwie, "CheatResetLevelToChapter", &iChapter, vnt);
}
