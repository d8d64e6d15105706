// The kinds of generic behaviour: whether each accepts its request, the
// reject texts it leaves the brain, what it starts on the puppet, its end,
// and the change of foe after an attack.
#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include <string>
#include <vector>

namespace {

// Each properties object is built for a single Start call, and no test reads or frees it
// afterwards. A test that starts twice therefore builds a second object, even when the first
// request was refused.
class GenericBehaviorKinds : public GenericBehaviorsFixture {
protected:
  // Creates the properties through the reflected type of T and fills in only the brain. The fields
  // of the particular kind keep their defaults until the caller sets them, which the refused local
  // move relies on.
  template<class T> static T *NewProperties(CBrainEntity *pbr) {
    T *pep = new (mdTypeOf<T>()) T;
    pep->ep_henBrain = pbr;
    return pep;
  }
  // Starts the behaviour as an action does; 1 when the brain runs it.
  static INDEX Start(CBrainEntity *pbr, CBehaviorProperties *pep) { return aiStartGenericBehavior(pbr, pep, FALSE, FALSE); }
  // Parameters with the shooting process of the name.
  static void GiveShooting(CPuppetEntity *pen, const char *strName, BOOL bUnseen) {
    Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    // The new entry is filled in place through the reference that Push returns, and it is the only
    // shooting this function adds to the new parameters.
    CShootingProcess &sp = ppp->pp_paPuppetAttack.pa_aspShoot.Push();
    sp.sp_idName = IDENT(strName);
    sp.sp_bAttackTargetIfCantBeSeen = bUnseen;
    pen->en_pppPuppetParams = ppp;
  }
  static CGBAShootBehaviorProperties *Shooting(CBrainEntity *pbr, const char *strName) {
    CGBAShootBehaviorProperties *pep = NewProperties<CGBAShootBehaviorProperties>(pbr);
    pep->ep_idShoot = IDENT(strName);
    pep->ep_ctConsecutiveShootings = 3;
    return pep;
  }
  static CGBAMeleeBehaviorProperties *Melee(CBrainEntity *pbr) {
    CGBAMeleeBehaviorProperties *pep = NewProperties<CGBAMeleeBehaviorProperties>(pbr);
    pep->ep_idMeleeAttack = IDENT("Bite");
    return pep;
  }
};

using VS = std::vector<std::string>;

}  // namespace

TEST_F(GenericBehaviorKinds, AMeleeNeedsALeggedPuppetThatSeesItsFoeAndIsNotStrikingAlready) {
  // The reject text checked further down needs debugging allowed. The shooting test shows that a
  // refusal can leave the text empty without it.
  CGbtDebugging dbg(TRUE);
  {
    CAicBrain *pbr = NewBrain();
    // The foe is supplied so that the missing legs are the only ground for refusal. That reason
    // goes to the log, not into the brain's reject text.
    GiveFoe(pbr, Vector3f(0, 0, -5));
    // Collecting starts after the setup, because the check expects exactly one line, the one
    // written by Start.
    CLogLines ll(LL_INFO);
    EXPECT_EQ(Start(pbr, Melee(pbr)), 0);
    EXPECT_EQ(ll.Lines(), VS{"Melee action can only be requested for legged puppets.\n"});
    EXPECT_TRUE(pbr->en_strBARejectInfo.IsEmpty());
  }
  CAatLeggedPuppet *pen = NewLeggedPuppet();
  CBrainEntity *pbr = pen->GetBrain();
  // Without a foe in sight.
  EXPECT_EQ(Start(pbr, Melee(pbr)), 0);
  EXPECT_EQ(std::string(pbr->en_strBARejectInfo), "Melee action of type \"Bite\" is rejected because foe can't be seen");
  // Already striking: refused without a text.
  GiveFoe(pbr, Vector3f(0, 0, -5));
  // Emptied by hand, so that the check below cannot meet the text left by the refusal above.
  pbr->en_strBARejectInfo = "";
  // Setting the state directly stands in for a strike in progress. The foe is already in place, so
  // lack of sight cannot be the cause of this refusal.
  pen->en_psState = PS_MELEE;
  EXPECT_EQ(Start(pbr, Melee(pbr)), 0);
  EXPECT_TRUE(pbr->en_strBARejectInfo.IsEmpty());
  // Otherwise the strike starts (an attack the puppet lacks ends at once).
  pen->en_psState = PS_DEFAULT;
  EXPECT_EQ(Start(pbr, Melee(pbr)), 1);
  EXPECT_NE(dynamic_cast<CGBAMeleeBehaviorEntity *>(pbr->en_henBehavior.Get()), nullptr);
}

TEST_F(GenericBehaviorKinds, AShootingNeedsItsProcessAndSightUnlessTheProcessShootsUnseen) {
  struct SCase {
    const char *strCase;
    // bDefined decides whether the puppet's shooting is called "Burst" or "Single", while the
    // request is always for "Burst". bUnseen goes into the process, bFoe places a foe five units
    // away, and bAllowed is the debugging switch.
    BOOL bDefined, bUnseen, bFoe, bAllowed;
    INDEX iStarted;
    // Compared in full; an empty string means that the brain must hold no text, whether the
    // request was refused or accepted.
    const char *strReject;
  };
  // The rows work in pairs. The two unknown ones differ only in debugging, so the refusal stays
  // and just the text goes. "no sight" and "shoots unseen" differ only in bUnseen, which turns the
  // result from 0 to 1 with no foe present.
  const SCase acase[] = {
    {"unknown", FALSE, FALSE, TRUE, TRUE, 0,
     "Shooting type \"Burst\" is rejected because it is not defined in table of shootings."},
    {"unknown, no debugging", FALSE, FALSE, TRUE, FALSE, 0, ""},
    {"no sight", TRUE, FALSE, FALSE, TRUE, 0, "Shooting action of type \"Burst\" is rejected because foe can't be seen"},
    {"shoots unseen", TRUE, TRUE, FALSE, TRUE, 1, ""},
    {"in sight", TRUE, FALSE, TRUE, TRUE, 1, ""},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CGbtDebugging dbg(c.bAllowed);
    // A new brain for each row starts without a reject text from the row before, so nothing has to
    // be cleared between them.
    CAicBrain *pbr = NewBrain();
    CPuppetEntity *pen = pbr->GetPuppet();
    // An undefined case still has one entry, "Single", so the lookup of "Burst" fails on the name
    // and not on an empty table.
    GiveShooting(pen, c.bDefined ? "Burst" : "Single", c.bUnseen);
    if (c.bFoe) GiveFoe(pbr, Vector3f(0, 0, -5));
    EXPECT_EQ(Start(pbr, Shooting(pbr, "Burst")), c.iStarted);
    EXPECT_EQ(std::string(pbr->en_strBARejectInfo), c.strReject);
    // Without a foe to aim at the series ends at once.
    if (c.iStarted != 0 && c.bFoe) {
      EXPECT_EQ(pen->en_psState, PS_SHOOTING);
      EXPECT_NE(dynamic_cast<CGBAShootBehaviorEntity *>(pbr->en_henBehavior.Get()), nullptr);
      // A puppet still shooting refuses the next series.
      EXPECT_EQ(Start(pbr, Shooting(pbr, "Burst")), 0);
    }
    // The state goes back to default before the parameters are taken away, so a puppet is not left
    // in PS_SHOOTING without the process it was started from.
    pen->SetState(PS_DEFAULT);
    pen->en_pppPuppetParams = nullptr;
  }
}

TEST_F(GenericBehaviorKinds, AMissingAnimationAlwaysLeavesItsReasonAndAPresentOneIsPlayed) {
  // Debugging is off on purpose: an unknown shooting leaves no text in this setting, but a missing
  // animation must.
  CGbtDebugging dbg(FALSE);
  CGbtModelPuppet *pen = NewModelPuppet();
  CBrainEntity *pbr = pen->GetBrain();
  CGBAAnimationBehaviorProperties *pep = NewProperties<CGBAAnimationBehaviorProperties>(pbr);
  // The model puppet is given just "Roar", so this name is certain to be missing.
  pep->ep_idAnimation = IDENT("Howl");
  EXPECT_EQ(Start(pbr, pep), 0);
  CModelConfiguration *pmc = pen->mp_pmr->GetModelInstance()->GetConfiguration();
  EXPECT_EQ(std::string(pbr->en_strBARejectInfo),
            std::string(CString::PrintF("Can't find animation: %1 in model:\n%2", "Howl", strFromModelConfigurationName(pmc))));
  // A puppet without a model has no animation at all.
  CAicBrain *pbrPlain = NewBrain();
  pep = NewProperties<CGBAAnimationBehaviorProperties>(pbrPlain);
  // The same name is accepted further down for the puppet with a model, so the refusal here comes
  // from the missing model and not from the name.
  pep->ep_idAnimation = IDENT("Roar");
  EXPECT_EQ(Start(pbrPlain, pep), 0);
  EXPECT_EQ(std::string(pbrPlain->en_strBARejectInfo), "Can't find animation: Roar in model:\n");
  // Played, the animation's end ends the behaviour.
  pbr->en_strBARejectInfo = "";
  pep = NewProperties<CGBAAnimationBehaviorProperties>(pbr);
  pep->ep_idAnimation = IDENT("Roar");
  EXPECT_EQ(Start(pbr, pep), 1);
  EXPECT_EQ(pen->en_psState, PS_GENERIC_ANIMATION);
  EXPECT_TRUE(pbr->en_strBARejectInfo.IsEmpty());
  // Set by hand as a marker: it is expected to drop once the behaviour has ended. The wait test
  // uses it the same way and also checks that it stays set while the behaviour runs.
  pbr->en_bResetTimerAfterBehaviorAction = TRUE;
  // "Roar" lasts 0.5 s, so a step of 0.6 s passes its end.
  StepTo(Now() + ectDelay(0.6f));
  EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
}

TEST_F(GenericBehaviorKinds, AWaitEndsAfterItsPeriodAndALocalMoveAsThePuppetAnswers) {
  CAicBrain *pbr = NewBrain();
  CGBAWaitBehaviorProperties *pepWait = NewProperties<CGBAWaitBehaviorProperties>(pbr);
  pepWait->ep_fPeriod = 1.0f;
  ASSERT_EQ(Start(pbr, pepWait), 1);
  pbr->en_bResetTimerAfterBehaviorAction = TRUE;
  StepTo(Now() + ectDelay(0.9f));
  EXPECT_TRUE(pbr->en_bResetTimerAfterBehaviorAction);
  // The steps add up to 0.9 + 0.2 = 1.1 s against a period of 1.0 s, so the end must fall between
  // the two checks.
  StepTo(Now() + ectDelay(0.2f));
  EXPECT_FALSE(pbr->en_bResetTimerAfterBehaviorAction);
  // A local move without its action is impossible; with one the puppet
  // starts it.
  CGBALocalMoveBehaviorProperties *pepMove = NewProperties<CGBALocalMoveBehaviorProperties>(pbr);
  EXPECT_EQ(Start(pbr, pepMove), 0);
  // Lives on the stack and is lent by address, so the behaviour must neither free it nor use it
  // after this test returns.
  CBALocalMove baMove;
  pepMove = NewProperties<CGBALocalMoveBehaviorProperties>(pbr);
  pepMove->ep_pbaLocalMove = &baMove;
  EXPECT_EQ(Start(pbr, pepMove), 1);
  EXPECT_EQ(pbr->GetPuppet()->en_psState, PS_LOCAL_MOVE);
  pbr->GetPuppet()->SetState(PS_DEFAULT);
  // A behaviour for a brain without a puppet is impossible.
  pbr->en_henPuppet = nullptr;
  // This case has to stay last, because the steps above reach the puppet through the brain, whose
  // handle is now empty.
  EXPECT_EQ(Start(pbr, NewProperties<CGBAWaitBehaviorProperties>(pbr)), 0);
}

TEST_F(GenericBehaviorKinds, OnlyAttacksChangeTheFoeAndOnlyAsOftenAsTheChanceSays) {
  struct SCase {
    const char *strCase;
    BOOL bAttack;
    // Only 0 and 1 are used, since they make the outcome certain and the test repeatable.
    FLOAT fChance;
    BOOL bChanged;
  };
  const SCase acase[] = {
    {"attack, always", TRUE, 1.0f, TRUE},
    {"attack, never", TRUE, 0.0f, FALSE},
    {"wait, always", FALSE, 1.0f, FALSE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // Repetition exposes a chance that is ignored or misread: an even draw would match the
    // expected outcome five times running in only 1 of 32 runs.
    for (INDEX iTry = 0; iTry < 5; iTry++) {
      CAicBrain *pbr = NewBrain();
      CPuppetEntity *pen = pbr->GetPuppet();
      pen->en_baAlignment = BA_EVIL;
      pen->en_pcbCharacterBehavior->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance = c.fChance;
      // A hostile puppet in sight, and no foe yet.
      CAicBrain *pbrOther = NewBrain(Vector3f(0, 0, -4));
      pbrOther->GetPuppet()->en_baAlignment = BA_GOOD;
      // Entered by hand and removed at the end of the try. A puppet left over from an earlier try
      // could be picked instead, while the check compares the foe with this try's brain alone.
      baf_wi.en_cenPuppetsInExisting.Add(pbrOther->GetPuppet());
      CBehaviorProperties *pep = nullptr;
      if (c.bAttack) {
        // The process must shoot unseen, because the brain has no foe yet. With FALSE the request
        // would be refused as in the "no sight" case and the ASSERT below would fail.
        GiveShooting(pen, "Burst", TRUE);
        pep = Shooting(pbr, "Burst");
      } else {
        pep = NewProperties<CGBAWaitBehaviorProperties>(pbr);
      }
      ASSERT_EQ(Start(pbr, pep), 1);
      // The end is reported directly, without a time step, so any change of foe must be complete
      // when this call returns.
      pbr->en_henBehavior->OnPuppetActionFinished();
      CFoeManagerEntity *pfm = pbr->GetFoeManager();
      EXPECT_EQ(pfm->en_henFoe.Get() == pbrOther, c.bChanged);
      baf_wi.en_cenPuppetsInExisting.Remove(pbrOther->GetPuppet());
      pen->SetState(PS_DEFAULT);
      pen->en_pppPuppetParams = nullptr;
    }
  }
}

TEST_F(GenericBehaviorKinds, TheKindsNameThemselvesAndOnlyTheAttacksSayTheyAre) {
  EXPECT_EQ(std::string(static_cast<CDataType_Struct *>(mdTypeOf<CBaseGenericBehaviorEntity>())->dtst_idDisplayName.GetName()),
            "Base generic behavior");
  EXPECT_EQ(std::string(static_cast<CDataType_Struct *>(mdTypeOf<CGBActionListBehaviorEntity>())->dtst_idDisplayName.GetName()),
            "Generic behavior action list");
  // These entities are bare: no brain, no world and no OnCreate. IsAttack therefore has to answer
  // from the kind alone.
  CGBAShootBehaviorEntity enShoot;
  CGBAMeleeBehaviorEntity enMelee;
  CGBALaunchOntoFoeBehaviorEntity enLaunch;
  CGBALaunchOntoHidingSpotBehaviorEntity enSpot;
  CGBALeapOntoFoeBehaviorEntity enLeap;
  CGBARunOverFoeBehaviorEntity enRunOver;
  CGBAWaitBehaviorEntity enWait;
  CGBAAnimationBehaviorEntity enAnimation;
  CGBALocalMoveBehaviorEntity enMove;
  CGBActionListBehaviorEntity enList;
  // The casts give the braced list one element type, without which the loop would not compile.
  for (CBaseGenericBehaviorEntity *pen : {(CBaseGenericBehaviorEntity *)&enShoot, (CBaseGenericBehaviorEntity *)&enMelee,
                                           (CBaseGenericBehaviorEntity *)&enLaunch, (CBaseGenericBehaviorEntity *)&enLeap,
                                           (CBaseGenericBehaviorEntity *)&enRunOver}) {
    EXPECT_TRUE(pen->IsAttack());
    EXPECT_TRUE(pen->en_bCanPerformAction);
  }
  // Launching onto a hiding spot belongs here, although launching onto a foe counts as an attack.
  for (CBaseGenericBehaviorEntity *pen : {(CBaseGenericBehaviorEntity *)&enSpot, (CBaseGenericBehaviorEntity *)&enWait,
                                           (CBaseGenericBehaviorEntity *)&enAnimation, (CBaseGenericBehaviorEntity *)&enMove,
                                           (CBaseGenericBehaviorEntity *)&enList}) {
    EXPECT_FALSE(pen->IsAttack());
  }
}
