// The short sequences of the first-episode boss and summoner: what each
// blends in on the action channel, what it schedules, and where.
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Puppet/Senses/SensesTestSupport.h"
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

namespace {

using VS = std::vector<std::string>;

// One test seeds the shared generator mth_rsRandom. The fixture puts the generator back after each
// test, so a seed set here cannot change the numbers later tests draw.
class MonsterSequences : public PuppetSensesFixture {
protected:
  SRandomState ms_rsSaved;

  void SetUp(void) override {
    PuppetSensesFixture::SetUp();
    ms_rsSaved = mth_rsRandom;
  }
  void TearDown(void) override {
    mth_rsRandom = ms_rsSaved;
    PuppetSensesFixture::TearDown();
  }
  // Builds a puppet of kind T that is in the world and marked alive, with a known pose for a
  // sequence to change. The numbers beside the animations are tenths of a second: GrabWeapons2
  // with 12 lasts 1.2 s and Vanishing with 15 lasts 1.5 s, and the delays expected below rest on
  // them.
  template<class T> T *NewKind(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    pen->en_pnfNetFlags |= PNF_ALIVE;
    // "Walk" on the legs and "Attack" on the action channel before the sequence.
    GiveModel(pen, {{"Walk", 10}, {"Attack", 10}, {"GrabWeapons2", 12}, {"Vanishing", 15}, {"Idle", 10}});
    CModelInstance *pmi = pen->en_pre->GetModelInstance();
    // The clear state comes first so that just these two animations play. NewestState writes each
    // as name@channel/flags: the looping Walk on channel 1 reads Walk@1/1, and Attack on channel 3
    // without flags reads Attack@3/0.
    pmi->NewClearState(0.0f);
    pmi->AddAnim(IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 1);
    pmi->AddAnim(IDENT("Attack"), 0, 1.0f, 1.0f, 3);
    return pen;
  }
};

}  // namespace

// The return to the default state is a think scheduled for the grab's own length, 1.2 s. Stepping
// 1.3 s runs it, which takes the puppet out of UZS_START_SPIRE_FIGHT.
TEST_F(MonsterSequences, TheSecondWeaponsGrabBlendsInAndEndsInTheDefaultState) {
  CVQ1VedOziPuppetEntity *pen = NewKind<CVQ1VedOziPuppetEntity>();
  pen->en_psState = UZS_START_SPIRE_FIGHT;
  pen->AfterGrabingWeapons1();
  // Cloned: what played before stays under the grab.
  EXPECT_EQ(NewestState(pen), (VS{"Walk@1/1", "Attack@3/0", "GrabWeapons2@3/2"}));
  FLOAT fDelay = 0.0f;
  EXPECT_EQ(PendingThink(pen, &fDelay), &mdMethodThunk<&CPuppetEntity::SetDefaultState>);
  EXPECT_NEAR(fDelay, 1.2f, 1e-4f);
  StepTo(Now() + ectDelay(1.3f));
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
}

// Unlike the grab, the vanishing takes the place of Attack on channel 3, while Walk on channel 1
// goes on. The next step waits for the whole animation, 1.5 s.
TEST_F(MonsterSequences, TheSummonerVanishesWithItsSoundAndThenGoesOutOfSight) {
  CVQ1SummonerPuppetEntity *pen = NewKind<CVQ1SummonerPuppetEntity>();
  pen->en_iLastSoundSrc = 2;
  pen->DeathSequence0();
  EXPECT_EQ(NewestState(pen), (VS{"Walk@1/1", "Vanishing@3/0"}));
  // The sound took the next of the four sources.
  EXPECT_EQ(pen->en_iLastSoundSrc, 3);
  FLOAT fDelay = 0.0f;
  EXPECT_EQ(PendingThink(pen, &fDelay), &mdMethodThunk<&CVQ1SummonerPuppetEntity::DeathSequence1>);
  EXPECT_NEAR(fDelay, 1.5f, 1e-4f);
  // Both are set to the opposite of the expected end, so the checks below show what DeathSequence1
  // did. The first step stops at 1.4 s, before the think at 1.5 s; the second reaches 1.6 s and
  // runs it.
  pen->en_bCorporeal = TRUE;
  pen->en_pre->as_ulFlags &= ~VQ1SUMMONER_HIDDEN_FLAG;
  StepTo(Now() + ectDelay(1.4f));
  EXPECT_TRUE(pen->en_bCorporeal);
  StepTo(Now() + ectDelay(0.2f));
  // Out of sight and not solid.
  EXPECT_FALSE(pen->en_bCorporeal);
  EXPECT_NE(pen->en_pre->as_ulFlags & VQ1SUMMONER_HIDDEN_FLAG, 0u);
  EXPECT_EQ(pen->GetCollisionCategoryName(), IDENT("ignoreall"));
}

TEST_F(MonsterSequences, AnotherPuppetVanishesWithoutASummonersNextStep) {
  CAicPuppet *pen = NewPuppet(0);
  GiveModel(pen, {{"Vanishing", 15}, {"Idle", 10}});
  pen->PlayVanishing();
  EXPECT_EQ(NewestState(pen), VS{"Vanishing@3/0"});
  pen->PlayIdleBeforeVanish();
  EXPECT_EQ(NewestState(pen), VS{"Idle@3/1"});
  EXPECT_EQ(PendingThink(pen), nullptr);
}

TEST_F(MonsterSequences, AfterAnAttackTheSummonerIdlesAndOnlyTheAuthorityPlansTheVanishing) {
  const struct {
    const char *strCase;
    SNetworkState ns;
    BOOL bVanishes;
  } aCases[] = {
    {"single player", SNetworkState{}, TRUE},
    {"server", SNetworkState{TRUE, FALSE, TRUE, FALSE, TRUE, 0}, TRUE},
    {"client", SNetworkState{TRUE, TRUE, FALSE, FALSE, FALSE, 1}, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The network state is set before the summoner is made and EndAttack runs, so both see the
    // case's role. A client plays the idle too but must plan nothing.
    netSetState(c.ns);
    CVQ1SummonerPuppetEntity *pen = NewKind<CVQ1SummonerPuppetEntity>();
    pen->EndAttack();
    EXPECT_EQ(NewestState(pen), (VS{"Walk@1/1", "Idle@3/1"}));
    FLOAT fDelay = 0.0f;
    const FFunctionThunk pf = PendingThink(pen, &fDelay);
    if (!c.bVanishes) {
      EXPECT_EQ(pf, nullptr);
      continue;
    }
    EXPECT_EQ(pf, &mdMethodThunk<&CVQ1SummonerPuppetEntity::StartVanish>);
    EXPECT_GE(fDelay, 3.0f - 1e-4f);
    EXPECT_LT(fDelay, 4.0f);
  }
}

TEST_F(MonsterSequences, TheVanishingWaitsThreeSecondsPlusADrawOfTheSharedGenerator) {
  CVQ1SummonerPuppetEntity *pen = NewKind<CVQ1SummonerPuppetEntity>();
  // Seeded twice alike: first to learn the draw, then so that EndAttack takes the same one. The
  // summoner is made earlier, so its creation cannot shift the sequence. The factor below is
  // 1/2^32: a draw of 0x80000000 would add 0.5 s, giving a wait of 3.5 s.
  mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
  const ULONG ulDraw = mthRandomStep();
  mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
  pen->EndAttack();
  FLOAT fDelay = 0.0f;
  PendingThink(pen, &fDelay);
  EXPECT_NEAR(fDelay, 3.0f + (FLOAT)ulDraw * 2.3283064e-10f, 1e-3f);
}

TEST_F(MonsterSequences, TheCyclesVanishingHidesTheSummonerJustBeforeItEnds) {
  CVQ1SummonerPuppetEntity *pen = NewKind<CVQ1SummonerPuppetEntity>();
  pen->StartVanish();
  EXPECT_EQ(NewestState(pen), (VS{"Walk@1/1", "Vanishing@3/0"}));
  FLOAT fDelay = 0.0f;
  EXPECT_EQ(PendingThink(pen, &fDelay), &mdMethodThunk<&CVQ1SummonerPuppetEntity::Vanish>);
  // The animation lasts 1.5 s but Vanish is due 0.2 s sooner, so the summoner is hidden before it
  // runs out.
  EXPECT_NEAR(fDelay, 1.3f, 1e-4f);
  pen->en_bCorporeal = TRUE;
  pen->en_pre->as_ulFlags &= ~VQ1SUMMONER_HIDDEN_FLAG;
  StepTo(Now() + ectDelay(1.4f));
  EXPECT_FALSE(pen->en_bCorporeal);
  EXPECT_NE(pen->en_pre->as_ulFlags & VQ1SUMMONER_HIDDEN_FLAG, 0u);
  // The authority brings it back 4 to 6 s later.
  EXPECT_EQ(PendingThink(pen, &fDelay), &mdMethodThunk<&CVQ1SummonerPuppetEntity::StartAppear>);
  EXPECT_GE(fDelay, 4.0f - 1e-3f);
  EXPECT_LT(fDelay, 6.0f);
}

TEST_F(MonsterSequences, TheKindsStepsAreScriptFunctionsClosedToLevels) {
  const struct {
    const char *strName;
    CDataType *pdt;
  } aCases[] = {
    {"StartSpireFightState", mdTypeOf<CVQ1VedOziPuppetEntity>()},
    {"AfterGrabingWeapons1", mdTypeOf<CVQ1VedOziPuppetEntity>()},
    {"ApplyTickRegeneration", mdTypeOf<CVQ1VedOziPuppetEntity>()},
    {"EndAttack", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"StartVanish", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"DeathSequence0", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"DeathSequence1", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"InitialAppear", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"Attack", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"DeathSequence5", mdTypeOf<CVQ1SummonerPuppetEntity>()},
    {"OrderPuppetToSleep", mdTypeOf<CBrainEntity>()},
  };
  for (const auto &c : aCases) {
    CExceptionContext ec;
    // The lookup goes by name and class, so a step renamed or no longer declared stops the test
    // here with the lookup's own error text.
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, c.pdt, TRUE);
    ASSERT_NE(pdg, nullptr) << c.strName << ": " << ec.GetText();
    EXPECT_FALSE(mdIsCallableFromLevelContent(pdg)) << c.strName;
  }
}
