// The VedOzi's scripted states entered through puppet operations: where it
// goes, what it forgets and senses, which state it takes and what it plays.
#include "Game/Tests/Support/TestAnimations.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Puppet/Senses/SensesTestSupport.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <string>
#include <vector>

namespace {

// Puts a VedOzi, with a brain, a foe manager that holds a foe, and a small model, straight into
// its scripted states by calling the puppet's own operations. Each test then reads back what the
// operation left: state, threat sensitivity, foe, newest animations and the pending call with its
// time. Most tests stop at the pending call, and one steps the clock past it to see the next state
// begin. The fixture's foe is there to be forgotten, so a test that loops over cases has to set it
// again.
class VedOziScriptedStates : public PuppetAIFixture {
protected:
  CVQ1VedOziPuppetEntity *vss_pen = nullptr;
  CAicPuppet *vss_penFoe = nullptr;

  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    vss_pen = new (mdTypeOf<CVQ1VedOziPuppetEntity>()) CVQ1VedOziPuppetEntity;
    wldAddEntity(vss_pen);
    vss_pen->en_pnfNetFlags |= PNF_ALIVE;
    CAicBrain *pbr = new (mdTypeOf<CAicBrain>()) CAicBrain;
    wldAddEntity(pbr);
    pbr->en_henPuppet = vss_pen;
    vss_pen->en_henBrain = pbr;
    CFoeManagerEntity *pfm = new (mdTypeOf<CFoeManagerEntity>()) CFoeManagerEntity;
    wldAddEntity(pfm);
    pbr->en_henFoeManager = pfm;
    vss_penFoe = NewPuppet(AIC_BRAIN);
    pfm->en_henFoe = vss_penFoe->GetBrain();
    // A model that can climb (2 s) and grab its weapons (1 s).
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    // The second number is the last frame: 20 frames for 2 s and 10 for 1 s, so ten frames a
    // second. The expected call times below rest on these lengths.
    tstAddAnimations(pmc, {{"Climb", 20}, {"GrabWeapons1", 10}});
    vss_pen->en_pre = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    vss_pen->en_pre->as_ulFlags |= ASF_OWNERLESS;
    vss_pen->en_pre->GetModelInstance()->SetConfiguration(pmc);
    // A mechanism over the model without parts: what a teleport moves.
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    // The mechanism needs both its owner and the renderable, since it ties the puppet to the model
    // it moves.
    pmch->mch_penOwner = vss_pen;
    pmch->mch_pre = vss_pen->en_pre;
    vss_pen->en_pmch = pmch;
  }
  void TearDown(void) override {
    // The model and mechanism made in SetUp go first, while the puppet and its world still exist;
    // the base fixture ends after that.
    vss_pen->ReleaseMechanismAndModel();
    PuppetAIFixture::TearDown();
  }
  // The newest state's animations as "name@channel/flags".
  std::vector<std::string> NewestState(void) { return PuppetSensesFixture::NewestState(vss_pen); }
  // Gives the method the puppet will call next and, through ptm, when. Tests that don't care about
  // the time pass null.
  FFunctionThunk Pending(Time *ptm) { return PendingCall(vss_pen, vss_pen->mdGetDataType(), ptm); }
};

using VS = std::vector<std::string>;

}  // namespace

TEST_F(VedOziScriptedStates, JumpingIntoTheSpireTeleportsForgetsGoesNumbAndClimbs) {
  const QuatVect qvSpire(mthHPBToQuaternion(1.0f, 0.0f, 0.0f), Vector3f(4, 5, 6));
  // With a blend of 0.5 s the 2 s climb hands over after 2.0 - 0.5 = 1.5 s, the delay expected
  // below.
  vss_pen->en_fAnimLerpTime = 0.5f;
  vss_pen->StartJumpIntoSpireState(qvSpire);
  EXPECT_EQ(vss_pen->GetPlacement().v, qvSpire.v);
  // The spire's heading of 1 radian has to become the wanted look direction too, not just the
  // placement. It passes through a quaternion, hence the tolerance.
  EXPECT_NEAR(vss_pen->GetDesiredLookDirEul().x, 1.0f, 1e-4f);
  EXPECT_EQ(FoeManagerOf(vss_pen)->en_henFoe.Get(), nullptr);
  EXPECT_EQ(vss_pen->en_tsCurrentThreatSensitivity, TS_DEADHORSE);
  EXPECT_EQ(vss_pen->en_psState, UZS_JUMP_INTO_SPIRE);
  EXPECT_EQ(NewestState(), VS{"Climb@3/2"});
  // The climb ends as the blend into what follows begins.
  Time tm{0};
  // Thunks are compared by address, so this holds for exactly this method and no other.
  EXPECT_EQ(Pending(&tm), &mdMethodThunk<&CVQ1VedOziPuppetEntity::StartSpireFightState>);
  EXPECT_EQ(tm, Now() + ectDelay(1.5f));
}

TEST_F(VedOziScriptedStates, TheSpireFightAndTheLowPowerAttackGrabTheWeapons) {
  struct {
    const char *strCase;
    // The lambdas capture nothing, so they convert to plain function pointers and the table can
    // hold operations with different arguments.
    void (*pfEnter)(CVQ1VedOziPuppetEntity *);
    PuppetState ps;
    FFunctionThunk pfThink;
  } aCases[] = {
    {"spire fight",
     [](CVQ1VedOziPuppetEntity *pen) { pen->TeleportIntoSpire(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3))); },
     UZS_START_SPIRE_FIGHT, &mdMethodThunk<&CVQ1VedOziPuppetEntity::AfterGrabingWeapons1>},
    {"low power attack", [](CVQ1VedOziPuppetEntity *pen) { pen->StartLowPowerAttack(); },
     UZS_STARTING_LOW_POWER_ATTACK, &mdMethodThunk<&CPuppetEntity::SetDefaultState>},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Each case from the default state: leaving the spire fight makes it sense all.
    vss_pen->en_psState = PS_DEFAULT;
    // The case before leaves the puppet at TS_DEADHORSE without a foe. Unless both are put back,
    // the checks after the next entry would pass even if it changed nothing.
    vss_pen->en_tsCurrentThreatSensitivity = TS_STANDARD;
    FoeManagerOf(vss_pen)->en_henFoe = vss_penFoe->GetBrain();
    c.pfEnter(vss_pen);
    EXPECT_EQ(FoeManagerOf(vss_pen)->en_henFoe.Get(), nullptr);
    EXPECT_EQ(vss_pen->en_tsCurrentThreatSensitivity, TS_DEADHORSE);
    EXPECT_EQ(vss_pen->en_psState, c.ps);
    EXPECT_EQ(NewestState(), VS{"GrabWeapons1@3/2"});
    Time tm{0};
    EXPECT_EQ(Pending(&tm), c.pfThink);
    // GrabWeapons1 has 10 frames, so the call is due after its full second; this test sets no
    // blend time.
    EXPECT_EQ(tm, Now() + ectDelay(1.0f));
  }
}

TEST_F(VedOziScriptedStates, AtTheTopOfTheClimbTheSpireFightBegins) {
  vss_pen->en_fAnimLerpTime = 0.5f;
  vss_pen->StartJumpIntoSpireState(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  // 1.6 s is just past the 1.5 s at which the climb hands over, so the pending
  // StartSpireFightState has run.
  StepTo(Now() + ectDelay(1.6f));
  EXPECT_EQ(vss_pen->en_psState, UZS_START_SPIRE_FIGHT);
  // The grab joins the climb in the same newest state instead of replacing it. The extra
  // parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(NewestState(), (VS{"Climb@3/2", "GrabWeapons1@3/2"}));
  EXPECT_EQ(Pending(nullptr), &mdMethodThunk<&CVQ1VedOziPuppetEntity::AfterGrabingWeapons1>);
}

TEST_F(VedOziScriptedStates, LeavingItsStatesSetsTheStageOfTheFight) {
  vss_pen->StartLowPowerAttack();
  // Attack power and devil state are read after SetDefaultState, because leaving a scripted state
  // is what sets them. The sense also rises from TS_DEADHORSE to TS_INFINITE_SENSE here.
  vss_pen->SetDefaultState();
  EXPECT_EQ(vss_pen->en_dapAttackPower, DAP_LOW_POWER_ATTACK);
  EXPECT_EQ(vss_pen->en_dsDevilState, DS_ENEMY);
  EXPECT_EQ(vss_pen->en_tsCurrentThreatSensitivity, TS_INFINITE_SENSE);
  // The same puppet goes on into the spire fight, so the values checked next must replace those
  // left by the low power attack.
  vss_pen->TeleportIntoSpire(QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6)));
  EXPECT_EQ(vss_pen->en_tsCurrentThreatSensitivity, TS_DEADHORSE);
  vss_pen->SetDefaultState();
  EXPECT_EQ(vss_pen->en_dapAttackPower, DAP_MEDIUM_POWER_ATTACK);
  EXPECT_EQ(vss_pen->en_dsDevilState, DS_SPIRE_FIGHT);
  EXPECT_EQ(vss_pen->en_tsCurrentThreatSensitivity, TS_INFINITE_SENSE);
}

TEST_F(VedOziScriptedStates, AClientEntersTheStateTheServerReports) {
  vss_pen->en_fAnimLerpTime = 0.5f;
  // Only the reported state is set, with no spire placement. Re-entering it must give the same
  // state, animation and pending call as StartJumpIntoSpireState does.
  vss_pen->en_psServerState = UZS_JUMP_INTO_SPIRE;
  vss_pen->ReenterServerState();
  EXPECT_EQ(vss_pen->en_psState, UZS_JUMP_INTO_SPIRE);
  EXPECT_EQ(NewestState(), VS{"Climb@3/2"});
  EXPECT_EQ(Pending(nullptr), &mdMethodThunk<&CVQ1VedOziPuppetEntity::StartSpireFightState>);
}
