#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialSchemes.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <cmath>
#include <string>

namespace {
// How far behind the hit the surface for the decal is looked for, and how
// far off that surface the decal is placed.
constexpr FLOAT SHOOT_THROUGH_REACH = 10.0f;
constexpr FLOAT SHOOT_THROUGH_OFFSET = 0.25f;
// Steeper normals than this count as floors and ceilings.
constexpr FLOAT SHOOT_THROUGH_HORIZONTAL_Y = 0.34f;

IDENT SkinnedTerm(const char *strTerm) {
  if (prj_iBloodAndGoreSkin < 1) return IDENT(strTerm);
  return IDENT((std::string(strTerm) + "_Skin_" + std::to_string(prj_iBloodAndGoreSkin)).c_str());
}
}  // namespace

void SpawnShootThroughDecal(const Vector3f &vDirection, const Vector3f &vHitPoint, CEntity *penHit,
                            CJorrMaterial *psm) {
  CBaseEntity *pen = dynamic_cast<CBaseEntity *>(penHit);
  if (pen == nullptr || psm == nullptr) return;
  CDecalSpawnConfig *pdsc = matGetSchemeDecalSpawner(psm, SkinnedTerm("ShootThroughVertical"));
  if (pdsc == nullptr) return;

  CLOSRequest lrq;
  lrq.lrq_henFromEntity = pen;
  static const IDENT idDecal("decal");
  lrq.TestAlongDirection(vHitPoint, vDirection, idDecal, idDecal, SHOOT_THROUGH_REACH);
  if (lrq.lrq_phlHitHull.Get() == nullptr) return;
  const Vector3f vNormal = lrq.lrq_vHitNormal;
  if (std::fabs(vNormal.y) > SHOOT_THROUGH_HORIZONTAL_Y) {
    pdsc = matGetSchemeDecalSpawner(psm, SkinnedTerm("ShootThroughHorizontal"));
    if (pdsc == nullptr) return;
  }
  const Matrix34f mPlacement(mthMakeBasisFromAxisZ(vNormal), lrq.lrq_vHitPoint + vNormal * SHOOT_THROUGH_OFFSET);
  // The decal is for the wall behind, not for the one that was shot.
  CModelRenderable *pmr = pen->GetModelRenderable();
  const BOOL bWasShown = pmr != nullptr && !pmr->IsHidden();
  if (bWasShown) pmr->Hide();
  static const IDENT idStainDecals("StainDecals");
  renAddDynamicDecal(pdsc, mPlacement, idStainDecals, TRUE, 1.0f, 1.0f);
  if (bWasShown) pmr->Show();
}
