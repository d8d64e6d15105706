// The first-episode camera in a world: the flight around its ring of
// markers (arrival, triggers, skipped markers, stops), the auto rotation,
// the timed still view, the ring's faults, a marker deleted under the
// flight, the breaks and the camera's view values.
#include "Game/Tests/Environment/Cameras/VQ1CameraSupport.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/String.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Flies cameras built from properties and checks what a player sees. Markers, receivers and their
// links are set up first, Realize then creates and links the entities, and Trigger starts the
// camera for a player. Time moves only through Step, StepSeconds and StepTo, so checks written
// straight after a trigger see the state before any step. Outcomes are read from the player's
// current camera link, from IsStepping, from the camera's placement and from the event lists of
// the receivers.
class VQ1Camera : public VQ1CameraFixture {};

// Used to unwrap angles that jump at half a turn.
constexpr FLOAT vct_fPi = 3.1415927f;

}  // namespace

TEST_F(VQ1Camera, ARingOfTwoMarkersFliesFromTheFirstToTheSecondAndBack) {
  CVQ1CameraMarkerProperties *pmpA = Marker(Vector3f(0, 0, 0));
  CVQ1CameraMarkerProperties *pmpB = Marker(Vector3f(10, 0, 0));
  Ring({pmpA, pmpB});
  CVQ1CamTestReceiver *penAtA = NewReceiver();
  CVQ1CamTestReceiver *penAtB = NewReceiver();
  // Trigger targets are handles to properties, so a receiver made by the test needs properties of
  // its own before it can be linked.
  pmpA->ep_hepTrigger = PropertiesOf(penAtA);
  pmpB->ep_hepTrigger = PropertiesOf(penAtB);
  CVQ1CameraEntity *pen = Realize(Camera(pmpA));
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));

  Trigger(pen, ppup);
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  EXPECT_EQ(pen->en_henPlayer.Get(), ppup);
  EXPECT_TRUE(pen->IsStepping());
  // The first step arrives at the first marker at once.
  Step();
  // Ten units in the marker's default one second is about 0.17 units a step, so 0.2 allows the
  // camera to be up to one step past the marker.
  EXPECT_NEAR(PositionOf(pen).x, 0.0f, 0.2f);
  EXPECT_EQ(penAtA->ctr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_TRUE(penAtB->ctr_aiEvents.empty());
  // Halfway along each segment, then at its end, and back.
  const struct {
    // Time since the previous case, not since the start. The cases build on each other, so their
    // order matters: four times 30 steps make the two seconds of one full round. The counts are
    // running totals too.
    DOUBLE dSeconds;
    FLOAT fX;
    size_t ctAtA, ctAtB;
  } acases[] = {
    {0.5, 5.0f, 1, 0},
    {0.5, 10.0f, 1, 1},
    {0.5, 5.0f, 1, 1},
    {0.5, 0.0f, 2, 1},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(c.fX);
    StepSeconds(c.dSeconds);
    EXPECT_NEAR(PositionOf(pen).x, c.fX, 0.4f);
    EXPECT_NEAR(PositionOf(pen).y, 0.0f, 1e-4f);
    EXPECT_EQ(penAtA->ctr_aiEvents.size(), c.ctAtA);
    EXPECT_EQ(penAtB->ctr_aiEvents.size(), c.ctAtB);
  }
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  // A second trigger by the player who sees it does nothing.
  Trigger(pen, ppup);
  EXPECT_EQ(penAtA->ctr_aiEvents.size(), 2u);
}

TEST_F(VQ1Camera, AStopMovingMarkerStopsTheCameraThereAndReleasesTheViewInTheSameStep) {
  CVQ1CameraMarkerProperties *pmpA = Marker(Vector3f(0, 0, 0));
  CVQ1CameraMarkerProperties *pmpB = Marker(Vector3f(0, 0, -6));
  // Only the second marker stops the flight, so the camera first has to cover the whole segment
  // from the first one.
  pmpB->ep_bStopMoving = TRUE;
  Ring({pmpA, pmpB});
  CVQ1CameraEntity *pen = Realize(Camera(pmpA));
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  Trigger(pen, ppup);
  Step();
  // Up to the step that arrives at the second marker.
  while (pen->en_henLastMarker.Get() != MarkerOf(pmpB) && Now().value < simSecondsToTime(110.0).value) {
    // Checked before each step, so the view must last right up to the step that arrives. The time
    // limit in the loop's condition makes a camera that never arrives fail the checks below
    // instead of hanging the test.
    EXPECT_EQ(ppup->GetCurrentCamera(), pen);
    Step();
  }
  // No step lies between the arrival and these checks, which is what ties the release of the view
  // to the arriving step.
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
  EXPECT_NEAR(PositionOf(pen).z, -6.0f, 0.01f);
  StepSeconds(2.0);
  EXPECT_NEAR(PositionOf(pen).z, -6.0f, 0.01f);
}

TEST_F(VQ1Camera, SkippedMarkersFireTheirTriggersInTheStepThatPassesThem) {
  CVQ1CameraMarkerProperties *apmp[] = {Marker(Vector3f(0, 0, 0)), Marker(Vector3f(2, 0, 0)),
                                         Marker(Vector3f(4, 0, 0)), Marker(Vector3f(6, 0, 0))};
  Ring({apmp[0], apmp[1], apmp[2], apmp[3]});
  std::vector<CVQ1CamTestReceiver *> apenAt;
  for (CVQ1CameraMarkerProperties *pmp : apmp) {
    apenAt.push_back(NewReceiver());
    pmp->ep_hepTrigger = PropertiesOf(apenAt.back());
    // All but the first marker are skipped. At least one must not be, or the ring is refused as
    // the "all skip" case further down shows.
    pmp->ep_bSkipToNext = pmp != apmp[0];
  }
  CVQ1CameraEntity *pen = Realize(Camera(apmp[0]));
  Trigger(pen, NewPlayer(0, "Player", Vector3f(0, 0, 5)));
  Step();
  EXPECT_EQ(apenAt[0]->ctr_aiEvents.size(), 1u);
  // The only segment runs from the first marker to the second; arriving
  // again passes the three skipped markers in one step.
  StepSeconds(1.0);
  // The first marker counts 2, once for the start and once for coming round again; the others
  // count 1 each, all from that one arrival.
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(apenAt[i]->ctr_aiEvents.size(), i == 0 ? 2u : 1u) << i;
  EXPECT_EQ(pen->en_henLastMarker.Get(), MarkerOf(apmp[0]));
}

TEST_F(VQ1Camera, AutoRotationMakesFourTurnsAboveTheCentreThenSendsItsEndEvent) {
  CVQ1CamTestReceiver *penEnd = NewReceiver();
  CVQ1CameraProperties *pcp = Camera(nullptr);
  pcp->ep_bAutoRotation = TRUE;
  pcp->ep_hepAutoCameraEndTarget = PropertiesOf(penEnd);
  CVQ1CameraEntity *pen = Realize(pcp);
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  Trigger(pen, ppup);
  FLOAT fTurned = 0.0f;
  FLOAT fLast = 0.0f;
  BOOL bFirst = TRUE;
  // The camera ends its rotation by itself; the time limit only keeps a rotation that never ends
  // from looping forever.
  while (pen->IsStepping() && Now().value < simSecondsToTime(120.0).value) {
    // Being checked before every step, the end event can come only in the step that also stops the
    // stepping.
    EXPECT_TRUE(penEnd->ctr_aiEvents.empty());
    EXPECT_EQ(ppup->GetCurrentCamera(), pen);
    Step();
    const Vector3f v = PositionOf(pen);
    EXPECT_NEAR(v.y, 4.0f, 1e-4f);
    const FLOAT fAngle = std::atan2(-v.x, -v.z);
    // The first angle has nothing to be compared with, so the turn made in the first step is not
    // counted. The tolerance of 0.02 turns, about 7 degrees, has to cover it.
    if (!bFirst) {
      FLOAT fDelta = fAngle - fLast;
      // atan2 jumps between pi and -pi once a turn. Going from 3.1 to -3.1 gives -6.2, and adding
      // 2 pi makes it the true 0.08. This holds as long as one step turns less than half a turn.
      if (fDelta < -vct_fPi) fDelta += 2 * vct_fPi;
      if (fDelta > vct_fPi) fDelta -= 2 * vct_fPi;
      fTurned += fDelta;
    }
    bFirst = FALSE;
    fLast = fAngle;
  }
  EXPECT_NEAR(fTurned / (2 * vct_fPi), 4.0f, 0.02f);
  EXPECT_EQ(penEnd->ctr_aiEvents, std::vector<INDEX>{EEID_STOP});
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
}

TEST_F(VQ1Camera, ACameraWithoutMarkersAndRotationHoldsItsViewForItsTime) {
  CVQ1CameraProperties *pcp = Camera(nullptr, Vector3f(1, 2, 3));
  pcp->ep_fTime = 3.0f;
  CVQ1CameraEntity *pen = Realize(pcp);
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  // Taken right before the trigger with no step between, so the hold time is counted from exactly
  // this moment.
  const Time tmStart = Now();
  Trigger(pen, ppup);
  // A still view needs no stepping; its end comes from the delay alone.
  EXPECT_FALSE(pen->IsStepping());
  // One time unit before the end the view must still be held, and the next StepTo lands exactly on
  // the end, so the release is pinned to a single unit.
  StepTo(Time{(tmStart + ectDelay(3.0f)).value - 1});
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  StepTo(tmStart + ectDelay(3.0f));
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
  EXPECT_EQ(PositionOf(pen), Vector3f(1, 2, 3));
}

TEST_F(VQ1Camera, ARingThatCannotBeFlownIsLoggedAndTheCameraStaysShownButStill) {
  struct SCase {
    const char *strCase;
    INDEX ctMarkers;
    // Where each marker links: another marker, -1 none, -2 a non-marker.
    std::vector<INDEX> aiLinks;
    BOOL bAllSkip;
    const char *strTemplate;
  };
  // In the last case the links run 0, 1, 2, 1, 2 and so on: a loop, but one that never returns to
  // marker 0. In the broken link case, marker 1 targets the properties of a receiver, which is an
  // entity but no marker.
  const SCase acases[] = {
    {"one marker on itself", 1, {0}, FALSE, "Movable camera %1 requires at least 2 markers in order to work!\n"},
    {"one marker alone", 1, {-1}, FALSE, "Movable camera %1 requires at least 2 markers in order to work!\n"},
    {"all skip", 3, {1, 2, 0}, TRUE, "Movable camera %1 requires at least 1 non-skipped marker!\n"},
    {"broken link", 2, {1, -2}, FALSE, "Movable camera %1 - broken link!\n"},
    {"loop beside the first", 3, {1, 2, 1}, FALSE, "Movable camera %1- invalid marker loop!\n"},
  };
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  for (const SCase &c : acases) {
    SCOPED_TRACE(c.strCase);
    // A refused ring leaves its camera shown, so the link from the previous case has to go before
    // the next camera is triggered.
    ppup->en_henCurrentCamera = nullptr;
    std::vector<CVQ1CameraMarkerProperties *> apmp;
    for (INDEX i = 0; i < c.ctMarkers; i++) apmp.push_back(Marker(Vector3f((FLOAT)i, 0, 0)));
    // A second loop, since a link may point at a marker with a higher index, which must exist by
    // then. With -1 neither branch applies and the target stays as it was created.
    for (INDEX i = 0; i < c.ctMarkers; i++) {
      apmp[i]->ep_bSkipToNext = c.bAllSkip;
      const INDEX iLink = c.aiLinks[i];
      if (iLink >= 0) apmp[i]->ep_hepTarget = apmp[iLink];
      if (iLink == -2) apmp[i]->ep_hepTarget = PropertiesOf(NewReceiver());
    }
    CVQ1CameraEntity *pen = Realize(Camera(apmp[0], Vector3f(0, 7, 0)));
    // Declared after Realize and just before the trigger, so the one expected line has to come
    // from the trigger.
    CLogLines ll(LL_WARNING);
    Trigger(pen, ppup);
    const std::string strExpected =
      CString::PrintF(c.strTemplate, CString::FromObjectAddress(pen, "CVQ1CameraEntity")).ConstData();
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{strExpected});
    EXPECT_FALSE(pen->IsStepping());
    EXPECT_EQ(ppup->GetCurrentCamera(), pen);
    StepSeconds(0.1);
    // The markers all lie at height 0, so any move towards the ring would show against the
    // camera's own height of 7.
    EXPECT_EQ(PositionOf(pen), Vector3f(0, 7, 0));
  }
  ppup->en_henCurrentCamera = nullptr;
}

TEST_F(VQ1Camera, AMarkerDeletedDuringTheFlightEndsIt) {
  CVQ1CameraMarkerProperties *apmp[] = {Marker(Vector3f(0, 0, 0)), Marker(Vector3f(4, 0, 0)),
                                         Marker(Vector3f(4, 0, 4))};
  Ring({apmp[0], apmp[1], apmp[2]});
  CVQ1CameraEntity *pen = Realize(Camera(apmp[0]));
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  Trigger(pen, ppup);
  // The first step arrives at marker 0, and the other 29 bring the camera nearly halfway along the
  // one-second segment to marker 1.
  StepSeconds(0.5);
  ASSERT_EQ(ppup->GetCurrentCamera(), pen);
  // The marker after the one the camera heads for.
  apmp[2]->ep_penEntity->Delete();
  // The properties would otherwise keep a pointer to the deleted entity. The fixture's own list
  // holds handles and checks them before deleting.
  apmp[2]->ep_penEntity = nullptr;
  // Long enough to pass the end of the first segment, where the flight would go on towards the
  // deleted marker.
  StepSeconds(1.0);
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
}

TEST_F(VQ1Camera, ABreakDuringAutomaticActionsTriggersOnBreakAndEveryBreakStops) {
  CVQ1CamTestReceiver *penOnBreak = NewReceiver();
  CVQ1CameraProperties *pcp = Camera(nullptr);
  // Far longer than the test runs, so a release of the view can come only from a break, never from
  // the time running out.
  pcp->ep_fTime = 100.0f;
  pcp->ep_hepOnBreak = PropertiesOf(penOnBreak);
  CVQ1CameraEntity *pen = Realize(pcp);
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  ASSERT_NE(ppup->en_ppahAutoActionHandler, nullptr);
  CVQ1PlayerActionMarkerEntity *penAction = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
  // Added to the world directly, not through the fixture, so the fixture will not delete it and
  // the test does so at its end.
  wldAddEntity(penAction);
  for (BOOL bInAction : {FALSE, TRUE}) {
    for (INDEX iBreak : {1, 2}) {
      SCOPED_TRACE(iBreak);
      penOnBreak->ctr_aiEvents.clear();
      // A current marker in the handler is what makes the player count as being in an automatic
      // action; no action is really run.
      ppup->en_ppahAutoActionHandler->pah_penCurrentMarker = bInAction ? penAction : nullptr;
      Trigger(pen, ppup);
      ASSERT_EQ(ppup->GetCurrentCamera(), pen);
      if (iBreak == 1) pen->UserBreak1();
      else pen->UserBreak2();
      // The action state decides whether the event is sent, not which of the two breaks was used.
      // Both release the view either way.
      EXPECT_EQ(penOnBreak->ctr_aiEvents.size(), bInAction ? 1u : 0u);
      EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
      // A delayed stop left pending would later end the run started by the next pass, so the break
      // has to cancel it as well.
      EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), nullptr);
    }
  }
  // Cleared before the marker is deleted, so the handler never points at a deleted entity.
  ppup->en_ppahAutoActionHandler->pah_penCurrentMarker = nullptr;
  penAction->Delete();

  // The class's break action: the OnBreak entity when there is one, else
  // the stop.
  Trigger(pen, ppup);
  penOnBreak->ctr_aiEvents.clear();
  pen->TriggerOnBreak();
  EXPECT_EQ(penOnBreak->ctr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  // The event replaces the stop here: the receiver only counts it, so the view stays until
  // something else ends it.
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  pen->en_henOnBreak = nullptr;
  pen->TriggerOnBreak();
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
}

TEST_F(VQ1Camera, AnotherPlayersTriggerTakesTheRunningCameraOver) {
  CVQ1CameraProperties *pcp = Camera(nullptr);
  pcp->ep_bAutoRotation = TRUE;
  CVQ1CameraEntity *pen = Realize(pcp);
  CPlayerPuppetEntity *ppupFirst = NewPlayer(0, "First", Vector3f(0, 0, 5));
  CPlayerPuppetEntity *ppupSecond = NewPlayer(1, "Second", Vector3f(0, 0, -5));
  Trigger(pen, ppupFirst);
  StepSeconds(1.0);
  const Time tmMoveStart = pen->en_tmMoveStart;
  Trigger(pen, ppupSecond);
  // An unchanged start time after a second of rotation shows that the move goes on and is not
  // begun again for the new player.
  EXPECT_EQ(pen->en_tmMoveStart, tmMoveStart);
  EXPECT_EQ(ppupFirst->GetCurrentCamera(), pen);
  EXPECT_EQ(ppupSecond->GetCurrentCamera(), pen);
  // The stop releases only the new player's link.
  pen->StopCameraInternal();
  EXPECT_EQ(ppupFirst->GetCurrentCamera(), pen);
  EXPECT_EQ(ppupSecond->en_henCurrentCamera.Get(), nullptr);
  // The stop released the second player only, so the first one's link is cleared by hand.
  ppupFirst->en_henCurrentCamera = nullptr;
}

TEST_F(VQ1Camera, ViewValuesAspectFOVAndTheFadeAcrossASegment) {
  // Two seconds per segment, so that the single second stepped below ends halfway.
  CVQ1CameraMarkerProperties *pmpA = Marker(Vector3f(0, 0, 0), 2.0f);
  CVQ1CameraMarkerProperties *pmpB = Marker(Vector3f(0, 0, -4), 2.0f);
  pmpA->ep_colFade = 0x00000000UL;
  pmpB->ep_colFade = 0xFF0000FFUL;
  pmpA->ep_fFOV = 60.0f;
  pmpB->ep_fFOV = 100.0f;
  Ring({pmpA, pmpB});
  CVQ1CameraProperties *pcp = Camera(pmpA);
  CVQ1CameraEntity *pen = Realize(pcp);
  // Read before the flag is cleared, so this also shows that a new camera starts as wide screen.
  EXPECT_EQ(pen->GetAspectRatio(), 1.7778f);
  pen->en_bWideScreen = FALSE;
  EXPECT_EQ(pen->GetAspectRatio(), 1.3333f);
  EXPECT_EQ(pen->GetFocus(), 0.0f);
  EXPECT_EQ(pen->GetFOV(), 90.0f);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);

  Trigger(pen, NewPlayer(0, "Player", Vector3f(0, 0, 5)));
  EXPECT_EQ(pen->GetFadeColor(), 0x00000000UL);
  Step();
  // One step is 1/120 of the segment, and 255 / 120 is about 2.1, so 3 leaves room for one step
  // but not for two.
  EXPECT_LE(pen->GetFadeColor() >> 24, 3u);
  EXPECT_NEAR(pen->GetFOV(), 60.0f, 0.5f);
  StepSeconds(1.0);
  // Halfway: half the way between both colours, the FOV between both.
  const COLOR col = pen->GetFadeColor();
  // Half of 255 is 127.5, and the tolerance of 3 allows about one step either way. The top and the
  // lowest byte are the two that differ between the colours.
  EXPECT_NEAR((FLOAT)(col >> 24), 127.0f, 3.0f);
  EXPECT_NEAR((FLOAT)(col & 0xFF), 127.0f, 3.0f);
  // Only the bounds are checked, so the FOV need not change evenly along the segment.
  EXPECT_GT(pen->GetFOV(), 60.0f);
  EXPECT_LT(pen->GetFOV(), 100.0f);
}

TEST_F(VQ1Camera, AMarkerViewTargetTurnsTheCameraToItsViewPoint) {
  CVQ1CameraMarkerProperties *pmpA = Marker(Vector3f(0, 0, 0));
  // The markers nearly coincide, so the camera stays practically at the origin and the direction
  // to the view target is almost exactly +x throughout.
  CVQ1CameraMarkerProperties *pmpB = Marker(Vector3f(0, 0, 0.001f));
  CVQ1CamTestReceiver *penLook = NewReceiver();
  // The receiver returns the placement set here, and that is the point the camera has to turn to.
  penLook->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(10, 0, 0)));
  pmpA->ep_hepViewTarget = PropertiesOf(penLook);
  pmpB->ep_hepViewTarget = pmpA->ep_hepViewTarget;
  Ring({pmpA, pmpB});
  CVQ1CameraEntity *pen = Realize(Camera(pmpA));
  Trigger(pen, NewPlayer(0, "Player", Vector3f(0, 0, 5)));
  Step();
  // Looking along +x: heading -90 degrees.
  const Vector3f vForward = pen->GetPlacement().q.Rotate(Vector3f(0, 0, -1));
  // Forward is -z, and turning it by -90 degrees about y gives (1, 0, 0). Rotation keeps the
  // length at 1, so x near 1 leaves nothing for z, which needs no check.
  EXPECT_NEAR(vForward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(vForward.y, 0.0f, 1e-3f);
}
