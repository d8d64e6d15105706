#pragma once
// Any bytes as an ammo pack's list: the pack is made from properties that
// own the list, in the puppet fuzz world with a game information whose
// ammunition multiplier the first byte picks, and a living player picks it.
// Whatever the list holds, every ammunition count of the player stays
// within 0 and its type's maximum. Shared by the fuzz entry point and the
// tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Items/AmmoItems.h"
#include "Game/Items/Fuzz/ItemFuzzing.h"
#include "Game/Items/Kinds/AmmoPackItem.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include <cstdint>
#include <limits>
#include <string>

// The multipliers the first byte picks from.
inline FLOAT itmFuzzAmmoMultiplier(uint8_t ub) {
  const FLOAT afMultipliers[] = {1.0f, 1.5f, 0.0f, 3.0f, -1.0f, std::numeric_limits<FLOAT>::quiet_NaN(),
                                 std::numeric_limits<FLOAT>::infinity(), 1e9f};
  return afMultipliers[ub % (sizeof(afMultipliers) / sizeof(afMultipliers[0]))];
}

inline std::string itmFuzzAmmoPackSeed(void) {
  pupFuzzDeclareTypes();
  CAmmoItemContainer *pcai = new (mdTypeOf<CAmmoItemContainer>()) CAmmoItemContainer;
  pcai->aic_caiAmmoItems.Push() = CAmmoItem{AI_SHELLS, 20};
  pcai->aic_caiAmmoItems.Push() = CAmmoItem{AI_ROCKETS, 0x7FFFFFFF};
  pcai->aic_caiAmmoItems.Push() = CAmmoItem{(AmmoIndex)77, 50};
  pcai->aic_caiAmmoItems.Push() = CAmmoItem{AI_BROVIK_BOMBS, -4};
  const std::string str = filFuzzObjectBytes(mdTypeOf<CAmmoItemContainer>(), pcai);
  obDeleteObject(pcai);
  return std::string(1, '\x01') + str;
}

// Runs the bytes; FALSE when they hold no list.
inline BOOL itmFuzzAmmoPack(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CAmmoItemContainer *pcai = filFuzzReadObject<CAmmoItemContainer>(pubData + 1, ctBytes - 1);
  if (pcai == nullptr) return FALSE;
  CAmmoPackItemProperties *papp = new (mdTypeOf<CAmmoPackItemProperties>()) CAmmoPackItemProperties;
  papp->ep_hcaiPackAmmo = pcai;
  papp->ep_bBrovikPack = (pubData[0] & 0x80) != 0;

  // The game's information for the run.
  Handle<CGameInfoEntity> hgieBefore;
  CGameInfoEntity *pgie = itmFuzzInstallGameInfo(pfw, hgieBefore);
  pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier = itmFuzzAmmoMultiplier(pubData[0]);

  CAmmoPackItemEntity *pen = new (mdTypeOf<CAmmoPackItemEntity>()) CAmmoPackItemEntity;
  wldAddEntity(pen);
  pen->OnCreate(papp);
  FUZZ_CHECK(pen->en_hcaiPackAmmo != pcai);

  CPlayerPuppetEntity *ppup = itmFuzzLivingPlayer();
  FUZZ_CHECK(pen->CanBePickedBy(ppup));
  pen->OnItemPicked(ppup, TRUE);
  for (INDEX iAmmo = 0; iAmmo < AMMO_TYPE_COUNT; iAmmo++) {
    const SLONG slAmmo = ppup->en_piPlayerInventory.GetAmmo(iAmmo);
    FUZZ_CHECK(slAmmo >= 0 && slAmmo <= GetMaxAmmo(iAmmo));
  }

  pen->Delete();
  itmFuzzEndRun(pfw, ppup, pgie, hgieBefore);
  obDeleteObject(papp);
  return TRUE;
}
