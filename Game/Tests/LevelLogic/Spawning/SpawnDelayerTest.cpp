// The spawn delayer: it waits at least until the next think, has its
// spawner deliver the spawnee where it stands, and goes.

#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/LevelLogic/Spawning/SpawnDelayerEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include <limits>

namespace {

// Builds delayers from a property record, then either reads their pending think or steps the clock
// past it. NewDelayer fills the record and lets it create the entity, so the tests go through the
// same CreateEntity path as a record does. Results are read from the fixture's Spawnees() and from
// handles to the delayers, which read null once the delayer has gone.
class SpawnDelayer : public DeliveryFixture {
protected:
  CSpawnDelayerEntity *NewDelayer(CSpawnerEntity *pspn, FLOAT fDelay, FLOAT fSpawnee, const QuatVect &qv,
                                  const Vector3f &vVelocity = Vector3f(0, 0, 0)) {
    CSpawnDelayerProperties *psdp = new (mdTypeOf<CSpawnDelayerProperties>()) CSpawnDelayerProperties;
    Keep(psdp);
    psdp->ep_fSpawnDelayTime = fDelay;
    psdp->ep_henSpawner = pspn;
    // The index travels as a FLOAT, which lets the tests pass 3.9, NaN or 3e9.
    psdp->ep_iSpawnee = fSpawnee;
    psdp->ep_vVelocity = vVelocity;
    psdp->SetPlacement(qv);
    return dynamic_cast<CSpawnDelayerEntity *>(psdp->CreateEntity());
  }
};

}  // namespace

TEST_F(SpawnDelayer, ADelayOfZeroOrBelowStillWaitsUntilTheNextThink) {
  CSpawnerEntity *pspn = NewSpawner();
  // NaN fails ordered comparisons, so a plain test for "zero or below" would not catch it.
  for (FLOAT fDelay : {0.0f, -3.0f, std::numeric_limits<FLOAT>::quiet_NaN()}) {
    CSpawnDelayerEntity *pen = NewDelayer(pspn, fDelay, 0.0f, QuatVect::Identity());
    ASSERT_NE(pen, nullptr);
    Time tm;
    EXPECT_EQ(PendingCall(pen, mdTypeOf<CSpawnDelayerEntity>(), &tm), &mdMethodThunk<&CSpawnDelayerEntity::SpawnIt>);
    EXPECT_EQ(tm, Now() + ectDelay(0.00001f)) << fDelay;
    pen->Delete();
  }
  CSpawnDelayerEntity *pen = NewDelayer(pspn, 2.5f, 0.0f, QuatVect::Identity());
  Time tm;
  PendingCall(pen, mdTypeOf<CSpawnDelayerEntity>(), &tm);
  EXPECT_EQ(tm, Now() + ectDelay(2.5f));
}

TEST_F(SpawnDelayer, AfterItsDelayTheSpawnerDeliversAtTheDelayerAndTheDelayerGoes) {
  CSpawnerEntity *pspn = NewSpawner();
  pspn->en_hlcLauncher = new (mdTypeOf<CLauncher>()) CLauncher;  // the given placement counts
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.9f, 0.7f, 0.0f)), Vector3f(2, 4, -6));
  // Held by handle, because the delayer deletes itself during the second step and a raw pointer
  // would dangle in the last check.
  const Handle<CEntity> hen(NewDelayer(pspn, 1.0f, 3.9f, qv, Vector3f(0, 2, 0)));
  StepTo(Now() + ectDelay(0.5f));
  EXPECT_TRUE(Spawnees().empty());
  EXPECT_NE(hen.Get(), nullptr);
  // 0.5 s and 0.6 s make 1.1 s, just past the delay of 1 s.
  StepTo(Now() + ectDelay(0.6f));
  ASSERT_EQ(Spawnees().size(), 1u);
  CDlvSpawneeEntity *penSpawnee = Spawnees()[0];
  DfExpectNear(penSpawnee->GetPlacement().v, Vector3f(2, 4, -6));
  EXPECT_NEAR(mthQuaternionToAngles(penSpawnee->GetPlacement().q).x, 0.9f, 1e-4f);
  EXPECT_EQ(penSpawnee->ds_vLinear, Vector3f(0, 2, 0));
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(SpawnDelayer, WithoutItsSpawnerOrWithAnUnusableIndexItDeliversNothingAndGoes) {
  CSpawnerEntity *pspn = NewSpawner();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  std::vector<Handle<CEntity>> ahen;
  // 3e9 is finite and positive but above the largest signed 32-bit number, 2147483647.
  for (FLOAT fSpawnee : {-1.0f, fNaN, fInf, 3e9f}) ahen.emplace_back(NewDelayer(pspn, 0.0f, fSpawnee, QuatVect::Identity()));
  ahen.emplace_back(NewDelayer(nullptr, 0.0f, 0.0f, QuatVect::Identity()));
  StepTo(Now() + ectDelay(0.1f));
  EXPECT_TRUE(Spawnees().empty());
  for (const Handle<CEntity> &hen : ahen) EXPECT_EQ(hen.Get(), nullptr);
}
