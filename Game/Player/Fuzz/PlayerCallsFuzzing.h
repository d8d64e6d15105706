#pragma once
// Any bytes as the player calls a test server receives from its clients:
// records of 52 bytes, each a ClientAction or a DoRespawn from some client
// (or none) on one of two players' brains, with any arguments. Whatever
// arrives, a call acts only on the sender's own player, the moves stay in
// [-1, 1], the fire bits in the four buttons and every position finite.
// Shared by the fuzz entry point and the tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Player/Fuzz/PlayerFuzzServer.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <cmath>
#include <cstring>

// The server's two players, made once in the puppet fuzz world.
struct SPlayerFuzzServer {
  CGameInfoEntity *pfs_pgie = nullptr;
  CPlayerPuppetEntity *pfs_appup[2] = {nullptr, nullptr};
  CPlayerBrainEntity *pfs_apbr[2] = {nullptr, nullptr};
  // Held for as long as the players live (tests may install others and
  // put this one back).
  Ptr<CPowerUpEffectDatabase> pfs_puedEmpty;
};

inline SPlayerFuzzServer &plrFuzzServer(void) {
  static SPlayerFuzzServer *ppfs = nullptr;
  if (ppfs != nullptr) return *ppfs;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfsScope(pfw);
  ppfs = new SPlayerFuzzServer;
  // Its players stay in the shared world and step with every fuzz world
  // step: they show their power-ups from an empty database as a game would.
  ppfs->pfs_puedEmpty = Ptr<CPowerUpEffectDatabase>(new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase);
  if (gamGetPowerUpEffectDatabase() == nullptr) gamSetPowerUpEffectDatabase(ppfs->pfs_puedEmpty.Get());
  ppfs->pfs_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(ppfs->pfs_pgie);
  for (INDEX i = 0; i < 2; i++) {
    CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
    wldAddEntity(ppup);
    ppup->OnCreate(nullptr);
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
    pbr->en_iPlayer = i;
    ppup->SetBrain(pbr);
    ppfs->pfs_appup[i] = ppup;
    ppfs->pfs_apbr[i] = pbr;
  }
  return *ppfs;
}

// A player as each sequence starts.
inline void plrFuzzResetPlayer(CPlayerPuppetEntity *ppup, CPlayerBrainEntity *pbr, INDEX iPlayer) {
  ppup->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(10.0f * iPlayer, 0, 0)));
  ppup->en_vClientPositionError = Vector3f(0, 0, 0);
  pbr->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
  pbr->en_vOperatorRelMove = Vector3f(0, 0, 0);
  pbr->en_ubFireButtonStates = 0;
  pbr->en_ubResetPosition = 0;
  pbr->en_ubResetLookDir = 0;
  pbr->en_tmFirstReceivedClientActionAfterBoot = Time{-TIM_ONESECOND};
}

inline BOOL plrFuzzIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the brain's state holds what a peer may leave behind.
inline BOOL plrFuzzPlayerIsSound(CPlayerPuppetEntity *ppup, CPlayerBrainEntity *pbr) {
  const Vector3f &v = pbr->en_vOperatorRelMove;
  return std::fabs(v.x) <= 1.0f && std::fabs(v.y) <= 1.0f && std::fabs(v.z) <= 1.0f &&
         plrFuzzIsFinite(pbr->en_vOperatorLookDirEul) && (pbr->en_ubFireButtonStates & ~0x0Fu) == 0 &&
         plrFuzzIsFinite(ppup->GetPlacement().v) && plrFuzzIsFinite(ppup->en_vClientPositionError);
}

inline Vector3f plrFuzzVector(const uint8_t *pub) {
  FLOAT af[3];
  memcpy(af, pub, sizeof(af));
  return Vector3f(af[0], af[1], af[2]);
}

// Runs the records on the server; FALSE as soon as a player breaks what
// must hold or a call acted on another client's player.
inline BOOL plrFuzzReceivedCalls(const uint8_t *pub, size_t ct) {
  SPlayerFuzzServer &pfs = plrFuzzServer();
  CPuppetFuzzScope pfsScope(pupFuzzWorld());
  CPlayerFuzzServer net;
  netSetNetworkInterface(&net);
  for (INDEX i = 0; i < 2; i++) plrFuzzResetPlayer(pfs.pfs_appup[i], pfs.pfs_apbr[i], i);
  BOOL bSound = TRUE;
  for (size_t i = 0; i + 52 <= ct && bSound; i += 52) {
    const uint8_t *pubRec = pub + i;
    // Senders -1 (the server itself), the two players' clients and others.
    const INDEX iSender = (INDEX)(pubRec[0] % 4) - 1;
    const INDEX iTarget = pubRec[1] & 1;
    CPlayerBrainEntity *pbr = pfs.pfs_apbr[iTarget];
    CPlayerBrainEntity *pbrOther = pfs.pfs_apbr[1 - iTarget];
    const Vector3f vOtherLook = pbrOther->en_vOperatorLookDirEul;
    const Vector3f vTargetMove = pbr->en_vOperatorRelMove;
    ULONG ulFloor = 0, ulMover = 0;
    memcpy(&ulFloor, pubRec + 40, 4);
    memcpy(&ulMover, pubRec + 44, 4);
    // Half the handles are of entities that exist.
    if (pubRec[2] & 0x10) ulMover = Handle<CEntity>(pfs.pfs_appup[pubRec[2] & 1]).GetValue();
    if (pubRec[2] & 0x20) ulFloor = Handle<CEntity>(pfs.pfs_pgie).GetValue();
    CNetFunctionCaller &nfc = netGetFunctionCaller();
    nfc.nfc_bExecutingReceivedCall = TRUE;
    nfc.nfc_iSenderClient = iSender;
    if (pubRec[2] & 0x80) {
      pbr->DoRespawn();
    } else {
      pbr->ClientAction(pubRec[3], plrFuzzVector(pubRec + 4), plrFuzzVector(pubRec + 16), plrFuzzVector(pubRec + 28),
                        Handle<CBaseEntity>::FromValue(ulFloor), Handle<CPuppetEntity>::FromValue(ulMover),
                        pubRec[48], pubRec[49]);
    }
    nfc.nfc_bExecutingReceivedCall = FALSE;
    nfc.nfc_iSenderClient = -1;
    for (INDEX iPlayer = 0; iPlayer < 2; iPlayer++) {
      bSound = bSound && plrFuzzPlayerIsSound(pfs.pfs_appup[iPlayer], pfs.pfs_apbr[iPlayer]);
    }
    // Nothing acts on the other brain, nor on the target for a stranger.
    bSound = bSound && pbrOther->en_vOperatorLookDirEul == vOtherLook;
    if (iSender >= 0 && iSender != iTarget) bSound = bSound && pbr->en_vOperatorRelMove == vTargetMove;
  }
  netSetNetworkInterface(nullptr);
  return bSound;
}
