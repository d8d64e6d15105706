#pragma once
// For the tests of spawnee delivery and launchers: a world whose scheduled
// calls the test runs, the random vector table filled, and formation
// markers placed in it.

#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Game/AI/GenericBehaviors/Formations/MarkersFormation.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include <cmath>
#include <vector>

// What the spawners of these tests spawn: it keeps its placement and the
// velocities it was launched with.
class CDlvSpawneeProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CDlvSpawneeEntity : public CBaseEntity {
public:
  QuatVect ds_qvPlacement = QuatVect::Identity();
  Vector3f ds_vLinear = Vector3f(0, 0, 0);
  Vector3f ds_vAngular = Vector3f(0, 0, 0);
  INDEX ds_ctLaunches = 0;

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qv) override { ds_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = ds_qvPlacement; }
  using CEntity::GetPlacement;
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void SetAngularVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
};

class DeliveryFixture : public EntityCommandsFixture {
protected:
  std::vector<CEntityProperties *> df_apep;
  BOOL df_bFilledTable = FALSE;
  SRandomState df_rsSaved{};

  std::vector<Handle<CSpawnerEntity>> df_ahenSpawners;

  void SetUp(void) override;
  void TearDown(void) override;
  // A spawner in the world (not initialised from properties) whose template
  // is a test spawnee, standing where its owner, a marker at the placement,
  // stands; the test keeps what it hands the spawner.
  CSpawnerEntity *NewSpawner(const QuatVect &qvOwner = QuatVect::Identity());
  // The test spawnees in the world, oldest first.
  std::vector<CDlvSpawneeEntity *> Spawnees(void) const;
  // A formation marker without a formation of its own, in the world.
  CFormationMarkerProperties *PlaceMarker(const Vector3f &v, const Quaternion &q = Quaternion::Identity()) {
    CFormationMarkerProperties *pfmp = new (mdTypeOf<CFormationMarkerProperties>()) CFormationMarkerProperties;
    pfmp->ep_qvPlacement = QuatVect(q, v);
    Keep(pfmp);
    CFormationMarkerEntity *pen = new (mdTypeOf<CFormationMarkerEntity>()) CFormationMarkerEntity;
    wldAddEntity(pen);
    pfmp->ep_penEntity = pen;
    pen->OnCreate(pfmp);
    pen->OnUpdateProperties(pfmp);
    return pfmp;
  }
  CEntityProperties *Keep(CEntityProperties *pep) {
    df_apep.push_back(pep);
    return pep;
  }
  static void AddMarker(CWeightedFormationMarkers &wfm, CFormationMarkerProperties *pfmp, INDEX iWeight) {
    CWeightedFormationMarker &wm = wfm.wfm_awfmWeightedFormMarkers.Push();
    wm.wfm_hepFormationMarker = pfmp;
    wm.wfm_iWeight = iWeight;
  }
};

inline void DfExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}
