#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Materials/JorrMaterial.h"

namespace {
// One volley at a time fires on the simulation thread.
SBulletVolleyState &VolleyState(void) {
  static SBulletVolleyState bvs;
  return bvs;
}
}  // namespace

SBulletVolleyState &bulGetVolleyState(void) { return VolleyState(); }

void bulResetVolleyState(void) {
  SBulletVolleyState &bvs = VolleyState();
  bvs.bvs_bFlyByAllowed = TRUE;
  bvs.bvs_ctEffects = 0;
  bvs.bvs_psmLastEffectMaterial = nullptr;
}
