// The macro entity: its program, its bound variables, its interpreter and
// the functions scripts and macros call on it.
#include "Macro/Tests/Entity/MacroEntityTestSupport.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Program/MacroProgram.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// Gives -1 when the variable has no value. The tests count from 0 upwards, so a missing variable
// cannot pass for one that was never changed.
INDEX MetInt(CMacroEntity *pme, const char *strVar) {
  const CVariant vnt = pme->GetVarValue(IDENT(strVar));
  return vnt.HasValue() ? GetVariantInt(vnt) : -1;
}

// Gives -1 without an interpreter, which keeps "not booted" apart from 0, "booted, but each thread
// has finished".
INDEX MetThreads(CMacroEntity *pme) {
  return pme->me_pmiMacroInterpreter != nullptr ? pme->me_pmiMacroInterpreter->mi_pmii->mi_cThreads.Count() : -1;
}

}  // namespace

TEST_F(MacroEntityTest, WithoutAProgramItBootsWithAnEmptyOne) {
  CMacroProperties *pmpr = NewMacroProperties(nullptr);
  CMacroEntity *pme = Place(pmpr);
  ASSERT_NE(pme, nullptr);
  ASSERT_NE(pmpr->GetProgram(), nullptr);
  // The entity and its properties share one program object, even when that program was made only
  // because none was given.
  EXPECT_EQ(pme->me_pmpMacroProgram.Get(), pmpr->GetProgram());
  EXPECT_EQ(pme->me_idFunction, IDENT("Main"));
  // The marker shows auto-run.
  ASSERT_NE(pme->en_pre, nullptr);
  EXPECT_EQ(pme->en_pre->re_colColor, (COLOR)MACRO_MARKER_COLOR_AUTORUN);
  EXPECT_EQ(pme->en_pre->re_pdPrimitive.GetSize(), Vector3f(0.75f, 0.75f, 0.75f));
  // Placing binds the program but makes no interpreter; that waits for OnBoot.
  EXPECT_EQ(pme->me_pmiMacroInterpreter, nullptr);

  pme->OnBoot();
  ASSERT_NE(pme->me_pmiMacroInterpreter, nullptr);
  EXPECT_TRUE(pme->IsStepping());
  EXPECT_TRUE(pme->en_bRunning);
  // The empty function finishes at its first step; nothing else runs.
  pme->OnStep();
  EXPECT_EQ(MetThreads(pme), 0);

  pme->OnShutDown();
  EXPECT_EQ(pme->me_pmiMacroInterpreter, nullptr);
  EXPECT_FALSE(pme->IsStepping());
  EXPECT_FALSE(pme->en_bRunning);
  // After shutdown there is no interpreter to ask, and a read answers with an empty value.
  EXPECT_EQ(pme->GetVarValue(IDENT("x")).HasValue(), FALSE);
}

TEST_F(MacroEntityTest, WithAutoRunOffNothingRunsUntilStarted) {
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n  a=1\n}\n"));
  // Has to be set before Place, since the marker made there already shows the manual colour.
  pmpr->ep_bAutoRun = FALSE;
  // Starting from 0 lets the test tell "did not run" (0) from "ran" (1) and from "no such
  // variable" (-1).
  AddVariable(pmpr, "a", CVariant::FromIndex(0));
  CMacroEntity *pme = Place(pmpr);
  EXPECT_EQ(pme->en_pre->re_colColor, (COLOR)MACRO_MARKER_COLOR_MANUAL);
  pme->OnBoot();
  pme->OnStep();
  EXPECT_EQ(MetInt(pme, "a"), 0);
  EXPECT_FALSE(pme->en_bRunning);
  // Start marks the entity as running, and the step that follows carries out a=1.
  pme->Start(0);
  EXPECT_TRUE(pme->en_bRunning);
  pme->OnStep();
  EXPECT_EQ(MetInt(pme, "a"), 1);
  pme->OnShutDown();
}

TEST_F(MacroEntityTest, GroupOfThreeWithOneDeletedHoldsTheTwoLiveEntities) {
  CMetTargetProperties *apep[3] = {NewTarget("A"), NewTarget("B"), NewTarget("C")};
  // The entity pointers are taken while the three targets are placed, to compare with what the
  // macro binds later.
  CEntity *penA = apep[0]->ep_penEntity, *penC = apep[2]->ep_penEntity;
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n  Wait False\n}\n"));
  AddVariable(pmpr, "group", GroupOf({apep[0], apep[1], apep[2]}));
  AddVariable(pmpr, "single", HandleOf(apep[2]));
  AddVariable(pmpr, "count", CVariant::FromIndex(4));
  // Deleted in the editor: the properties go, the group keeps a dead handle.
  obDeleteObject(apep[1]);
  // Handles to properties are turned into entities here, so the deletion had to come first for the
  // dead handle to be met during binding.
  CMacroEntity *pme = Place(pmpr);
  ASSERT_EQ(pme->me_cenVariables.Count(), 3);
  const CStaticStackArray<CMetaHandle> amh = pme->me_cenVariables[0].ev_vntValue.GetMetaHandleArray();
  // Three handles went in and the dead one is dropped rather than kept as null. The other two
  // close up in their old order, A then C.
  ASSERT_EQ(amh.Count(), 2);
  EXPECT_EQ(amh[0].GetObject(), (void *)penA);
  EXPECT_EQ(amh[1].GetObject(), (void *)penC);
  EXPECT_EQ(pme->me_cenVariables[1].ev_vntValue.GetMetaHandle().GetObject(), (void *)penC);
  EXPECT_EQ(GetVariantInt(pme->me_cenVariables[2].ev_vntValue), 4);
  // The interpreter gets them at boot.
  pme->OnBoot();
  EXPECT_EQ(pme->GetVarValue(IDENT("group")).GetMetaHandleArray().Count(), 2);
  EXPECT_EQ(MetInt(pme, "count"), 4);
  pme->OnShutDown();
}

TEST_F(MacroEntityTest, EntityOfAnotherWorldIsLoggedAndNotBound) {
  // Properties that are not placed in the current world.
  CMetTargetProperties *pepForeign = static_cast<CMetTargetProperties *>(m_pecTarget->CreateProperties());
  CMetTargetProperties *pepHere = NewTarget("Here");
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n  Wait False\n}\n"));
  AddVariable(pmpr, "far", HandleOf(pepForeign));
  // One foreign and one local member, to show that a group loses only the member that cannot be
  // bound.
  AddVariable(pmpr, "mixed", GroupOf({pepForeign, pepHere}));
  // Has to exist before Place, because the messages are written while the variables are bound.
  CLogLines ll(LL_ERROR);
  CMacroEntity *pme = Place(pmpr);
  // Built after Place, since the text contains the ID of the entity made there.
  const std::string strExpected = "Entity targetted by the macro (macro ID: " + std::to_string(pme->en_ulEntityID) +
                                  ", var: far) isn't a member of this world.\n";
  // One message for "far" and one for the foreign member of "mixed"; the local member causes none.
  ASSERT_EQ(ll.Count(LL_ERROR, "isn't a member of this world"), 2);
  EXPECT_NE(ll.Lines()[0].find(strExpected), std::string::npos) << ll.Lines()[0];
  pme->OnBoot();
  // The interpreter does not know "far" at all, which is more than having it without a value.
  // "mixed" stays, with one handle left.
  EXPECT_FALSE(pme->me_pmiMacroInterpreter->mi_pmii->HasVariable(IDENT("far")));
  const CStaticStackArray<CMetaHandle> amh = pme->GetVarValue(IDENT("mixed")).GetMetaHandleArray();
  ASSERT_EQ(amh.Count(), 1);
  EXPECT_EQ(amh[0].GetObject(), (void *)pepHere->ep_penEntity);
  pme->OnShutDown();
  // These properties were never placed in the world, so deleting the world would not take them
  // along.
  obDeleteObject(pepForeign);
}

TEST_F(MacroEntityTest, StartFunctionSuspendsAMacroCallerButNotAScriptCaller) {
  CMacroProperties *pmpr = NewMacroProperties(NewProgram(
    "Macro Main ?\n{\n  Action This.StartFunction(\"Sub\", This)\n  after=1\n}\n"
    "Macro Sub ?\n{\n  Wait x==1\n  sub=sub+1\n}\n"));
  AddVariable(pmpr, "after", CVariant::FromIndex(0));
  AddVariable(pmpr, "sub", CVariant::FromIndex(0));
  CMacroEntity *pme = Place(pmpr);
  pme->OnBoot();
  pme->OnStep();
  pme->OnStep();
  // Main waits for Sub, which waits for x.
  EXPECT_EQ(MetInt(pme, "after"), 0);
  // A suspended caller still counts as a thread: Main waiting, and Sub at its Wait.
  EXPECT_EQ(MetThreads(pme), 2);
  // No variable "x" was added to the properties; it gets its first value here, from outside the
  // macro.
  pme->SetVarValue(IDENT("x"), CVariant::FromIndex(1));
  pme->OnStep();
  // A single step is enough for both: Sub passes its Wait, raises sub from 0 to 1 and ends, and
  // Main then resumes and sets after.
  EXPECT_EQ(MetInt(pme, "sub"), 1);
  EXPECT_EQ(MetInt(pme, "after"), 1);

  // Called as a script calls it (no macro thread runs): it returns at once,
  // and the started thread runs on its own.
  pme->StartFunction("Sub", pme);
  // Main and the first Sub have ended, so the one thread is the Sub just started. Since x is still
  // 1, its Wait will pass.
  EXPECT_EQ(MetThreads(pme), 1);
  // Its Wait holds on the step that reaches it and passes on the next.
  pme->OnStep();
  pme->OnStep();
  EXPECT_EQ(MetInt(pme, "sub"), 2);
  pme->OnShutDown();
}

TEST_F(MacroEntityTest, UnusedVariablesGoOnlyWithoutErrorsAndWhenAllowed) {
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams ggp;
  // The global now points at a local object, so the saved pointer has to go back before this test
  // returns.
  prjSetGlobalGameJorrParams(&ggp);
  const struct {
    BOOL bAllowed;
    BOOL bHasErrors;
    INDEX ctKept;
  } aCases[] = {{FALSE, FALSE, 3}, {TRUE, TRUE, 3}, {TRUE, FALSE, 2}};
  // Only the last case, allowed and without errors, removes anything: three variables become two.
  for (const auto &c : aCases) {
    ggp.gpp_bAllowMacroVariableAutoRemoval = c.bAllowed;
    // "used" is only assigned and "first" only read in a condition, and both count as use.
    // "unused" does not occur in the text.
    CMacroProgram *pmp = NewProgram("Macro Main ?\n{\n  used=1\n  Wait first==1\n}\n");
    // Set by hand, because the text itself parses without errors.
    pmp->mp_bHasErrors = c.bHasErrors;
    CMacroProperties *pmpr = NewMacroProperties(pmp);
    AddVariable(pmpr, "first", CVariant::FromIndex(1));
    AddVariable(pmpr, "unused", CVariant::FromIndex(2));
    AddVariable(pmpr, "used", CVariant::FromIndex(3));
    CLogLines ll(LL_INFO);
    pmpr->RemoveUnusedVariables();
    ASSERT_EQ(pmpr->ep_aevEntityVariables.Count(), c.ctKept);
    if (c.ctKept == 2) {
      // The remaining variables keep their order when the one between them goes.
      EXPECT_EQ(pmpr->ep_aevEntityVariables[0].epv_idVar, IDENT("first"));
      EXPECT_EQ(pmpr->ep_aevEntityVariables[1].epv_idVar, IDENT("used"));
      EXPECT_EQ(ll.Count(LL_INFO, "Variable \"unused\" is deleted upon macro enetity load because is not used in macro program.\n"), 1);
    } else {
      EXPECT_EQ(ll.Count(LL_INFO, "is deleted upon"), 0);
    }
    // These properties are not placed, so the world does not own them and each case deletes its
    // own.
    obDeleteObject(pmpr);
  }
  prjSetGlobalGameJorrParams(pggpSaved);
}

TEST_F(MacroEntityTest, IteratorsDisableAndStepOnlyMacroEntities) {
  CMetTargetProperties *pepTarget = NewTarget("T");
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n  n=n+1\n  Wait False\n}\n"));
  AddVariable(pmpr, "n", CVariant::FromIndex(0));
  CMacroEntity *pme = Place(pmpr);
  pme->OnBoot();
  CDisableMacrosIterator itDisable;
  wldIterateEntities(itDisable);
  // A disabled macro ignores its step, so n stays 0 although the entity has booted.
  pme->OnStep();
  EXPECT_EQ(MetInt(pme, "n"), 0);
  pme->OnEnableMacroExecution();
  CExecuteMacrosIterator itExecute;
  // The iterator steps the macro itself: n goes from 0 to 1 without a call to OnStep here.
  wldIterateEntities(itExecute);
  EXPECT_EQ(MetInt(pme, "n"), 1);
  // The target is in the same world and was visited too, but must not be acted on.
  EXPECT_EQ(static_cast<CMetTarget *>(pepTarget->ep_penEntity)->mtt_ctPings, 0);
  pme->OnShutDown();
}

TEST_F(MacroEntityTest, ChapterResetStopsAndThenStepsTheMacrosOfItsEntities) {
  CMetTargetProperties *pepTarget = NewTarget("T");
  CMacroEntity *apme[2];
  for (CMacroEntity *&pme : apme) {
    CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n  n=n+1\n  Wait False\n}\n"));
    AddVariable(pmpr, "n", CVariant::FromIndex(0));
    pme = Place(pmpr);
    pme->OnBoot();
  }
  // Only the first macro belongs to the chapter being reset.
  CDynamicContainer<CEntity> cenChapter;
  // An ordinary entity is put in beside the macro, so that both calls on this container have to
  // pass over what is not a macro.
  cenChapter.Add(pepTarget->ep_penEntity);
  cenChapter.Add(apme[0]);
  wieDisableMacrosOf(cenChapter);
  for (CMacroEntity *pme : apme) pme->OnStep();
  // Both macros were stepped, but only the one outside the container counted.
  EXPECT_EQ(MetInt(apme[0], "n"), 0);
  EXPECT_EQ(MetInt(apme[1], "n"), 1);
  // Booted again, the chapter's macro runs a pass at once.
  apme[0]->OnShutDown();
  // Booting again lifts the disabling without a call to OnEnableMacroExecution. It runs nothing by
  // itself, so the 1 below comes from the pass that follows.
  apme[0]->OnBoot();
  wieExecuteMacrosOf(cenChapter);
  EXPECT_EQ(MetInt(apme[0], "n"), 1);
  for (CMacroEntity *pme : apme) pme->OnShutDown();
}

TEST_F(MacroEntityTest, AWorldResetStopsTheMacrosAndRunsThemOncePastTheBoot) {
  // Modules can outlast a single test, so one that is already there is used as it is.
  if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n  n=n+1\n  Wait False\n}\n"));
  AddVariable(pmpr, "n", CVariant::FromIndex(0));
  CMacroEntity *pme = Place(pmpr);
  pme->OnBoot();
  pme->OnStep();
  EXPECT_EQ(MetInt(pme, "n"), 1);
  CWorldInfoEntity *pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  wldAddEntity(pwie);
  pwie->OnCreate(nullptr);
  // The macro goes down and comes back with its variables from the
  // properties; the reset itself runs its first pass.
  pwie->ResetWorld(nullptr, CBT_CUSTOM_LEVEL_CUSTOM_CHAPTER, WRT_CUSTOM_CHAPTER);
  // The value was 1 before the reset. Rebooting reloads 0 from the properties and the one pass
  // makes it 1 again; had the old value survived, this would be 2.
  EXPECT_EQ(MetInt(pme, "n"), 1);
  EXPECT_FALSE(pme->en_ulBaseFlags & BEF_SHUTEDDOWN);
  // Booting the templates starts no macro.
  pwie->ResetWorld(nullptr, CBT_BOOT_TEMPLATES, WRT_CUSTOM_CHAPTER);
  // Back at 0: the macro was rebooted from its properties, but no pass followed.
  EXPECT_EQ(MetInt(pme, "n"), 0);
  pme->OnShutDown();
}

TEST_F(MacroEntityTest, ShutDownEndsItsThreadsWithoutResumingOtherMacrosThatWaitForThem) {
  // Sub never ends by itself, so the caller could go on only if the callee's shutdown resumed it.
  CMacroProperties *pmprCallee = NewMacroProperties(NewProgram("Macro Main ?\n{\n}\nMacro Sub ?\n{\n  Wait False\n}\n"));
  // Placed before the caller, whose variable "other" is bound to this entity when the caller is
  // placed.
  CMacroEntity *pmeCallee = Place(pmprCallee);
  CMacroProperties *pmprCaller = NewMacroProperties(NewProgram(
    "Macro Main ?\n{\n  Action other.StartFunction(\"Sub\", This)\n  after=1\n}\n"));
  AddVariable(pmprCaller, "other", HandleOf(pmprCallee));
  AddVariable(pmprCaller, "after", CVariant::FromIndex(0));
  CMacroEntity *pmeCaller = Place(pmprCaller);
  // Interpreters are made at boot, and Sub's thread is to live in the callee's, so the callee is
  // booted before the caller steps.
  pmeCallee->OnBoot();
  pmeCaller->OnBoot();
  pmeCaller->OnStep();
  pmeCallee->OnStep();
  // The callee's empty Main has finished; the thread left is Sub, started by the caller.
  EXPECT_EQ(MetThreads(pmeCallee), 1);
  pmeCallee->OnShutDown();
  // Several steps, to give a caller that was resumed by mistake time to reach after=1.
  for (INDEX i = 0; i < 3; i++) pmeCaller->OnStep();
  EXPECT_EQ(MetInt(pmeCaller, "after"), 0);
  // The caller's Main is still there, suspended for good, until its own entity shuts down.
  EXPECT_EQ(MetThreads(pmeCaller), 1);
  pmeCaller->OnShutDown();
}

TEST_F(MacroEntityTest, DeletedEntityLetsGoOfWhatOtherEntitiesHungOnItsMarker) {
  CMetTargetProperties *pepTarget = NewTarget("T");
  CMacroEntity *pme = Place(NewMacroProperties(nullptr));
  CEditorPrimitiveRenderable *preForeign =
    memNewTypedObject<CEditorPrimitiveRenderable>(mdTypeOf<CEditorPrimitiveRenderable>());
  // Owned by another entity, so the marker is its parent but the macro entity is not its owner.
  preForeign->as_penOwner = pepTarget->ep_penEntity;
  preForeign->SetParent(pme->en_pre);
  ASSERT_EQ(pme->en_pre->as_pasFirstChild, preForeign);
  // Called directly rather than by deleting the object, so the entity and its marker can still be
  // examined afterwards.
  pme->OnDelete();
  EXPECT_EQ(pme->en_pre->as_pasFirstChild, nullptr);
  // The link is cut on both sides, which leaves no pointer to the marker in a renderable that
  // outlives it.
  EXPECT_EQ(preForeign->as_pasParent, nullptr);
  // Letting go does not delete the foreign renderable; the test made it and deletes it.
  obDeleteObject(preForeign);
}
