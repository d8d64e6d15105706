// Script pushes end as a force over one step on the puppet's body; the
// movement switches scripts reach by shown names.
#include "Game/Tests/Puppet/Support/MovementFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
using VS = std::vector<std::string>;
// Values that are not finite, given as push arguments, step length and altitude limit; the puppet
// and its body have to ignore them.
constexpr FLOAT NaN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT Inf = std::numeric_limits<FLOAT>::infinity();

// Compares axis by axis, so a failure tells which component is off. The tolerance leaves room for
// float rounding in forces as large as 200.
void ExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-3f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}

// Gives the puppet a dynamic body and the game a running step of 0.05 s, without which a push has
// no effect. The body stands at (1, 2, 3) and not at the origin, so a force applied at the wrong
// point would show up as torque.
class PuppetPushesTest : public MovementFixture {
protected:
  CDynamicBody *pp_pbo = nullptr;

  void SetUp(void) override {
    MovementFixture::SetUp();
    pp_pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
    pp_pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
    mf_pen->en_pbo = pp_pbo;
    mf_pgame->ftg_fStep = 0.05f;
  }
  void TearDown(void) override {
    // The puppet lets go of the body before it is deleted, so the base teardown does not meet a
    // dangling pointer.
    mf_pen->en_pbo = nullptr;
    pp_pbo->DeleteSubtree();
    MovementFixture::TearDown();
  }
};
}  // namespace

TEST_F(PuppetPushesTest, PushesSpreadTheImpulseOverTheStepAlongHeadingAndPitch) {
  // An impulse of 10 over a 0.05 s step is a force of 200.
  struct {
    BOOL bAbsolute;
    FLOAT fPuppetHeadingDeg, fHeading, fPitch;
    Vector3f vForce;
  } aCases[] = {
    {FALSE, 0, 0, 0, Vector3f(0, 0, -200)},    // straight ahead
    {FALSE, 0, 0, 90, Vector3f(0, 200, 0)},    // relative pitch up
    {FALSE, 90, 0, 0, Vector3f(-200, 0, 0)},   // ahead of a puppet turned left
    {FALSE, 0, 90, 0, Vector3f(-200, 0, 0)},   // heading 90 is to the left
    {TRUE, 0, 0, 0, Vector3f(0, 0, -200)},     // world -z
    {TRUE, 0, 0, 90, Vector3f(0, -200, 0)},    // world pitch is down
    {TRUE, 90, 0, 0, Vector3f(0, 0, -200)},    // the puppet's turn does not count
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.bAbsolute << " " << c.fPuppetHeadingDeg << " " << c.fHeading << " " << c.fPitch);
    // The angles for the quaternion are in radians, while the push functions take degrees, so only
    // the puppet's own heading is converted.
    mf_pen->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(c.fPuppetHeadingDeg * 3.14159265f / 180.0f, 0, 0)),
                                  Vector3f(0, 0, 0)));
    // No physics step runs between the cases, so the force left by the one before has to be
    // cleared by hand.
    pp_pbo->bo_vForce = pp_pbo->bo_vTorque = Vector3f(0, 0, 0);
    if (c.bAbsolute) {
      mf_pen->PushAbs(c.fHeading, c.fPitch, 10.0f);
    } else {
      mf_pen->PushRel(c.fHeading, c.fPitch, 10.0f);
    }
    ExpectNear(pp_pbo->bo_vForce, c.vForce);
    // Applied at the body's own position: no spin.
    ExpectNear(pp_pbo->bo_vTorque, Vector3f(0, 0, 0));
  }
}

TEST_F(PuppetPushesTest, EveryPushBumpsTheVelocitySyncOnceAndWraps) {
  // Starting at 254, two pushes give 255 and then 0, as the counter is one byte wide. A new push
  // therefore shows as a changed value, not as a greater one.
  mf_pen->en_ctClientVelocitySyncTrigger = 254;
  mf_pen->PushRel(0, 0, 1.0f);
  EXPECT_EQ(mf_pen->en_ctClientVelocitySyncTrigger, 255);
  mf_pen->PushAbs(0, 0, 1.0f);
  EXPECT_EQ(mf_pen->en_ctClientVelocitySyncTrigger, 0);
}

TEST_F(PuppetPushesTest, PushesThatCannotActChangeNothing) {
  // Values that are not finite, in any argument.
  const FLOAT aafArgs[][3] = {{NaN, 0, 1}, {0, Inf, 1}, {0, 0, NaN}, {0, 0, -Inf}};
  // Each row spoils a single argument and goes through both kinds of push, so every argument's
  // check is reached on its own.
  for (const auto &af : aafArgs) {
    mf_pen->PushRel(af[0], af[1], af[2]);
    mf_pen->PushAbs(af[0], af[1], af[2]);
  }
  // The counter has to stay as well as the force: a changed trigger makes a client take over the
  // velocity it received.
  EXPECT_EQ(mf_pen->en_ctClientVelocitySyncTrigger, 0);
  ExpectNear(pp_pbo->bo_vForce, Vector3f(0, 0, 0));
  // A puppet without a body: no push and no resynchronisation.
  mf_pen->en_pbo = nullptr;
  mf_pen->PushRel(0, 0, 10.0f);
  EXPECT_EQ(mf_pen->en_ctClientVelocitySyncTrigger, 0);
  mf_pen->en_pbo = pp_pbo;
}

TEST_F(PuppetPushesTest, AnImpulseAtAPointNeedsARunningStep) {
  // Off the centre the force turns the body: r x F.
  pp_pbo->AddImpulseAtPoint(Vector3f(2, 2, 3), Vector3f(0, 10, 0));
  // The impulse of 10 over 0.05 s gives a force of 200 along y. The point lies (1, 0, 0) from the
  // body, and (1, 0, 0) x (0, 200, 0) is (0, 0, 200).
  ExpectNear(pp_pbo->bo_vForce, Vector3f(0, 200, 0));
  ExpectNear(pp_pbo->bo_vTorque, Vector3f(0, 0, 200));
  // No running step: nothing to spread the impulse over.
  for (FLOAT fStep : {0.0f, NaN}) {
    // Dividing by these steps would put an infinite or NaN force on the body. The expected values
    // are those left by the first impulse, so nothing was added or cleared.
    mf_pgame->ftg_fStep = fStep;
    pp_pbo->AddImpulseAtPoint(Vector3f(2, 2, 3), Vector3f(0, 10, 0));
    ExpectNear(pp_pbo->bo_vForce, Vector3f(0, 200, 0));
    ExpectNear(pp_pbo->bo_vTorque, Vector3f(0, 0, 200));
  }
}

TEST_F(PuppetPushesTest, ATeleportWithoutATargetIsLoggedAndLeavesThePuppet) {
  const QuatVect qvBefore(Quaternion::Identity(), Vector3f(4, 0, 5));
  mf_pen->SetPlacement(qvBefore);
  // Collects all three levels, so the comparison below also fails on an extra line of another
  // level.
  CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
  mf_pen->ScriptTeleport(Handle<CEntity>(), TRUE);
  EXPECT_EQ(ll.Lines(), VS{"Puppet::macTeleport() given entity ptr argument is NULL.\n"});
  ExpectNear(mf_pen->GetPlacement().v, qvBefore.v);
}

TEST_F(PuppetPushesTest, MovingAbilitiesGoByTheirShownNames) {
  struct {
    const char *strName;
    BOOL bEnable;
    ULONG ulBefore, ulAfter;
    const char *strError;
  } aCases[] = {
    {"flying", TRUE, MA_WALK, MA_WALK | MA_FLY, nullptr},
    {"Can strafe horizontally", TRUE, 0, MA_CANSTRAFEH, nullptr},
    {"DIVING", FALSE, MA_SWIM | MA_WALK, MA_WALK, nullptr},
    // Disabling what is not set changes nothing.
    {"Can move backwards", FALSE, MA_WALK, MA_WALK, nullptr},
    // The value's own name is not its shown name.
    {"MA_FLY", TRUE, MA_WALK, MA_WALK, "Invalid ability name (\"MA_FLY\") provided to macEnableMovingAbility().\n"},
    {"", FALSE, MA_FLY, MA_FLY, "Invalid ability name (\"\") provided to macDisableMovingAbility().\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    // Set anew for each case, since the calls switch single bits and would otherwise build on one
    // another.
    mf_pen->en_maMoveAbilities = c.ulBefore;
    CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
    if (c.bEnable) {
      mf_pen->EnableMovingAbility(c.strName);
    } else {
      mf_pen->DisableMovingAbility(c.strName);
    }
    EXPECT_EQ(mf_pen->en_maMoveAbilities, c.ulAfter);
    // A known name must log nothing, even when there is nothing to disable. An unknown one is
    // reported under the name of the script function called, so each function has its own failing
    // case.
    EXPECT_EQ(ll.Lines(), c.strError != nullptr ? VS{c.strError} : VS{});
  }
}

TEST_F(PuppetPushesTest, AlignmentAndAltitudeIgnoreWhatTheyCannotTake) {
  CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
  mf_pen->en_baAlignment = BA_NEUTRAL;
  mf_pen->SetAlignment("semi NEUTRAL");
  EXPECT_EQ(mf_pen->en_baAlignment, BA_SEMI_NEUTRAL);
  // Unlike an unknown ability name, an unknown alignment is dropped without a log line, which the
  // empty log at the end confirms.
  mf_pen->SetAlignment("BA_EVIL");
  EXPECT_EQ(mf_pen->en_baAlignment, BA_SEMI_NEUTRAL);
  mf_pen->SetMaxAltitude(12.5f);
  // The limit of 12.5 was set just before, so it shows that neither value replaced it.
  mf_pen->SetMaxAltitude(NaN);
  mf_pen->SetMaxAltitude(Inf);
  EXPECT_EQ(mf_pen->en_fMaxAltitude, 12.5f);
  EXPECT_EQ(ll.Lines(), VS{});
}

TEST_F(PuppetPushesTest, ScriptsReachThePushAndMovementFunctionsByNameAndLevelsOnlyTheirOwn) {
  // The local move's phases are the puppet's own scheduled thinks.
  const struct {
    const char *strName;
    ULONG ulFlags;
  } aCases[] = {
    {"PushRel", DTF_WORLDDATA},
    {"PushAbs", DTF_WORLDDATA},
    {"Leap", DTF_WORLDDATA},
    {"Teleport", DTF_WORLDDATA},
    {"EnableMovingAbility", DTF_WORLDDATA},
    {"DisableMovingAbility", DTF_WORLDDATA},
    {"SetAlignment", DTF_WORLDDATA},
    {"SetMaxAltitude", DTF_WORLDDATA},
    {"BeforeLocalMove", 0},
    {"DuringLocalMove", 0},
    {"AfterLocalMove", 0},
    {"AfterLocalMoveFinished", 0},
  };
  for (const auto &c : aCases) {
    CExceptionContext ec;
    // Found by name on the puppet's type. All twelve functions must be found, including the four
    // without the flag.
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, mdTypeOf<CPuppetEntity>(), FALSE);
    ASSERT_NE(pdg, nullptr) << c.strName;
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << c.strName;
    // Masked to the one flag, so the functions may differ in their other flags.
    EXPECT_EQ(pdtf->dt_ulFlags & DTF_WORLDDATA, c.ulFlags) << c.strName;
  }
}

TEST_F(PuppetPushesTest, AScriptCallSwitchesAbilitiesAndPushesThePuppetItIsCalledOn) {
  const CMetaPointer mpPuppet(mdTypeOf<CPuppetEntity>(), static_cast<CPuppetEntity *>(mf_pen));
  mf_pen->en_maMoveAbilities = MA_WALK;
  CExceptionContext ec;
  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromString("flying"));
  vmGenericFunctionCall(ec, mpPuppet, "EnableMovingAbility", &avnt, TRUE);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mf_pen->en_maMoveAbilities, ULONG(MA_WALK | MA_FLY));
  // The argument list is reused, and the ability's name would otherwise stay in front of the three
  // numbers.
  avnt.PopAll();
  for (FLOAT f : {0.0f, 90.0f, 10.0f}) avnt.Push(CVariant::FromFloat(f));
  vmGenericFunctionCall(ec, mpPuppet, "PushAbs", &avnt, TRUE);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // Heading 0 and pitch 90 in world terms point down, and 10 over 0.05 s is 200.
  ExpectNear(pp_pbo->bo_vForce, Vector3f(0, -200, 0));
  // The trigger stands at 1 after both calls: the push counted, the switched ability did not.
  EXPECT_EQ(mf_pen->en_ctClientVelocitySyncTrigger, 1);
}
