// Where a brain's AI moments come from: the AI states, the pending moments
// and the think point, damage, the first foe and its distance, touches.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/AI/Behaviors/BehaviorTestActions.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

namespace {

// Notes what the brain tells it of damage.
class CBmtFoeManager : public CFoeManagerEntity {
public:
  // Counts calls only and drops the amount, so a test can tell that damage was passed on but not
  // how much.
  INDEX fm_ctDamaged = 0;
  CDataType *mdGetDataType(void) const override;
  // The base method is not called, so the foe manager's own answer to damage stays out of the
  // test.
  void OnDamaged(const Handle<CEntity> &, SLONG) override { fm_ctDamaged++; }
};

// Put into a brain's en_henBehavior. It keeps the amounts in order of arrival, so a call with zero
// damage can be told from no call at all.
class CBmtBehavior : public CBehaviorEntity {
public:
  std::vector<SLONG> bb_aslDamage;
  CDataType *mdGetDataType(void) const override;
  INDEX OnPuppetDamaged(SLONG slDamage) override {
    bb_aslDamage.push_back(slDamage);
    return 0;
  }
};

}  // namespace

CDataType *CBmtFoeManager::mdGetDataType(void) const { return mdTypeOf<CBmtFoeManager>(); }
CDataType *CBmtBehavior::mdGetDataType(void) const { return mdTypeOf<CBmtBehavior>(); }

namespace {
constexpr SDeclRecord _adrBrainMomentsTest[] = {
  mdStruct<CBmtFoeManager>("CBmtFoeManager").Base("CFoeManagerEntity"),
  mdStruct<CBmtBehavior>("CBmtBehavior").Base("CBehaviorEntity"),
};
}  // namespace
// The block and module name must match the string that SetUp looks up and declares.
MD_DECLARE_BLOCK("BrainMomentsTest", "BrainMomentsTest", _adrBrainMomentsTest);

namespace {

// Lists of expected actions. A VS with several entries stands in its own parentheses inside
// EXPECT_EQ, since the preprocessor would otherwise split the macro's arguments at the commas
// between the braces.
typedef std::vector<std::string> VS;

class BrainMoments : public PuppetAIFixture {
protected:
  // The random state is global. The foe distance test seeds it, so TearDown writes this copy back
  // and later tests don't depend on those seeds.
  SRandomState bm_rsSaved{};
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    // SetUp runs before each test, so the module may already be there from an earlier one. In that
    // case only its blocks are declared again.
    if (modFindModule("BrainMomentsTest") == nullptr) mdDeclareModule("BrainMomentsTest");
    else mdDeclareModuleBlocks("BrainMomentsTest");
    tstDeclareBehaviorTestTypes();
    // The log of executed actions is shared by all tests and is cleared at both ends, so that
    // exact comparisons see only this test's actions.
    tstExecutedActions().clear();
    bm_rsSaved = mth_rsRandom;
  }
  void TearDown(void) override {
    mth_rsRandom = bm_rsSaved;
    tstExecutedActions().clear();
    PuppetAIFixture::TearDown();
  }
  // A puppet whose behaviour answers each of the moments with an action of its name.
  CAicPuppet *NewListener(std::initializer_list<const char *> astrMoments, const Vector3f &vPosition = Vector3f(0, 0, 0)) {
    CAicPuppet *pen = NewPuppet(AIC_ALL, vPosition);
    for (const char *strMoment : astrMoments) {
      // The moment's name is also the action's label, so the log reads as the list of handled
      // moments in order. A moment that isn't passed in gets no entry from here.
      tstAddAction(tstAddList(pen->en_pcbCharacterBehavior.Get()->gdc_mhAIMomentHandler, strMoment), strMoment);
    }
    return pen;
  }
};

TEST_F(BrainMoments, SettingTheCurrentStateStillEndsAndBeginsIt) {
  CAicPuppet *pen = NewListener({"EndState", "BeginState"});
  CBrainEntity *pbr = pen->GetBrain();
  // The brain is already in "Default", yet both moments are expected: an equal state is no
  // shortcut.
  pbr->SetAIState(IDENT("Default"));
  EXPECT_EQ(tstExecutedActions(), (VS{"EndState", "BeginState"}));
  // Only notes the wish. The current state changes at the next think point, and the desired one
  // keeps its value afterwards.
  pbr->SetDesiredAIState(IDENT("Hunt"));
  EXPECT_EQ(pbr->en_idState, IDENT("Default"));
  pbr->ThinkPoint();
  EXPECT_EQ(pbr->en_idState, IDENT("Hunt"));
  EXPECT_EQ(pbr->en_idDesiredState, IDENT("Hunt"));
  EXPECT_EQ(pbr->en_tmAIStateStarted, prjGetCurrentTime());
  // An empty state neither ends nor begins.
  tstExecutedActions().clear();
  pbr->SetAIState(IDENT());
  pbr->SetAIState(IDENT());
  // The first call leaves "Hunt" and logs one EndState. Entering the empty state logs nothing, and
  // neither does going from empty to empty.
  EXPECT_EQ(tstExecutedActions(), (VS{"EndState"}));
}

TEST_F(BrainMoments, ALaterPendingMomentReplacesTheEarlierAndTheThinkPointHandlesIt) {
  CAicPuppet *pen = NewListener({"AllFoesDied", "StartRiding", "Damage"});
  CBrainEntity *pbr = pen->GetBrain();
  // Leaves out EAF_AI_MOMENT_HANDLING, so moments raised now have to wait.
  pbr->en_ulExecutionAbilities = EAF_FOE_MANAGER;
  pbr->OnAllFoesDied();
  pbr->OnStartRiding();
  pbr->OnDamage(Handle<CEntity>(), 5);  // not a pending kind: dropped
  // There is one slot for a waiting moment, not a queue: StartRiding overwrote AllFoesDied, which
  // therefore never shows up in the log below.
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT("StartRiding"));
  pbr->ThinkPoint();  // handling is still off
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT("StartRiding"));
  pbr->en_ulExecutionAbilities = EAF_ALL;
  pbr->ThinkPoint();
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT());
  EXPECT_EQ(tstExecutedActions(), (VS{"StartRiding"}));
  // With handling on they are handled at once.
  pbr->OnKilledMyFoe();
  // The listener has no action for this moment, so the proof is the slot: it stays empty because
  // nothing was put off.
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT());
}

TEST_F(BrainMoments, DamageOfZeroReachesOnlyTheBehaviourEntity) {
  CAicPuppet *pen = NewListener({"Damage"});
  CBrainEntity *pbr = pen->GetBrain();
  CBmtFoeManager *pfm = new (mdTypeOf<CBmtFoeManager>()) CBmtFoeManager;
  wldAddEntity(pfm);
  pbr->SetFoeManager(pfm);
  CBmtBehavior *penBehavior = new (mdTypeOf<CBmtBehavior>()) CBmtBehavior;
  wldAddEntity(penBehavior);
  pbr->en_henBehavior = penBehavior;
  pbr->OnDamage(Handle<CEntity>(), 0);
  EXPECT_EQ(pfm->fm_ctDamaged, 0);
  // The braces make a list of one element with the value 0, not an empty vector.
  EXPECT_EQ(penBehavior->bb_aslDamage, std::vector<SLONG>{0});
  EXPECT_TRUE(tstExecutedActions().empty());
  pbr->OnDamage(Handle<CEntity>(), 7);
  EXPECT_EQ(pfm->fm_ctDamaged, 1);
  EXPECT_EQ(penBehavior->bb_aslDamage, (std::vector<SLONG>{0, 7}));
  EXPECT_EQ(tstExecutedActions(), (VS{"Damage"}));
}

TEST_F(BrainMoments, AFarFirstFoeDelaysTheFirstThinkPointAndANearOneDoesNot) {
  // 10 still counts as near and 50 as far. The table doesn't pin down where between them the limit
  // lies.
  const struct {
    FLOAT fFoe;
    BOOL bDelayed;
  } aCases[] = {{5.0f, FALSE}, {10.0f, FALSE}, {50.0f, TRUE}};
  for (const auto &c : aCases) {
    for (ULONG ulSeed : {1UL, 2UL, 3UL, 4UL}) {
      // A far foe's delay may be either of two values, so several seeds are tried. Seeding in each
      // pass makes a failure repeatable.
      mthSetRandomSeed(ulSeed, ulSeed * 7UL);
      CAicPuppet *pen = NewListener({"FoeAssigned"});
      CAicPuppet *penFoe = NewPuppet(AIC_BRAIN, Vector3f(0.0f, 0.0f, c.fFoe));
      CBrainEntity *pbr = pen->GetBrain();
      // The foe is held as a brain, while the look target checked below is that brain's puppet.
      FoeManagerOf(pen)->en_henFoe = penFoe->GetBrain();
      pbr->OnFoeAssigned();
      if (c.bDelayed) {
        EXPECT_TRUE(pbr->en_fNextThinkPointDelay == 0.5f || pbr->en_fNextThinkPointDelay == 1.0f) << c.fFoe;
      } else {
        EXPECT_EQ(pbr->en_fNextThinkPointDelay, 0.00001f) << c.fFoe;
      }
      EXPECT_TRUE(pbr->en_bFoeAssignedBefore);
      EXPECT_EQ(pen->en_henLookTarget.Get(), penFoe);
      EXPECT_TRUE(pen->en_pnfNetFlags & PNF_HAS_FOE);
      // Only the first foe since boot.
      pbr->en_fNextThinkPointDelay = -1.0f;
      // The -1 set before this call would be overwritten if the delay were chosen again;
      // en_bFoeAssignedBefore is already set by now.
      pbr->OnFoeAssigned();
      EXPECT_EQ(pbr->en_fNextThinkPointDelay, -1.0f);
      // Both calls raised the FoeAssigned moment, although only the first one touched the delay.
      EXPECT_EQ(tstExecutedActions().size(), 2u);
      tstExecutedActions().clear();
      // Losing it calms the puppet and waits 1 to 2 s.
      pbr->OnFoeLost();
      EXPECT_FALSE(pen->en_pnfNetFlags & PNF_HAS_FOE);
      EXPECT_EQ(pen->en_henLookTarget.Get(), nullptr);
      EXPECT_GE(pbr->en_fNextThinkPointDelay, 1.0f);
      EXPECT_LT(pbr->en_fNextThinkPointDelay, 2.0f);
    }
  }
}

TEST_F(BrainMoments, OnlyTheCurrentFoeTouchingRaisesAMomentAndAThinkPointWithAFoeActs) {
  CAicPuppet *pen = NewListener({"FoeTouched", "Action"});
  CAicPuppet *penFoe = NewPuppet(AIC_BRAIN, Vector3f(0, 0, 3));
  CAicPuppet *penOther = NewPuppet(AIC_BRAIN, Vector3f(0, 0, 4));
  CBrainEntity *pbr = pen->GetBrain();
  // With no foe assigned yet, a touch raises nothing, not even from the puppet that becomes the
  // foe next.
  pbr->OnTouchedBy(penFoe);
  EXPECT_TRUE(tstExecutedActions().empty());
  FoeManagerOf(pen)->en_henFoe = penFoe->GetBrain();
  pbr->OnTouchedBy(penOther);
  pbr->OnTouchedBy(penFoe);
  EXPECT_EQ(tstExecutedActions(), (VS{"FoeTouched"}));
  // Put back to zero so that the time found after the think point must have been written by it.
  pbr->en_tmLastActionTime = Time{0};
  pbr->ThinkPoint();
  EXPECT_EQ(tstExecutedActions(), (VS{"FoeTouched", "Action"}));
  EXPECT_EQ(pbr->en_tmLastActionTime, prjGetCurrentTime());
  // An action set nobody answers still marks the time.
  pbr->en_idCurrentActionSet = IDENT("Unanswered");
  // Reset once more, or the mark left by the previous think point would satisfy the last check.
  pbr->en_tmLastActionTime = Time{0};
  pbr->ThinkPoint();
  EXPECT_EQ(pbr->en_tmLastActionTime, prjGetCurrentTime());
}

}  // namespace
