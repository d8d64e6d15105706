// Knock-outs in a walking world: how long a living and a dead puppet lie,
// a model that has nothing to fall with, and a monster with a behaviour
// knocked down from behind into its ragdoll and up again.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/KnockOuts/KnockOutTestModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Animation/Adjusters/LerpToAnimAdjuster.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Game/PuppetKinds/Legged/KnockOuts/KnockOutCode.h"
#include <gtest/gtest.h>

namespace {

// Knocks down or kills legged puppets in a simulated world and checks their state, pose, animation
// and mechanism as ticks pass. Each test first puts a capsule model with hand-picked fall
// animations into lww_pmcCapsule and only then creates its puppet. Knock-outs are requested
// directly, through damage or through a death, and the tests look at the new state after stepping
// the world. TicksIn turns the time spent in a state into a tick count, which is compared in
// seconds through LWW_TICK. The fixture fixes the random seed for the test and puts the earlier
// generator state back afterwards.
constexpr const char *LKW_BEHAVIOR_FILE = "Temp/LeggedKnockOut/Monster.cb";

class LeggedKnockOutWorld : public LeggedWalkWorldFixture {
protected:
  SRandomState lkw_rsSaved{};

  // The generator's state is saved before the fixed seed goes in; the other way round, TearDown
  // would restore the test's seed instead of the state found here.
  void SetUp(void) override {
    LeggedWalkWorldFixture::SetUp();
    lkw_rsSaved = mth_rsRandom;
    mthSetRandomSeed(0x1234ABCDu, 0x0F0F0F0Fu);
  }
  // The behaviour file is written by the monster test alone, so its existence is checked before it
  // is deleted.
  void TearDown(void) override {
    mthSetRandomSeed(lkw_rsSaved.rs_ulA, lkw_rsSaved.rs_ulB);
    LeggedWalkWorldFixture::TearDown();
    CExceptionContext ec;
    if (filFileExists(LKW_BEHAVIOR_FILE)) filDeleteFile_t(ec, LKW_BEHAVIOR_FILE);
  }

  CGenericLeggedPuppetEntity *NewStanding(void) {
    CGenericLeggedPuppetEntity *pen =
      NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0)));
    // The puppet has already lived 20 ticks in the world when the caller gets it, so knock-outs do
    // not start on its first tick.
    Steps(20);
    return pen;
  }
  // Ticks while the puppet stays in the state; how many (at most ctMost).
  INDEX TicksIn(CPuppetEntity *pen, PuppetState ps, INDEX ctMost) {
    INDEX ct = 0;
    // The state is tested before each tick, so a puppet that has already left it gives 0. A result
    // equal to ctMost means the limit was reached, and the puppet may still be in the state.
    while (ct < ctMost && pen->en_psState == ps) {
      Steps(1);
      ct++;
    }
    return ct;
  }
};

TEST_F(LeggedKnockOutWorld, ALivingPuppetLiesForItsSleepTime) {
  lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 5, FALSE}}, FALSE);
  // The sleep time is set well apart from the half second of the fall animation, so the measured
  // duration shows which of the two ends the knock-out.
  lww_plpp->lpp_kopKnockOutParams.kop_fKOSleep = 2.0f;
  CGenericLeggedPuppetEntity *pen = NewStanding();
  pen->KnockOutAbs(1.0f, 2.0f, 3.0f);
  Steps(1);
  ASSERT_EQ(pen->en_psState, LPS_KNOCK_OUT);
  EXPECT_EQ(pen->en_ppPuppetPose, PP_KO);
  EXPECT_STREQ(pen->en_idSynced.GetName(), "AnyAnyAny");
  // Lying takes away every execution ability bit; standing up must bring all 32 back, as the end
  // of the test checks.
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 0u);
  // A second request while lying changes nothing.
  pen->KnockOutRel(0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(pen->en_bAutoStartKnockOut);
  const INDEX ct = TicksIn(pen, LPS_KNOCK_OUT, 400);
  // The first tick of the knock-out ran before the count started, so ct falls slightly short of
  // the full 200 ticks. The tolerance of 0.03 s covers three ticks.
  EXPECT_NEAR(ct * LWW_TICK, 2.0f, 0.03f);
  // Without a ragdoll it simply stands again.
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 0xFFFFFFFFu);
}

TEST_F(LeggedKnockOutWorld, ADeadPuppetLiesForItsAnimationAndFades) {
  lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 5, FALSE}}, FALSE);
  // The same 2 s as for the living puppet, here to show that a death does not use it: the body
  // leaves the state after the animation's half second.
  lww_plpp->lpp_kopKnockOutParams.kop_fKOSleep = 2.0f;
  CGenericLeggedPuppetEntity *pen = NewStanding();
  pen->Kill(Vector3f(0, 0, -1), DMT_PUNCH, nullptr);
  // A death leaves flag 16 clear, while the monster that survives its blow further down has it set
  // straight after ReceiveDamage.
  ASSERT_FALSE(pen->TestFlag16());
  Steps(1);
  ASSERT_EQ(pen->en_psState, LPS_LETHAL_KNOCK_OUT);
  const INDEX ct = TicksIn(pen, LPS_LETHAL_KNOCK_OUT, 400);
  // About 50 ticks are expected. Had the sleep time ruled here, the count would be near 200, still
  // below the limit of 400, so the failure would show the wrong duration.
  EXPECT_NEAR(ct * LWW_TICK, 0.5f, 0.03f);
  EXPECT_EQ(pen->en_psState, PS_FADE_OUT);
}

TEST_F(LeggedKnockOutWorld, AnimationsAreFoundByTheirPartsOrWithStop) {
  lww_pmcCapsule = tstKnockOutModel({{"SimpleWeakBackUp", 5, FALSE}, {"StopStrongFrontLeft", 5, FALSE}}, FALSE);
  CGenericLeggedPuppetEntity *pen = NewStanding();
  // The four parts joined in order give the animation's name.
  EXPECT_STREQ(pen->FindAnimByParts("Simple", "Weak", "Back", "Up").GetName(), "SimpleWeakBackUp");
  // With an empty first part the search also tries "Stop" in front: "Stop" + "Strong" + "Front" +
  // "Left" is in the model, "StrongFrontLeft" is not.
  EXPECT_STREQ(pen->FindAnimByParts("", "Strong", "Front", "Left").GetName(), "StopStrongFrontLeft");
  // "Any" is a literal part of a name here and no wildcard, so neither of the two animations
  // matches and the identifier comes back empty.
  EXPECT_TRUE(pen->FindAnimByParts("", "Medium", "Any", "Any").IsEmpty());
  // The knock-out's choice goes through it: the front-left blow finds the
  // "Stop" animation.
  const ULONG ulCode = (ULONG)RTS_STRONG << 16 | (ULONG)RTD_FRONT << 8 | RTD_LEFT;
  EXPECT_STREQ(pen->FindKnockOutAnimation(ulCode).GetName(), "StopStrongFrontLeft");
}

TEST_F(LeggedKnockOutWorld, AModelWithoutAnythingToFallWithWarnsAndKeepsLying) {
  lww_pmcCapsule = tstKnockOutModel({{"Idle", 9, FALSE}}, FALSE);
  CGenericLeggedPuppetEntity *pen = NewStanding();
  // The warning quotes the puppet's name, so it has to be set before the knock-out is requested.
  pen->en_idPuppet = IDENT("Stiff");
  CLogLines ll;
  pen->KnockOutAbs(0.0f, 0.0f, 0.0f);
  Steps(1);
  // The log keeps the two lines of the message apart.
  EXPECT_TRUE(ll.Has("Character \"Stiff\" doesn't have \"Any-To-Knock Out\" pose transition animation in moving "
                     "animation scheme.\n"));
  EXPECT_TRUE(ll.Has("It should play it during knock out sequence and set ragdoll mechanism trough animation event.\n"));
  // No end is scheduled: the knock-out lasts until something else ends it.
  EXPECT_EQ(TicksIn(pen, LPS_KNOCK_OUT, 500), 500);
}

// Evil, with one state and no decisions: a monster that stands and waits.
Ptr<CCharacterBehavior> WriteMonsterBehavior(void) {
  // Builds the smallest behaviour the monster needs, writes it to the temporary file and returns
  // the resource that the writing helper hands back. The cast yields null if that resource is of
  // another class, which the caller asserts against.
  CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
  pcb->cb_baAligment = BA_EVIL;
  CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
  pcs->cs_idState = IDENT("Default");
  pcb->cb_acsCharacterStates.Add(pcs);
  Ptr<CResource> pres(pcb);
  return Ptr<CCharacterBehavior>(dynamic_cast<CCharacterBehavior *>(tstWriteResourceFile(LKW_BEHAVIOR_FILE, pres).Get()));
}

TEST_F(LeggedKnockOutWorld, AMonsterHitFromBehindAtItsFeetFallsIntoItsRagdollAndGetsUp) {
  RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9401);
  RegisterClass("CCharacterBrainEntity", "CCharacterBrainProperties", 9402);
  // TRUE gives an animation the event that switches to the ragdoll. "AnyAnyAny" is there as a
  // competing choice, so that finding "StrongBackDown" proves the blow's strength, side and height
  // were used.
  lww_pmcCapsule = tstKnockOutModel({{"StrongBackDown", 5, TRUE}, {"AnyAnyAny", 5, TRUE}});
  // The blow below deals 40, which is above this threshold, so one hit is enough to knock the
  // monster down.
  lww_plpp->lpp_kopKnockOutParams.kop_slKODamage = 30;
  lww_plpp->lpp_kopKnockOutParams.kop_fKOSleep = 2.0f;
  Ptr<CCharacterBehavior> pcb = WriteMonsterBehavior();
  ASSERT_NE(pcb.Get(), nullptr);

  CLeggedCharacterProperties *ppr = NewLeggedProperties<CLeggedCharacterProperties>(Vector3f(0, LWW_STANDING_Y, 0));
  // The behaviour goes into the properties before the entity is created from them.
  ppr->ep_pcbCharacterBehavior = pcb;
  CLeggedCharacterEntity *pen = CreateOf<CLeggedCharacterEntity>(ppr);
  CCharacterBrainProperties *pbp = new (mdTypeOf<CCharacterBrainProperties>()) CCharacterBrainProperties;
  pbp->SetPlacement(PlacementOf(pen));
  CCharacterBrainEntity *pbr = dynamic_cast<CCharacterBrainEntity *>(pbp->CreateEntity());
  // The properties are deleted before the assertion, because a failing ASSERT returns from the
  // test at once and would leak them.
  obDeleteObject(pbp);
  ASSERT_NE(pbr, nullptr);
  pen->SetBrain(pbr);
  // The brain is made both the current and the default one before OnBoot runs.
  pen->en_henDefaultBrain = pbr;
  pen->OnBoot();
  Steps(50);
  // The brain has to be in its ordinary moving state before the blow, otherwise finding it there
  // at the end would not show that it came back.
  ASSERT_EQ(pbr->en_bsState, BS_DEFAULT_CHARACTER_MOVING);

  // From behind (+z) towards its front, at its feet.
  const QuatVect qv = PlacementOf(pen);
  CDamage dmg;
  dmg.dmg_slAmount = 40;
  dmg.dmg_eType = DMT_PUNCH;
  dmg.dmg_vDirection = Vector3f(0, 0, -1);
  // The point lies 0.3 behind the puppet's position and 0.1 above the standing height. Together
  // with the direction along -z this makes the blow "Back" and "Down".
  dmg.dmg_vHitPosition = Vector3f(qv.v.x, LWW_STANDING_Y + 0.1f, qv.v.z + 0.3f);
  pen->ReceiveDamage(dmg);
  // The damage only marks the puppet; the knock-out state itself is entered on the next tick.
  ASSERT_TRUE(pen->TestFlag16());
  Steps(1);
  ASSERT_EQ(pen->en_psState, LPS_KNOCK_OUT);
  EXPECT_STREQ(pen->en_idSynced.GetName(), "StrongBackDown");
  EXPECT_EQ(pbr->en_bsState, BS_KNOCK_OUT);
  // The event on the animation's second frame.
  Steps(20);
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Ragdoll");
  // This bit goes with the ragdoll: the corpse test shows that it is cleared again when another
  // mechanism replaces it.
  EXPECT_NE(pen->en_plfLocalFlags & 0x4000UL, 0u);

  // Two seconds after the fall the get-up starts.
  Steps(200 - 21 - 2);
  // The ticks since the blow are 1 + 20 + 177 = 198, two short of the 200 that make two seconds,
  // so the puppet must still be lying.
  EXPECT_EQ(pen->en_ppPuppetPose, PP_KO);
  // Four more ticks lead to 202, just past the end of the sleep time, which brackets the start of
  // the get-up between both checks.
  Steps(4);
  EXPECT_EQ(pen->en_ppPuppetPose, PP_STAND);
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Default");
  EXPECT_NE(pen->en_pltaLerpToAnim, nullptr);
  EXPECT_STREQ(pen->en_idPoseChangeAllAnim.GetName(), "KnockOutToStand");
  // The pose already says standing when the transition begins, but the state stays knocked out
  // until the transition has ended. The pose alone does not tell whether the puppet can act again.
  EXPECT_EQ(pen->en_psState, LPS_KNOCK_OUT);

  // The transition lasts 1.2 s; its end gives the puppet and brain back.
  const INDEX ct = TicksIn(pen, LPS_KNOCK_OUT, 300);
  EXPECT_NEAR(ct * LWW_TICK, 1.0f, 0.05f);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_pltaLerpToAnim, nullptr);
  EXPECT_EQ(pen->en_ulPuppetExecutionAbilities, 0xFFFFFFFFu);
  // The brain is checked two ticks after the puppet has returned to its default state, which
  // leaves it time to follow.
  Steps(2);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT_CHARACTER_MOVING);
}

// The cases share one model that holds all three animations, so the damage type alone decides the
// outcome. A spike death leaves the puppet without a mechanism, while the other two keep one.
TEST_F(LeggedKnockOutWorld, AbyssAndSpikesHaveTheirOwnDeaths) {
  const struct {
    EDamageType dmt;
    PuppetState ps;
    const char *strAnim;
    BOOL bMechanism;
  } aCases[] = {
    {DMT_ABYSS, LPS_ABYSS_DEATH, "DeathAnimAbyss", TRUE},
    {DMT_SPIKESTAB, LPS_SPIKES_DEATH, "DeathAnimSpikes", FALSE},
    {DMT_PUNCH, LPS_LETHAL_KNOCK_OUT, "AnyAnyAny", TRUE},
  };
  lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 5, FALSE}, {"DeathAnimAbyss", 9, FALSE}, {"DeathAnimSpikes", 9, FALSE}});
  for (const auto &c : aCases) {
    CGenericLeggedPuppetEntity *pen = NewStanding();
    pen->Kill(Vector3f(0, 0, -1), c.dmt, nullptr);
    Steps(2);
    EXPECT_EQ(pen->en_psState, c.ps) << c.strAnim;
    EXPECT_STREQ(pen->en_idSynced.GetName(), c.strAnim);
    EXPECT_EQ(pen->GetMechanism() != nullptr, c.bMechanism) << c.strAnim;
  }
  // Without its own animation an abyss death is the lethal knock-out.
  lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 5, FALSE}});
  // The model now lacks "DeathAnimAbyss", so the same damage type has to fall back to the ordinary
  // lethal knock-out.
  CGenericLeggedPuppetEntity *pen = NewStanding();
  pen->Kill(Vector3f(0, 0, -1), DMT_ABYSS, nullptr);
  Steps(2);
  EXPECT_EQ(pen->en_psState, LPS_LETHAL_KNOCK_OUT);
}

TEST_F(LeggedKnockOutWorld, TheRagdollIsChosenByTheModelAndTheConsole) {
  const INDEX bSaved = prj_bDisableRagdollDeaths;
  // With the console variable at 0 the full ragdoll wins over the simple one. At 1 the full one is
  // ignored: a model with both gives "RagdollSimple", and one with only the full ragdoll gives an
  // empty name.
  const struct {
    BOOL bRagdoll, bSimple;
    INDEX bDisable;
    const char *strName;
  } aCases[] = {
    {TRUE, TRUE, 0, "Ragdoll"},  {TRUE, FALSE, 0, "Ragdoll"},      {FALSE, TRUE, 0, "RagdollSimple"},
    {FALSE, FALSE, 0, ""},       {TRUE, TRUE, 1, "RagdollSimple"}, {TRUE, FALSE, 1, ""},
  };
  for (const auto &c : aCases) {
    lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 5, FALSE}}, c.bRagdoll);
    if (c.bSimple) {
      lww_pmcCapsule->mc_pmthMechanisms->mts_cmtMechanisms.Add(
        lgdNewCapsuleMechanismTemplate(IDENT("RagdollSimple"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
    }
    CGenericLeggedPuppetEntity *pen = NewStanding();
    prj_bDisableRagdollDeaths = c.bDisable;
    EXPECT_STREQ(pen->GetRagdollMechanismName().GetName(), c.strName) << c.bRagdoll << c.bSimple << c.bDisable;
    // The variable is global, so it is put back in every pass. EXPECT does not return on failure,
    // so this line is reached even after a mismatch.
    prj_bDisableRagdollDeaths = bSaved;
  }
}

TEST_F(LeggedKnockOutWorld, ACorpseFallsIntoItsRagdollOnceAndLeavesItsBloodPool) {
  lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 9, TRUE}});
  CGenericLeggedPuppetEntity *pen = NewStanding();
  pen->Kill(Vector3f(0, 0, -1), DMT_PUNCH, nullptr);
  // 25 ticks are enough to pass the event that starts the ragdoll and still fall within the longer
  // animation, so the corpse is caught in its knock-out state.
  Steps(25);
  ASSERT_EQ(pen->en_psState, LPS_LETHAL_KNOCK_OUT);
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "Ragdoll");
  EXPECT_NE(pen->en_plfLocalFlags & 0x4000UL, 0u);
  EXPECT_NE(pen->en_plfLocalFlags & 0x200UL, 0u);
  EXPECT_NE(pen->en_semStainEffectManager, nullptr);
  // Another mechanism ends the ragdoll.
  pen->ReSetMechanism();
  EXPECT_EQ(pen->en_plfLocalFlags & 0x4000UL, 0u);
}

TEST_F(LeggedKnockOutWorld, AFlyerThatDiesInTheAirLosesItsWings) {
  lww_pmcCapsule = tstKnockOutModel({{"AnyAnyAny", 5, FALSE}});
  lww_pmcCapsule->mc_pmthMechanisms->mts_cmtMechanisms.Add(
    lgdNewCapsuleMechanismTemplate(IDENT("DeathAir"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
  CGenericLeggedPuppetEntity *pen = NewStanding();
  // Not a flyer: nothing changes.
  pen->en_eftEnemyFlyType = EFT_IGNORE;
  // The flying ability is added by hand so that its survival means something: the event must look
  // at the fly type, not at the ability.
  pen->en_maMoveAbilities |= MA_FLY;
  pen->OnAnimEventDeathAir(nullptr);
  EXPECT_NE(pen->en_maMoveAbilities & MA_FLY, 0u);
  pen->en_eftEnemyFlyType = EFT_FLY_ONLY;
  pen->en_bAutoAnimations = TRUE;
  // Gravity is switched off beforehand so that the later check can see the event switch it on
  // again.
  if (pen->en_pbo != nullptr) pen->en_pbo->as_ulFlags |= ASF_NOGRAVITY;
  pen->OnAnimEventDeathAir(nullptr);
  EXPECT_EQ(pen->en_maMoveAbilities & MA_FLY, 0u);
  EXPECT_FALSE(pen->en_bAutoAnimations);
  EXPECT_STREQ(pen->en_idCurrentMechanism.GetName(), "DeathAir");
  // The body is read afresh from the puppet, since the event has changed the mechanism to
  // "DeathAir" in between.
  ASSERT_NE(pen->en_pbo, nullptr);
  EXPECT_EQ(pen->en_pbo->as_ulFlags & ASF_NOGRAVITY, 0u);
  pen->en_eftEnemyFlyType = EFT_IGNORE;
}

}  // namespace
