/*
 * Places stain decals for an object that rests on or strikes a surface. Both paths test the
 * spacing from the last stain, look up the decal for the current skin in the model's own scheme,
 * build a basis whose Z points into the surface and add the decal with the renderable hidden. They
 * share the last stain point, so a stain of one kind also holds back the other; only hits are
 * counted.
 */
#include "Engine/Effects/Stains/StainEffectManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Effects/EffectConstants.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Decals/DynamicDecalSpawn.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr FLOAT SEM_HIT_SPACING_SQUARED = 9.0f;   // 3 m
constexpr FLOAT SEM_REST_SPACING_SQUARED = 0.25f;  // 0.5 m
constexpr FLOAT SEM_MAX_STRETCH = 15.0f;

FLOAT SemDistanceSquared(const Vector3f &vA, const Vector3f &vB) {
  // In doubles: the fresh record's 3e38 corner squares beyond a float.
  const DOUBLE dX = (DOUBLE)vA.x - vB.x, dY = (DOUBLE)vA.y - vB.y, dZ = (DOUBLE)vA.z - vB.z;
  // A fresh record gives about 2.7e77 here, which the cap brings down to 3e38: still far beyond
  // both spacings, so the first stain passes the test.
  return (FLOAT)std::min(dX * dX + dY * dY + dZ * dZ, 3e38);
}

CDecalSpawnConfig *SemSpawner(CModelRenderable *pmr, const IDENT &idKind) {
  return mdlGetSchemeDecalSpawner(pmr->GetModelConfiguration(), semGetStainTerm(idKind, prj_iBloodAndGoreSkin));
}

// The renderable stays out of its own stain.
void SemAddDecal(CModelRenderable *pmr, CDecalSpawnConfig *pdsc, const Matrix33f &mRotation, const Vector3f &vPosition,
                 BOOL bRandomRotation, FLOAT fStretchX) {
  pmr->Hide();
  renAddDynamicDecal(pdsc, Matrix34f(mRotation, vPosition), eff_idStainDecals, bRandomRotation, fStretchX, 1.0f);
  pmr->Show();
}

}  // namespace

IDENT semGetStainTerm(const IDENT &idTerm, INDEX iSkin) {
  // With skin 2 a term "Blood" becomes "Blood_Skin_2"; with skin 0 it stays "Blood".
  if (iSkin < 1) return idTerm;
  return IDENT((std::string(idTerm.GetName()) + "_Skin_" + std::to_string(iSkin)).c_str());
}

void CStainEffectManager::ApplyRestStain(const Vector3f &vPosition, const Vector3f &vNormal, CModelRenderable *pmr) {
  if (CODEGUARD_CHECK(pmr == nullptr)) return;
  if (SemDistanceSquared(sem_vLastStainPoint, vPosition) < SEM_REST_SPACING_SQUARED) return;
  CDecalSpawnConfig *pdsc = SemSpawner(pmr, eff_idRestStain);
  if (pdsc == nullptr) return;
  // The decal's Z axis points into the surface.
  SemAddDecal(pmr, pdsc, mthMakeBasisFromAxisZ(-vNormal), vPosition, TRUE, 1.0f);
  // Set only once a decal was added, so a model without a spawner doesn't move the spacing point.
  sem_vLastStainPoint = vPosition;
}

void CStainEffectManager::ApplyHitStain(const Vector3f &vPosition, const Vector3f &vNormal, const Vector3f &vVelocity,
                                        CModelRenderable *pmr) {
  if (CODEGUARD_CHECK(pmr == nullptr)) return;
  if (sem_ctHitStainsApplied == SEM_MAX_HIT_STAINS) return;
  if (SemDistanceSquared(sem_vLastStainPoint, vPosition) < SEM_HIT_SPACING_SQUARED) return;
  CDecalSpawnConfig *pdsc = SemSpawner(pmr, eff_idHitStain);
  if (pdsc == nullptr) return;

  // The in-plane part of the velocity and its direction; a velocity along
  // the normal has none (the inverse length is held at 3e38).
  const Vector3f vInPlane = Cross(vNormal, Cross(vVelocity, vNormal));
  // For a velocity (3, -4, 0) on a floor with normal (0, 1, 0) the in-plane part is (3, 0, 0), so
  // the speed below comes out as 3.
  const FLOAT fLength = Length(vInPlane);
  const FLOAT fInverse = fLength > 1.0f / 3e38f ? 1.0f / fLength : 3e38f;
  const Vector3f vAlong = vInPlane * fInverse;
  const FLOAT fSpeed = Dot(vVelocity, vAlong);
  CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // Without the global parameters no real speed exceeds the divider, so the stain stays
  // unstretched.
  const FLOAT fDivider = pggp != nullptr ? pggp->ggp_fHitStainStretchDivider : 3e38f;
  // Only an impact that moves along the surface has a direction to stretch
  // along, whatever the divider says.
  if (fSpeed > fDivider && fSpeed > 0.0f) {
    // With a divider of 4 a speed of 10 stretches 2.5 times, and a speed of 100 is held at 15
    // instead of 25.
    const FLOAT fStretch = std::clamp(fSpeed / fDivider, 1.0f, SEM_MAX_STRETCH);
    const Vector3f vZ = -vNormal;
    // X runs along the impact because the stretch applies to X; a random rotation would turn the
    // stretch away from the impact, so it is off.
    SemAddDecal(pmr, pdsc, Matrix33f::FromColumns(vAlong, Cross(vZ, vAlong), vZ), vPosition, FALSE, fStretch);
  } else {
    SemAddDecal(pmr, pdsc, mthMakeBasisFromAxisZ(-vNormal), vPosition, TRUE, 1.0f);
  }
  sem_ctHitStainsApplied++;
  sem_vLastStainPoint = vPosition;
}

namespace {
constexpr SDeclMember _admStainEffectManager[] = {
  MD_MEMBER(CStainEffectManager, sem_ctHitStainsApplied, "INDEX"),
  MD_MEMBER(CStainEffectManager, sem_vLastStainPoint, "Vector3f"),
};
constexpr SDeclRecord _adrStainEffectManager[] = {
  mdStruct<CStainEffectManager>("CStainEffectManager").Members(_admStainEffectManager),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Effects/Stains", _adrStainEffectManager);
