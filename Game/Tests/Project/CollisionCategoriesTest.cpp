// The game's collision categories: declared in order, so that inherited
// words are those of their moment, with the relations entities rely on.

#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

ULONG Word(const char *strFrom, const char *strTo) {
  return CCollisionCategory::GetRelations(CCollisionCategory(strFrom), CCollisionCategory(strTo)).cr_ulAToB &
         ~(ULONG)HCF_REGISTERED;
}

TEST(GameCollisionCategories, DeclaredInOrderWithTheirRelations) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  prjRegisterCollisionCategories();
  const INDEX ctAfterFirst = phyGetCollisionCategoryCount();
  const struct {
    const char *strFrom, *strTo;
    ULONG ulWord;
  } aCases[] = {
    {"corpse", "", 0},                  // hulls without a category
    {"corpse", "solid", 2},
    {"corpse", "item", 1},              // corpse's default
    {"bullet", "corpse", 1},
    {"bullet", "shootable corpse", 0},  // bullet came after the inheriting
    {"shootable corpse", "bullet", 0},
    {"shootable corpse", "solid", 2},   // inherited from corpse
    {"killer", "item", 1},              // its default, set after it was named
    {"killer", "character", 6},
    {"killer", "nav_mesh_builder", 0},
    {"nav_mesh_builder", "killer", 0},
    {"bullet_no_solids", "solid", 1},
    {"bullet_no_solids", "item", 1},    // inherited from bullet
    {"bullet_no_solids", "character", 0},
    {"ghost_effector", "bullet_no_solids", 4},
    {"player", "barrier", 2},
    {"character", "barrier", 2},
    {"barrier", "character", 0},
    {"character_ws", "player", 1},
    {"touchfield_blocknonplayers", "projectile_magic", 6},
    {"rolling_stone", "item", 1},
    {"rolling_stone", "solid", 2},      // prop's default
    {"shoot_trough_solid", "bullet", 1},
    {"plasma_wall", "bullet", 6},
  };
  for (const auto &c : aCases) EXPECT_EQ(Word(c.strFrom, c.strTo), c.ulWord) << c.strFrom << " -> " << c.strTo;
  EXPECT_EQ(phyGetDefaultRelation(phyFindCollisionCategory(IDENT("killer"))) & ~(ULONG)HCF_REGISTERED, 1u);
  // Again (a second start-up in the same run): nothing new, nothing changed,
  // nothing refused.
  prjRegisterCollisionCategories();
  EXPECT_EQ(phyGetCollisionCategoryCount(), ctAfterFirst);
  for (const auto &c : aCases) EXPECT_EQ(Word(c.strFrom, c.strTo), c.ulWord) << c.strFrom << " -> " << c.strTo;
  EXPECT_TRUE(ll.Lines().empty());
}

}  // namespace
