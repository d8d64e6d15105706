// The pattern every vehicle kind follows, on a test kind: its parameters
// checked against its class (a replaced resource followed first), its
// message once per puppet until the parameters change, the answers without
// valid parameters, the multipliers of acceleration and deceleration, and
// where a movement wish goes.
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <string>

namespace {

class CTestVehicleParams : public CPuppetParams {
public:
  // A test sets the whole tuning directly, and ReadTuning returns it unchanged, so what the puppet
  // answers can be compared with plain numbers.
  SVehicleTuning tvp_vtTuning;
  CDataType *mdGetDataType(void) const override;
};
CDataType *CTestVehicleParams::mdGetDataType(void) const { return mdTypeOf<CTestVehicleParams>(); }

// Parameters of another class that a newer resource has replaced.
class CReplacedParams : public CPuppetParams {
public:
  Ptr<CPuppetParams> rp_pppSuccessor;
  // The successor is held by a counted pointer in the replaced object, so it lives at least as
  // long as that object does. The raw pointer given out here relies on that.
  CSmartObject *Resolve(void) override { return rp_pppSuccessor.Get(); }
};

// One class plays several kinds of vehicle. The switches choose how it routes a wish and whether
// it stands still, and the counter tells how often the control law got through to the joints.
class CTestVehicleEntity : public CVehiclePuppetEntity {
public:
  BOOL tv_bHovercraftRouting = FALSE;
  BOOL tv_bStationary = FALSE;
  INDEX tv_ctLerps = 0;
  const char *tv_strMessage = "Test vehicle puppet %1 has invalid parameters.\n";
  FLOAT tv_fFallbackMaxSpeed = 1.0f;
  CDataType *mdGetDataType(void) const override;
  IDENT GetOwnParamsClassName(void) const override { return IDENT("CTestVehicleParams"); }
  const char *GetInvalidParamsMessage(void) const override { return tv_strMessage; }
  SVehicleTuning ReadTuning(const CPuppetParams &ppp) override {
    // The cast has no check of its own. It depends on the caller having compared the parameters
    // with the class named by GetOwnParamsClassName first.
    return static_cast<const CTestVehicleParams &>(ppp).tvp_vtTuning;
  }
  SVehicleTuning GetFallbackTuning(void) override {
    SVehicleTuning vt;
    // Only the top speed is set. The other fallback answers the tests expect, such as an
    // acceleration of 1 and a look speed of 0, are the defaults of SVehicleTuning.
    vt.vt_fMaxSpeed = tv_fFallbackMaxSpeed;
    return vt;
  }
  void LerpWithParams(CPuppetParams &) override { tv_ctLerps++; }
  // With the switch off each wish is driven and steered. With it on, the answer depends on the
  // moving abilities and the turning preference in the parameters.
  BOOL RoutesToDriveSteer(void) override { return tv_bHovercraftRouting ? PrefersTurningWithoutStrafing() : TRUE; }
  BOOL IsStationary(void) override { return tv_bStationary; }
};
CDataType *CTestVehicleEntity::mdGetDataType(void) const { return mdTypeOf<CTestVehicleEntity>(); }

class CTestVehicleCharacterEntity : public CTestVehicleEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsCharacter(void) override { return TRUE; }
};
CDataType *CTestVehicleCharacterEntity::mdGetDataType(void) const { return mdTypeOf<CTestVehicleCharacterEntity>(); }

// CReplacedParams has no record here, which is why its test creates it under the type of
// CPuppetParams.
constexpr SDeclRecord _adrVehicleTest[] = {
  mdStruct<CTestVehicleParams>("CTestVehicleParams").Base("CPuppetParams"),
  mdStruct<CTestVehicleEntity>("CTestVehicleEntity").Base("CVehiclePuppetEntity"),
  mdStruct<CTestVehicleCharacterEntity>("CTestVehicleCharacterEntity").Base("CTestVehicleEntity"),
};

class VehiclePuppet : public GameTypesFixture {
protected:
  CTestVehicleEntity *vp_pen = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    // Later tests find the module already there and only declare its blocks again. This has to
    // happen before the entity is made, since its type comes from those blocks.
    if (modFindModule("VehicleTest") == nullptr) mdDeclareModule("VehicleTest");
    else mdDeclareModuleBlocks("VehicleTest");
    vp_pen = memNewTypedObject<CTestVehicleEntity>(mdTypeOf<CTestVehicleEntity>());
    // The name takes the place of %1 in the message, so VP_MESSAGE has to change along with it.
    vp_pen->en_idPuppet = IDENT("Buggy");
    // With both multipliers at 1 the accelerations come out as the tuning gives them, until a test
    // sets others.
    vp_pen->en_fAccelMultiplier = 1.0f;
    vp_pen->en_fDecelMultiplier = 1.0f;
  }
  void TearDown(void) override { obDeleteObject(vp_pen); }

  static Ptr<CPuppetParams> NewTestParams(void) {
    CTestVehicleParams *ptvp = memNewTypedObject<CTestVehicleParams>(mdTypeOf<CTestVehicleParams>());
    // Every value differs from its fallback, for example a top speed of 20 against 1 and no
    // slowing down against slowing down, so an answer shows which of the two it came from.
    ptvp->tvp_vtTuning.vt_fMaxSpeed = 20.0f;
    ptvp->tvp_vtTuning.vt_fAcceleration = 4.0f;
    ptvp->tvp_vtTuning.vt_fDeceleration = 8.0f;
    ptvp->tvp_vtTuning.vt_vMaxVelocities = Vector3f(2, 3, 20);
    ptvp->tvp_vtTuning.vt_fLookRotationSpeed = 1.5f;
    ptvp->tvp_vtTuning.vt_bSlowsDownWhenTurning = FALSE;
    return Ptr<CPuppetParams>(ptvp);
  }
  // What a step asks of the kind, several times over.
  void Step(INDEX ctSteps) {
    // The answers are dropped on purpose: what the tests look at afterwards is the messages logged
    // and the number of lerps.
    for (INDEX i = 0; i < ctSteps; i++) {
      vp_pen->GetMaxSpeed();
      vp_pen->GetMaxLocalSpeeds();
      vp_pen->GetMaxAcceleration();
      vp_pen->GetMaxDeceleration();
      vp_pen->SlowsDownWhenTurning();
      vp_pen->GetLookRotationSpeed();
      vp_pen->LerpToDesiredVelocityAndLook();
    }
  }
};

const char *const VP_MESSAGE = "Test vehicle puppet Buggy has invalid parameters.\n";

TEST_F(VehiclePuppet, WithoutParametersOfItsClassLogsOnceAndAnswersTheFallbacks) {
  const char *const strTest = "Test vehicle puppet %1 has invalid parameters.\n";
  const char *const strTurret = "Erorr: Turret puppet has invalid parameters.\n";
  // The cases cover parameters that are absent and parameters that exist but are of the wrong
  // class. The template without %1 must come out unchanged, and the last case has a fallback speed
  // of 0 to show that the kind supplies it and that it is not a fixed 1.
  const struct {
    const char *strCase;
    BOOL bParams;
    const char *strTemplate;
    const char *strMessage;
    FLOAT fMaxSpeed;
  } aCases[] = {
    {"missing", FALSE, strTest, VP_MESSAGE, 1.0f},
    {"of the base class", TRUE, strTest, VP_MESSAGE, 1.0f},
    {"without a placeholder", TRUE, strTurret, strTurret, 1.0f},
    {"standing still", TRUE, strTest, VP_MESSAGE, 0.0f},
  };
  for (const auto &c : aCases) {
    // The new object is made while the previous one is still held, so the two never share an
    // address and each case counts as a change of parameters. That is what lets every case log its
    // own message.
    vp_pen->en_pppPuppetParams = c.bParams ? Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams)
                                           : Ptr<CPuppetParams>();
    vp_pen->tv_strMessage = c.strTemplate;
    vp_pen->tv_fFallbackMaxSpeed = c.fMaxSpeed;
    CLogLines ll(LL_ERROR);
    Step(20);
    // Twenty steps with seven calls each ask 140 times, and a single line may come of it.
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{c.strMessage}) << c.strCase;
    EXPECT_EQ(vp_pen->GetMaxSpeed(), c.fMaxSpeed) << c.strCase;
    EXPECT_EQ(vp_pen->GetMaxLocalSpeeds(), Vector3f(1, 1, 1)) << c.strCase;
    EXPECT_EQ(vp_pen->GetMaxAcceleration(), 1.0f) << c.strCase;
    EXPECT_EQ(vp_pen->GetMaxDeceleration(), 1.0f) << c.strCase;
    EXPECT_TRUE(vp_pen->SlowsDownWhenTurning()) << c.strCase;
    EXPECT_EQ(vp_pen->GetLookRotationSpeed(), 0.0f) << c.strCase;
    // The control law leaves the joints alone.
    EXPECT_EQ(vp_pen->tv_ctLerps, 0) << c.strCase;
  }
}

TEST_F(VehiclePuppet, LogsAgainOnlyAfterItsParametersChange) {
  Ptr<CPuppetParams> pppWrong(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  // Both wrong objects are held for the whole test, so they stay distinct and neither can turn up
  // at the other's old address.
  Ptr<CPuppetParams> pppOtherWrong(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  CLogLines ll(LL_ERROR);
  const struct {
    const Ptr<CPuppetParams> *pppp;
    size_t ctMessages;
  } aSteps[] = {{&pppWrong, 1}, {&pppWrong, 0}, {&pppOtherWrong, 1}, {nullptr, 1}, {nullptr, 0}, {&pppWrong, 1}};
  for (size_t i = 0; i < std::size(aSteps); i++) {
    vp_pen->en_pppPuppetParams = aSteps[i].pppp != nullptr ? *aSteps[i].pppp : Ptr<CPuppetParams>();
    Step(5);
    // Take also empties the collector, so each step sees only its own messages.
    EXPECT_EQ(ll.Take().size(), aSteps[i].ctMessages) << "step " << i;
  }
  // Valid parameters in between count as a change too.
  vp_pen->en_pppPuppetParams = NewTestParams();
  Step(5);
  vp_pen->en_pppPuppetParams = pppWrong;
  Step(5);
  // The collector covers both rounds of steps: the valid parameters add nothing, and the return to
  // pppWrong, the last ones reported, adds one message.
  EXPECT_EQ(ll.Take(), std::vector<std::string>{VP_MESSAGE});
}

TEST_F(VehiclePuppet, AnswersFromItsParametersWithTheMultipliers) {
  vp_pen->en_pppPuppetParams = NewTestParams();
  // The multipliers differ so that a mix-up would show: acceleration is 4 * 0.5 = 2 and
  // deceleration 8 * 2 = 16. The speeds must stay as the tuning has them.
  vp_pen->en_fAccelMultiplier = 0.5f;
  vp_pen->en_fDecelMultiplier = 2.0f;
  CLogLines ll(LL_ERROR);
  Step(3);
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(vp_pen->GetMaxSpeed(), 20.0f);
  EXPECT_EQ(vp_pen->GetMaxLocalSpeeds(), Vector3f(2, 3, 20));
  EXPECT_EQ(vp_pen->GetMaxAcceleration(), 2.0f);
  EXPECT_EQ(vp_pen->GetMaxDeceleration(), 16.0f);
  EXPECT_FALSE(vp_pen->SlowsDownWhenTurning());
  EXPECT_EQ(vp_pen->GetLookRotationSpeed(), 1.5f);
  // One lerp for each of the three steps, where invalid parameters gave none.
  EXPECT_EQ(vp_pen->tv_ctLerps, 3);
}

TEST_F(VehiclePuppet, FollowsAReplacedResourceToItsSuccessor) {
  Ptr<CPuppetParams> pppSuccessor = NewTestParams();
  // Under the type of CPuppetParams the object itself would fail the class check. The speed of 20
  // can therefore only come from following it to its successor before the check is made.
  CReplacedParams *prp = memNewTypedObject<CReplacedParams>(mdTypeOf<CPuppetParams>());
  Ptr<CPuppetParams> pppReplaced(prp);
  prp->rp_pppSuccessor = pppSuccessor;
  // Copying a pointer resolves it too: the flag comes after.
  vp_pen->en_pppPuppetParams = pppReplaced;
  prp->so_ulFlags |= SOF_REPLACED;
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(vp_pen->GetMaxSpeed(), 20.0f);
  // The puppet's own pointer is moved to the successor, so later questions start from the new
  // object directly.
  EXPECT_EQ(vp_pen->en_pppPuppetParams.Get(), pppSuccessor.Get());
  EXPECT_TRUE(ll.Lines().empty());
  // The flag is taken back before the local pointers let go of the object at the end of the test.
  prp->so_ulFlags &= ~SOF_REPLACED;
}

TEST_F(VehiclePuppet, RoutesAMovementWishByItsKind) {
  // The three inputs have different values, so the stored result tells which of them was used.
  const Vector3f vLook(0.5f, 0.1f, 0), vDriveSteer(0.25f, 0, -1), vTempo(3, 0, -4);
  const struct {
    const char *strCase;
    BOOL bHovercraft;
    ULONG ulAbilities;
    BOOL bPrefersTurning;
    BOOL bStationary;
    EMoveType mt;
    Vector3f vTempo;
  } aCases[] = {
    {"always drives", FALSE, MA_CANSTRAFEH, FALSE, FALSE, MT_DRIVE_STEER_LOOK, vDriveSteer},
    {"hovercraft turning", TRUE, MA_WALK, TRUE, FALSE, MT_DRIVE_STEER_LOOK, vDriveSteer},
    {"hovercraft strafing", TRUE, MA_WALK | MA_CANSTRAFEH, TRUE, FALSE, MT_DESIRED_TEMPO_LOOK, vTempo},
    {"hovercraft not turning", TRUE, MA_WALK, FALSE, FALSE, MT_DESIRED_TEMPO_LOOK, vTempo},
    {"turret", FALSE, MA_WALK, TRUE, TRUE, MT_DESIRED_TEMPO_LOOK, Vector3f(0, 0, 0)},
  };
  // The puppet holds this same object, so the changes made to it in the loop reach the puppet
  // without a new assignment.
  Ptr<CPuppetParams> ppp = NewTestParams();
  vp_pen->en_pppPuppetParams = ppp;
  for (const auto &c : aCases) {
    ppp->pp_maMovingAbilities.ma_maMovingAbilities = (MoveAbilities)c.ulAbilities;
    ppp->pp_opOperatingParams.op_bPreferesTurningControl = c.bPrefersTurning;
    vp_pen->tv_bHovercraftRouting = c.bHovercraft;
    vp_pen->tv_bStationary = c.bStationary;
    // Clearing the type and the look keeps a case from passing on what the case before it left
    // behind.
    vp_pen->en_mtMoveType = MT_NONE;
    vp_pen->en_vDesiredLookDirEul = Vector3f(0, 0, 0);
    vp_pen->ApplyOperatorMove(vLook, vDriveSteer, vTempo);
    EXPECT_EQ(vp_pen->en_mtMoveType, c.mt) << c.strCase;
    // Both routes store their vector in this one field, and the move type beside it says which
    // meaning it has.
    EXPECT_EQ(vp_pen->en_vDesiredTempoAbs, c.vTempo) << c.strCase;
    // The look may be rounded on its way through, so a distance below 0.00001 is accepted; its
    // square is the 1e-10 used here.
    EXPECT_LT(LengthSquared(vp_pen->GetDesiredLookDirEul() - vLook), 1e-10f) << c.strCase;
  }
}

TEST_F(VehiclePuppet, ATurretLikeKindKeepsItsTempoZeroAndTurnsItsLook) {
  vp_pen->en_pppPuppetParams = NewTestParams();
  vp_pen->tv_bStationary = TRUE;
  vp_pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(1, 0.2f, 0));
  EXPECT_EQ(vp_pen->en_vDesiredTempoAbs, Vector3f(0, 0, 0));
  // Standing still takes away the tempo only; the look asked for in the same call still has to
  // arrive.
  EXPECT_LT(LengthSquared(vp_pen->GetDesiredLookDirEul() - Vector3f(1, 0.2f, 0)), 1e-10f);
  EXPECT_EQ(vp_pen->en_mtMoveType, MT_DESIRED_TEMPO_LOOK);
  // A kind that moves takes the tempo as given.
  vp_pen->tv_bStationary = FALSE;
  // The same call with the switch off shows that the zero above came from IsStationary and not
  // from the arguments.
  vp_pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, -1), Vector3f(1, 0.2f, 0));
  EXPECT_EQ(vp_pen->en_vDesiredTempoAbs, Vector3f(0, 0, -1));
}

TEST_F(VehiclePuppet, OnlyTheCharacterVariantIsACharacter) {
  // This puppet is made by the test and unknown to the fixture, so the test has to delete it
  // itself.
  CTestVehicleCharacterEntity *penCharacter =
    memNewTypedObject<CTestVehicleCharacterEntity>(mdTypeOf<CTestVehicleCharacterEntity>());
  EXPECT_FALSE(vp_pen->IsCharacter());
  EXPECT_TRUE(penCharacter->IsCharacter());
  // The derivation goes through CTestVehicleEntity, so it holds only while both records name their
  // bases correctly.
  EXPECT_TRUE(mdIsDerivedFrom(penCharacter->mdGetDataType(), mdTypeOf<CVehiclePuppetEntity>()));
  obDeleteObject(penCharacter);
}

}  // namespace
// The module name has to match the one SetUp declares, or the test types would not be among the
// blocks it brings in.
MD_DECLARE_BLOCK("VehicleTest", "VehicleTest", _adrVehicleTest);
