/*
 * Wraps a bullet's index around the pattern: of 3 points, bullet 4 takes point 1.
 */
#include "Game/LevelLogic/Spawning/Shooter/Pattern.h"

Vector2f CPattern::GetOffset(INDEX iBullet) const {
  const INDEX ct = Count();
  if (ct <= 0 || iBullet < 0) return Vector2f(0, 0);
  return pat_avPattern[iBullet % ct];
}
