// The first-episode door controller: its box, detector and corner
// placement, which entities trigger it in each of its states, the events
// that let it open or switch it, once-per-entry tracking from step to step,
// the locked type's warning and the repair of values read from files.
#include "Game/Tests/WorldObjects/Doors/DoorControllerSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using VQ1DoorController = DoorControllerFixture;

// Equal within a small tolerance, each coordinate.
void ExpectNear(const Vector3f &vA, const Vector3f &vB) {
  EXPECT_NEAR(vA.x, vB.x, 1e-4f);
  EXPECT_NEAR(vA.y, vB.y, 1e-4f);
  EXPECT_NEAR(vA.z, vB.z, 1e-4f);
}

}  // namespace

// Runs the same checks with both settings because only the detector's category depends on them:
// the box, its corner and the target copies must come out alike.
TEST_F(VQ1DoorController, TheBoxExtendsFromTheCornerAndTheDetectorHearsPlayersOnlyOrAnything) {
  for (BOOL bPlayersOnly : {TRUE, FALSE}) {
    SCOPED_TRACE(testing::Message() << "players only " << bPlayersOnly);
    // A turn of 0.7 radians about the y axis, given by half its angle. With an unturned corner, an
    // offset wrongly taken along the world's axes would give the same box centre and go unnoticed.
    const Quaternion qTurn(0.0f, std::sin(0.35f), 0.0f, std::cos(0.35f));
    CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
    pdcp->SetPlacement(QuatVect(qTurn, Vector3f(3, 1, -2)));
    pdcp->ep_fWidth = 4.0f;
    pdcp->ep_fHeight = 2.0f;
    pdcp->ep_bPlayersOnly = bPlayersOnly;
    CVQ1DoorControllerEntity *pen = NewController(pdcp);
    const CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
    const CPrimitiveHull *phu = pen->en_phu.Get();
    ASSERT_NE(pre, nullptr);
    ASSERT_NE(phu, nullptr);
    EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
    // The width serves for both horizontal sides and the height for y only, so width 4 and height
    // 2 give a box of 4 by 2 by 4.
    EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(4, 2, 4));
    EXPECT_EQ(pre->re_colColor, 0x80000000UL);
    EXPECT_EQ(phu->hu_pdPrimitive, CPrimitiveDesc(PRT_BOX, 4, 2, 4));
    // The detector is no part of a physics body. It hangs below the box renderable, which is why
    // it follows when the entity is moved further down.
    EXPECT_EQ(phu->GetBody(), nullptr);
    EXPECT_EQ(phu->as_pasParent, pre);
    EXPECT_EQ(phu->hu_caCategory.ca_idCategory, IDENT(bPlayersOnly ? "playerdetector" : "detector"));
    // The box is centred half its size along the corner's own axes.
    ExpectNear(pre->GetAbsolutePlacement().v, Vector3f(3, 1, -2) + qTurn.Rotate(Vector3f(2, 1, 2)));
    // The entity answers with its corner, although what it places is a box around a centre half a
    // size away.
    ExpectNear(pen->GetPlacement().v, Vector3f(3, 1, -2));
    pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-5, 0, 7)));
    // The hull must have moved along: the corner (-5, 0, 7) plus half the size, (2, 1, 2), is (-3,
    // 1, 9).
    ExpectNear(phu->GetAbsolutePlacement().v, Vector3f(-3, 1, 9));
    ExpectNear(pen->GetPlacement().v, Vector3f(-5, 0, 7));
    Box3f box;
    pen->GetBoundingBox(box);
    // The bounds are relative to the corner, so they start at zero even though the controller now
    // stands at (-5, 0, 7).
    EXPECT_EQ(box, Box3f(0, 0, 0, 4, 2, 4));
    EXPECT_EQ(pdcp->GetEditorBox(), Box3f(0, 0, 0, 4, 2, 4));
    // The properties' own copies, as set up.
    EXPECT_EQ(pen->en_henTarget1.Get(), dc_penTarget1);
    EXPECT_EQ(pen->en_henTarget2.Get(), dc_penTarget2);
    EXPECT_EQ(pen->en_henLockedTarget.Get(), dc_penLocked);
    EXPECT_EQ(pen->en_dcisInternalState, DCIS_AUTO);
  }
}

// Each row makes a fresh controller, while the player and the recorders are shared by all rows.
// Whatever a row changes on those must be put back or allowed for.
TEST_F(VQ1DoorController, AnAutomaticControllerOpensForValidActivatorsOnly) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  struct SCase {
    const char *strToucher;
    BOOL bPlayersOnly;
    BOOL bOpens;
  };
  // Being alive matters for players and characters whatever the setting, while a thing, which has
  // no life to check, opens the doors as soon as "players only" is off.
  const SCase acases[] = {
    {"player", TRUE, TRUE},         {"player", FALSE, TRUE},
    {"dead player", TRUE, FALSE},   {"dead player", FALSE, FALSE},
    {"character", TRUE, FALSE},     {"character", FALSE, TRUE},
    {"dead character", FALSE, FALSE}, {"thing", TRUE, FALSE},
    {"thing", FALSE, TRUE},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << c.strToucher << ", players only " << c.bPlayersOnly);
    CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
    pdcp->ep_bPlayersOnly = c.bPlayersOnly;
    CVQ1DoorControllerEntity *pen = NewController(pdcp);
    const std::string strToucher = c.strToucher;
    // The player is the toucher unless the row names another, so "player" and "dead player" both
    // fall through to it.
    CEntity *penToucher = ppup;
    if (strToucher == "character") penToucher = NewCharacter(TRUE);
    if (strToucher == "dead character") penToucher = NewCharacter(FALSE);
    if (strToucher == "thing") penToucher = NewRecorder();
    // The flags are kept whole and put back right after the touch. Otherwise the player would
    // still be dead in the rows that follow, and in the checks below.
    const ULONG ulAlive = ppup->en_pnfNetFlags;
    if (strToucher == "dead player") ppup->en_pnfNetFlags &= ~PNF_ALIVE;
    // The recorders go on counting from row to row, so a row is judged by its increase. After the
    // two living player rows they stand at {2, 2, 0}, and the dead player must leave them there.
    const std::vector<size_t> actBefore = Triggers();
    Touch(pen, penToucher);
    ppup->en_pnfNetFlags = ulAlive;
    const size_t ct = c.bOpens ? 1 : 0;
    EXPECT_EQ(Triggers(), (std::vector<size_t>{actBefore[0] + ct, actBefore[1] + ct, actBefore[2]}));
    // A refused toucher must not be remembered as the causer either, so the handle of this fresh
    // controller stays empty.
    EXPECT_EQ(pen->en_henCaused.Get(), c.bOpens ? penToucher : nullptr);
    if (c.bOpens) {
      // Both doors hear who caused it.
      EXPECT_EQ(dc_penTarget1->tr_aiEvents.back(), EEID_TRIGGER);
      EXPECT_EQ(dc_penTarget2->tr_aulCausers.back(), Handle<CEntity>(penToucher).GetValue());
    }
  }
}

// Follows one controller through its whole life: closed, where touches only reach the locked
// target, then opened by a trigger, then inert for good.
TEST_F(VQ1DoorController, ATriggeredControllerOpensItsDoorsOnceAndBecomesInert) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  CVQ1DoorControllerEntity *pen = NewController(NewControllerProperties(DT_TRIGGERED));
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_TRIGGERED);
  ASSERT_NE(pen->en_phu.Get(), nullptr);
  // Not yet triggered: each touch triggers the locked target, and starts
  // or stops do nothing.
  Touch(pen, ppup);
  Touch(pen, ppup);
  SendEntityEvent(nullptr, pen, EET_START, ppup);
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, ppup);
  // The two touches account for the 2. The start and the deactivation in between add nothing to
  // any of the three targets.
  EXPECT_EQ(Triggers(), (std::vector<size_t>{0, 0, 2}));
  EXPECT_EQ(dc_penLocked->tr_aulCausers.back(), Handle<CEntity>(ppup).GetValue());

  // The causer is another entity than the player who touched before, so the checks below can tell
  // that the doors hear of the sender of this trigger and not of the last toucher.
  CTrgRecorder *penCauser = NewRecorder();
  SendEntityEvent(nullptr, pen, EET_TRIGGER, penCauser);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{1, 1, 2}));
  EXPECT_EQ(dc_penTarget1->tr_aulCausers.back(), Handle<CEntity>(penCauser).GetValue());
  EXPECT_EQ(pen->en_henCaused.Get(), penCauser);
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_DUMMY);
  // The detector is released with the change of state. The fixture's Touch calls OnTouch directly,
  // now with a null hull of its own, so the inert state itself has to turn the touch away.
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
  // Inert: neither touches nor triggers do anything more.
  Touch(pen, ppup);
  SendEntityEvent(nullptr, pen, EET_TRIGGER, penCauser);
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, penCauser);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{1, 1, 2}));
  // The activation just sent must not bring the detector back, as it does for an automatic
  // controller.
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
}

// The first trigger changes only the state. The doors open at the next touch, so the same touch by
// the same player has a different effect before and after it.
TEST_F(VQ1DoorController, ATriggeredAutoControllerBecomesAutomaticAfterItsFirstTrigger) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  CVQ1DoorControllerEntity *pen = NewController(NewControllerProperties(DT_TRIGGEREDAUTO));
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_TRIGGERED_AUTO);
  Touch(pen, ppup);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{0, 0, 1}));
  // The trigger itself opens nothing.
  SendEntityEvent(nullptr, pen, EET_TRIGGER, ppup);
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_AUTO);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{0, 0, 1}));
  // Unlike the plain triggered type, this one still needs its detector after the trigger, since
  // touches are what open it from now on.
  ASSERT_NE(pen->en_phu.Get(), nullptr);
  Touch(pen, ppup);
  // The locked target stays at the 1 from before the trigger, while both doors go from 0 to 1.
  EXPECT_EQ(Triggers(), (std::vector<size_t>{1, 1, 1}));
  // Now switched off and on as an automatic one: no detector meanwhile.
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  EXPECT_TRUE(pen->en_bActive);
  EXPECT_NE(pen->en_phu.Get(), nullptr);
}

// The set-up must heed the active flag: a detector made regardless would let a switched-off
// controller be touched.
TEST_F(VQ1DoorController, AnInactiveAutomaticControllerStartsWithoutADetector) {
  CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
  pdcp->ep_bActive = FALSE;
  CVQ1DoorControllerEntity *pen = NewController(pdcp);
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
  // Deactivating it again changes nothing; activating makes the detector.
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  EXPECT_EQ(pen->en_phu.Get(), nullptr);
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  ASSERT_NE(pen->en_phu.Get(), nullptr);
  // The detector made late has the category that set-up would have given it. "Players only" was
  // left at its default here, which is on.
  EXPECT_EQ(pen->en_phu->hu_caCategory.ca_idCategory, IDENT("playerdetector"));
}

TEST_F(VQ1DoorController, ALockedControllerReactsOnlyToThePlayerItselfUntilUnlocked) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_LOCKED);
  pdcp->ep_kitKey = KIT_RAKEY;
  CVQ1DoorControllerEntity *pen = NewController(pdcp);
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_LOCKED);
  EXPECT_EQ(pen->en_kitKey, KIT_RAKEY);
  // "Players only" off (it is forced on at set-up, and the lock ignores it
  // anyway): still only the player.
  pen->en_bPlayersOnly = FALSE;
  // An automatic controller with "players only" off opens for both of these, so it is the locked
  // state that refuses them.
  Touch(pen, NewCharacter(TRUE));
  Touch(pen, NewRecorder());
  // A trigger does not unlock the door, even with the player as its causer.
  SendEntityEvent(nullptr, pen, EET_TRIGGER, ppup);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{0, 0, 0}));
  Touch(pen, ppup);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{0, 0, 1}));
  EXPECT_EQ(pen->en_dcisInternalState, DCIS_LOCKED);
  // What the picked key does: automatic, it opens for the player.
  pen->en_dcisInternalState = DCIS_AUTO;
  // The locked target keeps its count of 1: once the state is automatic, a touch goes to the two
  // doors instead of the warning.
  Touch(pen, ppup);
  EXPECT_EQ(Triggers(), (std::vector<size_t>{1, 1, 1}));
}

TEST_F(VQ1DoorController, ALockedControllerWithoutPlayersOnlyIsMadePlayersOnlyWithAWarning) {
  CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_LOCKED);
  pdcp->ep_bPlayersOnly = FALSE;
  // The warning is logged during set-up, so the collector has to exist before the controller is
  // made.
  CLogLines ll(LL_WARNING);
  CVQ1DoorControllerEntity *pen = NewController(pdcp);
  // The scene object's text holds the handle value of these very properties, which differs between
  // runs, and the name "Gate" that the fixture gives them.
  const std::string strScene = std::string("#SceneObject(CVQ1DoorControllerProperties::") +
                               std::to_string(Handle<CEntityProperties>(pdcp).GetValue()) + ", Gate)";
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Door controller " + strScene +
                                                 " is of 'Locked' type but it doesn't have 'Players only' set. "
                                                 "Making it 'Players only'.\n"});
  // The correction is written back to the properties as well as taken by the entity, so the two do
  // not disagree afterwards.
  EXPECT_TRUE(pdcp->ep_bPlayersOnly);
  EXPECT_TRUE(pen->en_bPlayersOnly);
  ASSERT_NE(pen->en_phu.Get(), nullptr);
  EXPECT_EQ(pen->en_phu->hu_caCategory.ca_idCategory, IDENT("playerdetector"));
  // Other types keep their setting silently.
  ll.Take();
  // The collector was emptied just above, so a line found below can only come from this second
  // controller.
  CVQ1DoorControllerProperties *pdcpAuto = NewControllerProperties(DT_AUTO);
  pdcpAuto->ep_bPlayersOnly = FALSE;
  EXPECT_FALSE(NewController(pdcpAuto)->en_bPlayersOnly);
  EXPECT_TRUE(ll.Lines().empty());
}

// The recorder's running count is noted after each of five steps, which shows in which step a
// trigger came and not just how many there were.
TEST_F(VQ1DoorController, OncePerEntryTriggersAgainOnlyAfterAStepOutsideWhileContinuousTriggersOnEveryTouch) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  struct SCase {
    DoorControllerTouchTriggering dctt;
    BOOL bTracks;
  };
  // DCTT_AUTO behaves as continuous here: an automatic controller tracks nobody unless it is told
  // to trigger once.
  const SCase acases[] = {{DCTT_AUTO, FALSE}, {DCTT_TRIGGER_ONCE, TRUE}, {DCTT_TRIGGER_CONTINUOS, FALSE}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "triggering " << c.dctt);
    CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
    pdcp->ep_dcttTouchTriggeringType = c.dctt;
    CVQ1DoorControllerEntity *pen = NewController(pdcp);
    EXPECT_EQ(pen->en_bTrackTouchingEntities, c.bTracks);
    // The recorder is shared by the three controllers, so it is emptied to let each sequence start
    // from zero.
    dc_penTarget1->tr_aiEvents.clear();
    // Touched in three steps running, then one step untouched, then again.
    const BOOL abTouched[] = {TRUE, TRUE, TRUE, FALSE, TRUE};
    std::vector<size_t> act;
    for (BOOL bTouched : abTouched) {
      if (bTouched) Touch(pen, ppup);
      // The steps are made by hand, after the touch as they close off what was touched since the
      // last one. The flag is checked because a controller that does not track never asks for
      // steps.
      if (pen->en_bOnStepEnabled) pen->OnStep();
      act.push_back(dc_penTarget1->tr_aiEvents.size());
    }
    if (c.bTracks) {
      // The first three touches are one stay and give one trigger. The fourth step finds no touch
      // and forgets the player, so the fifth counts as a new entry and makes it 2.
      EXPECT_EQ(act, (std::vector<size_t>{1, 1, 1, 1, 2}));
      EXPECT_TRUE(pen->IsStepping());
    } else {
      // Every touch adds one, so the count rises to 3, rests in the untouched step and ends at 4.
      EXPECT_EQ(act, (std::vector<size_t>{1, 2, 3, 3, 4}));
      EXPECT_FALSE(pen->IsStepping());
    }
  }
}

// Tracking uses two lists: one gathers the touches of the current step, the other holds those of
// the step before. OnStep exchanges their roles.
TEST_F(VQ1DoorController, ATrackingControllerStopsSteppingWhenNothingTouchesItAndForgetsVanishedTouchers) {
  CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
  pdcp->ep_bPlayersOnly = FALSE;
  pdcp->ep_dcttTouchTriggeringType = DCTT_TRIGGER_ONCE;
  CVQ1DoorControllerEntity *pen = NewController(pdcp);
  CTrgRecorder *penThing = NewRecorder();
  CTrgRecorder *penGone = NewRecorder();
  Touch(pen, penThing);
  Touch(pen, penThing);
  Touch(pen, penGone);
  EXPECT_TRUE(pen->IsStepping());
  // Deleted between its touch and the step, so the list being gathered still refers to it when
  // OnStep runs.
  penGone->Delete();
  pen->OnStep();
  // Three touches by two things before the first step make a single trigger.
  EXPECT_EQ(dc_penTarget1->tr_aiEvents.size(), 1u);
  // One minus the active index picks the list of the step just closed. It holds only the remaining
  // thing, once: the second touch added no duplicate and the deleted one was dropped.
  EXPECT_EQ(pen->en_aeaTouchedEntities[1 - pen->en_iActiveTouchedEntitiesArray].Count(), 1);
  // A step without touches: the previous list is released and the
  // stepping ends.
  pen->OnStep();
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_FALSE(pen->en_bOnStepEnabled);
  // The two counts are added so that the check holds whichever list is active now.
  EXPECT_EQ(pen->en_aeaTouchedEntities[0].Count() + pen->en_aeaTouchedEntities[1].Count(), 0);
}

TEST_F(VQ1DoorController, ATargetThatDeletesTheControllerEndsItsTriggering) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_TRIGGERED);
  pdcp->ep_dcttTouchTriggeringType = DCTT_TRIGGER_ONCE;
  CVQ1DoorControllerEntity *pen = NewController(pdcp);
  // The first target deletes the controller while the controller is still in the middle of
  // triggering its targets.
  dc_penTarget1->tr_henDeleteOnEvent = pen;
  // The handle is taken beforehand because the plain pointer must not be used once the event has
  // been sent.
  const Handle<CEntity> hen(pen);
  SendEntityEvent(nullptr, pen, EET_TRIGGER, ppup);
  EXPECT_EQ(hen.Get(), nullptr);
  // The second target gets nothing: the controller has to notice after the first one that it is
  // gone, and stop without touching its own members.
  EXPECT_EQ(Triggers(), (std::vector<size_t>{1, 0, 0}));
}

TEST_F(VQ1DoorController, ValuesThatCannotBeUsedTakeTheirDefaultsAfterReading) {
  // Reports of earlier repairs would keep the same warnings from being logged again and lower the
  // count checked at the end.
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    FLOAT fWidth, fHeight;
    SLONG slType, slTriggering;
    FLOAT fWidthAfter, fHeightAfter;
    DoorType dtAfter;
    DoorControllerTouchTriggering dcttAfter;
  };
  // The middle row holds the highest type and triggering that are kept, 3 and 2. The rows around
  // it go one beyond them, to 4 and 3, and below zero, and fall back to the automatic values.
  const SCase acases[] = {
    {fNaN, -fInf, 4, -1, 2.0f, 3.0f, DT_AUTO, DCTT_AUTO},
    {0.5f, 6.0f, 3, 2, 0.5f, 6.0f, DT_TRIGGEREDAUTO, DCTT_TRIGGER_CONTINUOS},
    {1.0f, 1.0f, -7, 3, 1.0f, 1.0f, DT_AUTO, DCTT_AUTO},
  };
  for (const SCase &c : acases) {
    CVQ1DoorControllerProperties *pdcp = NewControllerProperties(DT_AUTO);
    pdcp->ep_fWidth = c.fWidth;
    pdcp->ep_fHeight = c.fHeight;
    pdcp->ep_dtType = (DoorType)c.slType;
    pdcp->ep_dcttTouchTriggeringType = (DoorControllerTouchTriggering)c.slTriggering;
    // Called by hand, as the values were set in memory and not read from a file.
    pdcp->mdPostRead();
    EXPECT_EQ(pdcp->ep_fWidth, c.fWidthAfter);
    EXPECT_EQ(pdcp->ep_fHeight, c.fHeightAfter);
    EXPECT_EQ(pdcp->ep_dtType, c.dtAfter);
    EXPECT_EQ(pdcp->ep_dcttTouchTriggeringType, c.dcttAfter);
  }
  // A saved controller's sizes place its box as before its set-up.
  CVQ1DoorControllerEntity *pen = NewController(NewControllerProperties(DT_AUTO));
  pen->en_fWidth = fNaN;
  pen->en_fHeight = fInf;
  pen->mdPostRead();
  // The entity falls back to 1 for both sizes, not to the 2 and 3 that its properties take.
  EXPECT_EQ(pen->en_fWidth, 1.0f);
  EXPECT_EQ(pen->en_fHeight, 1.0f);
  // Eight values are repaired but six warnings logged: four from the first row and two from the
  // entity. The last row's type and triggering were already reported by the first.
  EXPECT_EQ(ll.Lines().size(), 6u);
  gmForgetValueRepairReports();
}
