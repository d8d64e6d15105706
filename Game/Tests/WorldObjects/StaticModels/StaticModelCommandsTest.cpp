// A static model's script and macro animation commands: what each records
// for the clients and plays, the warning without "Control by macro", the
// shut-down guard, the waits of the latent commands (direct calls and
// macros), RandomizeAnimations, and a wait that its model's deletion ends.
#include "Game/Tests/WorldObjects/StaticModels/StaticModelCommandsSupport.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Macro/Entity/MacroEntity.h"
#include "Network/NetworkState.h"
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Keeps copies of the global random and network states, taken when the fixture is constructed, and
// puts them back in TearDown. A test may therefore seed the generator or pose as a client or
// server without changing the tests that run after it.
class StaticModelCommands : public StaticModelCommandsFixture {
protected:
  SRandomState smc_rs = mth_rsRandom;
  SNetworkState smc_ns = netGetState();
  void TearDown(void) override {
    mth_rsRandom = smc_rs;
    netSetState(smc_ns);
    StaticModelCommandsFixture::TearDown();
  }
  // Gives the function the model is due to call, or null when no wait is armed; with ptm it also
  // gives the time of that call.
  FFunctionThunk Pending(CStaticModelEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CStaticModelEntity>(), ptm);
  }
  // A macro calling the command (a latent one makes it wait), then "after".
  CMacroEntity *MacroCalling(const char *strCall, CStaticModelEntity *pen) {
    // The two assignments bracket the command: "before" at 1 with "after" at 0 means the macro is
    // held in the command, and both at 1 means it went past it. The command text replaces %1, so
    // it must bring its own argument list.
    const CString strProgram = CString::PrintF("Macro Main ?\n{\n  before=1\n  Action model.%1\n  after=1\n}\n", strCall);
    return NewMacro(strProgram.ConstData(), pen);
  }
  // The played animation of the name in the newest state, or null.
  static const PlayedAnimImp *Played(CStaticModelEntity *pen, const char *strName) {
    // Reads the newest state without checking that there is one, so a command that made a state
    // has to come first.
    const PlayedListImp &pli = NewestState(pen);
    for (INDEX i = 0; i < pli.pli_apaPlayedAnims.Count(); i++) {
      if (pli.pli_apaPlayedAnims[i].pai_idAnimation == IDENT(strName)) return &pli.pli_apaPlayedAnims[i];
    }
    return nullptr;
  }
};

// Tests compare this address with the pending call to see that the armed think is the end of a
// latent command and not some other one.
const FFunctionThunk _pfEndLatent = &mdMethodThunk<&CStaticModelEntity::EndLatentAnim>;

// %1 takes the command's name. The text is compared whole, line end included, so any change to the
// wording of the warning has to be made here too.
const char *const _strUnsynced =
  "Static model entity with ID 77 shouldn't execute macro function \"%1\".Turn on the flag \"Control by macro\" or "
  "this action won't be synced on client.\n";

// True for a label that a macro can wait on: it is not the unset label and starts with "__L". Both
// are checked because the unset label is what a command returns when the macro should go on at
// once.
BOOL IsWaitLabel(const CString &str) {
  return str != MWL_UNSET_LABEL && strncmp(str.ConstData(), "__L", 3) == 0;
}

}  // namespace

// Looks each command up by its qualified name, as declared to the reflection system, and checks
// its flags and result type. The two commands that can hold a macro are the ones with DTF_LATENT
// and a LatentFuncID result.
TEST_F(StaticModelCommands, TheCommandsAreDeclaredWithTheirFlags) {
  const struct {
    const char *strName;
    ULONG ulFlags;
    const char *strResult;
  } atc[] = {
    {"PlayAnim", DTF_WORLDDATA, "void"},
    {"PlayAnimStay", DTF_WORLDDATA, "void"},
    {"PlayAnimLoop", DTF_WORLDDATA, "void"},
    {"PlayAnimNLoops", DTF_WORLDDATA | DTF_LATENT, "LatentFuncID"},
    {"PlayAnimWait", DTF_WORLDDATA | DTF_LATENT, "LatentFuncID"},
    {"AddAnim", DTF_WORLDDATA, "void"},
    {"StopAnim", DTF_WORLDDATA, "void"},
    {"StopAllAnims", DTF_WORLDDATA, "void"},
    {"RemoveAnim", DTF_WORLDDATA, "void"},
    {"NewClearState", DTF_WORLDDATA, "void"},
    {"NewClonedState", DTF_WORLDDATA, "void"},
    {"RandomizeAnimations", DTF_WORLDDATA, "void"},
    {"EndLatentAnim", 0, "void"},
    {"SetOrvantaModel", DTF_WORLDDATA, "void"},
  };
  for (const auto &tc : atc) {
    const std::string strName = std::string("CStaticModelEntity::") + tc.strName;
    CDeclaredGlobal *pdg = mdFindGlobal(strName.c_str());
    ASSERT_NE(pdg, nullptr) << strName;
    CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdg->dg_dtlType.GetDataType());
    ASSERT_NE(pdtf, nullptr) << strName;
    // The mask leaves just the two flags under test, so other flags on a function don't matter
    // here. EndLatentAnim has to have neither of the two.
    EXPECT_EQ(pdtf->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT), tc.ulFlags) << strName;
    CDataType *pdtResult = pdtf->dtfn_dtlReturn.GetDataType();
    ASSERT_NE(pdtResult, nullptr) << strName;
    EXPECT_STREQ(pdtResult->GetNameText(), tc.strResult) << strName;
  }
  // The declared thunk must be the very address the other tests expect as the pending call.
  EXPECT_EQ(mdFindGlobal("CStaticModelEntity::EndLatentAnim")->GetThunk(), _pfEndLatent);
}

// Each row gives a command, the record it should leave in the entity's fields, and the animations
// of the newest state afterwards. "Idle" plays beforehand, so the rows also show whether a command
// keeps it (play and clone) or drops it (stop, remove and clear). Recorded flags are 1 for looping
// and 2 for removal at the end, so AddAnim with both gives 3.
TEST_F(StaticModelCommands, EachCommandRecordsItselfForTheClientsAndPlays) {
  using FCall = std::function<void(CStaticModelEntity *)>;
  const struct {
    const char *strCommand;
    FCall pfCall;
    StaticModelAnimAction smaa;
    const char *strName;  // recorded
    ULONG ulFlags;        // recorded
    std::vector<std::string> astrNewest;
  } atc[] = {
    {"PlayAnim", [](CStaticModelEntity *pen) { pen->PlayAnim(IDENT("Long")); }, SMAA_PLAY_ANIM, "Long", 2,
     {"Idle", "Long"}},
    {"PlayAnimStay", [](CStaticModelEntity *pen) { pen->PlayAnimStay(IDENT("Long")); }, SMAA_PLAY_ANIM, "Long", 0,
     {"Idle", "Long"}},
    {"PlayAnimLoop", [](CStaticModelEntity *pen) { pen->PlayAnimLoop(IDENT("Loop")); }, SMAA_PLAY_ANIM, "Loop", 1,
     {"Idle", "Loop"}},
    {"PlayAnimNLoops", [](CStaticModelEntity *pen) { pen->PlayAnimNLoops(IDENT("Loop"), 2.0f); }, SMAA_PLAY_ANIM,
     "Loop", 1, {"Idle", "Loop"}},
    {"PlayAnimWait", [](CStaticModelEntity *pen) { pen->PlayAnimWait(IDENT("Long"), 0.5f, 0.0f); },
     SMAA_PLAY_ANIM, "Long", 2, {"Idle", "Long"}},
    {"AddAnim", [](CStaticModelEntity *pen) { pen->AddAnim(IDENT("Loop"), TRUE, TRUE, 2.0f, 0.5f); },
     SMAA_PLAY_ANIM, "Loop", 3, {"Idle", "Loop"}},
    {"StopAnim", [](CStaticModelEntity *pen) { pen->StopAnim(IDENT("Idle")); }, SMAA_STOP_ANIM, "Idle", 0, {}},
    {"StopAllAnims", [](CStaticModelEntity *pen) { pen->StopAllAnims(); }, SMAA_STOP_ALL_ANIMS, "", 0, {}},
    {"RemoveAnim", [](CStaticModelEntity *pen) { pen->RemoveAnim(IDENT("Idle")); }, SMAA_REMOVE_ANIM, "Idle", 0,
     {}},
    {"NewClearState", [](CStaticModelEntity *pen) { pen->NewClearState(0.4f); }, SMAA_NEW_CLEAR_STATE, "", 0, {}},
    {"NewClonedState", [](CStaticModelEntity *pen) { pen->NewClonedState(0.4f); }, SMAA_NEW_CLONED_STATE, "", 0,
     {"Idle"}},
  };
  for (const auto &tc : atc) {
    // A new model for each row, as the flag checked below must start out false and the state count
    // must not include the previous row's states.
    CStaticModelEntity *pen = NewModel(TRUE);
    // Played on the component directly, past the commands, so that it leaves no record and doesn't
    // set the played-by-macro flag.
    pen->en_pecoAnimation->PlayAnim(IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, 0);
    const INDEX ctStates = States(pen);
    ASSERT_FALSE(pen->en_bAnimPlayedByMacro);
    tc.pfCall(pen);
    EXPECT_TRUE(pen->en_bAnimPlayedByMacro) << tc.strCommand;
    EXPECT_EQ(pen->en_smaaAnimAction, tc.smaa) << tc.strCommand;
    EXPECT_EQ(pen->en_idAnimName, IDENT(tc.strName)) << tc.strCommand;
    EXPECT_EQ(pen->en_ulAnimFlags, tc.ulFlags) << tc.strCommand;
    EXPECT_EQ(Newest(pen), tc.astrNewest) << tc.strCommand;
    if (tc.smaa == SMAA_REMOVE_ANIM) {
      // Removed at once, in the same state.
      EXPECT_EQ(States(pen), ctStates) << tc.strCommand;
    } else {
      EXPECT_EQ(States(pen), ctStates + 1) << tc.strCommand;
      // Only the two state commands pass on a fade of their own, here 0.4 s. The rest use 0.2 s,
      // even PlayAnimWait, which was called with a fade-in of 0.5 s.
      const FLOAT fFade = tc.smaa == SMAA_NEW_CLEAR_STATE || tc.smaa == SMAA_NEW_CLONED_STATE ? 0.4f : 0.2f;
      EXPECT_FLOAT_EQ(NewestState(pen).pli_fFadeTime, fFade) << tc.strCommand;
    }
    if (tc.smaa == SMAA_PLAY_ANIM) {
      // The entry in the queue must agree with the record in flags, speed and strength: for
      // AddAnim, flags 3, speed 2 and strength 0.5.
      const PlayedAnimImp *ppai = Played(pen, tc.strName);
      ASSERT_NE(ppai, nullptr) << tc.strCommand;
      EXPECT_EQ(ppai->pai_ulFlags, tc.ulFlags) << tc.strCommand;
      EXPECT_EQ(ppai->pai_iAnimationGroup, 0) << tc.strCommand;
      EXPECT_FLOAT_EQ(ppai->pai_fSpeedMul, pen->en_fAnimSpeedMultiplier) << tc.strCommand;
      EXPECT_FLOAT_EQ(ppai->pai_fAnimStrength, pen->en_fAnimStrength) << tc.strCommand;
    }
  }
}

// Runs commands that leave unusual values in the record, then a plain PlayAnim, which must show
// none of them. Without the reset a stale wait flag or loop count would make PlayAnim arm a wait
// nobody asked for.
TEST_F(StaticModelCommands, APlayCommandStartsFromAResetCommand) {
  CStaticModelEntity *pen = NewModel(TRUE);
  pen->PlayAnimWait(IDENT("Long"), 0.7f, 0.1f);
  EXPECT_TRUE(pen->en_bAnimWait);
  EXPECT_FLOAT_EQ(pen->en_fAnimFadeInTime, 0.7f);
  EXPECT_FLOAT_EQ(pen->en_fAnimCutBackTime, 0.1f);
  pen->AddAnim(IDENT("Loop"), FALSE, TRUE, 2.0f, 0.5f);
  EXPECT_FLOAT_EQ(pen->en_fAnimSpeedMultiplier, 2.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimStrength, 0.5f);
  EXPECT_EQ(pen->en_ulAnimFlags, SMAF_LOOPING);
  // Records a new-state fade of 0.3 s, so that the 0.2 s expected at the end can't be a value that
  // was simply never changed.
  pen->NewClearState(0.3f);
  pen->PlayAnimNLoops(IDENT("Loop"), 4.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimLoopsCount, 4.0f);
  pen->PlayAnim(IDENT("Long"));
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_PLAY_ANIM);
  EXPECT_EQ(pen->en_idAnimName, IDENT("Long"));
  EXPECT_EQ(pen->en_ulAnimFlags, SMAF_REMOVE_ON_END);
  EXPECT_FALSE(pen->en_bAnimWait);
  EXPECT_FLOAT_EQ(pen->en_fAnimFadeInTime, 0.2f);
  EXPECT_FLOAT_EQ(pen->en_fAnimCutBackTime, 0.0f);
  // -1 stands for no loop count, that is, no end to wait for.
  EXPECT_FLOAT_EQ(pen->en_fAnimLoopsCount, -1.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimSpeedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimStrength, 1.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimFadeInNewState, 0.2f);
  EXPECT_TRUE(pen->en_bAnimPlayedByMacro);
}

// The record is written before the name matters, so the action and the played-by-macro flag
// change, but no state is added. The latent form returns the unset label, so a macro calling it
// isn't held.
TEST_F(StaticModelCommands, AnEmptyNameIsRecordedButPlaysNothing) {
  CStaticModelEntity *pen = NewModel(TRUE);
  const INDEX ctStates = States(pen);
  pen->PlayAnim(IDENT());
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_PLAY_ANIM);
  EXPECT_TRUE(pen->en_bAnimPlayedByMacro);
  EXPECT_EQ(States(pen), ctStates);
  // With nothing played the model has no reason to step.
  EXPECT_FALSE(pen->IsStepping());
  EXPECT_STREQ(pen->PlayAnimWait(IDENT(), 0.2f, 0.0f).ConstData(), MWL_UNSET_LABEL);
  EXPECT_EQ(Pending(pen), nullptr);
}

// The warning doesn't stop a command: the animation plays on this machine all the same. Eleven
// commands give eleven warnings, compared in the order of the calls, with nothing else logged in
// between.
TEST_F(StaticModelCommands, WithoutControlByMacroEveryCommandWarnsAndStillActs) {
  CLogLines ll(LL_WARNING);
  CStaticModelEntity *pen = NewModel(FALSE);
  // Drops whatever was logged while the model was made, so that the list below holds just the
  // commands' warnings.
  ll.Take();
  pen->PlayAnim(IDENT("Long"));
  EXPECT_EQ(Newest(pen), std::vector<std::string>{"Long"});
  pen->PlayAnimStay(IDENT("Long"));
  pen->PlayAnimLoop(IDENT("Loop"));
  pen->PlayAnimNLoops(IDENT("Loop"), 1.0f);
  pen->PlayAnimWait(IDENT("Long"), 0.2f, 0.0f);
  pen->AddAnim(IDENT("Idle"), FALSE, TRUE, 1.0f, 1.0f);
  pen->StopAnim(IDENT("Idle"));
  pen->RemoveAnim(IDENT("Long"));
  pen->NewClearState(0.1f);
  pen->NewClonedState(0.1f);
  pen->StopAllAnims();
  std::vector<std::string> astrExpected;
  for (const char *str : {"PlayAnim", "PlayAnimStay", "PlayAnimLoop", "PlayAnimNLoops", "PlayAnimWait", "AddAnim",
                          "StopAnim", "RemoveAnim", "NewClearState", "NewClonedState", "StopAllAnims"}) {
    // Fills the command's name into the shared text, so the list of names must follow the order of
    // the calls above, with StopAllAnims last.
    astrExpected.push_back(CString::PrintF(_strUnsynced, str).ConstData());
  }
  EXPECT_EQ(ll.Take(), astrExpected);

  // Controlled by macro: silent.
  CStaticModelEntity *penControlled = NewModel(TRUE);
  // Emptied again, since placing the second model may log as well.
  ll.Take();
  penControlled->PlayAnim(IDENT("Long"));
  penControlled->StopAllAnims();
  EXPECT_EQ(ll.Take(), std::vector<std::string>{});
}

// On a model with BEF_SHUTEDDOWN set, these four commands set the played-by-macro flag and then
// return, leaving the record and the queue as they were.
TEST_F(StaticModelCommands, AShutDownModelOnlyMarksTheGuardedCommandsPlayedByMacro) {
  using FCall = std::function<void(CStaticModelEntity *)>;
  const struct {
    const char *strCommand;
    FCall pfCall;
  } atc[] = {
    {"RemoveAnim", [](CStaticModelEntity *pen) { pen->RemoveAnim(IDENT("Idle")); }},
    {"AddAnim", [](CStaticModelEntity *pen) { pen->AddAnim(IDENT("Long"), TRUE, FALSE, 1.0f, 1.0f); }},
    {"NewClearState", [](CStaticModelEntity *pen) { pen->NewClearState(0.5f); }},
    {"NewClonedState", [](CStaticModelEntity *pen) { pen->NewClonedState(0.5f); }},
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel(TRUE);
    // Gives the record a known content, a stop of "Long", that none of the four commands would
    // write. If a guarded command got through, the action or the name checked below would differ.
    pen->StopAnim(IDENT("Long"));
    pen->en_pecoAnimation->PlayAnim(IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, 0);
    // The StopAnim above has set the flag, so it is cleared to show that the guarded command sets
    // it itself.
    pen->en_bAnimPlayedByMacro = FALSE;
    const INDEX ctStates = States(pen);
    // The bit is set for the call alone; the checks and the end of the test see an ordinary model
    // again.
    pen->en_ulBaseFlags |= BEF_SHUTEDDOWN;
    tc.pfCall(pen);
    pen->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
    EXPECT_TRUE(pen->en_bAnimPlayedByMacro) << tc.strCommand;
    EXPECT_EQ(pen->en_smaaAnimAction, SMAA_STOP_ANIM) << tc.strCommand;
    EXPECT_EQ(pen->en_idAnimName, IDENT("Long")) << tc.strCommand;
    // Still the usual fade, not the 0.5 s that the two state commands were given.
    EXPECT_FLOAT_EQ(pen->en_fAnimFadeInNewState, 0.2f) << tc.strCommand;
    EXPECT_EQ(States(pen), ctStates) << tc.strCommand;
    EXPECT_EQ(Newest(pen), std::vector<std::string>{"Idle"}) << tc.strCommand;
  }
}

// A fade below 0 or not finite is replaced by 0.2 s, both in the record and in the state that is
// made. The value -0.001 puts the limit right at 0, and 0 itself is accepted below. NaN needs a
// test of its own in the code, because a plain "less than 0" is false for it.
TEST_F(StaticModelCommands, NegativeOrBrokenFadesBecomeTheUsualOne) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (FLOAT fFade : {-1.0f, -0.001f, fNaN, std::numeric_limits<FLOAT>::infinity()}) {
    CStaticModelEntity *pen = NewModel(TRUE);
    pen->NewClearState(fFade);
    EXPECT_FLOAT_EQ(pen->en_fAnimFadeInNewState, 0.2f) << fFade;
    EXPECT_FLOAT_EQ(NewestState(pen).pli_fFadeTime, 0.2f) << fFade;
    pen->NewClonedState(fFade);
    EXPECT_FLOAT_EQ(pen->en_fAnimFadeInNewState, 0.2f) << fFade;
    EXPECT_FLOAT_EQ(NewestState(pen).pli_fFadeTime, 0.2f) << fFade;
    // Here the fade is the fade-in time, which goes through the same correction but into a field
    // of its own.
    pen->PlayAnimWait(IDENT("Long"), fFade, 0.0f);
    EXPECT_FLOAT_EQ(pen->en_fAnimFadeInTime, 0.2f) << fFade;
  }
  // A fade of 0 is kept; the play commands fade over 0.2 s whatever their
  // recorded fade-in.
  CStaticModelEntity *pen = NewModel(TRUE);
  pen->NewClearState(0.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimFadeInNewState, 0.0f);
  pen->PlayAnimWait(IDENT("Long"), 0.9f, 0.0f);
  EXPECT_FLOAT_EQ(NewestState(pen).pli_fFadeTime, 0.2f);
}

// The wait is the animation's length less the cut-back less the fade of 0.2 s, and is armed only
// if that leaves more than 0. For "Long" with a cut-back of 0.3 that is 1 - 0.3 - 0.2 = 0.5 s;
// with -0.5 it is 1 + 0.5 - 0.2 = 1.3 s.
TEST_F(StaticModelCommands, PlayAnimWaitWaitsUntilTheCutBackLessTheFade) {
  const struct {
    const char *strAnim;
    FLOAT fCutBack;
    FLOAT fWait;  // -1: none
  } atc[] = {
    {"Long", 0.3f, 0.5f},    // 1 s - 0.3 s - 0.2 s
    {"Long", 0.0f, 0.8f},
    {"Long", 0.85f, -1.0f},  // 0.15 s left: no wait
    {"Long", 0.8f, -1.0f},   // exactly the fade left: no wait
    {"Long", 2.0f, -1.0f},
    {"Long", -0.5f, 1.3f},   // a negative cut-back lengthens the wait
    {"Nothing", 0.0f, -1.0f},  // the model lacks it: length 0
  };
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel(TRUE);
    const CString strLabel = pen->PlayAnimWait(IDENT(tc.strAnim), 0.2f, tc.fCutBack);
    Time tm;
    // Rows without a wait must return the unset label and leave no call pending, or a macro would
    // be held with nothing to release it, or released without having waited.
    if (tc.fWait < 0.0f) {
      EXPECT_STREQ(strLabel.ConstData(), MWL_UNSET_LABEL) << tc.fCutBack;
      EXPECT_EQ(Pending(pen), nullptr) << tc.fCutBack;
      continue;
    }
    EXPECT_TRUE(IsWaitLabel(strLabel)) << strLabel.ConstData();
    // The entity keeps the label it returned; this is the one the waiting macro is released by
    // when the wait ends.
    EXPECT_EQ(pen->en_mlidMacroLatentID.GetLabel(), strLabel);
    EXPECT_EQ(Pending(pen, &tm), _pfEndLatent) << tc.fCutBack;
    EXPECT_NEAR(timToSeconds(tm - Now()), tc.fWait, 1e-6) << tc.fCutBack;
    EXPECT_NEAR(pen->en_fSleepTime, tc.fWait, 1e-6f) << tc.fCutBack;
    // This command only times the macro. An animation named here would be stopped when the wait
    // ends, as PlayAnimNLoops does.
    EXPECT_TRUE(pen->en_idAnimToStop.IsEmpty());
    // The wait's end leaves the animation playing and the command done.
    StepTo(tm);
    EXPECT_STREQ(pen->en_mlidMacroLatentID.GetLabel().ConstData(), MWL_UNSET_LABEL);
    // The record returns to no action, so that the command counts as finished.
    EXPECT_EQ(pen->en_smaaAnimAction, SMAA_NONE);
    EXPECT_EQ(Newest(pen), std::vector<std::string>{"Long"});
  }
}

// Loop counts and cut-backs that are NaN or infinite can't give a time to wake up at. The commands
// replace them in the record, by -1 and by 0, and return the unset label, while the animation
// itself still plays.
TEST_F(StaticModelCommands, BrokenLoopCountsAndCutBacksArmNoWait) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  for (FLOAT f : {fNaN, fInf, -fInf}) {
    CStaticModelEntity *pen = NewModel(TRUE);
    EXPECT_STREQ(pen->PlayAnimNLoops(IDENT("Loop"), f).ConstData(), MWL_UNSET_LABEL) << f;
    EXPECT_FLOAT_EQ(pen->en_fAnimLoopsCount, -1.0f) << f;
    EXPECT_EQ(Newest(pen), std::vector<std::string>{"Loop"}) << f;
    // The cut-back is recorded as 0, yet no wait follows: with a plain cut-back of 0 "Long" would
    // wait 0.8 s. The wait flag is cleared as well, so the record doesn't ask for one.
    EXPECT_STREQ(pen->PlayAnimWait(IDENT("Long"), 0.2f, f).ConstData(), MWL_UNSET_LABEL) << f;
    EXPECT_FALSE(pen->en_bAnimWait) << f;
    EXPECT_FLOAT_EQ(pen->en_fAnimCutBackTime, 0.0f) << f;
    EXPECT_EQ(Pending(pen), nullptr) << f;
    // A replayed command with them arms none either.
    pen->en_bAnimWait = TRUE;
    // Written straight into the fields, because the commands above would have replaced the value.
    // ExecutePlayCommand has to check for itself, and must not fall back on the valid loop count
    // of 2.
    pen->en_fAnimCutBackTime = f;
    pen->en_fAnimLoopsCount = 2.0f;
    EXPECT_FALSE(pen->ExecutePlayCommand()) << f;
    // Now the other way round: the cut-back is valid, the wait flag is off, and the loop count
    // alone is broken.
    pen->en_fAnimCutBackTime = 0.0f;
    pen->en_fAnimLoopsCount = f;
    pen->en_bAnimWait = FALSE;
    EXPECT_FALSE(pen->ExecutePlayCommand()) << f;
    EXPECT_EQ(Pending(pen), nullptr) << f;
  }
  // Speeds and strengths that are no numbers play at 1.
  CStaticModelEntity *pen = NewModel(TRUE);
  // The looping flag makes this call valid apart from its speed and strength, and both of these
  // must come out as 1 in the record.
  pen->AddAnim(IDENT("Loop"), FALSE, TRUE, fNaN, fInf);
  EXPECT_FLOAT_EQ(pen->en_fAnimSpeedMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(pen->en_fAnimStrength, 1.0f);
  ASSERT_NE(Played(pen, "Loop"), nullptr);
  EXPECT_FLOAT_EQ(Played(pen, "Loop")->pai_fSpeedMul, 1.0f);
  // Negative counts other than -1 loop without end too.
  EXPECT_STREQ(pen->PlayAnimNLoops(IDENT("Loop"), -3.0f).ConstData(), MWL_UNSET_LABEL);
  EXPECT_EQ(Pending(pen), nullptr);
}

// The wait is the loop count times the loop's 2 s, with no fade taken off: 3 loops give 6 s and
// half a loop gives 1 s. A count of 0 still arms a wait, of 0 s, and returns a real label, unlike
// PlayAnimWait with no time left.
TEST_F(StaticModelCommands, PlayAnimNLoopsEndsTheAnimationAfterItsLoops) {
  const struct {
    FLOAT fLoops;
    FLOAT fWait;
  } atc[] = {{3.0f, 6.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}};
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel(TRUE);
    // A second animation shows that the end of the loops takes away "Loop" alone.
    pen->en_pecoAnimation->PlayAnim(IDENT("Idle"), PAF_LOOPING, 1.0f, 1.0f, 0);
    const CString strLabel = pen->PlayAnimNLoops(IDENT("Loop"), tc.fLoops);
    EXPECT_TRUE(IsWaitLabel(strLabel)) << tc.fLoops;
    // Noted when the wait is armed, so that EndLatentAnim knows what to stop.
    EXPECT_EQ(pen->en_idAnimToStop, IDENT("Loop"));
    Time tm;
    EXPECT_EQ(Pending(pen, &tm), _pfEndLatent) << tc.fLoops;
    EXPECT_NEAR(timToSeconds(tm - Now()), tc.fWait, 1e-6) << tc.fLoops;
    StepTo(tm);
    // The stop makes a new state at the moment of the wake-up, so "Loop" fades out over 0.2 s from
    // there and is not cut off.
    EXPECT_EQ(NewestState(pen).pli_tmStartTime, tm) << tc.fLoops;
    EXPECT_FLOAT_EQ(NewestState(pen).pli_fFadeTime, 0.2f) << tc.fLoops;
    EXPECT_EQ(Newest(pen), std::vector<std::string>{"Idle"}) << tc.fLoops;
    EXPECT_EQ(pen->en_smaaAnimAction, SMAA_NONE);
    EXPECT_STREQ(pen->en_mlidMacroLatentID.GetLabel().ConstData(), MWL_UNSET_LABEL);
    EXPECT_EQ(Pending(pen), nullptr);
  }
}

// The first wait would end at 6 s. At 1 s the second one takes its place, ending 1 - 0.3 - 0.2 =
// 0.5 s later, and the model then holds just the label returned last.
TEST_F(StaticModelCommands, ANewerWaitReplacesTheOlderThinkAndKeepsOneLabel) {
  CStaticModelEntity *pen = NewModel(TRUE);
  const CString strFirst = pen->PlayAnimNLoops(IDENT("Loop"), 3.0f);
  StepTo(Now() + ectDelay(1.0f));
  const CString strSecond = pen->PlayAnimWait(IDENT("Long"), 0.2f, 0.3f);
  EXPECT_TRUE(IsWaitLabel(strFirst));
  EXPECT_TRUE(IsWaitLabel(strSecond));
  EXPECT_EQ(pen->en_mlidMacroLatentID.GetLabel(), strSecond);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfEndLatent);
  EXPECT_NEAR(timToSeconds(tm - Now()), 0.5, 1e-6);
  // The newer wait stops no animation: the loops of the older one play on.
  EXPECT_TRUE(pen->en_idAnimToStop.IsEmpty());
  StepTo(tm);
  EXPECT_EQ(Newest(pen), (std::vector<std::string>{"Loop", "Long"}));
  // Nothing is left over from the first wait, so no call comes at 6 s to stop the loops.
  EXPECT_EQ(Pending(pen), nullptr);
}

// The net fields hold the command as the server sent it, the plain ones the command as it runs
// here. When the wait ends, the running action goes back to SMAA_NONE, and that lets
// ApplyReceivedState take the same net values as a new command.
TEST_F(StaticModelCommands, AClientsEndedWaitReturnsToNoneSoTheServersRepeatedCommandPlaysAgain) {
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  nsClient.ns_iLocalClient = 1;
  // Set before the model is made, so the model is a client's from the start; TearDown puts the old
  // state back.
  netSetState(nsClient);
  CStaticModelEntity *pen = NewModel(TRUE);
  // The server's "PlayAnimWait(Long, 0.2, 0.3)", as received.
  pen->en_bAnimPlayedByMacro = TRUE;
  // Only what differs for this command is filled in. The other net fields, such as speed and
  // strength, keep the values the entity was made with.
  pen->en_smaaNetAnimAction = SMAA_PLAY_ANIM;
  pen->en_idNetAnimName = IDENT("Long");
  pen->en_ulNetAnimFlags = SMAF_REMOVE_ON_END;
  pen->en_bNetAnimWait = TRUE;
  pen->en_fNetAnimCutBackTime = 0.3f;
  pen->ApplyReceivedState(0);
  EXPECT_EQ(Newest(pen), std::vector<std::string>{"Long"});
  Time tm;
  ASSERT_EQ(Pending(pen, &tm), _pfEndLatent);
  // No macro waits on a client.
  EXPECT_STREQ(pen->en_mlidMacroLatentID.GetLabel().ConstData(), MWL_UNSET_LABEL);
  StepTo(tm);
  // If the action stayed at SMAA_PLAY_ANIM, the repeated command below would look like the one
  // already done.
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_NONE);
  // A server macro that loops the same command within one update sends the
  // same copies again: the client plays the next round.
  EXPECT_EQ(Pending(pen), nullptr);
  pen->ApplyReceivedState(0);
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_PLAY_ANIM);
  // The new round beside the first one's last frames.
  EXPECT_EQ(Newest(pen), (std::vector<std::string>{"Long", "Long"}));
  EXPECT_EQ(Pending(pen), _pfEndLatent);
}

// The same command from a running macro: a cut-back of 0.3 holds it for 0.5 s, while 0.85 leaves
// 0.15 s, less than the fade, so the macro reaches "after" in the same step.
TEST_F(StaticModelCommands, AMacroWaitsForPlayAnimWaitAndGoesOnAtOnceWithoutAWait) {
  const struct {
    const char *strCutBack;
    FLOAT fWait;  // -1: none
  } atc[] = {{"0.3", 0.5f}, {"0.85", -1.0f}};
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel(TRUE);
    const CString strCall = CString::PrintF("PlayAnimWait(\"Long\", 0.2, %1)", tc.strCutBack);
    CMacroEntity *pme = MacroCalling(strCall.ConstData(), pen);
    ASSERT_NE(pme, nullptr);
    const Time tmCall = Now();
    // Stepping to the present time runs what is due now, here the macro up to its first wait.
    StepTo(tmCall);
    EXPECT_EQ(Var(pme, "before"), 1);
    EXPECT_EQ(Newest(pen), std::vector<std::string>{"Long"});
    if (tc.fWait < 0.0f) {
      EXPECT_EQ(Var(pme, "after"), 1) << tc.strCutBack;
    } else {
      Time tmResume;
      ASSERT_EQ(Pending(pen, &tmResume), _pfEndLatent);
      EXPECT_NEAR(timToSeconds(tmResume - tmCall), tc.fWait, 1e-6);
      // One time unit before the wake-up the macro must still be held; at the wake-up itself it
      // goes on within the same step.
      StepTo(Time{tmResume.value - 1});
      EXPECT_EQ(Var(pme, "after"), 0) << tc.strCutBack;
      StepTo(tmResume);
      EXPECT_EQ(Var(pme, "after"), 1) << tc.strCutBack;
    }
    pme->OnShutDown();
  }
}

// Three loops hold the macro for 6 s, and both things happen at the same wake-up: "Loop" is
// stopped and "after" is set. With 0 loops all of this falls at the time of the call.
TEST_F(StaticModelCommands, AMacroWaitsForTheLoopsOfPlayAnimNLoops) {
  const struct {
    const char *strLoops;
    FLOAT fWait;
  } atc[] = {{"3", 6.0f}, {"0", 0.0f}};
  for (const auto &tc : atc) {
    CStaticModelEntity *pen = NewModel(TRUE);
    const CString strCall = CString::PrintF("PlayAnimNLoops(\"Loop\", %1)", tc.strLoops);
    CMacroEntity *pme = MacroCalling(strCall.ConstData(), pen);
    ASSERT_NE(pme, nullptr);
    const Time tmCall = Now();
    StepTo(tmCall);
    EXPECT_EQ(Var(pme, "before"), 1);
    // Stays at the call time for 0 loops, where the pending call isn't looked up because it may
    // have run already.
    Time tmResume = tmCall;
    if (tc.fWait > 0.0f) {
      ASSERT_EQ(Pending(pen, &tmResume), _pfEndLatent);
      EXPECT_NEAR(timToSeconds(tmResume - tmCall), tc.fWait, 1e-6);
      StepTo(Time{tmResume.value - 1});
      EXPECT_EQ(Var(pme, "after"), 0) << tc.strLoops;
      EXPECT_EQ(Newest(pen), std::vector<std::string>{"Loop"}) << tc.strLoops;
    }
    // 0 loops: at the next think, which may be in the same step.
    StepTo(tmResume);
    EXPECT_EQ(Var(pme, "after"), 1) << tc.strLoops;
    // Empty because the newest state has no animations, not because there are no states: the stop
    // added one, and the next line reads its fade.
    EXPECT_EQ(Newest(pen), std::vector<std::string>{}) << tc.strLoops;
    EXPECT_FLOAT_EQ(NewestState(pen).pli_fFadeTime, 0.2f) << tc.strLoops;
    pme->OnShutDown();
  }
}

TEST_F(StaticModelCommands, AMacroResumedByTheWaitCanGiveTheNextCommandAtOnce) {
  // The resumed macro plays the same animation again: the ended wait must
  // neither stop the new play nor overwrite its command.
  CStaticModelEntity *pen = NewModel(TRUE);
  // One loop takes 2 s and two loops take 4 s, so the macro should end 6 s after it began. Both
  // commands use the same animation, so a stop that came too late would hit the second play.
  CMacroEntity *pme = NewMacro("Macro Main ?\n{\n"
                               "  before=1\n"
                               "  Action model.PlayAnimNLoops(\"Loop\", 1)\n"
                               "  Action model.PlayAnimNLoops(\"Loop\", 2)\n"
                               "  after=1\n"
                               "}\n",
                               pen);
  ASSERT_NE(pme, nullptr);
  const Time tmCall = Now();
  StepTo(tmCall);
  // The end of the first wait. In this one step the wait ends, the macro resumes and its second
  // command arms the next wait.
  StepTo(tmCall + ectDelay(2.0f));
  EXPECT_EQ(Var(pme, "after"), 0);
  // Exactly one "Loop": the first play was stopped before the second was added.
  EXPECT_EQ(Newest(pen), std::vector<std::string>{"Loop"});
  EXPECT_EQ(pen->en_smaaAnimAction, SMAA_PLAY_ANIM);
  EXPECT_FLOAT_EQ(pen->en_fAnimLoopsCount, 2.0f);
  // The fields now belong to the second command. Clearing them after the macro has resumed would
  // lose its stop, and "Loop" would play on past 6 s.
  EXPECT_EQ(pen->en_idAnimToStop, IDENT("Loop"));
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfEndLatent);
  EXPECT_NEAR(timToSeconds(tm - tmCall), 6.0, 1e-6);
  StepTo(tm);
  EXPECT_EQ(Var(pme, "after"), 1);
  EXPECT_EQ(Newest(pen), std::vector<std::string>{});
  pme->OnShutDown();
}

// A macro waiting on a model that goes away would be held for good, as the model's own think is
// what ends the wait. Deletion therefore has to release it.
TEST_F(StaticModelCommands, DeletingTheModelResumesTheMacroThatWaitsOnIt) {
  CStaticModelEntity *pen = NewModel(TRUE);
  CMacroEntity *pme = MacroCalling("PlayAnimNLoops(\"Loop\", 3)", pen);
  ASSERT_NE(pme, nullptr);
  StepTo(Now());
  EXPECT_EQ(Var(pme, "before"), 1);
  EXPECT_EQ(Var(pme, "after"), 0);
  pen->Delete();
  // No time step lies between Delete and this check, so the macro has resumed within the call.
  EXPECT_EQ(Var(pme, "after"), 1);
  // Goes past the 6 s at which the three loops would have ended, to show that the dropped wait
  // causes no trouble later.
  StepTo(Now() + ectDelay(7.0f));
  EXPECT_EQ(Var(pme, "after"), 1);
  pme->OnShutDown();
}

namespace {

// Adds nothing but a suite name of its own; the saved random and network states come from the base
// and are needed here most.
class StaticModelRandomize : public StaticModelCommands {};

}  // namespace

// Each animation of the newest state takes three random numbers, in this order: time offset,
// speed, strength. The test steps a copy of the generator alongside and works out the same values.
// If all three draws were 0.5, "Loop" would get an offset of 0.5 * 0.5 * 2 = 0.5 s, speed 1 and
// strength 0.5.
TEST_F(StaticModelRandomize, ElsewhereThanOnTheServerThreeDrawsSetEachAnimation) {
  CStaticModelEntity *pen = NewModel(TRUE);
  // Starts an empty state, so that the two animations added next are at 0 and 1, matching the
  // order of adLength.
  pen->en_pecoAnimation->NewClearState(0.0f);
  CAnimQueue *paq = pen->en_pecoAnimation->GetAnimQueue();
  CAnimQueue::AddAnim(paq, IDENT("Loop"), PAF_LOOPING, 1.0f, 1.0f, 0);
  CAnimQueue::AddAnim(paq, IDENT("Long"), 0, 1.0f, 1.0f, 0);
  // A fixed start makes the run repeatable. The global gets a copy, and rs stays behind to be
  // stepped by the test.
  SRandomState rs = {0x12345678u, 0x9ABCDEF0u};
  mth_rsRandom = rs;
  pen->RandomizeAnimations(0.5f, 0.5f, 1.5f, 0.25f, 0.75f);
  // Lengths: "Loop" 2 s looping, "Long" 1 s once.
  const DOUBLE adLength[] = {2.0, 1.0};
  for (INDEX i = 0; i < 2; i++) {
    // Dividing by 2 to the 32nd turns a 32-bit draw into a fraction from 0 up to, but not
    // including, 1. The draws are separate statements because their order matters.
    const DOUBLE d1 = mthRandomStepOf(rs) / 4294967296.0;
    const DOUBLE d2 = mthRandomStepOf(rs) / 4294967296.0;
    const DOUBLE d3 = mthRandomStepOf(rs) / 4294967296.0;
    const PlayedAnimImp &pai = NewestState(pen).pli_apaPlayedAnims[i];
    EXPECT_NEAR(pai.pai_fTimeOffset, d1 * 0.5 * adLength[i], 1e-6) << i;
    EXPECT_NEAR(pai.pai_fSpeedMul, 0.5 + d2 * 1.0, 1e-6) << i;
    // The reciprocal of the speed is stored beside it and has to be updated with it.
    EXPECT_NEAR(pai.pai_fOoSpeedMul, 1.0 / (0.5 + d2 * 1.0), 1e-5) << i;
    EXPECT_NEAR(pai.pai_fAnimStrength, 0.25 + d3 * 0.5, 1e-6) << i;
  }
  // Equal states mean that exactly six numbers were drawn, three for each animation, and none
  // besides.
  EXPECT_EQ(mth_rsRandom.rs_ulA, rs.rs_ulA);
  EXPECT_EQ(mth_rsRandom.rs_ulB, rs.rs_ulB);
}

// On a server the call logs one warning and returns before it draws a number or touches the queue.
TEST_F(StaticModelRandomize, OnTheServerItLogsAndChangesNothing) {
  CStaticModelEntity *pen = NewModel(TRUE);
  pen->en_pecoAnimation->PlayAnim(IDENT("Loop"), PAF_LOOPING, 1.0f, 1.0f, 0);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bServer = TRUE;
  ns.ns_bAuthority = TRUE;
  netSetState(ns);
  // Taken just before the call, so that the comparison at the end covers that call alone.
  const SRandomState rs = mth_rsRandom;
  CLogLines ll(LL_WARNING);
  pen->RandomizeAnimations(1.0f, 2.0f, 3.0f, 0.5f, 0.7f);
  EXPECT_EQ(ll.Take(), std::vector<std::string>{"Macro function \"RandomizeAnimations\" doesn't work on server.\n"});
  const PlayedAnimImp &pai = NewestState(pen).pli_apaPlayedAnims[0];
  EXPECT_FLOAT_EQ(pai.pai_fTimeOffset, 0.0f);
  EXPECT_FLOAT_EQ(pai.pai_fSpeedMul, 1.0f);
  EXPECT_FLOAT_EQ(pai.pai_fAnimStrength, 1.0f);
  EXPECT_EQ(mth_rsRandom.rs_ulA, rs.rs_ulA);
  EXPECT_EQ(mth_rsRandom.rs_ulB, rs.rs_ulB);
}

// A model given to the command replaces the shown one and starts the named animation. Null brings
// back the model the entity was made with, but hidden.
TEST_F(StaticModelCommands, SetOrvantaModelShowsTheNewModelOrHidesTheOriginalOne) {
  CStaticModelEntity *pen = NewModel(TRUE);
  // The entity keeps its first model apart from the shown one, which is how it can return to it
  // after the change.
  CModelConfiguration *pmcOrg = pen->en_pmcOrgModel.Get();
  ASSERT_NE(pmcOrg, nullptr);
  pen->PlayAnimLoop(IDENT("Idle"));
  // This Ptr keeps the other model alive to the end of the test, also after the entity has dropped
  // it.
  const Ptr<CModelConfiguration> pmcOther = smtNewTimedModel();
  pen->SetOrvantaModel(pmcOther.Get(), IDENT("Loop"));
  EXPECT_EQ(pen->en_pecoModel->GetModelConfiguration(), pmcOther.Get());
  EXPECT_FALSE(pen->IsDisappeared());
  EXPECT_EQ(pen->en_idAnimName, IDENT("Loop"));
  // "Idle", commanded on the first model, isn't carried over to the new one.
  EXPECT_EQ(Newest(pen), std::vector<std::string>{"Loop"});

  pen->SetOrvantaModel(nullptr, IDENT());
  EXPECT_EQ(pen->en_pecoModel->GetModelConfiguration(), pmcOrg);
  EXPECT_TRUE(pen->IsDisappeared());
  // The commanded animation went.
  EXPECT_EQ(Newest(pen), std::vector<std::string>{});
}
