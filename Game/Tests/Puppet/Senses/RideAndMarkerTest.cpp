// A rider whose ride starts moving, and a patrolling puppet that reaches
// its marker.
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Puppet/Senses/SensesTestSupport.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

using VS = std::vector<std::string>;

class RideAndMarker : public PuppetSensesFixture {
protected:
  // The ride has one named seat, "Driver", and the animation name belongs to that seat. A rider
  // finds it by comparing its own en_idSeat with the seat's name.
  CSnsRide *NewRide(const char *strMovingAnim) {
    CSnsRide *pen = new (mdTypeOf<CSnsRide>()) CSnsRide;
    wldAddEntity(pen);
    pen->sr_psd.psd_idSeatName = IDENT("Driver");
    pen->sr_psd.psd_idRiderAnimRideMoving = IDENT(strMovingAnim);
    return pen;
  }
};

}  // namespace

// The first case meets every condition, and each later one breaks a single condition: the ride,
// the riding state, the seat's name or the animation's name. A failed condition must leave both
// the walk and the seated pose untouched.
TEST_F(RideAndMarker, ARiderLoopsItsSeatsMovingAnimationOnlyWhileRidingASeatThatNamesOne) {
  const struct {
    const char *strCase;
    BOOL bRide;
    RidingState rs;
    const char *strSeat;
    const char *strMovingAnim;
    VS astrAfter;
  } aCases[] = {
    // A new empty state: the seated pose goes too.
    {"riding", TRUE, RS_RIDING, "Driver", "RideMoving", VS{"RideMoving@1/1"}},
    {"no ride", FALSE, RS_RIDING, "Driver", "RideMoving", VS{"Walk@1/1", "Sit@3/1"}},
    {"entering", TRUE, RS_NOT_RIDING, "Driver", "RideMoving", VS{"Walk@1/1", "Sit@3/1"}},
    {"other seat", TRUE, RS_RIDING, "Gunner", "RideMoving", VS{"Walk@1/1", "Sit@3/1"}},
    {"no animation", TRUE, RS_RIDING, "Driver", "", VS{"Walk@1/1", "Sit@3/1"}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CAicPuppet *pen = NewPuppet(0);
    GiveModel(pen, {{"Sit", 10}, {"Walk", 10}, {"RideMoving", 10}});
    CModelInstance *pmi = pen->en_pre->GetModelInstance();
    pmi->NewClearState(0.0f);
    pmi->AddAnim(IDENT("Sit"), PAF_LOOPING, 1.0f, 1.0f, 3);
    pmi->AddAnim(IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 1);
    if (c.bRide) pen->en_henRide = NewRide(c.strMovingAnim);
    pen->en_rsRidingState = c.rs;
    pen->en_idSeat = IDENT(c.strSeat);
    pen->RideStartedMoving();
    EXPECT_EQ(NewestState(pen), c.astrAfter);
  }
}

TEST_F(RideAndMarker, OnlyAPatrollingBrainLetsTheReachedMarkerSetTheSenses) {
  const struct {
    BrainState bs;
    EThreatSensitivity tsAfter;
    BOOL bReconsiders;
    BOOL bStops;
  } aCases[] = {
    // The marker ends its chain: the patrol is over, the puppet stops and
    // the brain decides anew.
    {BS_PATROLLING_MARKERS, TS_BLIND, TRUE, TRUE},
    {BS_DEFAULT, TS_STANDARD, FALSE, FALSE},
    {BS_CUSTOM_GOAL_POINT, TS_STANDARD, TRUE, TRUE},
    {BS_EXAMINE_THREAT_SOUND, TS_STANDARD, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bs);
    CAicPuppet *pen = NewPuppet(AIC_BRAIN);
    CAicBrain *pbr = BrainOf(pen);
    pbr->en_bsState = c.bs;
    CVQ1EnemyMarkerEntity *penMarker = new (mdTypeOf<CVQ1EnemyMarkerEntity>()) CVQ1EnemyMarkerEntity;
    wldAddEntity(penMarker);
    penMarker->en_betBlind = BET_TRUE;
    pen->en_penCurrentPathMarker = penMarker;
    // A patrol walks to its marker through a go-to-point behaviour, whose
    // end is the marker's arrival.
    if (c.bs == BS_PATROLLING_MARKERS) pbr->GoToPoint(Vector3f(1, 2, 3), FALSE, FALSE, Vector3f(0, 0, 0));
    // Set after GoToPoint, so that each case enters OnGoalPointReached with the same senses, move
    // type and goal, whatever starting the patrol behaviour changed.
    pen->en_tsCurrentThreatSensitivity = TS_STANDARD;
    pen->en_mtMoveType = MT_GOAL_POINT;
    pen->en_vGoalPoint = Vector3f(1, 2, 3);
    pen->OnGoalPointReached();
    // The reached point is recorded for every brain state, even BS_DEFAULT, where the puppet
    // otherwise keeps its move type and the brain is not asked to decide again.
    EXPECT_EQ(pen->en_vLastReachedGoalPoint, Vector3f(1, 2, 3));
    EXPECT_EQ(pen->en_tsCurrentThreatSensitivity, c.tsAfter);
    // Where the point was the brain's own goal, the puppet stops and the
    // brain decides anew.
    EXPECT_EQ(pen->en_mtMoveType == MT_NONE, c.bStops);
    // Compared as a yes or no, so a case that expects no reconsidering still allows the brain some
    // other pending think.
    EXPECT_EQ(PendingThink(pbr) == &mdMethodThunk<&CBrainEntity::ReconsiderBehavior2>, c.bReconsiders);
  }
}

// True is stored as 0 and False as 1, the reverse of a BOOL. A switch must therefore be compared
// with BET_TRUE or BET_FALSE, never tested as a number, and reordering the enumerators would
// change what stored values mean.
TEST_F(RideAndMarker, AMarkersSwitchesAreStoredAndShownAsTrueFalseAndIgnoreWhichIsTheDefault) {
  const struct {
    const char *strText;
    SLONG slStored;
  } aCases[] = {{"True", 0}, {"False", 1}, {"Ignore", 2}};
  for (const auto &c : aCases) {
    // Starts at a value that none of the three texts has, so a lookup that writes nothing cannot
    // pass for True, which is 0.
    SLONG slValue = -1;
    EXPECT_TRUE(mdFindEnumValueByText(IDENT("BoolEType"), c.strText, slValue)) << c.strText;
    EXPECT_EQ(slValue, c.slStored) << c.strText;
  }
  CVQ1EnemyMarkerEntity *pen = new (mdTypeOf<CVQ1EnemyMarkerEntity>()) CVQ1EnemyMarkerEntity;
  wldAddEntity(pen);
  EXPECT_EQ(pen->en_betBlind, BET_IGNORE);
  EXPECT_EQ(pen->en_betDeaf, BET_IGNORE);
  EXPECT_EQ(pen->en_betRunToMarker, BET_IGNORE);
}
