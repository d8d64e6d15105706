// How actions name themselves: the weight and the class's text, the fixed
// labels, the display texts of the classes with their parameters, and the
// local move's description.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/AI/Behaviors/Actions/BAAttacks.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/Actions/BAFoes.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/BAMoving.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/Actions/BAScriptTools.h"
#include "Game/AI/Behaviors/Actions/BAShooting.h"
#include "Game/AI/Behaviors/Actions/BASleep.h"
#include "Game/AI/Behaviors/Actions/BASound.h"
#include "Game/AI/Behaviors/Actions/BATactics.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <functional>
#include <memory>
#include <string>

namespace {

using BehaviorActionNames = GameTypesFixture;

// One row of the names table. pfNew makes the action with its parameters set, and the loop deletes
// it after comparing.
struct SNameCase {
  const char *strCase;
  std::function<CBehaviorAction *(void)> pfNew;
  const char *strName;     // mdGetName
  const char *strDisplay;  // GetTypeDisplayName
  // Whether StartsGenericBehavior must answer TRUE, that is, whether the action hands the brain a
  // behaviour to run.
  BOOL bGeneric;
};

// Allocates with the type's metadata, as obDeleteObject in the loop expects for what it frees.
template<class T> T *New(void) { return new (mdTypeOf<T>()) T; }

}  // namespace

// Each name is the weight in brackets, a space and the class's own text: a weight of 2 gives "(2)
// Shoot: \"Fire\"". The display text leaves the weight out.
TEST_F(BehaviorActionNames, EachClassNamesItselfAfterItsWeightAndShowsItsParameter) {
  // Several rows pin down empty parameters. A shoot without a process shows "" in its name but
  // <invalid> in its display text. A class with no text of its own keeps the space after the
  // weight, as in "(1) ", and an unnamed list has two spaces, one on each side of the missing
  // name.
  const SNameCase acase[] = {
    {"shoot", [] { CBAShoot *p = New<CBAShoot>(); p->ba_fWeight = 2.0f; p->as_idShoot = IDENT("Fire"); return p; },
     "(2) Shoot: \"Fire\"", "Shoot (Fire)", TRUE},
    {"shoot without process", [] { return New<CBAShoot>(); }, "(1) Shoot: \"\"", "Shoot (<invalid>)", TRUE},
    {"melee",
     [] {
       CBAMelee *p = New<CBAMelee>();
       p->mel_idMeleeAttack = IDENT("Bite");
       // A fraction is printed without trailing zeros, so 0.5 gives "(0.5)"; rows that set no
       // weight show the default of 1.
       p->ba_fWeight = 0.5f;
       return p;
     },
     "(0.5) Melee: \"Bite\"", "Melee (Bite)", TRUE},
    {"leap", [] { return New<CBALeapOntoFoe>(); }, "(1) Leap: \"\"", "Jump onto foe (<invalid>)", TRUE},
    {"launch onto foe", [] { return New<CBALaunchOntoFoe>(); }, "(1) Launch onto foe", "Launch onto foe", TRUE},
    {"launch onto spot", [] { return New<CBALaunchOntoHidingSpot>(); }, "(1) Launch onto hiding spot",
     "Launch onto hiding spot", TRUE},
    {"run over", [] { return New<CBARunOverFoe>(); }, "(1) Run over foe", "Run over foe (run over foe)", TRUE},
    {"animation", [] { CBAAnimation *p = New<CBAAnimation>(); p->baa_idAnimation = IDENT("Roar"); return p; },
     "(1) Roar", "Animation (\"Roar\")", TRUE},
    {"wait", [] { CBAWait *p = New<CBAWait>(); p->baw_fMinPeriod = 0.5f; p->baw_fMaxPeriod = 2.0f; return p; },
     "(1) Wait 0.5,2", "Wait", TRUE},
    {"no action", [] { return New<CBANoAction>(); }, "(1) ", "Do nothing", FALSE},
    {"pass on", [] { return New<CBADefaultAction>(); }, "(1) ", "Pass on handling", FALSE},
    {"list", [] { return New<SBAList>(); }, "(1)  (action list)", "List of actions (<unnamed>)", FALSE},
    {"named list", [] { SBAList *p = New<SBAList>(); p->bal_strName = "Charge"; return p; }, "(1) Charge (action list)",
     "List of actions (Charge)", FALSE},
    {"teleport", [] { return New<CBATeleportToHidingSpot>(); }, "(1) Teleport to hiding spot",
     "Teleport to hiding spot", FALSE},
    {"force moving type", [] { return New<CBAForceMovingType>(); }, "(1) Force moving type: NULL",
     "Force moving type", FALSE},
    {"unforce", [] { return New<CBAUnforceMovingType>(); }, "(1) ", "Unforce moving type", FALSE},
    {"abilities", [] { return New<CBAChangeMovingAbilities>(); }, "(1) ", "Change moving abilties", FALSE},
    {"player foe", [] { return New<CBAForcePlayerFoe>(); }, "(1) Force closest player as foe",
     "Force closest player as foe", FALSE},
    {"lose foe", [] { return New<CBALoseFoe>(); }, "(1) Lose foe", "Lose foe", FALSE},
    {"foe assigning", [] { return New<CBAFoeAssigning>(); }, "(1) Foe assigning", "Foe assigning", FALSE},
    {"stop tactic", [] { return New<CBAStopTactic>(); }, "(1) Stop tactic", "Stop tactic", FALSE},
    {"stop using tactic", [] { return New<CBAStopUsingTactic>(); }, "(1) Stop using tactic", "Stop using tactic",
     FALSE},
    {"reuse tactic", [] { return New<CBAReuseTactic>(); }, "(1) Reuse tactic", "Reuse tactic", FALSE},
    {"action set",
     [] {
       // Here the identifier appears without quotes in both texts, unlike the melee row, which
       // quotes it in the name.
       CBASetActionSet *p = New<CBASetActionSet>();
       p->sas_idNewActionSet = IDENT("Fight");
       return p;
     },
     "(1) Set action set: Fight", "Set action set (Fight)", FALSE},
    {"macro event",
     [] {
       CBAThrowMacroEvent *p = New<CBAThrowMacroEvent>();
       p->tme_idMAcroEvent = IDENT("Go");
       return p;
     },
     "(1) Throw macro event: Go", "Throw macro event (Go)", FALSE},
    {"throw tool", [] { return New<CBAThrowPickedTool>(); }, "(1) Throw picked tool: ", "Throw picked tool ()", FALSE},
    {"draw tool", [] { return New<CBADrawTool>(); }, "(1) Draw tool: None", "Draw tool (None)", FALSE},
    {"store tool", [] { return New<CBAStoreTool>(); }, "(1) Store tool: None", "Store tool (None)", FALSE},
    {"alignment", [] { CBAChangeAligment *p = New<CBAChangeAligment>(); p->ca_baNewAligment = BA_GOOD; return p; },
     "(1) New aligment=Good", "Change alignment", FALSE},
    {"die", [] { return New<CBADie>(); }, "(1) Die", "Die", FALSE},
    {"shield", [] { return New<CBAShieldStatus>(); }, "(1) Shield status", "Shield status", FALSE},
    {"emotion", [] { return New<CBAEmotion>(); }, "(1) Emotion state", "Emotion state", FALSE},
    {"crouch", [] { return New<CBACrouch>(); }, "(1) Crouch", "Crouch", FALSE},
    {"stop moving", [] { return New<CBAStopMoving>(); }, "(1) Stop moving", "Stop moving", FALSE},
    {"state", [] { CBAChangeState *p = New<CBAChangeState>(); p->bacs_idNewState = IDENT("Hunt"); return p; },
     "(1) Hunt", "Change state (\"Hunt\")", FALSE},
    {"sleep", [] { return New<CBASleep>(); }, "(1) ", "Sleep", FALSE},
    {"wake up", [] { return New<CBAWakeUp>(); }, "(1) ", "Wake up", FALSE},
    {"sound", [] { return New<CBAPlaySound>(); }, "(1) <none>", "Play sound (\"<none>\")", FALSE},
    {"sound term", [] { CBAPlaySound *p = New<CBAPlaySound>(); p->bacs_idSoundInScheme = IDENT("Taunt"); return p; },
     "(1) Taunt", "Play sound (\"Taunt\")", FALSE},
  };
  // The texts are compared letter by letter, spaces and spelling included, so changing a class's
  // text means changing its row as well.
  for (const SNameCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    CBehaviorAction *pba = c.pfNew();
    EXPECT_EQ(std::string(pba->mdGetName()), c.strName);
    // The script name must equal the ordinary name for every class in the table; the plain list
    // below is checked apart from it.
    EXPECT_EQ(std::string(pba->mdGetNameScript()), c.strName);
    EXPECT_EQ(std::string(pba->GetTypeDisplayName()), c.strDisplay);
    EXPECT_EQ(pba->StartsGenericBehavior(), c.bGeneric);
    obDeleteObject(pba);
  }
  // A class without a display text of its own shows its class name; the
  // plain list has no name of its own either.
  CBAList *pbal = New<CBAList>();
  EXPECT_EQ(std::string(pbal->GetTypeDisplayName()), "CBAList");
  // The fallback label carries no weight in front, which sets it apart from the names in the
  // table.
  EXPECT_EQ(std::string(pbal->GetLabel()), "Not overriden");
  EXPECT_EQ(std::string(pbal->mdGetNameScript()), "Not overriden");
  EXPECT_FALSE(pbal->StartsGenericBehavior());
  obDeleteObject(pbal);
}

// GetLabel returns a fixed text for these two decisions, whose names would show only "(1) ". The
// shoot has no fixed label, so its label is its full name, weight included.
TEST_F(BehaviorActionNames, TheDecisionsFixedLabelsReplaceTheirNames) {
  CBANoAction baNo;
  CBADefaultAction baPass;
  CBAShoot baShoot;
  baShoot.ba_fWeight = 2.0f;
  baShoot.as_idShoot = IDENT("Fire");
  EXPECT_EQ(std::string(baNo.GetLabel()), "No action");
  EXPECT_EQ(std::string(baPass.GetLabel()), "Pass on handling");
  EXPECT_EQ(std::string(baShoot.GetLabel()), "(2) Shoot: \"Fire\"");
}

TEST_F(BehaviorActionNames, TheLocalMoveDescribesWhatItSets) {
  CBALocalMove ba;
  // A move with default values shows just time, angle and forward ratio. The other parts are added
  // only when they are set, so "fwd: 0" appears while an upward ratio of 0 does not.
  EXPECT_EQ(std::string(ba.GetMoveDescription()), "tm: 1, ang: 0, fwd: 0");
  // The fractions used here are exact in binary, so they print as short texts with no rounding
  // digits.
  ba.balm_fAutoOffTime = 0.5f;
  ba.balm_fHeading = 90.0f;
  ba.balm_fFwdVelocityRatio = 0.75f;
  ba.balm_fUpVelocityRatio = -0.25f;
  ba.balm_mapPose = MAP_CROUCH;
  ba.balm_bLookAhead = TRUE;
  ba.balm_bDisableStrafing = TRUE;
  // The parts come in a fixed order, separated by a comma and a space. The two flags add bare
  // words, the others a key and a value.
  const std::string strMove = "tm: 0.5, ang: 90, fwd: 0.75, up: -0.25, pose: Crouch, look ahead, no strafing";
  EXPECT_EQ(std::string(ba.GetMoveDescription()), strMove);
  // Name and display text wrap the same description, so both are built from strMove, and a change
  // to the description is made in one place.
  EXPECT_EQ(std::string(ba.mdGetName()), "(1) Local move (" + strMove + ")");
  EXPECT_EQ(std::string(ba.GetTypeDisplayName()), "Local move (local move: " + strMove + ")");
  EXPECT_TRUE(ba.StartsGenericBehavior());
}
