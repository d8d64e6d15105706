/*
 * Collects weapons into one inventory while a pass over the world hands Visit its entities. A
 * pick-up adds its single weapon by index, while a chapter merges a whole mask at once. The
 * inventory must be set before the pass, since without it every visit does nothing.
 */
#include "Game/Weapons/Giving/AddAllWeaponsIterator.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CAddAllWeaponsIterator::mdGetDataType(void) const { return mdTypeOf<CAddAllWeaponsIterator>(); }

void CAddAllWeaponsIterator::Visit(CEntity *pen) {
  if (it_ppiInventory == nullptr || pen == nullptr) return;
  if (auto *penItem = dynamic_cast<CWeaponItemEntity *>(pen)) {
    it_ppiInventory->AddWeapon(penItem->en_wiWeaponIndex);
  } else if (auto *penChapter = dynamic_cast<CChapterInfoEntity *>(pen)) {
    // Merging only sets bits, so weapons already held stay: 0x3 merged with 0x6 gives 0x7.
    it_ppiInventory->pi_ulWeapons.OrBits((SLONG)penChapter->en_ulWeaponsAddedToPlayer);
  }
}

namespace {
constexpr SDeclRecord _adrAddAllWeaponsIterator[] = {
  mdStruct<CAddAllWeaponsIterator>("CAddAllWeaponsIterator").Base("CEntityIterator"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/Giving/AddAllWeaponsIterator", _adrAddAllWeaponsIterator);
