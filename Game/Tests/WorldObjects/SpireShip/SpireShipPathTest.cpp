// The spire ship's path: the loops StartPath accepts and the warnings of
// those it refuses, the advance 0.075 s before a segment's end, the stop at
// a "Stop moving" marker, the spin per step, a marker's redirection, the
// mends for segments of no duration and deleted markers, and the spline's
// quaternion pieces.
#include "Game/Tests/WorldObjects/SpireShip/SpireShipSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>
#include <string>

namespace {

// Builds small marker loops, sends a ship round them in steps of chosen length and compares its
// target, state, marker times and placement with values worked out by hand. A test places markers
// and links them with Chain before it calls StartPath, because the links are what StartPath
// judges; later progress comes from Step and StepFor, which move the world's time. StartWarnings
// turns the log of one StartPath call into lines that can be compared, and CSstReceiver counts the
// triggers a marker sends on. The last tests leave the path for the spline's quaternion functions,
// the marker's editor cross and the references taken from properties.
class SpireShipPath : public SpireShipFixture {
protected:
  // The warnings a path from the marker logs.
  std::vector<std::string> StartWarnings(CVQ1SpireSpaceShipEntity *pen, CEntity *penStart) {
    // The capture has to exist before the call to catch what it logs. Errors are caught along with
    // warnings, so an empty result means that neither was logged.
    CLogLines ll(LL_WARNING | LL_ERROR);
    pen->StartPath(penStart);
    return ll.Lines();
  }
};

// Notes the triggers it receives.
class CSstReceiver : public SBaseEntity {
public:
  INDEX sr_ctTriggers = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSstReceiver>(); }
  // Other events are answered with 1 as well but not counted, so the number stays that of the
  // triggers alone.
  INDEX HandleEvent(const CEntityEvent &ee) override {
    if (ee.ee_iEventID == EEID_TRIGGER) sr_ctTriggers++;
    return 1;
  }
};
constexpr SDeclRecord _adrSpireShipPathTest[] = {
  mdStruct<CSstReceiver>("CSstReceiver").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Tests/WorldObjects/SpireShip/SpireShipPathTest", _adrSpireShipPathTest);

// These are compared as whole lines, so the closing newline is part of the expected text.
const std::string _strTwoMarkers = "Space ship path requires at least 2 markers in order to work!\n";
const std::string _strBroken = "Space ship path - broken link!\n";
const std::string _strLoop = "Space ship path - invalid marker loop!\n";

}  // namespace

TEST_F(SpireShipPath, LoopsOfTwoAndMoreAreAcceptedAndBrokenOnesWarned) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0)), *penB = NewMarker(Vector3f(10, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penC = NewMarker(Vector3f(10, 0, 10));
  Chain({penA, penB}, TRUE);
  EXPECT_TRUE(StartWarnings(pen, penA).empty());
  EXPECT_TRUE(pen->en_bMoving);
  // The marker before the start is found by following the loop round: with A and B linked to each
  // other, that is B.
  EXPECT_EQ(pen->en_penLast.Get(), penB);
  EXPECT_EQ(pen->en_epssState, PSSS_MOVING);
  const struct {
    std::initializer_list<CVQ1SpireSpaceShipMarkerEntity *> apen;
    BOOL bClose;
    const std::string *pstr;
  } acs[] = {
    {{penA}, TRUE, &_strTwoMarkers},        // linked to itself
    {{penA}, FALSE, &_strTwoMarkers},       // no next marker
    {{penA, penB, penC}, FALSE, &_strBroken},
  };
  for (const auto &cs : acs) {
    // Chain writes just the links it is asked for, so old ones have to go first. Without this the
    // second case, A alone and not closed, would still find A linked to itself from the first.
    for (CVQ1SpireSpaceShipMarkerEntity *penM : {penA, penB, penC}) penM->en_henNextMarker = nullptr;
    Chain(cs.apen, cs.bClose);
    // The accepted path above left this TRUE; cleared here, it shows below whether a refused path
    // sets it.
    pen->en_bMoving = FALSE;
    EXPECT_EQ(StartWarnings(pen, penA), std::vector<std::string>{*cs.pstr});
    // The state and target are set, the ship stays where it is.
    EXPECT_FALSE(pen->en_bMoving);
    EXPECT_EQ(pen->en_epssState, PSSS_MOVING);
    EXPECT_EQ(pen->en_penTarget.Get(), penA);
  }
  // A -> B -> C -> B never returns to A.
  Chain({penA, penB, penC}, FALSE);
  penC->en_henNextMarker = penB;
  // Exactly one line is expected, so the walk has to give up by itself although B and C lead to
  // each other for ever.
  EXPECT_EQ(StartWarnings(pen, penA), std::vector<std::string>{_strLoop});
}

TEST_F(SpireShipPath, TheFirstStepTriggersTheStartMarkerAndASegmentAdvancesFourPointNineTwoFiveSecondsIn) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0)), *penB = NewMarker(Vector3f(30, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penC = NewMarker(Vector3f(30, 0, 30));
  Chain({penA, penB, penC}, TRUE);
  // The test doesn't delete the receiver: once it is in the world, the fixture's TearDown deletes
  // it with the remaining entities.
  CSstReceiver *penReceiver = new (mdTypeOf<CSstReceiver>()) CSstReceiver;
  wldAddEntity(penReceiver);
  penA->en_penTrigger = penReceiver;
  pen->StartPath(penA);
  const Time tmStart = Now();
  Step(pen, 0.1f);
  EXPECT_EQ(penReceiver->sr_ctTriggers, 1);
  // StartPath leaves the start marker itself as the target. The first step counts as reaching it:
  // A's trigger goes out, A becomes the last marker and B the target.
  EXPECT_EQ(pen->en_penTarget.Get(), penB);
  EXPECT_EQ(pen->en_penLast.Get(), penA);
  EXPECT_EQ(pen->en_tmAtMarker, tmStart);
  EXPECT_EQ(pen->en_tmDelta, timFromSeconds(5.0f));
  // Steps of 0.1 s: the segment to B ends once 4.925 s have passed.
  while (pen->en_penTarget.Get() == penB) Step(pen, 0.1f);
  // The limit is 5.0 - 0.075 = 4.925 s. In steps of 0.1 s the ship is still short of it at about
  // 4.9 s and past it at about 5.0 s, hence a window one step wide.
  const FLOAT fPassed = timToSeconds(Now() - tmStart);
  EXPECT_GE(fPassed, 4.925f);
  EXPECT_LT(fPassed, 4.925f + 0.1f);
  EXPECT_EQ(pen->en_penTarget.Get(), penC);
  // The new segment is dated from the full 5 s and not from the moment of the early switch, so the
  // 0.075 s don't add up from marker to marker.
  EXPECT_EQ(pen->en_tmAtMarker, tmStart + timFromSeconds(5.0f));
  // On the way the ship passed near B.
  EXPECT_LT(Length(pen->GetPlacement().v - Vector3f(30, 0, 0)), 1.0f);
  EXPECT_EQ(pen->en_qvServer.v, pen->GetPlacement().v);
}

TEST_F(SpireShipPath, AStopMarkerStopsTheShipThereAndASpinOfOneHundredthTurnsItThatMuchEveryStep) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0), 2.0f);
  CVQ1SpireSpaceShipMarkerEntity *penB = NewMarker(Vector3f(20, 0, 0), 2.0f, TRUE);
  CVQ1SpireSpaceShipMarkerEntity *penC = NewMarker(Vector3f(20, 0, 20), 2.0f);
  Chain({penA, penB, penC}, TRUE);
  pen->StartPath(penA);
  // The segment to B lasts 2 s and is left at about 1.925 s, so 3 s take in the stop at B, while C
  // would not be due before about 3.925 s.
  StepFor(pen, 3.0f);
  EXPECT_FALSE(pen->en_bMoving);
  EXPECT_EQ(pen->en_epssState, PSSS_REACHED_DESTINATION);
  EXPECT_LT(Length(pen->GetPlacement().v - Vector3f(20, 0, 0)), 0.5f);
  // Spinning markers: the stop waits for a spin of exactly 0, and every
  // step turns the ship 0.01 rad whatever its length.
  for (CVQ1SpireSpaceShipMarkerEntity *penM : {penA, penB, penC}) penM->en_fRotSpeed = 0.01f;
  pen->StartPath(penA);
  // This step reaches the start marker and moves the target on to B, so it is kept out of the
  // measurement.
  Step(pen, 0.1f);
  // The lengths differ up to fivefold. A spin scaled by time would give different turns for 0.1 s
  // and 0.02 s, yet the same 0.01 is expected from each.
  for (FLOAT fStep : {0.1f, 0.02f, 0.05f}) {
    const FLOAT fRot = pen->en_fRot;
    Step(pen, fStep);
    EXPECT_NEAR(pen->en_fRot - fRot, 0.01f, 1e-5f);
  }
  // With the steps before, about 3.27 s have passed since the start, well beyond the 1.925 s at
  // which B stopped the ship without spin.
  StepFor(pen, 3.0f);
  EXPECT_TRUE(pen->en_bMoving);
  // The spin turns the path's rotation about the vertical.
  const Vector3f vForward = pen->GetPlacement().q.Rotate(Vector3f(0, 0, -1));
  // The markers all lie at y = 0, and a turn about the vertical keeps a level direction level.
  EXPECT_NEAR(vForward.y, 0.0f, 1e-4f);
}

TEST_F(SpireShipPath, ATriggeredMarkerRedirectsAMovingShipToItsNextMarkerButNotAnIdleOne) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0)), *penB = NewMarker(Vector3f(30, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penC = NewMarker(Vector3f(30, 0, 30));
  Chain({penA, penB, penC}, TRUE);
  penA->en_penSpireSpaceShip = pen;
  SendEntityEvent(nullptr, penA, EET_TRIGGER, nullptr);
  EXPECT_EQ(pen->en_epssState, PSSS_IDLE);
  EXPECT_FALSE(pen->en_bMoving);
  // Nothing but the state changes between the two triggers, and en_bMoving is still FALSE. So it
  // is a state other than idle that lets the redirection through, not the ship's motion.
  pen->en_epssState = PSSS_KILLING_BEAM_FIREING;
  SendEntityEvent(nullptr, penA, EET_TRIGGER, nullptr);
  EXPECT_EQ(pen->en_epssState, PSSS_MOVING);
  // A was triggered, but the path starts from the marker after it.
  EXPECT_EQ(pen->en_penTarget.Get(), penB);
  EXPECT_TRUE(pen->en_bMoving);
}

TEST_F(SpireShipPath, ASegmentOfNoTimeEndsAtItsMarkerAndADeletedMarkerStopsTheShip) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0), 0.0f), *penB = NewMarker(Vector3f(30, 0, 0), 0.0f);
  CVQ1SpireSpaceShipMarkerEntity *penC = NewMarker(Vector3f(30, 0, 30), 0.0f);
  Chain({penA, penB, penC}, TRUE);
  pen->StartPath(penA);
  // Ten steps at one marker a step go round the three markers more than three times, so the
  // closing link from C to A is covered too.
  for (INDEX i = 0; i < 10; i++) {
    Step(pen);
    const Vector3f v = pen->GetPlacement().v;
    // With a duration of 0, a plain division of the time passed by the duration would give an
    // infinity or NaN, which would show up here.
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // Each step advances one marker and stands at the segment's end.
    CEntity *penTarget = pen->en_penTarget.Get();
    EXPECT_LT(Length(v - penTarget->GetPlacement().v), 1e-3f);
  }
  CLogLines ll(LL_WARNING);
  penC->Delete();
  // Three steps are a full round of the loop, so the ship comes to the gap left by C wherever it
  // was when C was deleted.
  for (INDEX i = 0; i < 3; i++) Step(pen);
  EXPECT_TRUE(ll.Has(_strBroken));
  EXPECT_FALSE(pen->en_bMoving);
}

TEST_F(SpireShipPath, TheSplinesQuaternionPiecesInvertEachOtherAndSquadMeetsItsEnds) {
  const Quaternion q = mthAnglesToQuaternion(Vector3f(0.7f, 0.2f, -0.1f));
  const Quaternion qBack = sssQuatExp(sssQuatLog(q));
  // The absolute value is taken because q and -q are the same rotation; for unit quaternions it is
  // 1 when the rotations agree.
  EXPECT_NEAR(std::fabs(Dot(q, qBack)), 1.0f, 1e-5f);
  // The identity has no axis: dividing by the sine of its angle would be a division by 0, so this
  // case must come out as exactly zero.
  EXPECT_EQ(sssQuatLog(Quaternion::Identity()), Vector3f(0, 0, 0));
  const Quaternion qB = mthAnglesToQuaternion(Vector3f(-1.2f, 0.0f, 0.3f));
  // In the usual squad formula the inner rotations weigh 2t(1 - t), which is 0 at t = 0 and at t =
  // 1, so just the ends count there.
  EXPECT_NEAR(std::fabs(Dot(sssSquad(q, qB, q, qB, 0.0f), q)), 1.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(Dot(sssSquad(q, qB, q, qB, 1.0f), qB)), 1.0f, 1e-5f);
  // The shorter way round: a negated end is the same rotation.
  const Quaternion qHalf = sssSlerp(q, -qB, 0.5f), qHalf2 = sssSlerp(q, qB, 0.5f);
  // No absolute value here: the two halves must agree in sign as well, not merely as rotations.
  EXPECT_NEAR(Dot(qHalf, qHalf2), 1.0f, 1e-5f);
}

TEST_F(SpireShipPath, AMarkerShowsACrossOneUnitAboveItAndStandsWhereItWasPlaced) {
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), Vector3f(4, 5, 6));
  CVQ1SpireSpaceShipMarkerEntity *pen = NewMarker(Vector3f(0, 0, 0));
  pen->SetPlacement(qv);
  const QuatVect qvGot = pen->GetPlacement();
  EXPECT_LT(Length(qvGot.v - qv.v), 1e-4f);
  EXPECT_NEAR(std::fabs(Dot(qvGot.q, qv.q)), 1.0f, 1e-5f);
  CEditorPrimitiveRenderable *pepr = pen->en_hre.Get();
  ASSERT_NE(pepr, nullptr);
  // The marker was created at the origin and moved afterwards, so this also shows that the cross
  // follows it: 5 + 1 = 6 in y.
  EXPECT_LT(Length(pepr->GetAbsolutePlacement().v - Vector3f(4, 6, 6)), 1e-4f);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, PRT_BOX);
  // The second bar hangs on the first, turned a quarter round from it.
  CEditorPrimitiveRenderable *peprSecond = dynamic_cast<CEditorPrimitiveRenderable *>(pepr->as_pasFirstChild);
  ASSERT_NE(peprSecond, nullptr);
  EXPECT_EQ(peprSecond->re_pdPrimitive.pd_prtType, PRT_BOX);
  const Vector3f vX1 = pepr->GetAbsolutePlacement().q.Rotate(Vector3f(1, 0, 0));
  const Vector3f vX2 = peprSecond->GetAbsolutePlacement().q.Rotate(Vector3f(1, 0, 0));
  EXPECT_NEAR(Dot(vX1, vX2), 0.0f, 1e-4f);
}

TEST_F(SpireShipPath, UpdatedReferencesTakeOnlyTheirClassesAndUnresolvedOnesLeaveTheHandles) {
  CVQ1SpireSpaceShipProperties *psp = nullptr;
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 0, 0), &psp);
  CVQ1SpireSpaceShipMarkerEntity *penMarker = NewMarker(Vector3f(0, 0, 0));
  CSstReceiver *penOther = new (mdTypeOf<CSstReceiver>()) CSstReceiver;
  wldAddEntity(penOther);
  // These properties are never passed to OnCreate; they serve as references that lead to the
  // entity given, or to none.
  CEntityProperties *pepMarker = NewProperties<CVQ1SpireSpaceShipMarkerProperties>(penMarker, Vector3f(0, 0, 0));
  CEntityProperties *pepOther = NewProperties<CVQ1SpireSpaceShipMarkerProperties>(penOther, Vector3f(0, 0, 0));
  CEntityProperties *pepNone = NewProperties<CVQ1SpireSpaceShipMarkerProperties>(nullptr, Vector3f(0, 0, 0));
  const struct {
    CEntityProperties *pep;
    CEntity *penTarget;  // what the target and the beam hit become
    CEntity *penBeamHit;
  } acs[] = {
    {pepMarker, penMarker, penMarker},
    {pepOther, nullptr, penOther},
    {pepNone, nullptr, penOther},  // unresolved: as they were
  };
  // The rows run on the same ship and their order matters: the last one expects what the second
  // left behind. The target refuses an entity that is no marker and becomes null, while the beam
  // hit takes it.
  for (const auto &cs : acs) {
    psp->ep_pepTarget = Handle<CEntityProperties>(cs.pep);
    psp->ep_pepBeamHit = Handle<CEntityProperties>(cs.pep);
    pen->OnUpdateProperties(psp);
    EXPECT_EQ(pen->en_penTarget.Get(), cs.penTarget);
    EXPECT_EQ(pen->en_penBeamHit.Get(), cs.penBeamHit);
  }
  // A marker's ship: only a spire ship.
  CVQ1SpireSpaceShipMarkerProperties *pmp = NewProperties<CVQ1SpireSpaceShipMarkerProperties>(penMarker, Vector3f(0, 0, 0));
  pmp->ep_pepSpireSpaceShip = Handle<CEntityProperties>(psp);
  penMarker->OnUpdateProperties(pmp);
  EXPECT_EQ(penMarker->en_penSpireSpaceShip.Get(), pen);
  pmp->ep_pepSpireSpaceShip = Handle<CEntityProperties>(pepOther);
  penMarker->OnUpdateProperties(pmp);
  // A reference that resolves to the wrong class clears the handle; the ship set before is not
  // kept.
  EXPECT_EQ(penMarker->en_penSpireSpaceShip.Get(), nullptr);
}
