// The player slots: creating, attaching, linking, removing and collecting
// players, and the player queries of the current world.

#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <limits>

// Null for a slot without a brain, a brain without a puppet, and a puppet that is not a player
// puppet.
CPlayerPuppetEntity *CGameInfoEntity::GetPlayerPuppet(INDEX iPlayer) {
  CPlayerBrainEntity *pbr = GetPlayerBrain(iPlayer);
  return pbr != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(pbr->en_henPuppet.Get()) : nullptr;
}

// Counts brains, not puppets. A single brain without a player puppet gives null, and so do two
// occupied slots of which only one has a puppet.
CPlayerPuppetEntity *CGameInfoEntity::GetOnlyPlayerPuppet(void) {
  CPlayerPuppetEntity *ppupOnly = nullptr;
  INDEX ctOccupied = 0;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    if (GetPlayerBrain(iSlot) == nullptr) continue;
    ctOccupied++;
    ppupOnly = GetPlayerPuppet(iSlot);
  }
  return ctOccupied == 1 ? ppupOnly : nullptr;
}

// The platform's name of the slot when the platform names the players,
// else the given one.
static CString PlayerNameOf(INDEX iPlayer, const CString &strGiven) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei == nullptr || !pgei->UsesPlatformSessions()) return strGiven;
  CString strName;
  pgei->GetPlayerName(strName, iPlayer);
  return strName;
}

// On a client this ends after sending the request. Where the body runs, it checks the slot, builds
// the puppet at the current chapter's placement, announces it to the clients and hands it with its
// brain to AttachPlayer, which does the linking and booting.
void CGameInfoEntity::CreatePlayer(INDEX iPlayer, const CString &strName) {
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(iPlayer);
  as.PushCString(strName);
  if (!gieRequestRunsHere(as, "CreatePlayer")) return;
  // A client's request makes that client's own player, whatever slot it
  // names: a client may not take another's slot or the server's.
  INDEX iSender = -1;
  if (gieTakeReceivedCall(&iSender)) {
    iPlayer = iSender;
    // Rejects a call without a sending client (-1) as well as any index from the local player's
    // slot upwards.
    if (iPlayer < 0 || iPlayer >= PLAYER_INDEX_LOCAL) return;
  }
  if (iPlayer < 0 || iPlayer >= GAME_PLAYER_SLOTS) return;
  const CString strPlayer = PlayerNameOf(iPlayer, strName);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // No player is created while the world information holds a camera.
  if (pwie != nullptr && pwie->en_henCamera.Get() != nullptr) return;
  // An occupied slot is left as it is, so a repeated request makes no second player.
  if (GetPlayerBrain(iPlayer) != nullptr) return;

  // The properties only carry the start placement into OnCreate. They belong to this method, which
  // deletes them once the puppet has booted.
  CPlayerPuppetProperties *ppp = new (mdTypeOf<CPlayerPuppetProperties>()) CPlayerPuppetProperties;
  CChapterInfoEntity *penChapter = pwie != nullptr ? pwie->en_henCurrentChapter.Get() : nullptr;
  // The identity placement stands when there is no world information or no current chapter.
  QuatVect qvStart = QuatVect::Identity();
  if (penChapter != nullptr) penChapter->GetPlacement(qvStart);
  ppp->SetPlacement(qvStart);
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  ppup->OnCreate(ppp);
  // Booted as entities made during play are: alive, with its health.
  ppup->OnCreatedAtRunTime();
  obDeleteObject(ppp);
  // The clients follow the player.
  netAnnounceRuntimeEntity(ppup);
  ppup->en_strCurrentPlayerName = strPlayer;
  // Nothing here creates a brain: it is read from the puppet after the creation calls.
  // AttachPlayer links and boots nothing when it is null.
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  // Follows the announcement of the puppet, because the call AttachPlayer sends to the clients
  // carries handles to the puppet and its brain.
  AttachPlayer(iPlayer, pbr, ppup);
  // Items an earlier player of the slot picked show to the new one.
  if (pwie != nullptr) pwie->ShowAllItemsToPlayer(iPlayer);

  if (gieIsServer()) {
    BroadcastLogMessage("RORUGameNotification.PlayerJoined=%1 has joined the game.\n", strPlayer, "", iPlayer,
                        BLM_NOT_TO_PLAYER);
  }
}

// Runs on the authority and, through the sent call, on each client, so both sides link the same
// slot. The steps build on each other: index, links, start-up, boot, control binding, local
// set-up.
void CGameInfoEntity::AttachPlayer(INDEX iPlayer, const Handle<CPlayerBrainEntity> &hbr,
                                   const Handle<CPlayerPuppetEntity> &hpup) {
  // A peer's slot outside the range changes nothing.
  if (iPlayer < 0 || iPlayer >= GAME_PLAYER_SLOTS) {
    // This return comes before gieRunsFromAuthority, so the mark of a received call is used up
    // here. Left standing, it would be found by the next method that asks.
    gieTakeReceivedCall();
    return;
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(iPlayer);
  as.PushHandle(CMetaHandle(hbr.Get(), mdTypeOf<CPlayerBrainEntity>()));
  as.PushHandle(CMetaHandle(hpup.Get(), mdTypeOf<CPlayerPuppetEntity>()));
  if (!gieRunsFromAuthority(as, "AttachPlayer")) return;

  CPlayerBrainEntity *pbr = hbr.Get();
  CPlayerPuppetEntity *ppup = hpup.Get();
  if (pbr == nullptr) return;
  // Must precede LinkPlayer, which takes the slot from the brain's own index and ignores a brain
  // whose index is out of range.
  pbr->en_iPlayer = iPlayer;
  // A generated name, "Player3" for slot 3. The name shown to people is the puppet's
  // en_strCurrentPlayerName.
  pbr->en_strPlayerName = CString::PrintF("Player%1", iPlayer);
  LinkPlayer(hbr, hpup);
  if (ppup != nullptr) ppup->SetBrain(pbr);
  pbr->StartUp();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (en_gamGameParams.sgp_gtGameType == GT_DEATHMATCH) {
    pbr->BootPlayerInDeathmatch(FALSE);
  } else if (pwie != nullptr) {
    // Only the player in the local slot boots the way the world was entered; the others join a
    // chapter already running.
    const ChapterBootType cbt = iPlayer == PLAYER_INDEX_LOCAL ? pwie->en_cbtChapterBootType : CBT_COOP_JOIN;
    pbr->GotoCurrentChapter(cbt);
  }
  const BOOL bLocalPlayer = ppup != nullptr && ppup->IsLocalPlayer();
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr && ppup != nullptr) {
    // Three cases bind the puppet to its slot: a local interface binds every player, a connected
    // client only its own puppet, and a server each slot except its own player's.
    const BOOL bBind = pni->IsLocal() || (netIsConnectedClient() && bLocalPlayer) ||
                       (pni->IsServer() && iPlayer != PLAYER_INDEX_LOCAL);
    if (bBind) pni->SetControlledPuppet(iPlayer, Handle<CEntity>(ppup));
  }
  if (bLocalPlayer) pbr->SetUpLocalPlayer();
}

// Keeps three references in step: slot to brain, brain to puppet and puppet to brain. A null
// puppet is allowed and clears the brain's reference to one.
void CGameInfoEntity::LinkPlayer(const Handle<CPlayerBrainEntity> &hbr, const Handle<CPlayerPuppetEntity> &hpup) {
  CPlayerBrainEntity *pbr = hbr.Get();
  if (pbr == nullptr || pbr->en_iPlayer < 0 || pbr->en_iPlayer >= GAME_PLAYER_SLOTS) return;
  en_ahenPlayers[pbr->en_iPlayer] = hbr;
  pbr->en_henPuppet = hpup.Get();
  if (CPlayerPuppetEntity *ppup = hpup.Get()) ppup->en_henBrain = Handle<CEntity>(pbr);
}

// The body deletes the puppet only; it does not itself touch the brain or the slot's entry.
void CGameInfoEntity::PlayerRemove(INDEX iPlayer) {
  // Only client slots leave; the server's own player stays.
  if (iPlayer < 0 || iPlayer >= PLAYER_INDEX_LOCAL) {
    // Uses up the received mark for the same reason as in AttachPlayer.
    gieTakeReceivedCall();
    return;
  }
  CGenericArgStack as;
  gieBeginCall(as, this);
  as.PushINDEX(iPlayer);
  if (!gieRunsFromAuthority(as, "PlayerRemove")) return;
  CPlayerBrainEntity *pbr = GetPlayerBrain(iPlayer);
  // Held as a plain entity, so a puppet of any type is deleted.
  CEntity *penPuppet = pbr != nullptr ? pbr->en_henPuppet.Get() : nullptr;
  if (penPuppet != nullptr) penPuppet->Delete();
}

namespace {
// Passes each brain found in the world to LinkPlayer, together with the puppet the brain already
// refers to.
class CCollectPlayersIterator : public CEntityIterator {
public:
  CGameInfoEntity *cpi_pgie = nullptr;
  void Visit(CEntity *pen) override {
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(pen);
    if (pbr == nullptr) return;
    cpi_pgie->LinkPlayer(pbr, dynamic_cast<CPlayerPuppetEntity *>(pbr->en_henPuppet.Get()));
  }
};
}  // namespace

// Refills the slots from the brains in the world, each going to the slot its en_iPlayer names. If
// two brains carry the same index, the one visited last holds the slot; a slot that no brain names
// keeps its entry.
void CGameInfoEntity::CollectPlayers(void) {
  CCollectPlayersIterator it;
  it.cpi_pgie = this;
  wldIterateEntities(it);
}

// ---- Player queries of the current world ----

CPlayerBrainEntity *gamGetFirstActivePlayer(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return nullptr;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    CPuppetEntity *ppup = pbr != nullptr ? dynamic_cast<CPuppetEntity *>(pbr->en_henPuppet.Get()) : nullptr;
    // Active here means steering a puppet that is the local player's; a brain without a puppet is
    // passed over.
    if (ppup != nullptr && ppup->IsLocalPlayer()) return pbr;
  }
  return nullptr;
}

// Dead players count too in this short form.
CPlayerPuppetEntity *GetClosestPlayerPuppet(const Vector3f &vPoint, FLOAT fMaxDistance) {
  return GetClosestPlayerPuppet(vPoint, fMaxDistance, FALSE);
}

// The distance limit is inclusive and the lowest slot wins a tie. With a limit of 10 and players
// at 12, 10 and 10, the first is too far, the second is taken and the third is skipped because 10
// is not less than 10.
CPlayerPuppetEntity *GetClosestPlayerPuppet(const Vector3f &vPoint, FLOAT fMaxDistance, BOOL bLivingOnly) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return nullptr;
  CPlayerPuppetEntity *ppupClosest = nullptr;
  FLOAT fClosest = std::numeric_limits<FLOAT>::max();
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerPuppetEntity *ppup = pgie->GetPlayerPuppet(iSlot);
    if (ppup == nullptr || (bLivingOnly && !ppup->IsAlive())) continue;
    QuatVect qv;
    ppup->GetPlacement(qv);
    const FLOAT fDistance = Length(qv.v - vPoint);
    if (fDistance > fMaxDistance || fDistance >= fClosest) continue;
    fClosest = fDistance;
    ppupClosest = ppup;
  }
  return ppupClosest;
}

// 3e38 serves both as a search without a practical limit and as the answer when there is no
// player, so callers can compare the result without a separate check.
FLOAT GetDistanceToClosestPlayer(const Vector3f &vPoint) {
  CPlayerPuppetEntity *ppup = GetClosestPlayerPuppet(vPoint, 3e38f);
  if (ppup == nullptr) return 3e38f;
  QuatVect qv;
  ppup->GetPlacement(qv);
  return Length(qv.v - vPoint);
}

// Asks the platform even when it does not name the players; GetPlayerNameByIndex falls back to the
// puppet's name in that case.
CString GetPlatformPlayerName(INDEX iPlayer) {
  CGameEnvInterface *pgei = genvGetCurrent();
  CString strName;
  if (pgei != nullptr) pgei->GetPlayerName(strName, iPlayer);
  return strName;
}

// Exactly one source is used: the platform when it names the players, else the puppet. An empty
// name from the platform is returned as it is.
CString GetPlayerNameByIndex(INDEX iPlayer) {
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei != nullptr && pgei->UsesPlatformSessions()) {
    CString strName;
    pgei->GetPlayerName(strName, iPlayer);
    return strName;
  }
  CGameInfoEntity *pgie = wldGetGameInfo();
  CPlayerPuppetEntity *ppup = pgie != nullptr ? pgie->GetPlayerPuppet(iPlayer) : nullptr;
  return ppup != nullptr ? ppup->en_strCurrentPlayerName : CString();
}

// The lowest matching slot wins, and -1 means no match or no game information.
INDEX FindPlayerIndexByName(const CString &strName) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return -1;
  CGameEnvInterface *pgei = genvGetCurrent();
  const BOOL bPlatformNames = pgei != nullptr && pgei->UsesPlatformSessions();
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    // Without platform names an empty slot yields an empty name, which a search for "" would
    // match, so such slots are skipped. With platform names no puppet is needed, and a player
    // still joining can be found.
    if (!bPlatformNames && pgie->GetPlayerPuppet(iSlot) == nullptr) continue;
    // CString compares ignoring ASCII case.
    if (GetPlayerNameByIndex(iSlot) == strName) return iSlot;
  }
  return -1;
}
