// The marker movers: ordered walks along straight chains and rings with
// their end behaviours and events, random walks, the path lengths along the
// chain and the search for the marker nearest the foe.
#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <limits>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> VS;

// Gives the tests a walker, chains of markers and walls. A test builds a chain, passes a mover
// template to Install, makes the first step and then plays arrivals with Arrive or Walk. Nothing
// moves by itself: the puppet jumps straight to its goal.
class MarkerMovers : public MoverFixture {
protected:
  // The walls made by NewWall, which TearDown deletes. A test that deletes them earlier must also
  // clear this list.
  std::vector<CPrimitiveHull *> mm_aphu;

  void SetUp(void) override {
    MoverFixture::SetUp();
    NewWalker(Vector3f(0, 0, 20));
    // A puppet sent to the point it last reached arrives at once: none yet.
    mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
  }
  void TearDown(void) override {
    for (CPrimitiveHull *phu : mm_aphu) phu->DeleteSubtree();
    mm_aphu.clear();
    MoverFixture::TearDown();
  }
  CPathMarkerEntity *NewMarker(const Vector3f &vPosition) {
    CPathMarkerEntity *pen = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
    wldAddEntity(pen);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
    return pen;
  }
  // Writes just these two fields. A marker that was linked to either of them before keeps its old
  // link, which the path length test uses to build a knot.
  static void Link(CPathMarkerEntity *penFrom, CPathMarkerEntity *penTo) {
    penFrom->en_henNextMarker = penTo;
    penTo->en_henPrevMarker = penFrom;
  }
  // Markers 10 m apart along x, linked in order, closed into a ring when asked.
  std::vector<CPathMarkerEntity *> NewChain(INDEX ctMarkers, BOOL bRing) {
    std::vector<CPathMarkerEntity *> apen;
    for (INDEX i = 0; i < ctMarkers; i++) {
      apen.push_back(NewMarker(Vector3f(10.0f * i, 0, 0)));
      if (i > 0) Link(apen[i - 1], apen[i]);
    }
    // A ring needs at least one marker, since front and back of an empty vector are undefined.
    if (bRing) Link(apen.back(), apen.front());
    return apen;
  }
  // The walker starts on the marker with the template's clone as its mover.
  template<class T> T *Install(T *pmcTemplate, CPathMarkerEntity *penStart) {
    mf_pen->ap_qvPlacement.v = Vector3f(0, 0, 20);
    mf_pen->StopMoving();
    mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
    // A null start leaves the puppet without a current marker, a case that one of the tests relies
    // on.
    mf_pen->SetCurrentPath(Handle<CPathMarkerEntity>(penStart));
    mf_pbr->SetMover(pmcTemplate, MR_TACTIC);
    // The brain holds a clone, so the caller's template pointer is dead after this call and only
    // the returned one may be used.
    aiDeleteMover(pmcTemplate);
    // The step record is ready on return, so the first MoveStep can follow directly.
    PrepareStep();
    return static_cast<T *>(mf_pbr->en_hmcCharacterMover);
  }
  CPathMarkerEntity *Current(void) { return dynamic_cast<CPathMarkerEntity *>(mf_pen->en_penCurrentPathMarker.Get()); }
  // The puppet arrives where it was sent and the mover steps once.
  CharacterMoverResult Arrive(SMoveCharacter *pmc) {
    // The order matters: the puppet is put on its goal, the brain is told, and only then is the
    // record filled, so that the step sees the new position.
    mf_pen->ap_qvPlacement.v = mf_pen->en_vGoalPoint;
    mf_pbr->NotifyGoalReached();
    PrepareStep();
    return pmc->MoveStep();
  }
  // Indices of the current markers after each of the arrivals.
  std::vector<INDEX> Walk(SMoveCharacter *pmc, const std::vector<CPathMarkerEntity *> &apen, INDEX ctArrivals) {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < ctArrivals; i++) {
      Arrive(pmc);
      // Stays -1 when the puppet has no current marker or one from outside the given chain.
      INDEX iAt = -1;
      for (size_t j = 0; j < apen.size(); j++) {
        if (apen[j] == Current()) iAt = (INDEX)j;
      }
      ai.push_back(iAt);
    }
    return ai;
  }
  CPrimitiveHull *NewWall(FLOAT fZ) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    // The box is 200 by 20 and 0.5 thin along z, so at a given z it cuts off the whole row of
    // markers from whatever lies behind it.
    phu->SetShape(CPrimitiveDesc(PRT_BOX, 200.0f, 20.0f, 0.5f));
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, fZ)));
    phu->Activate();
    mm_aphu.push_back(phu);
    return phu;
  }
  // Returns a template the caller must pass to Install or delete itself.
  static CMCMarkersMovingOrdered *Ordered(BehaviorOnLastMarker bolm) {
    CMCMarkersMovingOrdered *pmc = NewMover<CMCMarkersMovingOrdered>();
    pmc->mm_bolmBehaviorOnLastMarker = bolm;
    return pmc;
  }
};

TEST_F(MarkerMovers, GoingBackWalksAStraightChainToAndFroAndARingRoundWithoutEverEnding) {
  // The first arrival is at marker 0 and makes 1 current. The straight chain then turns at its
  // ends, 1, 2, 1, 0, while the ring goes on from 2 to 0.
  const struct {
    BOOL bRing;
    std::vector<INDEX> aiVisited;  // the current marker after each arrival
  } aCases[] = {
    {FALSE, {1, 2, 1, 0, 1, 2, 1, 0, 1}},
    {TRUE, {1, 2, 0, 1, 2, 0, 1, 2, 0}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bRing);
    const std::vector<CPathMarkerEntity *> apen = NewChain(3, c.bRing);
    CMCMarkersMovingOrdered *pmc = Install(Ordered(BOLM_GO_BACK), apen[0]);
    EXPECT_EQ(pmc->MoveStep(), CMR_OK);
    EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(0, 0, 0));
    EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
    EXPECT_EQ(Walk(pmc, apen, 9), c.aiVisited);
    // The walk runs through every marker, the ends included.
    EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
    if (c.bRing) {
      EXPECT_FALSE(pmc->mm_bLastMarkerReached);
    }
    // The marker reached last is the one that was current before the ninth arrival, so it is the
    // eighth entry: 0 on the straight chain and 2 on the ring.
    EXPECT_EQ(mf_pen->en_penLastReachedMarker.Get(), apen[c.aiVisited[7]]);
    // The mover is stopped before the next case installs its own on a new chain.
    mf_pbr->StopMover();
  }
}

TEST_F(MarkerMovers, StayingForeverStopsOnTheLastMarkerAndIsSentThereEveryStep) {
  const std::vector<CPathMarkerEntity *> apen = NewChain(2, FALSE);
  CMCMarkersMovingOrdered *pmc = Install(Ordered(BOLM_STAY_FOREVER), apen[0]);
  pmc->MoveStep();
  Arrive(pmc);
  EXPECT_EQ(Current(), apen[1]);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(10, 0, 0));
  // Marker 1 is the last one, so the puppet is sent to stop there rather than run through it.
  EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
  // The first arrival was at marker 0; this second one is at the last marker, and only now is the
  // flag set.
  EXPECT_EQ(Arrive(pmc), CMR_OK);
  EXPECT_TRUE(pmc->mm_bLastMarkerReached);
  for (INDEX i = 0; i < 3; i++) {
    // Even with the puppet stopped between steps, the current marker and the goal stay those of
    // the last marker.
    mf_pen->StopMoving();
    EXPECT_EQ(Arrive(pmc), CMR_OK);
    EXPECT_EQ(Current(), apen[1]);
    EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(10, 0, 0));
    EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
  }
}

TEST_F(MarkerMovers, EndingBehavioursHoldTheLastMarkerAndGivingUpReplacesTheMover) {
  const struct {
    BehaviorOnLastMarker bolm;
    CharacterMoverResult cmrAfter;
  } aCases[] = {
    {BOLM_DESTROY_MOVER, CMR_REPLACE_ME},
    {BOLM_STAY_FOREVER, CMR_OK},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bolm);
    const std::vector<CPathMarkerEntity *> apen = NewChain(2, FALSE);
    CMCMarkersMovingOrdered *pmc = Install(Ordered(c.bolm), apen[0]);
    pmc->MoveStep();
    Arrive(pmc);
    // The second arrival is the one at the end of the chain, where the two behaviours part: one
    // asks to be replaced, the other carries on.
    EXPECT_EQ(Arrive(pmc), c.cmrAfter);
    // Asking to be replaced does not clear the current marker; it stays the last one in both
    // cases.
    EXPECT_EQ(Current(), apen[1]);
    mf_pbr->StopMover();
  }
}

TEST_F(MarkerMovers, ReachedMarkersAreAnnouncedOnlyToScriptsThatWaitForThem) {
  // The arrivals at markers 0 and 1 give TacticMarkerReached and the one at marker 2 gives only
  // LastTacticMarkerReached, so three arrivals make three events. An event the script does not
  // handle is not sent at all.
  const struct {
    VS astrHandled;
    VS astrSent;
  } aCases[] = {
    {VS{"TacticMarkerReached", "LastTacticMarkerReached"},
     VS{"TacticMarkerReached", "TacticMarkerReached", "LastTacticMarkerReached"}},
    {VS{"LastTacticMarkerReached"}, VS{"LastTacticMarkerReached"}},
    {VS{}, VS{}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.astrSent.size());
    const std::vector<CPathMarkerEntity *> apen = NewChain(3, FALSE);
    CMCMarkersMovingOrdered *pmc = Install(Ordered(BOLM_STAY_FOREVER), apen[0]);
    pmc->MoveStep();
    CRecordingEvents re({});
    // The recorder starts with an empty list and gets the handled names here, after the first
    // step, so that only the arrivals can be recorded.
    re.re_astrHandled = c.astrHandled;
    Walk(pmc, apen, 3);
    // Arrivals repeated at the last marker are not announced again.
    Walk(pmc, apen, 2);
    EXPECT_EQ(re.re_astrSent, c.astrSent);
    mf_pbr->StopMover();
  }
}

TEST_F(MarkerMovers, AWaitOnAMarkerStopsThePuppetUntilItHasPassed) {
  const std::vector<CPathMarkerEntity *> apen = NewChain(3, FALSE);
  CMCMarkersMovingOrdered *pmc = Ordered(BOLM_GO_BACK);
  // Equal limits leave a random wait just one possible length, 2 s.
  pmc->mm_fWaitOnMarkerMin = pmc->mm_fWaitOnMarkerMax = 2.0f;
  pmc = Install(pmc, apen[0]);
  SetSeconds(10.0);
  pmc->MoveStep();
  Arrive(pmc);
  // While the wait lasts, the marker the puppet stands on remains current; the next one is taken
  // only when the wait ends.
  EXPECT_EQ(Current(), apen[0]);
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
  // The wait began at 10 s, so 11.5 s is still inside it and 12.0 s is its exact end, which
  // already counts as passed.
  SetSeconds(11.5);
  PrepareStep();
  pmc->MoveStep();
  EXPECT_EQ(Current(), apen[0]);
  SetSeconds(12.0);
  PrepareStep();
  pmc->MoveStep();
  EXPECT_EQ(Current(), apen[1]);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(10, 0, 0));
  EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
}

TEST_F(MarkerMovers, EveryMarkerMoverWithoutACurrentMarkerAsksToBeReplaced) {
  for (SMoveCharacter *pmcTemplate : {(SMoveCharacter *)Ordered(BOLM_GO_BACK),
                                      (SMoveCharacter *)NewMover<CMCMarkersMovingRandom>(),
                                      (SMoveCharacter *)NewMover<CMCMarkersMovingClosestToFoe>()}) {
    SCOPED_TRACE(pmcTemplate->GetDisplayName().ConstData());
    // This is asked of the template before Install deletes it. It holds even for the mover that
    // looks for the marker closest to the foe.
    EXPECT_TRUE(pmcTemplate->CanWorkWithoutFoe());
    SMoveCharacter *pmc = Install(pmcTemplate, nullptr);
    EXPECT_EQ(pmc->MoveStep(), CMR_REPLACE_ME);
    mf_pbr->StopMover();
  }
}

TEST_F(MarkerMovers, ARandomWalkKeepsTheOnlyMarkerAndNeverDrawsTheCurrentOneOfTwo) {
  for (INDEX ctMarkers : {1, 2}) {
    SCOPED_TRACE(ctMarkers);
    const std::vector<CPathMarkerEntity *> apen = NewChain(ctMarkers, FALSE);
    CMCMarkersMovingRandom *pmc = NewMover<CMCMarkersMovingRandom>();
    // Without a wait every arrival picks the next marker in the same step, so each entry from Walk
    // is a fresh draw.
    pmc->mmr_fWaitOnMarkerMin = pmc->mmr_fWaitOnMarkerMax = 0.0f;
    pmc = Install(pmc, apen[0]);
    pmc->MoveStep();
    // The draw leaves out the current marker, so with two markers the walk must alternate and the
    // result is fixed in spite of the randomness. A single marker can only be drawn again.
    const std::vector<INDEX> aiExpected =
      ctMarkers == 1 ? std::vector<INDEX>{0, 0, 0, 0, 0, 0} : std::vector<INDEX>{1, 0, 1, 0, 1, 0};
    EXPECT_EQ(Walk(pmc, apen, 6), aiExpected);
    EXPECT_TRUE(mf_pen->en_bPassThroughGoalPoint);
    mf_pbr->StopMover();
  }
}

TEST_F(MarkerMovers, PathLengthsFollowTheChainAndWarnWhereItLeadsNowhere) {
  // This mover has no brain; the lengths are measured from the markers alone.
  CMCMarkersMovingClosestToFoe mc;
  const std::vector<CPathMarkerEntity *> apenLine = NewChain(3, FALSE);
  const std::vector<CPathMarkerEntity *> apenRing = NewChain(4, TRUE);
  CPathMarkerEntity *penAside = NewMarker(Vector3f(0, 0, 50));
  // Two markers that lead into each other, away from the first.
  const std::vector<CPathMarkerEntity *> apenKnot = NewChain(3, FALSE);
  // Marker 2 now leads back to 1, so a walk from 0 goes 1, 2, 1, 2 and so on. It neither ends nor
  // returns to its start, which is what makes the path improper.
  Link(apenKnot[2], apenKnot[1]);
  const std::string strInvalid = "Invalid path provided to GetPathLength()\n";
  const std::string strKnot = "GetPathLength(): Markers #" + std::to_string(apenKnot[0]->en_ulEntityID) +
                              " and #" + std::to_string(penAside->en_ulEntityID) +
                              " are not properly connected (neither a straight line, nor a circle).\n";
  // Forward, the ring from 0 to 3 is three links of 10 m. Backward it is the single closing link,
  // which spans x = 0 to x = 30, so both ways give 30. On the straight chain, going back from its
  // first marker finds no path and gives -1 without a warning.
  const struct {
    CPathMarkerEntity *penFrom, *penTo;
    BOOL bForward;
    FLOAT fLength;
    VS astrWarnings;
  } aCases[] = {
    {apenLine[0], apenLine[0], TRUE, 0.0f, VS{}},
    {apenLine[0], apenLine[2], TRUE, 20.0f, VS{}},
    {apenLine[0], apenLine[2], FALSE, -1.0f, VS{}},
    {apenLine[2], apenLine[0], FALSE, 20.0f, VS{}},
    {apenRing[0], apenRing[3], TRUE, 30.0f, VS{}},
    {apenRing[0], apenRing[3], FALSE, 30.0f, VS{}},
    {apenRing[0], penAside, TRUE, -1.0f, VS{strInvalid}},
    {apenKnot[0], penAside, TRUE, -1.0f, VS{strKnot}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fLength);
    // A new capture for each case keeps the warnings of earlier cases out of the comparison.
    CLogLines ll(LL_WARNING);
    EXPECT_FLOAT_EQ(mc.GetPathLength(c.penFrom, c.penTo, c.bForward), c.fLength);
    EXPECT_EQ(ll.Lines(), c.astrWarnings);
  }
}

TEST_F(MarkerMovers, TheClosestMarkerToTheFoeIsTheBestAndTheFirstOfEqualsWins) {
  const std::vector<CPathMarkerEntity *> apen = NewChain(4, FALSE);
  SetFoeAt(Vector3f(25, 0, -5));
  CMCMarkersMovingClosestToFoe *pmc = Install(NewMover<CMCMarkersMovingClosestToFoe>(), apen[0]);
  EXPECT_EQ(pmc->MoveStep(), CMR_OK);
  // The markers at x = 20 and x = 30 are both sqrt(5 * 5 + 5 * 5), about 7.07 m, from the foe, and
  // the one earlier in the chain is kept.
  EXPECT_EQ(pmc->mmctf_henCurrentBestMarker.Get(), apen[2]);
  // Without the duty to follow the path the puppet skips marker 1 and heads for the best one
  // directly.
  EXPECT_EQ(Current(), apen[2]);
  EXPECT_EQ(mf_pen->en_vGoalPoint, Vector3f(20, 0, 0));
  EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
}

TEST_F(MarkerMovers, FollowingThePathRunsThroughTheMarkersOnTheShorterWayToTheBest) {
  const std::vector<CPathMarkerEntity *> apen = NewChain(4, FALSE);
  SetFoeAt(Vector3f(30, 0, -5));
  CMCMarkersMovingClosestToFoe *pmc = NewMover<CMCMarkersMovingClosestToFoe>();
  pmc->mmctf_bMustFollowPath = TRUE;
  pmc = Install(pmc, apen[0]);
  pmc->MoveStep();
  // The foe stands nearest to marker 3. From marker 0 the way forward is 30 m and there is none
  // backward, so forward is chosen.
  EXPECT_TRUE(pmc->mmctf_bMovingForwardAlongPath);
  EXPECT_EQ(Walk(pmc, apen, 3), (std::vector<INDEX>{1, 2, 3}));
  EXPECT_FALSE(mf_pen->en_bPassThroughGoalPoint);
  // The third arrival was at marker 2 and made 3 current, so 3 is where the puppet is heading and
  // not yet reached.
  EXPECT_EQ(pmc->mmctf_henLastReachedMarker.Get(), apen[2]);
}

TEST_F(MarkerMovers, WhereNoMarkerSeesTheFoeTheClosestToFoeWalkKeepsThePuppetStopped) {
  // NewWall gives its hull the "solid" category, so the categories are registered before the wall
  // is made.
  prjRegisterCollisionCategories();
  const std::vector<CPathMarkerEntity *> apen = NewChain(3, FALSE);
  SetFoeAt(Vector3f(10, 0, -30));
  // The wall at z = -15 stands between the markers at z = 0 and the foe at z = -30.
  NewWall(-15.0f);
  for (BOOL bFollow : {FALSE, TRUE}) {
    SCOPED_TRACE(bFollow);
    CMCMarkersMovingClosestToFoe *pmc = NewMover<CMCMarkersMovingClosestToFoe>();
    pmc->mmctf_bTestLOS = TRUE;
    pmc->mmctf_bMustFollowPath = bFollow;
    pmc = Install(pmc, apen[0]);
    // The puppet is sent off first, so that MT_NONE shows the mover stopping it.
    mf_pen->SetGoalPointPassThrough(Vector3f(5, 0, 5));
    for (INDEX i = 0; i < 3; i++) {
      // Time moves on by 2 s between the steps, so the result has to hold later as well and not
      // just at the first search.
      SetSeconds(10.0 + 2.0 * i);
      PrepareStep();
      EXPECT_EQ(pmc->MoveStep(), CMR_OK);
      EXPECT_EQ(pmc->mmctf_henCurrentBestMarker.Get(), nullptr);
      EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
    }
    mf_pbr->StopMover();
  }
  // Without the wall the nearest marker sees the foe.
  for (CPrimitiveHull *phu : mm_aphu) phu->DeleteSubtree();
  // The hulls are gone already, so the list is emptied to keep TearDown from deleting them twice.
  mm_aphu.clear();
  CMCMarkersMovingClosestToFoe *pmc = NewMover<CMCMarkersMovingClosestToFoe>();
  pmc->mmctf_bTestLOS = TRUE;
  pmc = Install(pmc, apen[0]);
  pmc->MoveStep();
  // The foe is at x = 10, level with marker 1, which is therefore the nearest.
  EXPECT_EQ(pmc->mmctf_henCurrentBestMarker.Get(), apen[1]);
}

TEST_F(MarkerMovers, ReadMembersOutsideTheirValuesTakeTheirDefaults) {
  // The values set here cover both enums, one above and one below their range, and floats that are
  // not finite: NaN and infinity of either sign.
  CMCMarkersMovingOrdered *pmc = Ordered((BehaviorOnLastMarker)7);
  pmc->mm_imdInitMarkersDir = (InitialMarkersDirection)-3;
  pmc->mm_fChangeDirectionPeriod = std::numeric_limits<FLOAT>::quiet_NaN();
  pmc->mm_fWaitOnMarkerMax = std::numeric_limits<FLOAT>::infinity();
  CMCMarkersMovingClosestToFoe *pmcClosest = NewMover<CMCMarkersMovingClosestToFoe>();
  pmcClosest->mmctf_fBestMarkerCheckPeriod = -std::numeric_limits<FLOAT>::infinity();
  CMCMarkersMovingRandom *pmcRandom = NewMover<CMCMarkersMovingRandom>();
  pmcRandom->mmr_fWaitOnMarkerMin = std::numeric_limits<FLOAT>::quiet_NaN();
  {
    CLogLines ll(LL_WARNING);
    // The hook is called directly, in place of reading the movers from a file.
    pmc->mdPostRead();
    pmcClosest->mdPostRead();
    pmcRandom->mdPostRead();
    // One warning for each bad member: four in the ordered mover and one in each of the other two.
    EXPECT_EQ(ll.Lines().size(), 6u);
  }
  EXPECT_EQ(pmc->mm_bolmBehaviorOnLastMarker, BOLM_STAY_FOREVER);
  EXPECT_EQ(pmc->mm_imdInitMarkersDir, IMD_FORWARD);
  EXPECT_EQ(pmc->mm_fChangeDirectionPeriod, 0.0f);
  EXPECT_EQ(pmc->mm_fWaitOnMarkerMax, 0.0f);
  EXPECT_EQ(pmcClosest->mmctf_fBestMarkerCheckPeriod, 0.0f);
  EXPECT_EQ(pmcRandom->mmr_fWaitOnMarkerMin, 0.0f);
  // These movers were never given to a brain, so the test deletes them itself.
  for (SMoveCharacter *p : {(SMoveCharacter *)pmc, (SMoveCharacter *)pmcClosest, (SMoveCharacter *)pmcRandom}) {
    aiDeleteMover(p);
  }
}

}  // namespace
