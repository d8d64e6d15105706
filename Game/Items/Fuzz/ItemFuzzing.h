#pragma once
// Any bytes as an item's properties and parameters: the item is made from
// them in the puppet fuzz world, touched by a living player, picked, hidden
// and shown again, and its state goes to a client's copy. Whatever the
// values, the item keeps a usable placement and respawn time and the copy
// takes only known flags. Shared by the fuzz entry point and the tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <cstdint>
#include <string>

// The first two bytes give the length of the properties' part; the rest
// holds the parameters.
inline std::string itmFuzzItemSeed(void) {
  pupFuzzDeclareTypes();
  CBaseItemProperties *pbip = new (mdTypeOf<CBaseItemProperties>()) CBaseItemProperties;
  pbip->ep_qvPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(1, 2, 3));
  pbip->ep_bRespawn = TRUE;
  pbip->ep_fCustomRespawnTime = 2.0f;
  const std::string strProps = filFuzzObjectBytes(mdTypeOf<CBaseItemProperties>(), pbip);
  obDeleteObject(pbip);
  CBaseItemParams *pbipParams = new (mdTypeOf<CBaseItemParams>()) CBaseItemParams;
  pbipParams->bip_fRespawnTime = 5.0f;
  const std::string strParams = filFuzzObjectBytes(mdTypeOf<CBaseItemParams>(), pbipParams);
  obDeleteObject(pbipParams);
  std::string str;
  str.push_back((char)(strProps.size() & 0xFF));
  str.push_back((char)((strProps.size() >> 8) & 0xFF));
  return str + strProps + strParams;
}

// A touch of the item by a hull of the entity, as the physics reports it.
inline void itmTouchItemWith(CBaseItemEntity *pen, CEntity *penToucher) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->as_penOwner = penToucher;
  SContactNotification cn;
  cn.cn_phuOther = phu;
  pen->OnTouch(cn);
  phu->DeleteSubtree();
}

// A living player of slot 0 with its brain, in the current world.
inline CPlayerPuppetEntity *itmFuzzLivingPlayer(void) {
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  pbr->en_iPlayer = 0;
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  ppup->en_henBrain = Handle<CEntity>(pbr);
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  return ppup;
}

inline BOOL itmFuzzPlacementUsable(const QuatVect &qv) {
  const FLOAT af[] = {qv.q.x, qv.q.y, qv.q.z, qv.q.w, qv.v.x, qv.v.y, qv.v.z};
  for (FLOAT f : af) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

// The two objects of a run's bytes: a length of two bytes, then the first
// object's bytes, then the second's. FALSE when the length does not fit.
inline BOOL itmFuzzSplitBytes(const uint8_t *pubData, size_t ctBytes, size_t &ctFirst) {
  if (ctBytes < 2) return FALSE;
  ctFirst = (size_t)pubData[0] | ((size_t)pubData[1] << 8);
  return ctFirst <= ctBytes - 2;
}

// The game's information for a run, installed in the fuzz world's
// information; itmFuzzEndRun puts the previous one back.
inline CGameInfoEntity *itmFuzzInstallGameInfo(SPuppetFuzzWorld &pfw, Handle<CGameInfoEntity> &hgieBefore) {
  CGameInfoEntity *pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(pgie);
  hgieBefore = pfw.pfw_pwie->en_henGameInfoEntity;
  pfw.pfw_pwie->en_henGameInfoEntity = Handle<CGameInfoEntity>(pgie);
  return pgie;
}

// The run's player goes with its brain, and its game information (when it
// made one) with it; what was scheduled for deletion goes at once.
inline void itmFuzzEndRun(SPuppetFuzzWorld &pfw, CPlayerPuppetEntity *ppup, CGameInfoEntity *pgie = nullptr,
                          const Handle<CGameInfoEntity> &hgieBefore = Handle<CGameInfoEntity>()) {
  const Handle<CEntity> henBrain = ppup->en_henBrain;
  ppup->Delete();
  if (CEntity *penBrain = henBrain.Get()) penBrain->Delete();
  if (pgie != nullptr) {
    pfw.pfw_pwie->en_henGameInfoEntity = hgieBefore;
    pgie->Delete();
  }
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
}

// Runs the bytes; FALSE when they hold no item properties.
inline BOOL itmFuzzItem(const uint8_t *pubData, size_t ctBytes) {
  size_t ctProps = 0;
  if (!itmFuzzSplitBytes(pubData, ctBytes, ctProps)) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CBaseItemProperties *pbip = filFuzzReadObject<CBaseItemProperties>(pubData + 2, ctProps);
  CBaseItemParams *pbipParams = filFuzzReadObject<CBaseItemParams>(pubData + 2 + ctProps, ctBytes - 2 - ctProps);
  resRunPendingResourceTasks();
  Ptr<CBaseItemParams> pParams(pbipParams);
  if (pbip == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  if (pbip->ep_hspSpawner != nullptr) {
    obDeleteObject(pbip->ep_hspSpawner);
    pbip->ep_hspSpawner = nullptr;
  }
  pbip->ep_pepParent = nullptr;

  CBaseItemEntity *pen = new (mdTypeOf<CBaseItemEntity>()) CBaseItemEntity;
  wldAddEntity(pen);
  pen->OnCreate(pbip);
  if (pParams.Get() != nullptr) pen->en_pbipItemParams = pParams;
  pen->OnBoot();
  FUZZ_CHECK(itmFuzzPlacementUsable(pen->GetPlacement()));
  FUZZ_CHECK(std::isfinite(pbip->ep_fCustomRespawnTime));
  FUZZ_CHECK(pen->en_pbipItemParams.Get() != nullptr && std::isfinite(pen->en_pbipItemParams->bip_fRespawnTime));

  // A living player touches it.
  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  const Handle<CEntity> henItem(pen);
  itmTouchItemWith(pen, ppup);
  if (henItem.Get() != nullptr) {
    pen->OnItemPicked(ppup, TRUE);
    pen->Hide();
    FUZZ_CHECK(pen->en_ulVisible == 0);
    pen->Unhide();
    pen->PrepareNetSync();
    FUZZ_CHECK(itmFuzzPlacementUsable(pen->en_qvNetPlacement));

    // The client's copy takes the replicated state.
    CBaseItemEntity *penCopy = new (mdTypeOf<CBaseItemEntity>()) CBaseItemEntity;
    wldAddEntity(penCopy);
    penCopy->OnCreate(nullptr);
    penCopy->en_ulVisible = pen->en_ulVisible;
    penCopy->en_qvOriginalPlacement = pbip->ep_qvPlacement;
    penCopy->en_ulNetFlags = pen->en_ulNetFlags | ((ULONG)pubData[ctBytes - 1] << 8);
    penCopy->en_vNetDesiredVelAbs = pen->en_vNetDesiredVelAbs;
    penCopy->en_qvNetPlacement = pbip->ep_qvPlacement;
    penCopy->ApplyReceivedState(0);
    FUZZ_CHECK(itmFuzzPlacementUsable(penCopy->GetPlacement()));
    FUZZ_CHECK((penCopy->en_ulNetFlags & ~(ULONG)ITF_ALL_FLAGS) == 0);
    penCopy->Delete();
  }
  if (CEntity *penLeft = henItem.Get()) penLeft->Delete();
  itmFuzzEndRun(pfw, ppup);
  obDeleteObject(pbip);
  return TRUE;
}
