#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"

void prjRegisterCollisionCategories(void) {
  const CCollisionCategory caSolid("solid");
  const CCollisionCategory caIgnoreAll("ignoreall");
  const CCollisionCategory caCharacter("character");
  const CCollisionCategory caPlayer("player");
  const CCollisionCategory caBullet("bullet");
  const CCollisionCategory caBulletNoSolids("bullet_no_solids");
  const CCollisionCategory caThroughBarrier("character_through_barrier");
  const CCollisionCategory caBlockedByBarrier("character_blocked_by_custom_barrier");
  const CCollisionCategory caNavMeshBuilder("nav_mesh_builder");

  // Solids and characters collide with everything unless told otherwise.
  CCollisionCategory::SetDefaultRelation(caSolid, HCF_COLLIDE);
  CCollisionCategory::SetDefaultRelation(caCharacter, HCF_COLLIDE);
  CCollisionCategory::SetDefaultRelation(caIgnoreAll, HCF_IGNORE);
  // Bullets tell their owner what they hit and never push it; two bullets
  // never meet.
  CCollisionCategory::SetDefaultRelation(caBullet, HCF_NOTIFY | HCF_PASS);
  CCollisionCategory::SetRelation(caBullet, caBullet, HCF_IGNORE);
  CCollisionCategory::CopyRelations(caBullet, caBulletNoSolids);
  CCollisionCategory::SetRelation(caBulletNoSolids, caSolid, HCF_IGNORE);
  CCollisionCategory::SetRelation(caSolid, caBulletNoSolids, HCF_IGNORE);
  // The player and the characters that cross barriers are characters.
  CCollisionCategory::CopyRelations(caCharacter, caPlayer);
  CCollisionCategory::CopyRelations(caCharacter, caThroughBarrier);
  CCollisionCategory::CopyRelations(caCharacter, caBlockedByBarrier);
  // The navigation mesh builder feels only the solids.
  CCollisionCategory::SetDefaultRelation(caNavMeshBuilder, HCF_IGNORE);
  CCollisionCategory::SetRelation(caNavMeshBuilder, caSolid, HCF_COLLIDE);
}
