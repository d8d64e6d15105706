// The collecting passes of the world information and their two rules: a
// pass starts from an empty list, objectives are numbered after the largest
// index, and at most one navigational beacon is active.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/LevelLogic/Logic/Damagers/EnvironmentDamagerEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <limits>

namespace {

// Gives each test a fresh world information, so no list carries entries over from another test,
// and helpers that place entities in the world where the collecting passes look for them.
class WorldInfoCollecting : public WorldInfoFixture {
protected:
  CWitWorldInfo *wc_pwie = nullptr;

  void SetUp(void) override {
    // The base set-up goes first, as the new world information is built on what it prepares.
    WorldInfoFixture::SetUp();
    wc_pwie = NewWorldInfo();
  }
  template <class T>
  static T *NewInWorld(void) {
    // The entity is allocated through its data type and then added to the world; without the
    // second step a pass would not find it.
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    return pen;
  }
  CMissionObjectiveEntity *NewObjective(INDEX iRenderingIndex) {
    CMissionObjectiveEntity *pen = NewInWorld<CMissionObjectiveEntity>();
    // The index is set before any pass runs, so it stands in for one loaded with the entity.
    pen->en_iRenderingIndex = iRenderingIndex;
    return pen;
  }
};

}  // namespace

TEST_F(WorldInfoCollecting, AWorldWithoutSecretsLeavesNoneOfAFormerWorld) {
  // This secret is not added to the world: it can be in the list only because the next line puts
  // it there, like a leftover.
  CSecretEntity *penFormer = memNewTypedObject<CSecretEntity>(mdTypeOf<CSecretEntity>());
  wc_pwie->en_cenSecrets.Add(penFormer);
  wc_pwie->CollectSecrets();
  // The pass empties the list even though it finds nothing to put in.
  EXPECT_EQ(wc_pwie->en_cenSecrets.Count(), 0);
  // The world does not know this secret, so it is deleted by hand.
  obDeleteObject(penFormer);

  // One entity of each of four kinds shares the world, which shows that a pass takes its own kind
  // and leaves the rest.
  CSecretEntity *penSecret = NewInWorld<CSecretEntity>();
  CEnvironmentDamagerEntity *penDamager = NewInWorld<CEnvironmentDamagerEntity>();
  CSpeedControllerEntity *penController = NewInWorld<CSpeedControllerEntity>();
  NewInWorld<CNavigationalBeaconEntity>();
  wc_pwie->RunCollectingPasses();
  ASSERT_EQ(wc_pwie->en_cenSecrets.Count(), 1);
  EXPECT_EQ(wc_pwie->en_cenSecrets[0], penSecret);
  ASSERT_EQ(wc_pwie->en_cenEnvironmentDamagers.Count(), 1);
  EXPECT_EQ(wc_pwie->en_cenEnvironmentDamagers[0], penDamager);
  EXPECT_EQ(wc_pwie->en_cenNavBeacons.Count(), 1);
  EXPECT_EQ(wc_pwie->en_cenMissionObjectives.Count(), 0);
  // Speed controllers come with their own pass, after the reset.
  EXPECT_EQ(wc_pwie->en_aenSpeedControllers.Count(), 0);
  wc_pwie->CollectSpeedControllers();
  ASSERT_EQ(wc_pwie->en_aenSpeedControllers.Count(), 1);
  EXPECT_EQ(wc_pwie->en_aenSpeedControllers[0], penController);
}

TEST_F(WorldInfoCollecting, ObjectivesAreNumberedAfterTheLargestIndex) {
  // With no objective the largest index counts as -1, so the next one is 0.
  wc_pwie->CollectMissionObjectives();
  EXPECT_EQ(wc_pwie->GetNextObjectiveRenderingIndex(), 0);
  CMissionObjectiveEntity *penA = NewObjective(-1);
  CMissionObjectiveEntity *penB = NewObjective(-7);
  wc_pwie->CollectMissionObjectives();
  // Counted from -1: an index below it (a damaged save) is no order.
  EXPECT_EQ(wc_pwie->GetNextObjectiveRenderingIndex(), 0);
  // The larger index is made first, so taking the last objective instead of the largest index
  // would give 2, not 4.
  NewObjective(3);
  NewObjective(1);
  wc_pwie->CollectMissionObjectives();
  EXPECT_EQ(wc_pwie->GetNextObjectiveRenderingIndex(), 4);
  // Giving an objective numbers it; accomplishing it keeps the number.
  penA->Activate();
  EXPECT_EQ(penA->en_iRenderingIndex, 4);
  penA->MarkDone();
  EXPECT_EQ(penA->en_iRenderingIndex, 4);
  EXPECT_EQ(penA->en_mosMissionObjectiveState, MOS_ACCOMPLISHED);
  // No pass has run since penA got its 4: the indices are read from the listed objectives at the
  // time of the call.
  EXPECT_EQ(wc_pwie->GetNextObjectiveRenderingIndex(), 5);
  // The largest index there is stays the last one.
  penB->en_iRenderingIndex = std::numeric_limits<INDEX>::max();
  // One more than the largest INDEX would overflow a signed number, so the result stops there.
  EXPECT_EQ(wc_pwie->GetNextObjectiveRenderingIndex(), std::numeric_limits<INDEX>::max());
}

TEST_F(WorldInfoCollecting, ActivatingASecondBeaconDeactivatesTheFirst) {
  CNavigationalBeaconEntity *penA = NewInWorld<CNavigationalBeaconEntity>();
  CNavigationalBeaconEntity *penB = NewInWorld<CNavigationalBeaconEntity>();
  // Both beacons must be listed before one is made current, as the others are switched off through
  // the world information.
  wc_pwie->CollectNavigationalBeacons();
  penA->SetCurrentBeacon();
  EXPECT_TRUE(penA->en_bActive);
  penB->SetCurrentBeacon();
  EXPECT_FALSE(penA->en_bActive);
  EXPECT_TRUE(penB->en_bActive);
  wc_pwie->DeactivateAllNavigationalBeacons();
  EXPECT_FALSE(penB->en_bActive);
}

TEST_F(WorldInfoCollecting, AProximityMarkerIsListedOnceUntilItIsDeleted) {
  CHidingSpotProximityMarkerEntity *pen = NewInWorld<CHidingSpotProximityMarkerEntity>();
  pen->OnCreate(nullptr);
  // Creation and a property update may both list the marker, yet it must appear once. No
  // collecting pass is run here.
  pen->OnUpdateProperties(nullptr);
  ASSERT_EQ(wc_pwie->en_cenHidingSpotProximityMarkers.Count(), 1);
  EXPECT_EQ(wc_pwie->en_cenHidingSpotProximityMarkers[0], pen);
  // The handler is called directly instead of Delete(), so leaving the list has to be its own
  // work.
  pen->OnDelete();
  EXPECT_EQ(wc_pwie->en_cenHidingSpotProximityMarkers.Count(), 0);
}

// The lists keep plain pointers that the HUD, the players' steps and the
// chapter saves read: a deleted entity must leave its list.
TEST_F(WorldInfoCollecting, DeletedSecretsAreasAndObjectivesLeaveTheirLists) {
  // Delete() takes no world information, so the test first makes sure that the one it looks at is
  // the current one.
  ASSERT_EQ(wldGetWorldInfo(), wc_pwie);
  CSecretEntity *penSecret = NewInWorld<CSecretEntity>();
  CEnvironmentDamagerEntity *penDamager = NewInWorld<CEnvironmentDamagerEntity>();
  // The second damager stays, which tells the removal of one entry from the clearing of the whole
  // list.
  CEnvironmentDamagerEntity *penKept = NewInWorld<CEnvironmentDamagerEntity>();
  CMissionObjectiveEntity *penObjective = NewObjective(0);
  wc_pwie->RunCollectingPasses();
  wc_pwie->CollectMissionObjectives();
  // The lists must be filled at this point, or the zero counts after the deletions would prove
  // nothing.
  ASSERT_EQ(wc_pwie->en_cenSecrets.Count(), 1);
  ASSERT_EQ(wc_pwie->en_cenEnvironmentDamagers.Count(), 2);
  ASSERT_EQ(wc_pwie->en_cenMissionObjectives.Count(), 1);
  penSecret->Delete();
  penDamager->Delete();
  penObjective->Delete();
  EXPECT_EQ(wc_pwie->en_cenSecrets.Count(), 0);
  ASSERT_EQ(wc_pwie->en_cenEnvironmentDamagers.Count(), 1);
  EXPECT_EQ(wc_pwie->en_cenEnvironmentDamagers[0], penKept);
  EXPECT_EQ(wc_pwie->en_cenMissionObjectives.Count(), 0);
}
