#pragma once
// Any bytes as the properties of a key, message, treasure, power-up or
// generic item and as the power-up effect database: the item is made from
// them in the puppet fuzz world beside two locked door controllers, and a
// living player touches and picks it. Whatever the values, the item shows
// a content model at a finite size and a key unlocks only the controller
// waiting for it. Shared by the fuzz entry point and the tests.

#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/Items/ItemKinds.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/WorldObjects/Doors/DoorControllerEntity.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>
#include <cstdint>
#include <string>

// The kinds the bytes may hold, by their properties' class.
struct SItemKindFuzzKind {
  CDataType *ikfk_pdtProperties;
  CBaseItemEntity *(*ikfk_pfnNew)(void);
};
template<class T> CBaseItemEntity *itmFuzzNewKind(void) { return new (mdTypeOf<T>()) T; }
inline const SItemKindFuzzKind *itmFuzzFindKind(CDataType *pdtProperties) {
  // Filled on each call: tests declare the types again, and a table kept
  // from the first call would name the old ones.
  static SItemKindFuzzKind aikfk[8];
  aikfk[0] = {mdTypeOf<CVQ1KeyItemProperties>(), &itmFuzzNewKind<CVQ1KeyItemEntity>};
  aikfk[1] = {mdTypeOf<CVQ1MessageItemProperties>(), &itmFuzzNewKind<CVQ1MessageItemEntity>};
  aikfk[2] = {mdTypeOf<CTreasureItemSProperties>(), &itmFuzzNewKind<CTreasureItemSEntity>};
  aikfk[3] = {mdTypeOf<CTreasureItemMProperties>(), &itmFuzzNewKind<CTreasureItemMEntity>};
  aikfk[4] = {mdTypeOf<CTreasureItemLProperties>(), &itmFuzzNewKind<CTreasureItemLEntity>};
  aikfk[5] = {mdTypeOf<CLifeItemProperties>(), &itmFuzzNewKind<CLifeItemEntity>};
  aikfk[6] = {mdTypeOf<CBrovikJumpItemProperties>(), &itmFuzzNewKind<CBrovikJumpItemEntity>};
  aikfk[7] = {mdTypeOf<CGenericItemProperties>(), &itmFuzzNewKind<CGenericItemEntity>};
  for (const SItemKindFuzzKind &ikfk : aikfk) {
    if (ikfk.ikfk_pdtProperties == pdtProperties) return &ikfk;
  }
  return nullptr;
}

// The first two bytes give the length of the properties' part; the rest
// holds the database.
inline std::string itmFuzzItemKindsBytes(CDataType *pdt, CBaseItemProperties *pbip) {
  const std::string strProps = filFuzzObjectBytes(pdt, pbip);
  obDeleteObject(pbip);
  CPowerUpEffectDatabase *pued = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
  pued->pued_cpueEffects.Push().pue_puiPowerUp = PUI_BROVIK_JUMP;
  pued->pued_cpueEffects.Push().pue_puiPowerUp = (PowerUpIndex)77;
  const std::string strDatabase = filFuzzObjectBytes(mdTypeOf<CPowerUpEffectDatabase>(), pued);
  obDeleteObject(pued);
  std::string str;
  str.push_back((char)(strProps.size() & 0xFF));
  str.push_back((char)((strProps.size() >> 8) & 0xFF));
  return str + strProps + strDatabase;
}

// A Ra key twice as large.
inline std::string itmFuzzKeySeed(void) {
  pupFuzzDeclareTypes();
  CVQ1KeyItemProperties *pkip = new (mdTypeOf<CVQ1KeyItemProperties>()) CVQ1KeyItemProperties;
  pkip->ep_kitType = KIT_RAKEY;
  pkip->ep_fSize = 2.0f;
  return itmFuzzItemKindsBytes(mdTypeOf<CVQ1KeyItemProperties>(), pkip);
}

// A generic item whose model path leaves the content.
inline std::string itmFuzzGenericSeed(void) {
  pupFuzzDeclareTypes();
  CGenericItemProperties *pgip = new (mdTypeOf<CGenericItemProperties>()) CGenericItemProperties;
  pgip->ep_strBodyPath = "VEDO../../etc/passwd";
  return itmFuzzItemKindsBytes(mdTypeOf<CGenericItemProperties>(), pgip);
}

// A power-up that has run for a while.
inline std::string itmFuzzPowerUpSeed(void) {
  pupFuzzDeclareTypes();
  CBrovikJumpItemProperties *pjip = new (mdTypeOf<CBrovikJumpItemProperties>()) CBrovikJumpItemProperties;
  pjip->ep_fJumpMultiplier = 3.0f;
  return itmFuzzItemKindsBytes(mdTypeOf<CBrovikJumpItemProperties>(), pjip);
}

// Runs the bytes; FALSE when they hold no properties of these kinds.
inline BOOL itmFuzzItemKinds(const uint8_t *pubData, size_t ctBytes) {
  size_t ctProps = 0;
  if (!itmFuzzSplitBytes(pubData, ctBytes, ctProps)) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CBaseItemProperties *pbip = filFuzzReadObject<CBaseItemProperties>(pubData + 2, ctProps);
  CPowerUpEffectDatabase *puedRead =
    filFuzzReadObject<CPowerUpEffectDatabase>(pubData + 2 + ctProps, ctBytes - 2 - ctProps);
  resRunPendingResourceTasks();
  const Ptr<CPowerUpEffectDatabase> pued(puedRead);
  const SItemKindFuzzKind *pikfk = pbip != nullptr ? itmFuzzFindKind(pbip->mdGetDataType()) : nullptr;
  if (pikfk == nullptr) {
    if (pbip != nullptr) obDeleteObject(pbip);
    return FALSE;
  }
  // Links from outside bytes name nothing of this world.
  if (pbip->ep_hspSpawner != nullptr) {
    obDeleteObject(pbip->ep_hspSpawner);
    pbip->ep_hspSpawner = nullptr;
  }
  pbip->ep_pepParent = nullptr;
  const Ptr<CPowerUpEffectDatabase> puedBefore(gamGetPowerUpEffectDatabase());
  gamSetPowerUpEffectDatabase(pued.Get());

  // The game's information, and a controller waiting for the key's relic
  // beside one waiting for another.
  Handle<CGameInfoEntity> hgieBefore;
  CGameInfoEntity *pgie = itmFuzzInstallGameInfo(pfw, hgieBefore);
  CVQ1KeyItemProperties *pkip = dynamic_cast<CVQ1KeyItemProperties *>(pbip);
  const INDEX iKey = pkip != nullptr ? (INDEX)pkip->ep_kitType : KIT_RAKEY;
  CVQ1DoorControllerEntity *apenDoors[2];
  for (INDEX i = 0; i < 2; i++) {
    apenDoors[i] = new (mdTypeOf<CVQ1DoorControllerEntity>()) CVQ1DoorControllerEntity;
    wldAddEntity(apenDoors[i]);
    apenDoors[i]->en_kitKey = (KeyItemType)(i == 0 ? iKey : iKey ^ 1);
    apenDoors[i]->en_dcisInternalState = DCIS_LOCKED;
  }

  CBaseItemEntity *pen = pikfk->ikfk_pfnNew();
  wldAddEntity(pen);
  pen->OnCreate(pbip);
  pen->OnBoot();
  FUZZ_CHECK(itmFuzzPlacementUsable(pen->GetPlacement()));
  FUZZ_CHECK(CBaseItemEntity::IsContentModelPath(pen->en_strBodyPath));
  if (CVQ1KeyItemEntity *penKey = dynamic_cast<CVQ1KeyItemEntity *>(pen)) {
    FUZZ_CHECK(std::isfinite(penKey->en_fSize));
    CModelRenderable *pmr = penKey->GetModelRenderable();
    FUZZ_CHECK(pmr == nullptr || std::isfinite(pmr->GetStretch().x));
  }
  (void)pen->GetItemName();

  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  const Handle<CEntity> henItem(pen);
  itmTouchItemWith(pen, ppup);
  if (henItem.Get() != nullptr) pen->OnItemPicked(ppup, TRUE);
  if (pkip != nullptr) {
    FUZZ_CHECK(apenDoors[0]->en_dcisInternalState == DCIS_AUTO);
    FUZZ_CHECK(apenDoors[1]->en_dcisInternalState == DCIS_LOCKED);
  }

  if (CEntity *penLeft = henItem.Get()) penLeft->Delete();
  for (CVQ1DoorControllerEntity *penDoor : apenDoors) penDoor->Delete();
  itmFuzzEndRun(pfw, ppup, pgie, hgieBefore);
  gamSetPowerUpEffectDatabase(puedBefore.Get());
  obDeleteObject(pbip);
  return TRUE;
}
