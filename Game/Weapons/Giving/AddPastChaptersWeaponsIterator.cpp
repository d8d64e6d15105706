/*
 * Rebuilds the weapons a player would hold on starting at a later chapter.
 * plrAddPastChaptersWeapons first walks the chapter chain, applying resets and chapter masks and
 * remembering the last chapter that reset. It then runs the iterator over the world, which uses
 * that chapter and the target as bounds for the pick-ups it gives.
 */
#include "Game/Weapons/Giving/AddPastChaptersWeaponsIterator.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAddPastChaptersWeaponsIterator::mdGetDataType(void) const {
  return mdTypeOf<CAddPastChaptersWeaponsIterator>();
}

void CAddPastChaptersWeaponsIterator::Visit(CEntity *pen) {
  auto *penItem = dynamic_cast<CWeaponItemEntity *>(pen);
  if (penItem == nullptr || it_pwieWorldInfo == nullptr || it_ppiInventory == nullptr) return;
  CChapterInfoEntity *penChapter = penItem->GetChapter();
  if (penChapter == nullptr) return;
  CChapterInfoEntity *penReset = it_henResetChapter.Get();
  CChapterInfoEntity *penTarget = it_henTargetChapter.Get();
  // Equal bounds leave no chapters between them. This includes both being null, so with no reset
  // and no target no pick-up is given.
  if (penReset == penTarget) return;
  // The chain walks stop at the world's chain limit.
  const BOOL bGiven = penReset != nullptr
                        ? penChapter == penReset || it_pwieWorldInfo->IsChapterAfter(penChapter, penReset, penTarget)
                        : it_pwieWorldInfo->IsChapterBefore(penChapter, penTarget);
  // With chapters A, B, C, D, a reset at B and target D, pick-ups in B and C are given and those
  // in A are not.
  if (bGiven) it_ppiInventory->AddWeapon(penItem->en_wiWeaponIndex);
}

void plrAddPastChaptersWeapons(CPlayerInventory &pi, CWorldInfoEntity *pwie, CChapterInfoEntity *penTarget) {
  if (pwie == nullptr) return;
  CChapterInfoEntity *penReset = nullptr;
  CChapterInfoEntity *pen = pwie->GetChainStart(nullptr);
  // The count bounds the walk, so a chain that loops back on itself still ends.
  for (INDEX ct = 0; pen != nullptr && pen != penTarget && ct < WORLD_CHAPTER_CHAIN_LIMIT; ct++) {
    if (pen->en_bLoseWeapons) {
      // The reset must come before this chapter's own mask is merged below, or it would wipe those
      // weapons too.
      pi.ResetWeapons();
      for (CSyncedSLONG &sl : pi.pi_aslAmmoQuantity) sl.Set(-1);
      penReset = pen;
    }
    pi.pi_ulWeapons.OrBits((SLONG)pen->en_ulWeaponsAddedToPlayer);
    pen = pen->GetNextChapter();
  }
  // Runs after the walk, because only then is the last reset chapter known and no later reset can
  // remove a pick-up's weapon.
  CAddPastChaptersWeaponsIterator it;
  it.it_pwieWorldInfo = pwie;
  it.it_henResetChapter = penReset;
  it.it_henTargetChapter = penTarget;
  it.it_ppiInventory = &pi;
  wldIterateEntities(it);
}

namespace {
constexpr SDeclRecord _adrAddPastChaptersWeaponsIterator[] = {
  mdStruct<CAddPastChaptersWeaponsIterator>("CAddPastChaptersWeaponsIterator").Base("CEntityIterator"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Giving/AddPastChaptersWeaponsIterator",
                 _adrAddPastChaptersWeaponsIterator);
