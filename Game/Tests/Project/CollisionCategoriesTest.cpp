// The game's collision categories: registered by name once, with the
// relations entities and hull templates rely on.

#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

TEST(GameCollisionCategories, RegisteredWithTheirRelations) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  prjRegisterCollisionCategories();
  const INDEX ctAfterFirst = phyGetCollisionCategoryCount();
  for (const char *strName : {"solid", "ignoreall", "character", "bullet", "bullet_no_solids", "player",
                              "character_through_barrier", "character_blocked_by_custom_barrier",
                              "nav_mesh_builder"}) {
    EXPECT_GE(phyFindCollisionCategory(IDENT(strName)), 0) << strName;
  }
  const CCollisionCategory caSolid("solid"), caBullet("bullet"), caBulletNoSolids("bullet_no_solids"),
    caPlayer("player"), caIgnoreAll("ignoreall"), caNav("nav_mesh_builder");
  EXPECT_TRUE(CCollisionCategory::GetRelations(caBullet, caBullet).cr_ulAToB & HCF_IGNORE);
  EXPECT_FALSE(CCollisionCategory::GetRelations(caBullet, caSolid).cr_ulAToB & HCF_IGNORE);
  EXPECT_TRUE(CCollisionCategory::GetRelations(caBulletNoSolids, caSolid).cr_ulAToB & HCF_IGNORE);
  EXPECT_TRUE(CCollisionCategory::GetRelations(caIgnoreAll, caPlayer).cr_ulAToB & HCF_IGNORE);
  EXPECT_EQ(CCollisionCategory::GetRelations(caPlayer, caSolid).cr_ulAToB & ~(ULONG)HCF_REGISTERED, (ULONG)HCF_COLLIDE);
  const SCategoryRelations cr = CCollisionCategory::GetRelations(caNav, caSolid);
  EXPECT_EQ(cr.cr_ulAToB & ~(ULONG)HCF_REGISTERED, (ULONG)HCF_COLLIDE);
  EXPECT_TRUE(CCollisionCategory::GetRelations(caNav, caPlayer).cr_ulAToB & HCF_IGNORE);
  // Again (a second start-up in the same run): nothing new, nothing refused.
  prjRegisterCollisionCategories();
  EXPECT_EQ(phyGetCollisionCategoryCount(), ctAfterFirst);
  EXPECT_TRUE(ll.Lines().empty());
}
