// The generic motor: which bodies its joint joins, its stops from the
// template, the setters and whom they wake, the relative velocity, the
// network (priority, drive state, anchors, re-attaching, values that are no
// number) and repairs after reading.

#include "Game/WorldObjects/Joints/GenericMotorEntity.h"
#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Support/NetTwin.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Renderables/Simple/JointRenderable.h"
#include "Network/NetworkState.h"
#include <functional>
#include <limits>
#include <vector>

namespace {

// NaN compares unequal even to itself, so a value that slipped through would fail any of the
// EXPECT_EQ checks made on it below.
constexpr FLOAT gmt_fNaN = std::numeric_limits<FLOAT>::quiet_NaN();

// Boxes are the ends and the motor is built from properties that name them. Two motors can share
// the same boxes, which the network tests use to let one act as server and the other as client.
class GenericMotor : public PropWorldFixture {
protected:
  CEntityClass *gm_pecMotor = nullptr;
  void SetUp(void) override {
    PropWorldFixture::SetUp();
    gm_pecMotor = RegisterClass("CGenericMotorEntity", "CGenericMotorProperties", 0x19004);
  }
  CPropEntity *NewBox(const Vector3f &vAt) {
    return PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect(Quaternion::Identity(), vAt)));
  }
  // Null gives null here and in PropertiesOf, so a test can pass a missing end straight through.
  static CBody *BodyOf(CPropEntity *pen) { return pen != nullptr ? pen->GetFirstBody() : nullptr; }
  // A motor's properties refer to the ends by their properties rather than by the entities, so
  // this finds the way back.
  static CEntityProperties *PropertiesOf(CEntity *pen) {
    return pen != nullptr ? wldFindEntityProperties(pen) : nullptr;
  }
  // A motor placed at the position between the "Root" parts of the two
  // entities (none where null), booted.
  CGenericMotorEntity *NewMotor(CPropEntity *penSrc, CPropEntity *penDst, const Vector3f &vAt,
                                CGenericMotorProperties **ppgmp = nullptr) {
    // The properties are allocated directly instead of through the class, so the class pointer has
    // to be set by hand before CreateEntity.
    CGenericMotorProperties *pgmp = new (mdTypeOf<CGenericMotorProperties>()) CGenericMotorProperties;
    pgmp->ep_pecClass = gm_pecMotor;
    pgmp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
    pgmp->ep_hepSrc = PropertiesOf(penSrc);
    // The part name is set even for a missing end; with no properties on that side it finds no
    // body.
    pgmp->ep_idSrcPart = IDENT("Root");
    pgmp->ep_hepDst = PropertiesOf(penDst);
    pgmp->ep_idDstPart = IDENT("Root");
    // The properties outlive the entity, so a caller can edit them and create a second motor from
    // them.
    if (ppgmp != nullptr) *ppgmp = pgmp;
    pgmp->CEntityProperties::CreateEntity();
    CGenericMotorEntity *pen = dynamic_cast<CGenericMotorEntity *>(pgmp->ep_penEntity);
    EXPECT_NE(pen, nullptr);
    // Booting comes last, once the entity exists and its ends are named.
    if (pen != nullptr) pen->OnBoot();
    return pen;
  }
  static BOOL IsAwake(const CBody *pbo) { return (pbo->as_ulFlags & ASF_ACTIVE) != 0; }
  // The server's members as the client receives them; the network maps
  // entity handles to the client's own entities, here the same ones.
  static void CopyUpdate(CGenericMotorEntity *pen, CGenericMotorEntity *penTwin) {
    // Brings the replicated members up to date with the joint. Without it the copy would carry the
    // state of the last sync.
    pen->PrepareNetSync();
    // In a helper a failed ASSERT returns only from the helper. That is why the callers wrap these
    // helpers in ASSERT_NO_FATAL_FAILURE, which also stops the test.
    ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
    penTwin->en_henSrc = pen->en_henSrc;
    penTwin->en_henDst = pen->en_henDst;
  }
  static void Replicate(CGenericMotorEntity *pen, CGenericMotorEntity *penTwin) {
    ASSERT_NO_FATAL_FAILURE(CopyUpdate(pen, penTwin));
    penTwin->ApplyReceivedState(0);
  }
};

// The source slot is filled first: with only a destination given, its body becomes the joint's
// source and the destination stays null. Only with no body at all is the joint left disabled, and
// it still exists then.
TEST_F(GenericMotor, TheJointJoinsTheNamedBodiesOrHoldsOneToTheWorld) {
  CPropEntity *penA = NewBox(Vector3f(0, 5, 0));
  CPropEntity *penB = NewBox(Vector3f(0, 3, 0));
  ASSERT_NE(BodyOf(penA), nullptr);
  ASSERT_NE(BodyOf(penB), nullptr);
  const struct {
    CPropEntity *penSrc, *penDst;
    CBody *pboSrc, *pboDst;
  } aCases[] = {
    {penA, penB, BodyOf(penA), BodyOf(penB)},
    {penA, penA, BodyOf(penA), nullptr},   // the same body: to the world
    {nullptr, penB, BodyOf(penB), nullptr},
    {penA, nullptr, BodyOf(penA), nullptr},
    {nullptr, nullptr, nullptr, nullptr},
  };
  for (const auto &c : aCases) {
    CGenericMotorEntity *pen = NewMotor(c.penSrc, c.penDst, Vector3f(0, 4, 0));
    ASSERT_NE(pen, nullptr);
    CGenericMotorJoint *pjo = pen->en_pjoJoint;
    ASSERT_NE(pjo, nullptr);
    EXPECT_EQ(pjo->jo_pboSrc, c.pboSrc);
    EXPECT_EQ(pjo->jo_pboDst, c.pboDst);
    EXPECT_EQ(pjo->IsEnabled(), c.pboSrc != nullptr);
    if (c.pboSrc != nullptr) {
      EXPECT_EQ(pjo->jo_penOwner, pen);
    }
    // Detached or not, the setters change the limits.
    pen->SetForceX(500.0f);
    pen->SetPositionZ(2.0f);
    pen->SetTorqueP(200.0f);
    pen->SetPositionH(90.0f);
    EXPECT_EQ(pjo->jo_jolXAxisLimit.jol_fFmax, 500.0f);
    EXPECT_EQ(pjo->jo_jolZAxisLimit.jol_fDesiredPosition, 2.0f);
    EXPECT_EQ(pjo->jo_jolPitchLimit.jol_fFmax, 200.0f);
    EXPECT_NEAR(pjo->jo_jolHeadingLimit.jol_fDesiredPosition, 1.5707964f, 1e-6f);
    // Each case deletes its motor, so the next one doesn't share the boxes with an earlier joint.
    pen->Delete();
  }
}

TEST_F(GenericMotor, ANewTemplateIsOpenAndTheJointTakesItsStopsAtThePlacement) {
  CGenericMotorProperties &gmp = *new (mdTypeOf<CGenericMotorProperties>()) CGenericMotorProperties;
  ASSERT_NE(gmp.ep_pjtGenMotor, nullptr);
  const CGenericMotorJointTemplate &jt = *gmp.ep_pjtGenMotor;
  // An open stop is written as -3e38 or 3e38, not as infinity, so it stays a finite number and
  // passes the finiteness repair after reading.
  for (FLOAT f : {jt.jt_fLo_H, jt.jt_fLo_P, jt.jt_fLo_X, jt.jt_fLo_Y, jt.jt_fLo_Z}) EXPECT_EQ(f, -3e38f);
  for (FLOAT f : {jt.jt_fHi_H, jt.jt_fHi_P, jt.jt_fHi_X, jt.jt_fHi_Y, jt.jt_fHi_Z}) EXPECT_EQ(f, 3e38f);
  EXPECT_EQ(gmp.GetEditorBox(), Box3f(-0.15f, -0.15f, -0.15f, 0.15f, 0.15f, 0.15f));
  mdDeleteObject(mdTypeOf<CGenericMotorProperties>(), &gmp);

  CPropEntity *penA = NewBox(Vector3f(0, 5, 0));
  CGenericMotorProperties *pgmp = nullptr;
  CGenericMotorEntity *pen = NewMotor(penA, nullptr, Vector3f(1, 6, 0), &pgmp);
  ASSERT_NE(pen, nullptr);
  // A later edit of the properties' template does not reach the entity's copy.
  pgmp->ep_pjtGenMotor->jt_fHi_H = 90.0f;
  // These edits are meant for the second entity created below. The first must not see them.
  pgmp->ep_pjtGenMotor->jt_fLo_X = -1.0f;
  EXPECT_NE(pen->en_pjtGenMotor, pgmp->ep_pjtGenMotor);
  EXPECT_EQ(pen->en_pjtGenMotor->jt_fHi_H, 3e38f);
  ASSERT_NE(pen->en_preJoint.Get(), nullptr);
  EXPECT_NE(pen->en_preJoint->jr_pjtJointToRender, nullptr);
  // There are three separate templates: the properties', the entity's and the renderable's. None
  // may be deleted or edited as if it were one of the others.
  EXPECT_NE(pen->en_preJoint->jr_pjtJointToRender, pen->en_pjtGenMotor);
  EXPECT_EQ(pen->en_preJoint->GetAbsolutePlacement().v, Vector3f(1, 6, 0));
  pen->Delete();
  // The same properties create a second motor, which now copies the edited template. It isn't
  // booted, so the stops and anchors checked below are in place without OnBoot.
  pgmp->CEntityProperties::CreateEntity();
  pen = dynamic_cast<CGenericMotorEntity *>(pgmp->ep_penEntity);
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(pen->en_pjoJoint, nullptr);
  // Angular stops are turned from degrees into radians, 90 into 1.5707964, while linear stops are
  // taken as they are. The Y axis was not edited and stays open.
  EXPECT_NEAR(pen->en_pjoJoint->jo_jolHeadingLimit.jol_fHiStop, 1.5707964f, 1e-6f);
  EXPECT_EQ(pen->en_pjoJoint->jo_jolXAxisLimit.jol_fLoStop, -1.0f);
  EXPECT_EQ(pen->en_pjoJoint->jo_jolYAxisLimit.jol_fHiStop, 3e38f);
  // The anchor sits at the motor's placement, seen from the source.
  EXPECT_NEAR(pen->en_pjoJoint->jo_qvPosInSrc.v.x, 1.0f, 1e-6f);
  // The motor at (1, 6, 0) minus the box at (0, 5, 0) gives (1, 1, 0). With no destination body,
  // the other anchor is the placement in the world.
  EXPECT_NEAR(pen->en_pjoJoint->jo_qvPosInSrc.v.y, 1.0f, 1e-6f);
  EXPECT_EQ(pen->en_pjoJoint->jo_qvPosInDst.v, Vector3f(1, 6, 0));
}

// The flags on a joint limit say whether an angular setter made a change that counts. A velocity
// is stored even when its flag is false, but a target position within a degree of the old one is
// dropped.
TEST_F(GenericMotor, AngularSettersCountOneDegreeAsTheLeastChange) {
  CGenericMotorEntity *pen = NewMotor(NewBox(Vector3f(0, 5, 0)), nullptr, Vector3f(0, 6, 0));
  ASSERT_NE(pen, nullptr);
  // A reference into the live joint, so each setter's effect shows here at once.
  CJointLimit &jolH = pen->en_pjoJoint->jo_jolHeadingLimit;
  const struct {
    FLOAT fDegrees;
    BOOL bUpdated;
  } aCases[] = {{0.5f, FALSE}, {-0.5f, FALSE}, {2.0f, TRUE}, {-2.0f, TRUE}};
  for (const auto &c : aCases) {
    pen->SetAngVelocityH(c.fDegrees);
    // For example, 0.5 degrees is stored as 0.5 * 0.017453292 = 0.0087266 radians, although the
    // flag stays false.
    EXPECT_NEAR(jolH.jol_fVelocity, c.fDegrees * 0.017453292f, 1e-7f) << c.fDegrees;
    EXPECT_EQ(jolH.jol_bAngVelocityUpdated, c.bUpdated) << c.fDegrees;
  }
  pen->SetAngVelocityH(0.5f);
  EXPECT_NEAR(jolH.jol_fVelocity, 0.0087f, 0.0001f);

  CJointLimit &jolP = pen->en_pjoJoint->jo_jolPitchLimit;
  // Torque and velocity are set before the target so that the snapshot taken below holds values
  // whose loss would show.
  pen->SetTorqueP(200.0f);
  pen->SetAngVelocityP(30.0f);
  pen->SetPositionP(30.0f);
  EXPECT_NEAR(jolP.jol_fDesiredPosition, 0.5235988f, 1e-6f);
  EXPECT_FALSE(jolP.jol_bSameAngPosition);
  EXPECT_TRUE(jolP.jol_bAngVelocityUpdated);
  // Within a degree only the two flags change.
  const CJointLimit jolBefore = jolP;
  // 30.9 is 0.9 degrees from the 30 already set, so the target stays at 0.5235988 radians.
  pen->SetPositionP(30.9f);
  EXPECT_EQ(jolP.jol_fDesiredPosition, jolBefore.jol_fDesiredPosition);
  EXPECT_EQ(jolP.jol_fFmax, jolBefore.jol_fFmax);
  EXPECT_EQ(jolP.jol_fVelocity, jolBefore.jol_fVelocity);
  EXPECT_EQ(jolP.jol_fLoStop, jolBefore.jol_fLoStop);
  EXPECT_TRUE(jolP.jol_bSameAngPosition);
  EXPECT_FALSE(jolP.jol_bAngVelocityUpdated);
  // Clearing the target follows the same rule.
  pen->SetNoDesiredPosP();
  // Going from 30 degrees to no target counts as a change, so the flag is false. The second call
  // finds the target already cleared and sets it to true.
  EXPECT_EQ(jolP.jol_fDesiredPosition, PHY_NO_DESIRED_POSITION);
  EXPECT_FALSE(jolP.jol_bSameAngPosition);
  pen->SetNoDesiredPosP();
  EXPECT_TRUE(jolP.jol_bSameAngPosition);
}

// The motor hangs the box from the world, so its targets are offsets from the anchor at (0, 5, 0).
// Without enough force on Y the box would sink under its own weight.
TEST_F(GenericMotor, TheStepDrivesAHangingBoxToItsTargets) {
  CPropEntity *penBox = NewBox(Vector3f(0, 5, 0));
  CGenericMotorEntity *pen = NewMotor(penBox, nullptr, Vector3f(0, 5, 0));
  ASSERT_NE(pen, nullptr);
  // Forces and torques well above the box's weight.
  const FLOAT fForce = 1000.0f * BodyOf(penBox)->GetMass();
  // Pitch is left out: it gets no torque, speed or target here, and no check is made on it.
  for (void (CGenericMotorEntity::*pf)(FLOAT) :
       {&CGenericMotorEntity::SetForceX, &CGenericMotorEntity::SetForceY, &CGenericMotorEntity::SetForceZ,
        &CGenericMotorEntity::SetTorqueH}) {
    (pen->*pf)(fForce);
  }
  pen->SetVelocityX(1.0f);
  pen->SetVelocityY(1.0f);
  pen->SetVelocityZ(1.0f);
  // The targets lead to the world position (0.5, 5, -0.25).
  pen->SetPositionX(0.5f);
  pen->SetPositionY(0.0f);
  pen->SetPositionZ(-0.25f);
  pen->SetAngVelocityH(45.0f);
  pen->SetPositionH(30.0f);
  ecf_game.ftg_fStep = 1.0f / 60.0f;
  // 180 steps of 1/60 make 3 seconds. At speed 1 the longest way, 0.5, takes about half a second,
  // and 30 degrees at 45 per second take about 0.67, so the box must also hold its targets for the
  // rest of the time.
  for (INDEX i = 0; i < 180; i++) {
    // The game clock and the physics move on by the same step, one after the other.
    StepBy(1.0 / 60.0);
    ecf_pwo->wo_ppdPhysics->Step();
  }
  const CBody *pbo = BodyOf(penBox);
  const Vector3f v = pbo->GetAbsolutePlacement().v;
  EXPECT_NEAR(v.x, 0.5f, 0.01f);
  EXPECT_NEAR(v.y, 5.0f, 0.01f);
  EXPECT_NEAR(v.z, -0.25f, 0.01f);
  const CGenericMotorJoint &jo = *pen->en_pjoJoint;
  // The source anchor is turned into the world by its body's rotation. The destination anchor is
  // used as it is, because without a destination body it is already in world terms.
  const FLOAT fHeading =
      CGenericMotorJoint::HeadingAngle(pbo->GetAbsolutePlacement().q * jo.jo_qvPosInSrc.q, jo.jo_qvPosInDst.q);
  EXPECT_NEAR(fHeading, 0.5235988f, 0.01f);
}

// Both bodies follow the same rule, so a setter that wakes only one of them fails.
TEST_F(GenericMotor, ClearingATargetLetsSleepingBodiesSleepAndEveryOtherSetterWakesThem) {
  CPropEntity *penA = NewBox(Vector3f(0, 5, 0));
  CPropEntity *penB = NewBox(Vector3f(0, 3, 0));
  CGenericMotorEntity *pen = NewMotor(penA, penB, Vector3f(0, 4, 0));
  ASSERT_NE(pen, nullptr);
  CGenericMotorJoint *pjo = pen->en_pjoJoint;
  using FSetter = std::function<void(CGenericMotorEntity *)>;
  // Member function pointers without arguments fit FSetter as they are, since std::function calls
  // them on the motor passed in. GetLinearVelocity is in the list because reading must not wake
  // anybody either.
  const std::vector<FSetter> afQuiet = {
    &CGenericMotorEntity::SetNoDesiredPosX, &CGenericMotorEntity::SetNoDesiredPosY,
    &CGenericMotorEntity::SetNoDesiredPosZ, &CGenericMotorEntity::SetNoDesiredPosH,
    &CGenericMotorEntity::SetNoDesiredPosP, [](CGenericMotorEntity *p) { p->GetLinearVelocity(); },
  };
  // Binds the argument 3 to a setter, so that all of them share one signature. A new setter
  // belongs in one of these two lists.
  auto Arg = [](void (CGenericMotorEntity::*pf)(FLOAT)) {
    return FSetter([pf](CGenericMotorEntity *p) { (p->*pf)(3.0f); });
  };
  const std::vector<FSetter> afWaking = {
    Arg(&CGenericMotorEntity::SetForceX),       Arg(&CGenericMotorEntity::SetForceY),
    Arg(&CGenericMotorEntity::SetForceZ),       Arg(&CGenericMotorEntity::SetVelocityX),
    Arg(&CGenericMotorEntity::SetVelocityY),    Arg(&CGenericMotorEntity::SetVelocityZ),
    Arg(&CGenericMotorEntity::SetPositionX),    Arg(&CGenericMotorEntity::SetPositionY),
    Arg(&CGenericMotorEntity::SetPositionZ),    Arg(&CGenericMotorEntity::SetTorqueH),
    Arg(&CGenericMotorEntity::SetTorqueP),      Arg(&CGenericMotorEntity::SetAngVelocityH),
    Arg(&CGenericMotorEntity::SetAngVelocityP), Arg(&CGenericMotorEntity::SetPositionH),
    Arg(&CGenericMotorEntity::SetPositionP),
  };
  for (size_t i = 0; i < afQuiet.size() + afWaking.size(); i++) {
    // Both are put to sleep on every pass; otherwise a body woken by one setter would still be
    // awake for the next.
    pjo->jo_pboSrc->Sleep();
    pjo->jo_pboDst->Sleep();
    const BOOL bWakes = i >= afQuiet.size();
    (bWakes ? afWaking[i - afQuiet.size()] : afQuiet[i])(pen);
    // The index printed on failure runs through both lists: 0 to 5 are the quiet calls, 6 and up
    // the waking ones.
    EXPECT_EQ(IsAwake(pjo->jo_pboSrc), bWakes) << i;
    EXPECT_EQ(IsAwake(pjo->jo_pboDst), bWakes) << i;
  }
}

TEST_F(GenericMotor, TheLinearVelocityIsTheDestinationsRelativeMotionInItsFrame) {
  CPropEntity *penA = NewBox(Vector3f(0, 5, 0));
  CPropEntity *penB = NewBox(Vector3f(0, 3, 0));
  CGenericMotorEntity *pen = NewMotor(penA, penB, Vector3f(0, 4, 0));
  ASSERT_NE(pen, nullptr);
  CBody *pboA = BodyOf(penA), *pboB = BodyOf(penB);
  // Velocities are written straight into the bodies and no physics step runs, so the values read
  // are exactly the ones set here.
  pboA->bo_vVelocity = Vector3f(1, 2, 3);
  pboB->bo_vVelocity = Vector3f(1, 2, 3);
  EXPECT_EQ(pen->GetLinearVelocity(), Vector3f(0, 0, 0));
  // The destination turned a quarter about Y after attaching: the world
  // velocity seen in its turned frame.
  const Quaternion qTurn = mthAnglesToQuaternion(Vector3f(1.5707964f, 0, 0));
  // Only the rotation changes and the joint isn't attached again, so the destination's anchor
  // keeps its old local value and turns with the body.
  pboB->SetAbsolutePlacement(QuatVect(qTurn, pboB->GetAbsolutePlacement().v));
  // The destination's (2, 2, 3) minus the source's (1, 2, 3) leaves (1, 0, 0) in the world.
  pboB->bo_vVelocity = Vector3f(2, 2, 3);
  const Vector3f vRel = pen->GetLinearVelocity();
  // Turning the result back by the destination anchor's world rotation must give that (1, 0, 0)
  // again. This checks the frame without spelling out which axis the quarter turn maps it to.
  const Vector3f vBack = (qTurn * pen->en_pjoJoint->jo_qvPosInDst.q).Rotate(vRel);
  EXPECT_NEAR(vBack.x, 1.0f, 1e-5f);
  EXPECT_NEAR(vBack.y, 0.0f, 1e-5f);
  EXPECT_NEAR(vBack.z, 0.0f, 1e-5f);
  EXPECT_NEAR(Length(vRel), 1.0f, 1e-5f);
  // Held to the world, the source's velocity counts against a still world.
  CGenericMotorEntity *penWorld = NewMotor(penA, nullptr, Vector3f(0, 6, 0));
  ASSERT_NE(penWorld, nullptr);
  const Vector3f vWorld = penWorld->GetLinearVelocity();
  // The world takes the destination's place with velocity zero, so the result is zero minus the
  // source's (1, 2, 3).
  EXPECT_NEAR(vWorld.x, -1.0f, 1e-6f);
  EXPECT_NEAR(vWorld.y, -2.0f, 1e-6f);
  EXPECT_NEAR(vWorld.z, -3.0f, 1e-6f);
}

// The distance is taken from the motor at the origin, not from its box at y = 5: at 100 units the
// box's distance would miss the expected value by more than the tolerance.
TEST_F(GenericMotor, ThePriorityFallsWithTheDistanceToTheClosestLivingPlayer) {
  CPropEntity *penA = NewBox(Vector3f(0, 5, 0));
  CGenericMotorEntity *pen = NewMotor(penA, nullptr, Vector3f(0, 0, 0));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);
  EXPECT_FLOAT_EQ(pen->GetNetworkPriority(), 5.025f);  // no player: as near as can be
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Ann", Vector3f(0, 0, 100));
  // Without this flag the new player would be passed over.
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  // The rows fit 5.05 - 0.025 * distance with the distance held between 1 and 200. So 0.5 counts
  // as 1 and gives 5.025, 100 gives 5.05 - 2.5 = 2.55, and 500 counts as 200 and gives 0.05.
  const struct {
    FLOAT fDistance, fPriority;
  } aCases[] = {{0.5f, 5.025f}, {100.0f, 2.55f}, {200.0f, 0.05f}, {500.0f, 0.05f}};
  for (const auto &c : aCases) {
    Place(ppup, Vector3f(0, 0, c.fDistance));
    EXPECT_NEAR(pen->GetNetworkPriority(), c.fPriority, 1e-5f) << c.fDistance;
  }
  // A dead player counts as none.
  ppup->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  EXPECT_FLOAT_EQ(pen->GetNetworkPriority(), 5.025f);
  // The motor is relevant as far as its source entity is. With no ends at all the distance is
  // zero.
  EXPECT_EQ(pen->GetRelevantDistance(), penA->GetRelevantDistance());
  CGenericMotorEntity *penLoose = NewMotor(nullptr, nullptr, Vector3f(0, 0, 0));
  ASSERT_NE(penLoose, nullptr);
  EXPECT_EQ(penLoose->GetRelevantDistance(), 0.0f);
}

TEST_F(GenericMotor, AClientTakesTheDriveStateAndAnchorsAndWakesOnlyOnAChange) {
  CPropEntity *penA = NewBox(Vector3f(0, 5, 0));
  CPropEntity *penB = NewBox(Vector3f(0, 3, 0));
  CGenericMotorEntity *pen = NewMotor(penA, penB, Vector3f(0, 4, 0));
  // The twin knows only the source: the server's destination re-attaches it.
  CGenericMotorEntity *penTwin = NewMotor(penA, nullptr, Vector3f(0, 4, 0));
  ASSERT_NE(pen, nullptr);
  ASSERT_NE(penTwin, nullptr);
  // Each of the five axes gets one value, so a mix-up of axes or of value kinds in the replicated
  // state would show in the comparison below.
  pen->SetForceX(500.0f);
  pen->SetVelocityY(-1.0f);
  pen->SetPositionZ(0.25f);
  pen->SetTorqueH(200.0f);
  pen->SetPositionP(45.0f);
  ASSERT_NO_FATAL_FAILURE(Replicate(pen, penTwin));
  CGenericMotorJoint &jo = *pen->en_pjoJoint, &joTwin = *penTwin->en_pjoJoint;
  // The twin was made without a destination, so this body can only have come from the update.
  EXPECT_EQ(joTwin.jo_pboDst, BodyOf(penB));
  // One bit for each axis without a target, in the order X, Y, Z, heading, pitch. Only Z and pitch
  // were given targets, so 0x4 and 0x10 are clear and the rest make 0xB.
  EXPECT_EQ(pen->en_jovNetValues.jov_ubNoDesiredPos, 0x1 | 0x2 | 0x8);
  // Both lists use the axis order of the replicated arrays and mask, so the index printed on
  // failure names the axis: 3 is the heading, 4 the pitch.
  const CJointLimit *apjol[] = {&jo.jo_jolXAxisLimit, &jo.jo_jolYAxisLimit, &jo.jo_jolZAxisLimit,
                                &jo.jo_jolHeadingLimit, &jo.jo_jolPitchLimit};
  const CJointLimit *apjolTwin[] = {&joTwin.jo_jolXAxisLimit, &joTwin.jo_jolYAxisLimit, &joTwin.jo_jolZAxisLimit,
                                    &joTwin.jo_jolHeadingLimit, &joTwin.jo_jolPitchLimit};
  for (INDEX i = 0; i < 5; i++) {
    EXPECT_EQ(apjolTwin[i]->jol_fFmax, apjol[i]->jol_fFmax) << i;
    EXPECT_EQ(apjolTwin[i]->jol_fVelocity, apjol[i]->jol_fVelocity) << i;
    EXPECT_EQ(apjolTwin[i]->jol_fDesiredPosition, apjol[i]->jol_fDesiredPosition) << i;
  }
  EXPECT_EQ(joTwin.jo_qvPosInSrc.v, jo.jo_qvPosInSrc.v);
  EXPECT_EQ(joTwin.jo_qvPosInDst.v, jo.jo_qvPosInDst.v);

  // The same state again wakes nobody; a changed one does.
  BodyOf(penA)->Sleep();
  BodyOf(penB)->Sleep();
  ASSERT_NO_FATAL_FAILURE(Replicate(pen, penTwin));
  EXPECT_FALSE(IsAwake(BodyOf(penA)));
  EXPECT_FALSE(IsAwake(BodyOf(penB)));
  // Written straight into the server's joint, because the setter would wake the boxes itself. Both
  // motors share them, so the wake seen below comes from the twin applying the change.
  pen->en_pjoJoint->jo_jolXAxisLimit.jol_fVelocity = 2.0f;
  ASSERT_NO_FATAL_FAILURE(Replicate(pen, penTwin));
  EXPECT_EQ(joTwin.jo_jolXAxisLimit.jol_fVelocity, 2.0f);
  EXPECT_TRUE(IsAwake(BodyOf(penA)));
  EXPECT_TRUE(IsAwake(BodyOf(penB)));

  // Drive states and anchors that are no numbers are left out that time.
  ASSERT_NO_FATAL_FAILURE(CopyUpdate(pen, penTwin));
  // This force is a good number, placed next to a bad velocity. The drive state is taken or left
  // as a whole, so the 7 must not reach the joint and the force stays at 500.
  penTwin->en_jovNetValues.jov_afForce[0] = 7.0f;
  penTwin->en_jovNetValues.jov_afVelocity[3] = gmt_fNaN;
  penTwin->en_qvSrc.v.x = gmt_fNaN;
  // The placement is spoiled too, with infinity rather than NaN, to cover both kinds of value that
  // are not finite.
  penTwin->en_qvPlacement.v.y = std::numeric_limits<FLOAT>::infinity();
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(joTwin.jo_jolXAxisLimit.jol_fFmax, 500.0f);
  EXPECT_EQ(joTwin.jo_qvPosInSrc.v, jo.jo_qvPosInSrc.v);
  // A refused update doesn't take the joint apart; it stays attached as before.
  EXPECT_EQ(joTwin.jo_pboDst, BodyOf(penB));
}

// Repairs work on single values: a bad number takes its neutral value while good ones beside it
// stay. An open stop is -3e38 on the low side and 3e38 on the high side, so a spoiled stop opens
// instead of blocking the axis.
TEST_F(GenericMotor, ReadValuesThatAreNoNumbersTakeSafeOnes) {
  CGenericMotorProperties &gmp = *new (mdTypeOf<CGenericMotorProperties>()) CGenericMotorProperties;
  gmp.ep_pjtGenMotor->jt_fLo_P = gmt_fNaN;
  gmp.ep_pjtGenMotor->jt_fHi_Z = std::numeric_limits<FLOAT>::infinity();
  gmp.ep_pjtGenMotor->jt_fHi_X = 2.0f;
  gmp.mdPostRead();
  EXPECT_EQ(gmp.ep_pjtGenMotor->jt_fLo_P, -3e38f);
  EXPECT_EQ(gmp.ep_pjtGenMotor->jt_fHi_Z, 3e38f);
  EXPECT_EQ(gmp.ep_pjtGenMotor->jt_fHi_X, 2.0f);
  mdDeleteObject(mdTypeOf<CGenericMotorProperties>(), &gmp);

  CGenericMotorEntity *pen = NewMotor(NewBox(Vector3f(0, 5, 0)), nullptr, Vector3f(0, 6, 0));
  ASSERT_NE(pen, nullptr);
  // The damage is spread over the replicated state, an anchor, the template and the joint, since
  // one mdPostRead on the entity has to repair all four.
  pen->en_jovNetValues.jov_afPosition[2] = gmt_fNaN;
  pen->en_jovNetValues.jov_afForce[4] = 5.0f;
  pen->en_jovNetValues.jov_ubNoDesiredPos = 0xFF;
  pen->en_qvDst.q.w = gmt_fNaN;
  pen->en_pjtGenMotor->jt_fHi_H = gmt_fNaN;
  pen->en_pjoJoint->jo_jolYAxisLimit.jol_fVelocity = gmt_fNaN;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_jovNetValues.jov_afPosition[2], 0.0f);
  EXPECT_EQ(pen->en_jovNetValues.jov_afForce[4], 5.0f);
  // Only the five axis bits are kept: 0xFF cut down to 0x1F.
  EXPECT_EQ(pen->en_jovNetValues.jov_ubNoDesiredPos, 0x1F);
  // One bad component replaces the whole rotation with the identity, because zeroing w alone would
  // not leave a valid rotation.
  EXPECT_EQ(pen->en_qvDst.q, Quaternion::Identity());
  EXPECT_EQ(pen->en_pjtGenMotor->jt_fHi_H, 3e38f);
  EXPECT_EQ(pen->en_pjoJoint->jo_jolYAxisLimit.jol_fVelocity, 0.0f);
}

TEST_F(GenericMotor, ACopyHasItsOwnTemplateAndNoEnds) {
  CGenericMotorEntity *pen = NewMotor(NewBox(Vector3f(0, 5, 0)), nullptr, Vector3f(0, 6, 0));
  ASSERT_NE(pen, nullptr);
  // A value away from the default, so that finding it in the copy shows the template's contents
  // were copied and not merely a new template made.
  pen->en_pjtGenMotor->jt_fLo_Y = -4.0f;
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pen->mdGetDataType(), pen);
  CGenericMotorEntity *penCopy = static_cast<CGenericMotorEntity *>(mp.mp_pvObject);
  ASSERT_NE(penCopy, nullptr);
  ASSERT_NE(penCopy->en_pjtGenMotor, nullptr);
  EXPECT_NE(penCopy->en_pjtGenMotor, pen->en_pjtGenMotor);
  EXPECT_EQ(penCopy->en_pjtGenMotor->jt_fLo_Y, -4.0f);
  EXPECT_EQ(penCopy->en_henSrc.Get(), nullptr);
  EXPECT_EQ(penCopy->en_henDst.Get(), nullptr);
  // The copy starts without a joint, so code that handles a fresh copy must allow for null here.
  EXPECT_EQ(penCopy->en_pjoJoint, nullptr);
  // Clearing the copy's ends must not reach back into the original.
  EXPECT_NE(pen->en_henSrc.Get(), nullptr);
  penCopy->Delete();
}

}  // namespace
