// The charges: when a leap onto the foe is refused and with which text, that
// it leaps whether or not the turn was done, and the run-over's course
// through its states, its cancelling, its kick, its turn back and what its
// deletion gives back to the puppet.
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/GenericBehaviors/Charges/ChargeBehaviors.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// A legged puppet that notes its leaps, with a model that has "Kick" (0.5 s).
class CChgLeggedPuppet : public CAatLeggedPuppet {
public:
  // Names in the order of the calls, so a test can tell one leap from two as well as which leap it
  // was.
  std::vector<std::string> clp_astrLeaps;
  CModelRenderable *clp_pmr = nullptr;  // owned
  // The model lives exactly as long as the puppet that NewCharger gave it to; a puppet made
  // without one has nothing to delete.
  ~CChgLeggedPuppet() override {
    if (clp_pmr != nullptr) clp_pmr->DeleteSubtree();
  }
  CDataType *mdGetDataType(void) const override;
  CModelRenderable *GetModelRenderable(void) override { return clp_pmr; }
  // Stands in for the real leap: it notes the name and enters the state but moves nothing and
  // never lands. Tests have to put the state back to PS_DEFAULT themselves.
  void Leap(const IDENT &idLeapAttack) override {
    clp_astrLeaps.push_back(idLeapAttack.GetName());
    SetState(LPS_LEAP);
  }
};
CDataType *CChgLeggedPuppet::mdGetDataType(void) const { return mdTypeOf<CChgLeggedPuppet>(); }

// A foe that says which medium it is in.
class CChgFoePuppet : public CAicPuppet {
public:
  // A test writes this to put the foe into water without building any water in the world.
  INDEX cfp_iMedium = DC_LAND;
  CDataType *mdGetDataType(void) const override;
  INDEX GetMedium(void) override { return cfp_iMedium; }
};
CDataType *CChgFoePuppet::mdGetDataType(void) const { return mdTypeOf<CChgFoePuppet>(); }

namespace {
// Each record names its base class as text, which the compiler can't compare with the class
// declaration. When a base changes above, the record has to change too.
constexpr SDeclRecord _adrChargeBehaviorsTest[] = {
  mdStruct<CChgLeggedPuppet>("CChgLeggedPuppet").Base("CAatLeggedPuppet"),
  mdStruct<CChgFoePuppet>("CChgFoePuppet").Base("CAicPuppet"),
};
}  // namespace
MD_DECLARE_BLOCK("BehaviorActionsTest", "ChargeBehaviorsTest", _adrChargeBehaviorsTest);

namespace {

using VS = std::vector<std::string>;

// Time moves only when a test calls Step, StepTo or StepUntil. Between two such calls nothing
// thinks, so a test can alter the puppet, the foe or the behaviour at an exact point of its
// course.
class ChargeBehaviors : public GenericBehaviorsFixture {
public:  // the case tables' set-ups use them
  // A legged puppet at the origin facing -z, with a brain, a foe manager,
  // the leap "Pounce" (10 m, 3 m up or down), the run-over "Trample" and a
  // model with "Kick".
  CChgLeggedPuppet *NewCharger(void) {
    CChgLeggedPuppet *pen = new (mdTypeOf<CChgLeggedPuppet>()) CChgLeggedPuppet;
    wldAddEntity(pen);
    pen->en_pnfNetFlags |= PNF_ALIVE;
    // Each charger gets parameters of its own, so a case may alter them without touching the next
    // puppet.
    Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    CLeapAttack &la = ppp->pp_paPuppetAttack.pa_claLeap.Push();
    // Only the name is set. The reach of 10 m and 3 m comes from the defaults of the attack's
    // type, so the distances in the refusal cases depend on those defaults.
    la.la_idName = IDENT("Pounce");
    CRunOverFoeAttack &rof = ppp->pp_paPuppetAttack.pa_crofRunOverFoe.Push();
    rof.rof_idName = IDENT("Trample");
    pen->en_pppPuppetParams = ppp;
    pen->en_pcbCharacterBehavior = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    tstAddAnimations(pmc, {{"Kick", 4}});
    pen->clp_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pen->clp_pmr->as_ulFlags |= ASF_OWNERLESS;
    pen->clp_pmr->GetModelInstance()->SetConfiguration(pmc);
    GiveBrain(pen, TRUE);
    return pen;
  }
  // A foe puppet at the position that the puppet's foe manager now has.
  CChgFoePuppet *GiveFoePuppet(CPuppetEntity *pen, const Vector3f &vPosition) {
    CChgFoePuppet *penFoe = new (mdTypeOf<CChgFoePuppet>()) CChgFoePuppet;
    wldAddEntity(penFoe);
    penFoe->en_pnfNetFlags |= PNF_ALIVE;
    penFoe->ap_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    CAicBrain *pbrFoe = GiveBrain(penFoe, TRUE);
    // The foe is written straight into the manager, as a brain and not as a puppet. No perception
    // is involved, so the puppet has its foe at once and wherever it stands.
    pen->GetBrain()->GetFoeManager()->en_henFoe = pbrFoe;
    return penFoe;
  }
  // Gives 1 when the behaviour was started and 0 when it was refused, which is how the tests read
  // it.
  static INDEX Start(CBrainEntity *pbr, CBehaviorProperties *pep) { return aiStartGenericBehavior(pbr, pep, FALSE, FALSE); }
  static CGBALeapOntoFoeBehaviorProperties *Leap(CBrainEntity *pbr, const char *strLeap) {
    CGBALeapOntoFoeBehaviorProperties *pep = new (mdTypeOf<CGBALeapOntoFoeBehaviorProperties>()) CGBALeapOntoFoeBehaviorProperties;
    pep->ep_henBrain = pbr;
    pep->ep_idLeapAttack = IDENT(strLeap);
    return pep;
  }
  // A charge of 1 s aimed at the foe, without kick or wait.
  static CGBARunOverFoeBehaviorProperties *RunOver(CBrainEntity *pbr) {
    CGBARunOverFoeBehaviorProperties *pep = new (mdTypeOf<CGBARunOverFoeBehaviorProperties>()) CGBARunOverFoeBehaviorProperties;
    pep->ep_henBrain = pbr;
    pep->ep_idRunOverFoe = IDENT("Trample");
    pep->ep_fRunAwayTime = 1.0f;
    // Here -1 is a marker and not a length: it aims the charge at the foe itself, while another
    // value aims straight ahead.
    pep->ep_fRunTroughDistance = -1.0f;
    pep->ep_fPostAttackWait = 0.0f;
    pep->ep_fSpeedMultiplier = 2.0f;
    return pep;
  }
  static CGBARunOverFoeBehaviorEntity *RunOverOf(CBrainEntity *pbr) {
    // Null when the brain has no behaviour or one of another kind, so a test can also use it to
    // ask whether a run-over exists.
    return dynamic_cast<CGBARunOverFoeBehaviorEntity *>(pbr->en_henBehavior.Get());
  }
  // One scripting step: each think in the next step runs once.
  void Step(void) { StepTo(Now() + ectDelay(0.01f)); }
  // Steps until the condition holds or the seconds are over; TRUE when it held.
  BOOL StepUntil(FLOAT fSeconds, const std::function<BOOL()> &fnDone) {
    // The condition is tested before each step and once more after the last. For 0.1 s that means
    // ten steps and up to eleven tests, and for 0 s still one test. A condition that records
    // something, as in the kick test, is therefore called that often.
    for (INDEX i = 0; i < (INDEX)(fSeconds / 0.01f); i++) {
      if (fnDone()) return TRUE;
      Step();
    }
    return fnDone();
  }
};

}  // namespace

// The brain's puppet has no legs. This refusal goes to the log and leaves the reject text empty
// although debugging is allowed, unlike the refusals in the next test.
TEST_F(ChargeBehaviors, ALeapIsOnlyForLeggedPuppets) {
  CGbtDebugging dbg(TRUE);
  CAicBrain *pbr = NewBrain();
  GiveFoe(pbr, Vector3f(0, 0, -5));
  CLogLines ll(LL_INFO);
  EXPECT_EQ(Start(pbr, Leap(pbr, "Pounce")), 0);
  EXPECT_EQ(ll.Lines(), VS{"Leap action can only be requested for legged puppets.\n"});
  EXPECT_TRUE(pbr->en_strBARejectInfo.IsEmpty());
}

// Each row spoils one thing on an otherwise ready charger, so the text shows which check refused.
// The "Bound" rows differ only in debugging: both are refused, but the text is written only while
// it is allowed.
TEST_F(ChargeBehaviors, ARefusedLeapSaysWhyWhileDebuggingIsAllowed) {
  struct SCase {
    const char *strCase;
    const char *strLeap;
    // Runs after the charger is complete and before the start, and gives the foe itself where the
    // row needs one. A row that leaves it out tests the missing foe.
    std::function<void(ChargeBehaviors *, CChgLeggedPuppet *)> fnSetUp;
    BOOL bAllowed;
    INDEX iStarted;
    const char *strReject;
  };
  const Vector3f vNear(0, 0, -5);
  // Around the limits of 10 m and 3 m: 10.5 m ahead is too far, 3.5 m up is too high even at 1 m
  // ahead, and 9 m ahead with 2.5 m up is accepted, being about 9.3 m in a straight line.
  const SCase acase[] = {
    {"no parameters", "Pounce", [&](ChargeBehaviors *pt, CChgLeggedPuppet *pen) {
       pen->en_pppPuppetParams = nullptr;
       pt->GiveFoePuppet(pen, vNear);
     }, TRUE, 0, "Leap attack \"Pounce\" is rejected because puppet has no parameters"},
    {"no foe", "Pounce", [](ChargeBehaviors *, CChgLeggedPuppet *) {}, TRUE, 0,
     "Leap attack \"Pounce\" is rejected because foe is NULL"},
    {"a leap the puppet lacks", "Bound", [&](ChargeBehaviors *pt, CChgLeggedPuppet *pen) { pt->GiveFoePuppet(pen, vNear); },
     TRUE, 0, "Leap attack \"Bound\" is rejected because foe can't be seen"},
    {"lacked, no debugging", "Bound", [&](ChargeBehaviors *pt, CChgLeggedPuppet *pen) { pt->GiveFoePuppet(pen, vNear); },
     FALSE, 0, ""},
    {"too far", "Pounce", [](ChargeBehaviors *pt, CChgLeggedPuppet *pen) { pt->GiveFoePuppet(pen, Vector3f(0, 0, -10.5f)); },
     TRUE, 0, "Leap attack \"Pounce\" is rejected because foe is too far away"},
    {"too high", "Pounce", [](ChargeBehaviors *pt, CChgLeggedPuppet *pen) { pt->GiveFoePuppet(pen, Vector3f(0, 3.5f, -1)); },
     TRUE, 0, "Leap attack \"Pounce\" is rejected because foe is too far away"},
    {"distance no number", "Pounce", [&](ChargeBehaviors *pt, CChgLeggedPuppet *pen) {
       // A reach that is no number must refuse the leap and not let any distance pass. The cast
       // removes the const in order to alter this puppet's own parameters.
       const_cast<CLeapAttack &>(pen->en_pppPuppetParams->pp_paPuppetAttack.pa_claLeap[0]).la_fFoeDistance = NAN;
       pt->GiveFoePuppet(pen, vNear);
     }, TRUE, 0, "Leap attack \"Pounce\" is rejected because foe is too far away"},
    {"leaping already", "Pounce", [&](ChargeBehaviors *pt, CChgLeggedPuppet *pen) {
       pt->GiveFoePuppet(pen, vNear);
       // Written directly, so no leap is noted. A puppet already leaping is refused without a text
       // even while debugging is allowed.
       pen->en_psState = LPS_LEAP;
     }, TRUE, 0, ""},
    {"within reach", "Pounce", [&](ChargeBehaviors *pt, CChgLeggedPuppet *pen) { pt->GiveFoePuppet(pen, Vector3f(0, 2.5f, -9)); },
     TRUE, 1, ""},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // Made inside the loop, so that each row runs under its own debugging setting.
    CGbtDebugging dbg(c.bAllowed);
    CChgLeggedPuppet *pen = NewCharger();
    CBrainEntity *pbr = pen->GetBrain();
    c.fnSetUp(this, pen);
    EXPECT_EQ(Start(pbr, Leap(pbr, c.strLeap)), c.iStarted);
    EXPECT_EQ(std::string(pbr->en_strBARejectInfo), c.strReject);
    // The chargers of earlier rows stay in the world, so none is left in the leaping state.
    pen->en_psState = PS_DEFAULT;
  }
}

// The foes stand at 0, 90 and 180 degrees from the puppet's view, all 5 m away and so within
// reach. Only the first needs no turn, and the other two show that the leap doesn't depend on the
// turn being finished.
TEST_F(ChargeBehaviors, APuppetLeapsAtOnceWhenFacingItsFoeAndOtherwiseATenthOfASecondLater) {
  struct SCase {
    const char *strCase;
    Vector3f vFoe;
    BOOL bLeapsInTheFirstStep;
  };
  const SCase acase[] = {
    {"ahead", Vector3f(0, 0, -5), TRUE},
    {"beside", Vector3f(5, 0, 0), FALSE},
    {"behind", Vector3f(0, 0, 5), FALSE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CChgLeggedPuppet *pen = NewCharger();
    CBrainEntity *pbr = pen->GetBrain();
    CChgFoePuppet *penFoe = GiveFoePuppet(pen, c.vFoe);
    ASSERT_EQ(Start(pbr, Leap(pbr, "Pounce")), 1);
    // Starting only prepares the leap; the attack itself comes from a later think.
    EXPECT_TRUE(pen->clp_astrLeaps.empty());
    Step();
    // The puppet looks at its foe from the first step on, also in the rows where the leap is still
    // to come.
    EXPECT_EQ(pen->en_henLookTarget.Get(), penFoe);
    EXPECT_EQ(pen->clp_astrLeaps.size(), c.bLeapsInTheFirstStep ? 1u : 0u);
    // The test puppet never turns: the leap comes anyway.
    StepTo(Now() + ectDelay(0.1f));
    // Compares the whole list, so the row that leapt in the first step must not have leapt again
    // by now, 0.11 s after the start.
    EXPECT_EQ(pen->clp_astrLeaps, VS{"Pounce"});
    EXPECT_EQ(pen->en_psState, LPS_LEAP);
    pen->SetState(PS_DEFAULT);
  }
}

TEST_F(ChargeBehaviors, ALeapWhoseFoeIsGoneBeforeItStartsFinishes) {
  CChgLeggedPuppet *pen = NewCharger();
  CBrainEntity *pbr = pen->GetBrain();
  GiveFoePuppet(pen, Vector3f(0, 0, -5));
  ASSERT_EQ(Start(pbr, Leap(pbr, "Pounce")), 1);
  // The foe was there when the start was checked and goes before the first think, which therefore
  // has to test for it again.
  pbr->GetFoeManager()->en_henFoe = nullptr;
  // Used as a probe: finishing the behaviour clears this flag. Set by hand beforehand, it proves
  // by being FALSE after the step that the behaviour ended.
  pbr->en_bResetTimerAfterBehaviorAction = TRUE;
  Step();
  EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction);
  EXPECT_TRUE(pen->clp_astrLeaps.empty());
}

TEST_F(ChargeBehaviors, ARunOverTakesThePuppetOverAndItsDeletionGivesItBack) {
  CChgLeggedPuppet *pen = NewCharger();
  CBrainEntity *pbr = pen->GetBrain();
  GiveFoePuppet(pen, Vector3f(0, 0, -5));
  // The run-over takes away strafing and walking backwards and leaves MA_WALK, so the three
  // abilities together show both the removal and the return.
  pen->en_maMoveAbilities = MA_WALK | MA_CANSTRAFEH | MA_CANMOVEBACKWARD;
  pen->en_ceCharacterEmotion = CE_BRAVE;
  // Differs from the charge's 2 and from the 1 that the deletion sets, so the three values can't
  // be mistaken for each other.
  pen->en_fSpeedMultiplier = 0.5f;
  ASSERT_EQ(Start(pbr, RunOver(pbr)), 1);
  EXPECT_EQ(pen->en_psState, PS_RUN_OVER_FOE);
  EXPECT_EQ(std::string(pen->en_idCurrentAttackID.GetName()), "Trample");
  EXPECT_TRUE(pen->en_bLookAhead);
  EXPECT_EQ(pen->en_maMoveAbilities, (ULONG)MA_WALK);
  CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
  ASSERT_NE(penRun, nullptr);
  // Even with the foe straight ahead the behaviour begins with the turn; the charge follows in a
  // later step.
  EXPECT_EQ(penRun->en_rofsState, ROFS_ROTATE_TOWARDS_FOE_BEFORE);
  // Facing the foe, the charge begins: faster, and with the charge's emotion.
  ASSERT_TRUE(StepUntil(0.1f, [&] { return penRun->en_rofsState == ROFS_RUN_OVER; }));
  EXPECT_EQ(pen->en_fSpeedMultiplier, 2.0f);
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_CHARGE);
  // Deleted in the middle of the charge, when the puppet still has the charge's speed and emotion.
  // Nothing but the deletion can undo them here.
  penRun->Delete();
  // The multiplier goes to 1 and not to the 0.5 from before the charge, whereas the abilities and
  // the emotion return to their earlier values.
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_FALSE(pen->en_bLookAhead);
  EXPECT_EQ(pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_CANSTRAFEH | MA_CANMOVEBACKWARD));
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_BRAVE);
  pen->SetState(PS_DEFAULT);
}

TEST_F(ChargeBehaviors, ARefusedRunOverLeavesThePuppetAloneAndAnUnknownAttackIsLogged) {
  CGbtDebugging dbg(TRUE);
  CChgLeggedPuppet *pen = NewCharger();
  CBrainEntity *pbr = pen->GetBrain();
  pen->en_maMoveAbilities = MA_WALK | MA_CANSTRAFEH;
  pen->en_fSpeedMultiplier = 0.5f;
  // Without a foe: silently refused, and its deletion restores nothing.
  EXPECT_EQ(Start(pbr, RunOver(pbr)), 0);
  // Debugging is allowed here, so the empty text shows that a missing foe gives no reason, in
  // contrast to a refused leap.
  EXPECT_TRUE(pbr->en_strBARejectInfo.IsEmpty());
  EXPECT_EQ(pen->en_maMoveAbilities, (ULONG)(MA_WALK | MA_CANSTRAFEH));
  // A run-over that had begun would leave 1 after its deletion. The 0.5 is still there, so the
  // refused one restored nothing.
  EXPECT_EQ(pen->en_fSpeedMultiplier, 0.5f);
  // An attack the parameters lack ends the puppet's action in the default state.
  GiveFoePuppet(pen, Vector3f(0, 0, -5));
  CGBARunOverFoeBehaviorProperties *pep = RunOver(pbr);
  pep->ep_idRunOverFoe = IDENT("Stampede");
  CLogLines ll(LL_INFO);
  // The unknown name doesn't refuse the start: the result is 1, the message is logged, and the
  // puppet is already back in PS_DEFAULT.
  EXPECT_EQ(Start(pbr, pep), 1);
  EXPECT_EQ(ll.Lines(), VS{"Attack \"Stampede\" is not found in list of run over foe attacks\n"});
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
}

// The foe at (-1, 0, -4) is about 4.1 m away and 14 degrees to the side, so the two ways of aiming
// give clearly different points. The run-through of 5 m is longer than that distance.
TEST_F(ChargeBehaviors, ARunThroughDistanceOfMinusOneAimsAtTheFoeAndAnyOtherAhead) {
  struct SCase {
    const char *strCase;
    FLOAT fRunThrough;
    BOOL bAtFoe;
  };
  const SCase acase[] = {
    {"at the foe", -1.0f, TRUE},
    {"through it, nearer than the run-through", 5.0f, FALSE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CChgLeggedPuppet *pen = NewCharger();
    CBrainEntity *pbr = pen->GetBrain();
    // The foe ahead and to the left: the point ahead does not lie on it.
    GiveFoePuppet(pen, Vector3f(-1, 0, -4));
    CGBARunOverFoeBehaviorProperties *pep = RunOver(pbr);
    pep->ep_fRunTroughDistance = c.fRunThrough;
    pep->ep_fTargetHeight = 1.5f;
    ASSERT_EQ(Start(pbr, pep), 1);
    CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
    // The goal is compared only once the start time is set, because before that the puppet is
    // still turning and the run has not begun.
    ASSERT_TRUE(StepUntil(0.1f, [&] { return penRun->en_tmStartRunOver > Time{0}; }));
    // Aimed at the foe, the point takes the foe's x and z with the target height as y. Otherwise
    // it lies straight ahead, along -z, as far as the puppet gets at its top speed in the run time
    // of 1 s.
    const Vector3f vExpected = c.bAtFoe ? Vector3f(-1, 1.5f, -4) : Vector3f(0, 1.5f, -pen->GetMaxSpeed() * 1.0f);
    EXPECT_LT(Length(pen->en_vGoalPoint - vExpected), 1e-4f);
    penRun->Delete();
    pen->SetState(PS_DEFAULT);
  }
}

// Numbers given by the properties are checked when the behaviour starts, a stored state when it
// has been read back. Neither NaN nor infinity may reach the times and distances that steer the
// charge.
TEST_F(ChargeBehaviors, NumbersThatAreNoneCountAsZeroAndAStoredStateOutsideItsValuesCancels) {
  CChgLeggedPuppet *pen = NewCharger();
  CBrainEntity *pbr = pen->GetBrain();
  GiveFoePuppet(pen, Vector3f(0, 0, -5));
  CGBARunOverFoeBehaviorProperties *pep = RunOver(pbr);
  pep->ep_fRunAwayTime = pep->ep_fRunTroughDistance = pep->ep_fKickAnimDistance = NAN;
  pep->ep_fPostAttackWait = pep->ep_fTargetHeight = INFINITY;
  pep->ep_fSpeedMultiplier = NAN;
  ASSERT_EQ(Start(pbr, pep), 1);
  CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
  EXPECT_EQ(penRun->en_tmRunOverTime, Time{0});
  EXPECT_EQ(penRun->en_fRunTroughDistance, 0.0f);
  EXPECT_EQ(penRun->en_fKickAnimDistance, 0.0f);
  EXPECT_EQ(penRun->en_fPostAttackWait, 0.0f);
  EXPECT_EQ(penRun->en_fTargetHeight, 0.0f);
  // The puppet keeps its own speed.
  EXPECT_EQ(penRun->en_fSpeedMultiplier, 1.0f);
  CLogLines ll(LL_WARNING);
  penRun->en_rofsState = (RunOverFoeState)77;
  penRun->en_ceBeforeROF = (CharacterEmotion)-9;
  // Called by hand after two members are spoiled, as if they had been read that way. An unknown
  // state becomes ROFS_CANCELED, so the behaviour ends instead of going on from a state nobody
  // handles.
  penRun->mdPostRead();
  EXPECT_EQ(penRun->en_rofsState, ROFS_CANCELED);
  EXPECT_EQ(penRun->en_ceBeforeROF, CE_NORMAL);
  // One warning for each of the two repaired values.
  EXPECT_EQ(ll.Lines().size(), 2u);
  penRun->Delete();
  pen->SetState(PS_DEFAULT);
}

// The charge is given up when the foe is in water while the puppet neither has MA_SWIM nor is
// swimming already. Each of the two rows that go on has just one of these.
TEST_F(ChargeBehaviors, AFoeInWaterThePuppetCannotFollowCancelsTheRunOverAtItsNextStep) {
  struct SCase {
    const char *strCase;
    ULONG ulAbilities;
    BOOL bSwimming;
    BOOL bCancelled;
  };
  const SCase acase[] = {
    {"on land, cannot swim", MA_WALK, FALSE, TRUE},
    {"on land, can swim", MA_WALK | MA_SWIM, FALSE, FALSE},
    {"in the water too", MA_WALK, TRUE, FALSE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CChgLeggedPuppet *pen = NewCharger();
    CBrainEntity *pbr = pen->GetBrain();
    CChgFoePuppet *penFoe = GiveFoePuppet(pen, Vector3f(0, 0, -5));
    pen->en_maMoveAbilities = c.ulAbilities;
    if (c.bSwimming) pen->en_ppPuppetPose = PP_SWIM;
    ASSERT_EQ(Start(pbr, RunOver(pbr)), 1);
    CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
    // Changed only after the start, which was accepted with the foe on land. The next step has to
    // notice the new medium by itself.
    penFoe->cfp_iMedium = DC_WATER;
    Step();
    EXPECT_EQ(penRun->en_rofsState == ROFS_CANCELED, c.bCancelled);
    pbr->en_bResetTimerAfterBehaviorAction = TRUE;
    Step();
    // Cancelling takes two steps: the first sets the state, the second ends the behaviour and so
    // clears the probe flag. In the rows that go on, the flag stays TRUE.
    EXPECT_EQ(!pbr->en_bResetTimerAfterBehaviorAction, c.bCancelled);
    // A foe already in such water is refused at once.
    penRun->Delete();
    // The foe is still in the water, so the check at the start has to agree with the one made
    // during the run.
    EXPECT_EQ(Start(pbr, RunOver(pbr)), c.bCancelled ? 0 : 1);
    // Only an accepted second start leaves a run-over to delete; after a refusal the lookup gives
    // null.
    if (RunOverOf(pbr) != nullptr) RunOverOf(pbr)->Delete();
    pen->SetState(PS_DEFAULT);
    pen->en_ppPuppetPose = PP_STAND;
  }
}

TEST_F(ChargeBehaviors, OnlyANamedKickIsPlayedOnTheWayThroughTheFoe) {
  struct SCase {
    const char *strCase;
    const char *strKick;
    BOOL bKicks;
  };
  const SCase acase[] = {
    {"no kick", "", FALSE},
    {"kick", "Kick", TRUE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CChgLeggedPuppet *pen = NewCharger();
    CBrainEntity *pbr = pen->GetBrain();
    // At 2 m the foe is already within the kick distance of 3 m set below, so the kick can come
    // early in the charge.
    GiveFoePuppet(pen, Vector3f(0, 0, -2));
    CGBARunOverFoeBehaviorProperties *pep = RunOver(pbr);
    pep->ep_idKickAnim = IDENT(c.strKick);
    pep->ep_fKickAnimDistance = 3.0f;
    ASSERT_EQ(Start(pbr, pep), 1);
    CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
    std::vector<RunOverFoeState> arofs;
    StepUntil(1.5f, [&] {
      // A state is noted only when it differs from the last one, so one that lasts many steps
      // appears once. It is noted before the end is tested, which puts the final state into the
      // list too.
      if (arofs.empty() || arofs.back() != penRun->en_rofsState) arofs.push_back(penRun->en_rofsState);
      return penRun->en_rofsState == ROFS_ROTATE_TOWARDS_FOE_AFTER;
    });
    const std::vector<RunOverFoeState> arofsKick = {ROFS_ROTATE_TOWARDS_FOE_BEFORE, ROFS_APPROACH_CLOSE_ENOUGH, ROFS_RUN_OVER,
                                                    ROFS_KICK, ROFS_CONTINUE_RUN_THROUGH, ROFS_ROTATE_TOWARDS_FOE_AFTER};
    const std::vector<RunOverFoeState> arofsPlain = {ROFS_ROTATE_TOWARDS_FOE_BEFORE, ROFS_APPROACH_CLOSE_ENOUGH,
                                                     ROFS_RUN_OVER, ROFS_ROTATE_TOWARDS_FOE_AFTER};
    // StepUntil's result isn't checked above, but a run that never reached the turn back lacks the
    // last state and fails here.
    EXPECT_EQ(arofs, c.bKicks ? arofsKick : arofsPlain);
    EXPECT_EQ(std::string(penRun->en_idKickAnim.GetName()), c.strKick);
    penRun->Delete();
    pen->SetState(PS_DEFAULT);
  }
}

// The delay counts from the planned end of the charge, which is its start time plus its run time.
// A negative wait acts like none, and the extra 0.12 s leaves room for the steps between two
// thinks.
TEST_F(ChargeBehaviors, TheTurnBackWaitsThePostAttackWaitAndEndsTheBehaviourFacingTheFoe) {
  struct SCase {
    const char *strCase;
    FLOAT fWait;
    FLOAT fMinDelay, fMaxDelay;
  };
  const SCase acase[] = {
    {"no wait", 0.0f, 0.0f, 0.12f},
    {"negative wait", -1.0f, 0.0f, 0.12f},
    {"half a second", 0.5f, 0.5f, 0.62f},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CChgLeggedPuppet *pen = NewCharger();
    CBrainEntity *pbr = pen->GetBrain();
    GiveFoePuppet(pen, Vector3f(0, 0, -5));
    CGBARunOverFoeBehaviorProperties *pep = RunOver(pbr);
    pep->ep_fPostAttackWait = c.fWait;
    ASSERT_EQ(Start(pbr, pep), 1);
    CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
    // Two seconds hold the longest row: 1 s of charge and 0.5 s of wait, with some time left for
    // the first turn.
    ASSERT_TRUE(StepUntil(2.0f, [&] { return penRun->en_rofsState == ROFS_ROTATE_TOWARDS_FOE_AFTER; }));
    const FLOAT fDelay = timToSeconds(Now() - (penRun->en_tmStartRunOver + penRun->en_tmRunOverTime));
    EXPECT_GE(fDelay, c.fMinDelay);
    EXPECT_LE(fDelay, c.fMaxDelay);
    // The charge stopped; facing its foe the puppet ends the behaviour.
    EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
    pbr->en_bResetTimerAfterBehaviorAction = TRUE;
    Step();
    EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction);
    penRun->Delete();
    pen->SetState(PS_DEFAULT);
  }
}

TEST_F(ChargeBehaviors, PassingTheFoeGivesThePuppetItsEmotionBackOnce) {
  CChgLeggedPuppet *pen = NewCharger();
  CBrainEntity *pbr = pen->GetBrain();
  CChgFoePuppet *penFoe = GiveFoePuppet(pen, Vector3f(0, 0, -5));
  // Differs from the charge's own emotion, so getting it back can be told from keeping it.
  pen->en_ceCharacterEmotion = CE_ENRAGE;
  CGBARunOverFoeBehaviorProperties *pep = RunOver(pbr);
  // Long enough for the charge to be still running after the three waits of 0.2 s, so the emotion
  // comes back through passing the foe and not through the end of the run.
  pep->ep_fRunAwayTime = 2.0f;
  ASSERT_EQ(Start(pbr, pep), 1);
  CGBARunOverFoeBehaviorEntity *penRun = RunOverOf(pbr);
  ASSERT_TRUE(StepUntil(0.1f, [&] { return penRun->en_rofsState == ROFS_RUN_OVER; }));
  StepTo(Now() + ectDelay(0.2f));
  // The foe is still ahead at this point; the emotion must not come back merely because time has
  // passed.
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_CHARGE);
  // The foe now lies behind the charging puppet.
  penFoe->ap_qvPlacement.v = Vector3f(0, 0, 3);
  StepTo(Now() + ectDelay(0.2f));
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_ENRAGE);
  EXPECT_TRUE(penRun->en_bCharacterEmotionRestored);
  // The charge's emotion is set again by hand. If passing the foe restored it at each think,
  // CE_ENRAGE would return during the next 0.2 s; that it doesn't shows the flag checked above
  // holds the restoring to a single time.
  pen->en_ceCharacterEmotion = CE_CHARGE;
  StepTo(Now() + ectDelay(0.2f));
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_CHARGE);
  penRun->Delete();
  pen->SetState(PS_DEFAULT);
}
