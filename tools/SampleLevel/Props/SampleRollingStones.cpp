#include "tools/SampleLevel/Props/SampleRollingStones.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/RollingStones/VQ1RollingStoneEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include <cmath>

namespace {

// Far from the start, the player's way and the other set pieces: the stone
// rolls towards -x, away from the level's middle.
const Vector3f smp_vRamp(-30.0f, 0.8f, -30.0f);
constexpr FLOAT smp_fRampPitch = 15.0f * 3.1415927f / 180.0f;
const Vector3f smp_vRampSize(2.0f, 0.4f, 6.0f);
// A pen round the ramp and its run-out, so that the stone, however it
// bounces off the end wall, stays on the floor: the end wall, two side
// walls and a back wall behind the ramp's high end, taller than that end.
const Vector3f smp_vWall(-40.0f, 0.6f, -30.0f);
const Vector3f smp_vWallSize(0.5f, 1.2f, 8.5f);
const Vector3f smp_vSideWallSize(14.5f, 1.2f, 0.5f);
const Vector3f smp_avSideWalls[2] = {Vector3f(-33.0f, 0.6f, -34.0f), Vector3f(-33.0f, 0.6f, -26.0f)};
const Vector3f smp_vBackWall(-26.0f, 1.25f, -30.0f);
const Vector3f smp_vBackWallSize(0.5f, 2.5f, 8.5f);
constexpr FLOAT smp_fStoneDiameter = 0.8f;

void AddBlock(CWorld *pwo, ULONG ulID, const char *strName, const Vector3f &vSize, const QuatVect &qv,
              SampleMaterial smt) {
  CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
  psmp->ep_strName = strName;
  psmp->ep_pmcModel =
    smpNewPrimitiveModel(pwo->GetFile(), "Body", CPrimitiveDesc(PRT_BOX, vSize.x, vSize.y, vSize.z), 0.0f, smt);
  psmp->SetPlacement(qv);
  smpPlaceEntity<CStaticModelEntity>(pwo, psmp, ulID);
}

// Rolls felt within a few metres only; the roll sounds and hits of a
// level's own stone come from its sound files, which the sample has none of.
CVQ1RollingStoneEffectParams *NewEffectParams(CResourceFile *prf) {
  CVQ1RollingStoneEffectParams *prsep = new (mdTypeOf<CVQ1RollingStoneEffectParams>()) CVQ1RollingStoneEffectParams;
  prsep->rsep_ghRollEffectPeriodOverVelocity.gh_fValue = 0.5f;
  prsep->rsep_fRollEffectPeriodRandom = 0.5f;
  prsep->rsep_ghRollShakingStrengthOverVelocity.gh_fValue = 0.3f;
  prsep->rsep_spRollShakingParams.sp_fHotSpot = 3.0f;
  prsep->rsep_spRollShakingParams.sp_fFallOff = 12.0f;
  prsep->rsep_spRollShakingParams.sp_fDamping = 4.0f;
  prsep->rsep_spHitShakingParams = prsep->rsep_spRollShakingParams;
  prf->AssignResourceID(prsep, -1);
  return prsep;
}

}  // namespace

ULONG smpAddRollingStones(CWorld *pwo, ULONG ulFirstID) {
  // Heading -90 degrees turns the ramp's forward end to +x; the pitch
  // raises it.
  const Quaternion qRamp = mthAnglesToQuaternion(Vector3f(-3.1415927f * 0.5f, smp_fRampPitch, 0.0f));
  AddBlock(pwo, ulFirstID, "StoneRamp", smp_vRampSize, QuatVect(qRamp, smp_vRamp), SMT_CONCRETE);
  AddBlock(pwo, ulFirstID + 1, "StoneWall", smp_vWallSize, QuatVect(Quaternion::Identity(), smp_vWall), SMT_STONE);

  // On the ramp's top, near its high end.
  const FLOAT fCos = std::cos(smp_fRampPitch), fSin = std::sin(smp_fRampPitch);
  const Vector3f vForward(fCos, fSin, 0.0f);
  const Vector3f vUp(-fSin, fCos, 0.0f);
  const Vector3f vStone =
    smp_vRamp + vForward * 2.2f + vUp * (smp_vRampSize.y * 0.5f + smp_fStoneDiameter * 0.5f + 0.02f);
  CVQ1RollingStoneProperties *prsp = new (mdTypeOf<CVQ1RollingStoneProperties>()) CVQ1RollingStoneProperties;
  prsp->ep_strName = "RollingStone";
  prsp->ep_pmcModel = smpNewPrimitiveModel(
    pwo->GetFile(), "Body", CPrimitiveDesc(PRT_SPHERE, smp_fStoneDiameter, smp_fStoneDiameter, smp_fStoneDiameter),
    200.0f, SMT_STONE);
  prsp->ep_vStretch = Vector3f(0, 0, 0);
  prsp->ep_fStretch = 1.0f;
  prsp->ep_estShadows = EST_DYNAMIC;
  prsp->ep_bActiveOnStart = TRUE;
  // A trigger sends it on down the ramp.
  prsp->ep_fStartSpeed = 3.0f;
  prsp->ep_vStartDirHPB = Vector3f(90.0f, 0.0f, 0.0f);
  prsp->ep_prsepEffectParams = NewEffectParams(pwo->GetFile());
  prsp->SetPlacement(QuatVect(Quaternion::Identity(), vStone));
  smpPlaceEntity<CVQ1RollingStoneEntity>(pwo, prsp, ulFirstID + 2);
  for (INDEX i = 0; i < 2; i++) {
    AddBlock(pwo, ulFirstID + 3 + i, "StoneSideWall", smp_vSideWallSize,
             QuatVect(Quaternion::Identity(), smp_avSideWalls[i]), SMT_STONE);
  }
  AddBlock(pwo, ulFirstID + 5, "StoneBackWall", smp_vBackWallSize, QuatVect(Quaternion::Identity(), smp_vBackWall),
           SMT_STONE);
  return ulFirstID + 6;
}
