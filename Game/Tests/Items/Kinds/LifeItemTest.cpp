// The extra life: a life for every player outside a deathmatch, without
// the add-life sound, its score and no picked-item line.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/LifeItem.h"
#include <gtest/gtest.h>

namespace {

class LifeItem : public ItemKindsFixture {};

// Each pass makes a fresh item and touches it with the fixture's player. The second player never
// touches it, so any life that player gains must come from the pick reaching everybody.
TEST_F(LifeItem, EveryPlayerGetsALifeExceptInADeathmatch) {
  EXPECT_EQ(ikMade<CLifeItemEntity>()->en_strBodyPath,
            CString("VEDOContent/BrovikVimo/Models/Items/PowerUps/ExtraLife_Item.mdl"));
  piw_pgie->AddPlayer(0, "Ann");
  CPlayerPuppetEntity *ppupOther = piw_pgie->GetPlayerPuppet(0);
  ASSERT_NE(ppupOther, nullptr);
  ASSERT_NE(ppupOther, ik_ppup);
  // Lives and score carry over from the cooperative pass into the deathmatch one, so both are read
  // again at the start of each pass and only the differences are checked.
  for (const EGameType gt : {GT_COOPERATIVE, GT_DEATHMATCH}) {
    SCOPED_TRACE(gt);
    SetGameType(gt);
    const INDEX ctMine = ik_ppup->en_piPlayerInventory.pi_ctLives;
    const INDEX ctOther = ppupOther->en_piPlayerInventory.pi_ctLives;
    const SLONG slScore = Score();
    ik_phe->he_strPickedName = CString();
    CLifeItemProperties *plip = ikMade<CLifeItemProperties>();
    CLifeItemEntity *pen = NewItem<CLifeItemEntity>(plip);
    // The properties are gone before the touch, so the pick has to work from what the item took at
    // its creation.
    obDeleteObject(plip);
    ik_ppup->en_bPickItemsOnlyWhenNeeded = FALSE;
    Touch(pen);
    EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
    // Cooperative: one life each and 1000 points. Deathmatch: no life and no points, though the
    // pick itself still goes through and sets the picker.
    const INDEX ctAdded = gt == GT_DEATHMATCH ? 0 : 1;
    EXPECT_EQ(ik_ppup->en_piPlayerInventory.pi_ctLives, ctMine + ctAdded);
    EXPECT_EQ(ppupOther->en_piPlayerInventory.pi_ctLives, ctOther + ctAdded);
    // Not by score: the add-life sound stays silent.
    EXPECT_FALSE(ik_ppup->en_bLifeAddedByScore);
    EXPECT_FALSE(ppupOther->en_bLifeAddedByScore);
    EXPECT_EQ(Score(), slScore + (gt == GT_DEATHMATCH ? 0 : 1000));
    EXPECT_EQ(ik_phe->he_strPickedName, CString());
    pen->Delete();
  }
}

}  // namespace
