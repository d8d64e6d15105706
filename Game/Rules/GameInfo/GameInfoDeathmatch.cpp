// Deathmatch rules: frags, the frags leader, the winner and the messages
// that tell players about deaths, frags left and joins.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Hud/Elements/Match/FragsCounterHudElement.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Translation/Translation.h"
#include "Network/GameEnv/GameEnvInterface.h"

// Turns kills into frags, frags into a winner, and both into messages for the players. RecordKill
// drives it: it spreads the death text, changes the score through AddFrags, then asks
// GetFragsLeader whether the killer's count of frags left is worth showing. AddFrags calls
// DeclareWinner once the limit is reached, and a declared winner makes RecordKill ignore later
// kills. The methods that reach other machines share one pattern: they push their arguments in
// declared order, and the rest of the body runs only where gieRunsFromAuthority agrees.
void CPuppetEntity::AddFrags(SLONG slDelta) {
  en_slFrags += slDelta;
  CGameInfoEntity *pgie = wldGetGameInfo();
  // The limit is inclusive and is tested after the change: with a limit of 20, going from 19 to 20
  // falls through to the winner, while 18 to 19 returns here.
  if (pgie == nullptr || en_slFrags < pgie->en_gamGameParams.sgp_ctFragsLimit) return;
  // The winner is named by slot, which only a player's brain knows. A puppet with another kind of
  // brain, or none, keeps its frags but ends nothing.
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henBrain.Get())) {
    pgie->DeclareWinner(pbr->en_iPlayer);
  }
}

void CGameInfoEntity::RecordKill(CPuppetEntity *penKiller, CPuppetEntity *penVictim, const IDENT &idWeapon,
                                 EDamageType dmt) {
  // A null killer is allowed, since the casts below turn it into a null player killer. A null
  // victim is not.
  if (penVictim == nullptr || en_gamGameParams.sgp_gtGameType != GT_DEATHMATCH || IsWinnerDeclared()) return;
  CPlayerPuppetEntity *ppupVictim = dynamic_cast<CPlayerPuppetEntity *>(penVictim);
  CPlayerPuppetEntity *ppupKiller = dynamic_cast<CPlayerPuppetEntity *>(penKiller);
  if (ppupVictim == nullptr) return;
  // The text goes out before the score changes, so the deciding kill is told before AddFrags can
  // declare the winner.
  SpreadPlayerDeathInfo(ppupVictim, ppupKiller, idWeapon, dmt);
  // Killing oneself costs a frag, so a score can go below zero: 0 becomes -1. A death without a
  // player killer changes nobody's score.
  if (penVictim == penKiller) {
    ppupVictim->AddFrags(-1);
  } else if (ppupKiller != nullptr) {
    ppupKiller->AddFrags(1);
  }
  // The leader is worked out after the change, so the killer's new score counts. At a limit of 20,
  // a killer who goes from 14 to 15 and leads alone is shown 5 left; one who only draws level on
  // frags and deaths is shown nothing.
  const INDEX iLeader = GetFragsLeader();
  if (iLeader != -1 && ppupKiller != nullptr && GetPlayerPuppet(iLeader) == ppupKiller) {
    SpreadCountOfLeftFragsChanged(en_gamGameParams.sgp_ctFragsLimit - ppupKiller->en_slFrags);
  }
}

INDEX CGameInfoEntity::GetFragsLeader(void) {
  INDEX iLeader = -1;
  // The lowest score and the highest death count let the first puppet found take the lead even
  // when its frags are negative.
  SLONG slBestFrags = (SLONG)0x80000000UL;
  SLONG slBestDeaths = 0x7FFFFFFF;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = GetPlayerPuppet(iSlot);
    if (ppup == nullptr) continue;
    // More frags win, and fewer deaths break a tie: 5 frags with 2 deaths beat 5 with 3. The best
    // values stay after a full tie, so a third equal player still leads nobody, while one with 6
    // frags takes the lead.
    if (ppup->en_slFrags > slBestFrags ||
        (ppup->en_slFrags == slBestFrags && ppup->en_slDeaths < slBestDeaths)) {
      iLeader = iSlot;
      slBestFrags = ppup->en_slFrags;
      slBestDeaths = ppup->en_slDeaths;
    } else if (ppup->en_slFrags == slBestFrags && ppup->en_slDeaths == slBestDeaths) {
      // A full tie leads nobody until someone pulls ahead.
      iLeader = -1;
    }
  }
  // The result is -1 both when no slot has a puppet and when the top place is fully tied, so
  // callers must test it before using it as a slot.
  return iLeader;
}

void CGameInfoEntity::DeclareWinner(INDEX iPlayer) {
  // -1 passes this range check and is stored like a slot number. The refused path returns before
  // gieRunsFromAuthority, so it takes the received call itself.
  if (iPlayer < -1 || iPlayer >= GAME_PLAYER_SLOTS) {
    gieTakeReceivedCall();
    return;
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(iPlayer);
  if (!gieRunsFromAuthority(as, "DeclareWinner")) return;
  // The first declaration stands: a second one changes neither the winner nor the end time of the
  // round.
  if (IsWinnerDeclared()) return;
  en_iWinnerIndex = iPlayer;
  en_tmRoundEnd = prjGetCurrentTime();
  if (CPlayerPuppetEntity *ppup = GetPlayerPuppet(iPlayer)) {
    conLog("%1 has won the match.\n", ppup->en_strCurrentPlayerName);
  }
}

void CGameInfoEntity::EndOfGame(void) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  if (!gieRunsFromAuthority(as, "EndOfGame")) return;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->OnEndOfGame();
}

// The puppet of the lowest slot that this machine controls.
static CPlayerPuppetEntity *LocalPlayerPuppet(CGameInfoEntity *pgie) {
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iSlot);
    if (ppup != nullptr && ppup->IsLocalPlayer()) return ppup;
  }
  // A machine may control no puppet at all, so callers must expect null.
  return nullptr;
}

void CGameInfoEntity::SpreadCountOfLeftFragsChanged(INDEX ctFragsLeft) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(ctFragsLeft);
  if (!gieRunsFromAuthority(as, "SpreadCountOfLeftFragsChanged")) return;
  CPlayerPuppetEntity *ppup = LocalPlayerPuppet(this);
  if (ppup == nullptr) return;
  // The cast also covers a puppet whose counter element is absent or of another class; nothing is
  // shown then.
  if (auto *pfche = dynamic_cast<CFragsCounterHudElement *>(ppup->en_hheFragsCounter.Get())) {
    pfche->ShowFragsLeft(ctFragsLeft);
  }
}

// The shown name of the weapon that carried the damage; empty for others.
static CString WeaponDisplayName(const IDENT &idWeapon) {
  // Each row pairs the weapon's identifier with a translation key, followed after the equals sign
  // by the English text.
  static const char *const astrWeapons[][2] = {
    {"Knife", "RORUKnifeItem.Name=Knife"},
    {"Chainsaw", "RORUChainsawItem.Name=Chainsaw"},
    {"Colt", "RORUColtItem.Name=Colt"},
    {"SingleShotgun", "RORUSingleShotgunItem.Name=Single shotgun"},
    {"DoubleShotgun", "RORUDoubleShotgunItem.Name=Double shotgun"},
    {"TommyGun", "RORUTommyGunItem.Name=Tommy gun"},
    {"MiniGun", "RORUMiniGunItem.Name=Minigun"},
    {"RocketLauncher", "RORURocketLauncherItem.Name=Rocket launcher"},
    {"GrenadeLauncher", "RORUGrenadeLauncherItem.Name=Grenade launcher"},
    {"Flamer", "RORUFlamerItem.Name=Flamer"},
    {"Laser", "RORULaserItem.Name=Laser"},
    {"Sniper", "RORUSniperItem.Name=Sniper"},
    {"Cannon", "RORUCannonItem.Name=Cannon"},
    {"BrovikBomb", "RORUBrovikBombItem.Name=Brovik bomb"},
  };
  for (const auto &astr : astrWeapons) {
    if (idWeapon == IDENT(astr[0])) return strTranslate(astr[1]);
  }
  return CString();
}

// The name a player puppet goes by in messages.
static CString PlayerNameOfPuppet(CGameInfoEntity *pgie, CPlayerPuppetEntity *ppup) {
  // The puppet must not be null: null would match the first empty slot. A puppet that no longer
  // holds a slot falls back on the name it carries itself.
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    if (pgie->GetPlayerPuppet(iSlot) == ppup) return GetPlayerNameByIndex(iSlot);
  }
  return ppup->en_strCurrentPlayerName;
}

// Only the damage type picks the text, so a player killed by his own weapon gets the default one.
// Each text ends its own line because the caller logs it as it is.
static const char *SuicideText(INDEX iDamageType) {
  switch (iDamageType) {
    case DMT_KILLER: return "RORUGameNotification.PlayerKilled=%1 got himself killed.\n";
    case DMT_ABYSS: return "RORUGameNotification.FellIntoAbyss=%1 fell into the abyss.\n";
    case DMT_FALLING: return "RORUGameNotification.PlayerHitTheground=%1 hit the ground too hard.\n";
    case DMT_COLD: return "RORUGameNotification.PlayerFroze=%1 froze to death.\n";
    default: return "RORUGameNotification.PlayerKilledSelf=%1 killed himself.\n";
  }
}

void CGameInfoEntity::SpreadPlayerDeathInfo(const Handle<CPlayerPuppetEntity> &hpupVictim,
                                            const Handle<CPlayerPuppetEntity> &hpupKiller, const IDENT &idWeapon,
                                            INDEX iDamageType) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushHandle(CMetaHandle(hpupVictim.Get(), mdTypeOf<CPlayerPuppetEntity>()));
  as.PushHandle(CMetaHandle(hpupKiller.Get(), mdTypeOf<CPlayerPuppetEntity>()));
  // The weapon travels by name and is compared as an identifier again further down.
  as.PushString(idWeapon.GetName());
  as.PushINDEX(iDamageType);
  if (!gieRunsFromAuthority(as, "SpreadPlayerDeathInfo")) return;
  CPlayerPuppetEntity *ppupVictim = hpupVictim.Get();
  CPlayerPuppetEntity *ppupKiller = hpupKiller.Get();
  // The handles are resolved only here, so a victim who no longer exists produces no message.
  if (ppupVictim == nullptr) return;
  // Names are only ever arguments of the texts.
  const CString strVictim = PlayerNameOfPuppet(this, ppupVictim);
  CString strText;
  // The victim is known to exist by now, so equal pointers mean a suicide and never two nulls.
  // With no player killer neither branch runs and the text stays empty.
  if (ppupVictim == ppupKiller) {
    strText = CString::PrintF(strTranslate(SuicideText(iDamageType)), strVictim);
  } else if (ppupKiller != nullptr) {
    const CString strKiller = PlayerNameOfPuppet(this, ppupKiller);
    const CString strWeapon = WeaponDisplayName(idWeapon);
    if (idWeapon == IDENT()) {
      strText = CString::PrintF(strTranslate("RORUGameNotification.PlayerKilledNoWeapon=%1 killed %2\n"), strKiller,
                                strVictim);
    } else {
      strText = CString::PrintF(strTranslate("RORUGameNotification.PlayerKilledWithWeapon=%1 killed %2 with %3\n"),
                                strKiller, strVictim, strWeapon);
    }
  }
  // The players' lists of deaths hear of it from the victim's brain (BLM_DEATH),
  // which tells every death, not only the kills.
  conInfo("%1", strText);
}

void CGameInfoEntity::BroadcastLogMessage(const CString &strKey, const CString &strFirst, const CString &strSecond,
                                          INDEX iPlayer, ULONG ulFlags) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushCString(strKey);
  as.PushCString(strFirst);
  as.PushCString(strSecond);
  as.PushINDEX(iPlayer);
  as.PushINDEX((INDEX)ulFlags);
  if (!gieRunsFromAuthority(as, "BroadcastLogMessage")) return;
  // Tested after the authority step, so a single player game drops the message before any text is
  // built.
  if (en_gamGameParams.sgp_gtGameType == GT_SINGLEPLAYER) return;
  // The key is the game's own text; the names only fill it.
  CString strText = CString::PrintF(strTranslate(strKey.ConstData()), strFirst, strSecond);
  CPlayerBrainEntity *pbr = GetPlayerBrain(iPlayer);
  // The prefix needs a name from the platform session or from the puppet. If neither gives one,
  // the text goes out without a prefix instead of with empty brackets.
  if ((ulFlags & BLM_PREFIX_NAME) && pbr != nullptr) {
    CString strName;
    CGameEnvInterface *pgei = genvGetCurrent();
    if (pgei != nullptr && pgei->UsesPlatformSessions()) {
      pgei->GetPlayerName(strName, pbr->en_iPlayer);
    } else if (CPlayerPuppetEntity *ppup = pbr->GetPuppet()) {
      strName = ppup->en_strCurrentPlayerName;
    }
    if (!strName.IsEmpty()) strText = CString::PrintF("(%1) %2", strName, strText);
  }
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    // Only the slot equal to iPlayer is skipped, so with -1 this flag leaves nobody out.
    if ((ulFlags & BLM_NOT_TO_PLAYER) && iSlot == iPlayer) continue;
    // Each machine logs it only for its own player.
    CPlayerPuppetEntity *ppup = GetPlayerPuppet(iSlot);
    if (ppup == nullptr) continue;
    ppup->AddLocalLogMessage(strText);
    // A death goes into both lists, the general log and the list of deaths.
    if (ulFlags & BLM_DEATH) ppup->AddLocalDeathMessage(strText);
  }
}
