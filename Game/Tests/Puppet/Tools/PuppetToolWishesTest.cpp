// A puppet's wishes for tools and how its held tools follow them: one wish
// per limb, a held tool leaving before the next one comes (unless the new
// one is wanted at once), stores without animation, and the network
// client that drops tools instead of storing them.
#include "Game/Tests/Puppet/Tools/ToolFixture.h"
#include "Game/Loading/CharacterToolFiles.h"
#include "Network/NetFunctionCaller.h"
#include <tuple>

namespace {

// Compares two lists of the puppet: the wishes, which SetDesiredTool, DrawTool and the store calls
// change at once, and the attached tools, which UpdateToolActions and StepTools bring into line
// with them. A tool attached directly, without a wish, counts as unwanted at the next update, and
// several tests use this to start a tool's departure. Leaving takes several steps, from ready
// through storing to stored, and only then is the attachment removed and the limb free. Network
// state decides some of these paths, so tests that change it must set it before the call they
// check.
class PuppetToolWishes : public ToolFixture {};

TEST_F(PuppetToolWishes, TheSameWishAgainChangesNothingAndAnotherOnTheLimbReplacesIt) {
  Ptr<CCharacterTool> pctAxe = NewTool("Axe");
  Ptr<CCharacterTool> pctTorch = NewTool("Torch");
  Ptr<CCharacterTool> pctShield = NewTool("Shield", "", "", "LeftHand");
  CToolTestProp *penA = NewProp();
  CToolTestProp *penB = NewProp();
  const struct {
    const char *strCase;
    CCharacterTool *pct;
    BOOL bImmediatelly;
    CEntity *penPicked;
    // Expected wishes afterwards: tool, immediate flag, picked entity.
    std::vector<std::tuple<CCharacterTool *, BOOL, CEntity *>> aWishes;
  } aCases[] = {
    {"the same again", pctAxe.Get(), TRUE, penA, {{pctAxe.Get(), FALSE, penA}}},
    {"another picked entity", pctAxe.Get(), TRUE, penB, {{pctAxe.Get(), TRUE, penB}}},
    {"another tool on the limb", pctTorch.Get(), TRUE, nullptr, {{pctTorch.Get(), TRUE, nullptr}}},
    {"another limb", pctShield.Get(), FALSE, nullptr, {{pctAxe.Get(), FALSE, penA}, {pctShield.Get(), FALSE, nullptr}}},
    {"no tool", nullptr, TRUE, nullptr, {{pctAxe.Get(), FALSE, penA}}},
  };
  for (const auto &c : aCases) {
    tf_pen->en_adctDesiredCharacterTools.Clear();
    // Every case starts from this one wish, for the axe in the right hand with penA, and then
    // makes a second.
    tf_pen->SetDesiredTool(pctAxe.Get(), FALSE, penA);
    tf_pen->SetDesiredTool(c.pct, c.bImmediatelly, c.penPicked);
    std::vector<std::tuple<CCharacterTool *, BOOL, CEntity *>> aWishes;
    for (INDEX i = 0; i < tf_pen->en_adctDesiredCharacterTools.Count(); i++) {
      const CDesiredCharacterTool &dct = tf_pen->en_adctDesiredCharacterTools[i];
      aWishes.emplace_back(dct.dct_pctTool.Get(), dct.dct_bImmediatelly, dct.dct_henPickedEntity.Get());
    }
    EXPECT_EQ(aWishes, c.aWishes) << c.strCase;
  }
  // Removal keeps the order of the other wishes.
  tf_pen->SetDesiredTool(pctTorch.Get(), FALSE, nullptr);
  // The last case left a wish for the axe, which the torch has just replaced on the right hand.
  // The list becomes torch, shield, lamp; removing the axe finds nothing, and removing the shield
  // leaves torch and lamp.
  tf_pen->SetDesiredTool(pctShield.Get(), FALSE, nullptr);
  // The test's own reference to this tool ends with the statement, so the wish must hold one for
  // the identifier to be readable below.
  tf_pen->SetDesiredTool(NewTool("Lamp", "", "", "Head").Get(), FALSE, nullptr);
  tf_pen->RemoveDesiredTool(pctAxe.Get());
  tf_pen->RemoveDesiredTool(pctShield.Get());
  ASSERT_EQ(tf_pen->en_adctDesiredCharacterTools.Count(), 2);
  EXPECT_EQ(tf_pen->en_adctDesiredCharacterTools[0].dct_pctTool.Get(), pctTorch.Get());
  EXPECT_EQ(tf_pen->en_adctDesiredCharacterTools[1].dct_pctTool->ct_idDynamicID, IDENT("Lamp"));
  obDeleteObject(penA);
  obDeleteObject(penB);
}

TEST_F(PuppetToolWishes, ASecondToolOnAnOccupiedLimbComesOnlyAfterTheFirstWasStoredUnlessWantedAtOnce) {
  for (BOOL bImmediatelly : {FALSE, TRUE}) {
    Ptr<CCharacterTool> pctAxe = NewTool("Axe");
    Ptr<CCharacterTool> pctTorch = NewTool("Torch");
    // Wanted at once, the axe is drawn by a single update without a step, which gives each round
    // an occupied limb.
    tf_pen->DrawTool(pctAxe.Get(), TRUE);
    tf_pen->UpdateToolActions();
    ASSERT_EQ(Action(pctAxe.Get()), CTA_DRAWN);

    tf_pen->DrawTool(pctTorch.Get(), bImmediatelly);
    tf_pen->UpdateToolActions();
    if (bImmediatelly) {
      // One update does both: the axe loses its attachment without being stored, and the torch is
      // fully drawn in its place.
      EXPECT_FALSE(tf_pen->IsToolAttached(pctAxe.Get()));
      EXPECT_EQ(Attachment(pctAxe.Get()), nullptr);
      EXPECT_EQ(Action(pctTorch.Get()), CTA_DRAWN);
    } else {
      // The axe is only marked at first. The torch's wish waits in the list for as long as the
      // limb is taken.
      EXPECT_EQ(Action(pctAxe.Get()), CTA_READY_FOR_STORING);
      EXPECT_FALSE(tf_pen->IsToolAttached(pctTorch.Get()));
      ToolStepAt(1.0);  // no store animation: stored
      EXPECT_EQ(Action(pctAxe.Get()), CTA_STORED);
      EXPECT_FALSE(tf_pen->IsToolAttached(pctTorch.Get()));
      ToolStepAt(1.05);  // the axe leaves, the torch comes
      EXPECT_FALSE(tf_pen->IsToolAttached(pctAxe.Get()));
      EXPECT_EQ(Action(pctTorch.Get()), CTA_READY_FOR_DRAWING);
    }
    tf_pen->DetachAllTools();
    tf_pen->en_adctDesiredCharacterTools.Clear();
    EXPECT_EQ(Instance()->GetAttachedChildCount(), 0);
  }
}

TEST_F(PuppetToolWishes, AnUnwantedToolLeavesByItsDetachTypeAndAPickedOneIsThrown) {
  const struct {
    const char *strCase;
    ToolDetachType tdt;
    BOOL bPicked;
    BOOL bClient;
    CharacterToolAction ctaAfter;  // -1: detached at once
  } aCases[] = {
    {"auto on the server", TDT_AUTO, FALSE, FALSE, CTA_READY_FOR_STORING},
    {"auto on a client", TDT_AUTO, FALSE, TRUE, (CharacterToolAction)-1},
    {"store on a client", TDT_STORE, FALSE, TRUE, CTA_READY_FOR_STORING},
    {"throw", TDT_THROW, FALSE, FALSE, CTA_READY_FOR_THROWING},
    {"picked", TDT_AUTO, TRUE, TRUE, CTA_READY_FOR_THROWING},
  };
  for (const auto &c : aCases) {
    SNetworkState ns;
    ns.ns_bInterface = c.bClient;
    ns.ns_bConnectedClient = c.bClient;
    ns.ns_bAuthority = !c.bClient;
    // The state is set before the tool is attached and updated, since the automatic detach type
    // depends on it.
    netSetState(ns);
    Ptr<CCharacterTool> pct = NewTool("Axe");
    CToolTestProp *pen = NewProp();
    CAttachedCharacterTool *pact =
      tf_pen->AttachTool(pct.Get(), c.bPicked ? CTA_PICKED : CTA_DRAWN, c.bPicked ? pen : nullptr);
    ASSERT_NE(pact, nullptr);
    pact->act_tdtDetachType = c.tdt;
    // No wish was made for the tool, so this one update already treats it as unwanted.
    tf_pen->UpdateToolActions();
    // Action returns -1 for a tool that is not attached. The picked case shows that a held entity
    // outranks both the automatic type and the client's shortcut: it has to be let go into the
    // world, not dropped with the attachment.
    EXPECT_EQ(Action(pct.Get()), c.ctaAfter) << c.strCase;
    // The list entry and the model's child must go together; a child left behind would still be
    // drawn in the hand.
    EXPECT_EQ(Attachment(pct.Get()) != nullptr, c.ctaAfter != (CharacterToolAction)-1) << c.strCase;
    tf_pen->DetachAllTools();
    obDeleteObject(pen);
    // Back to the default state before the next case, so that a client's state does not outlast
    // the loop.
    netSetState(SNetworkState());
  }
}

TEST_F(PuppetToolWishes, OnTheServerAnUnwantedToolIsStoredWithItsAnimation) {
  Ptr<CCharacterTool> pct = NewTool("Axe", "Draw", "Store");
  tf_pen->DrawTool(pct.Get(), TRUE);
  tf_pen->UpdateToolActions();
  // With FALSE only the wish is withdrawn. The tool stays in the hand until the steps below store
  // it.
  tf_pen->srvStoreTool(pct.Get(), FALSE);
  EXPECT_FALSE(tf_pen->HasDesiredTool(pct.Get()));
  ToolStepAt(1.0);  // ready for storing
  ToolStepAt(1.05);
  EXPECT_EQ(Action(pct.Get()), CTA_STORING);
  EXPECT_EQ(ToolAnimation(), "Store/2");
  // The store event shrinks it over its period, then it goes.
  tf_pen->OnStoreToolAnimEvent(0.5f, NewestAnim());
  EXPECT_EQ(Action(pct.Get()), CTA_STORING_AND_RESIZING);
  // Unlike the draw event, the store event ends the relation, so the animation leads to no tool
  // from here on.
  EXPECT_EQ(tf_pen->GetToolOfAnim(NewestAnim()), nullptr);
  // The event came at 1.05 and lasts 0.5 seconds. At 1.3 half of that has passed, so the stretch
  // has gone from 1 to 0.5.
  ToolStepAt(1.3);
  EXPECT_NEAR(Attachment(pct.Get())->GetModelInstance()->GetStretch().x, 0.5f, 1e-4f);
  // The shrinking ended at 1.55, and the same step that finds it complete also detaches the tool.
  ToolStepAt(1.6);
  EXPECT_FALSE(tf_pen->IsToolAttached(pct.Get()));
}

TEST_F(PuppetToolWishes, AStoreWithoutStoreTermPlaysTheDrawAnimationReversedAndWithNeitherStoresAtTheNextStep) {
  const struct {
    const char *strDraw;
    const char *strStore;
    CharacterToolAction cta;
    const char *strAnimation;
  } aCases[] = {
    {"Draw", "", CTA_STORING, "Draw/6"},
    {"Draw", "Store", CTA_STORING, "Store/2"},
    {"", "", CTA_STORED, ""},
    {"Wave", "", CTA_STORED, ""},  // the animation carries no store event
  };
  for (const auto &c : aCases) {
    Ptr<CCharacterTool> pct = NewTool("Axe", c.strDraw, c.strStore);
    // Clears what the previous case played; otherwise ToolAnimation would still report it in the
    // cases that expect no animation.
    Instance()->NewClearState(0.0f);
    tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
    // Called directly, without the update that would mark the tool first, so the choice of
    // animation is checked alone.
    tf_pen->StartStoringTool(pct.Get());
    EXPECT_EQ(Action(pct.Get()), c.cta) << c.strDraw << "/" << c.strStore;
    // The draw animation played for storing has other flags after the slash than the plain
    // "Store/2", which tells the two ways of playing apart.
    EXPECT_EQ(ToolAnimation(), c.strAnimation) << c.strDraw << "/" << c.strStore;
    if (c.cta == CTA_STORING) { EXPECT_EQ(tf_pen->GetToolOfAnim(NewestAnim()), pct.Get()); }
    // A stored tool leaves at this step. One that is still storing stays, because no store event
    // has been fed to it.
    ToolStepAt(2.0);
    EXPECT_EQ(tf_pen->IsToolAttached(pct.Get()), c.cta != CTA_STORED);
    tf_pen->DetachAllTools();
    tf_pen->en_atarToolAnimRelations.Clear();
  }
}

TEST_F(PuppetToolWishes, AtMostOneToolLeavesPerStepAndAZeroLengthFinishesAtTheFirstStepAfterItsStart) {
  Ptr<CCharacterTool> pctAxe = NewTool("Axe");
  Ptr<CCharacterTool> pctShield = NewTool("Shield", "", "", "LeftHand");
  for (CCharacterTool *pct : {pctAxe.Get(), pctShield.Get()}) {
    CAttachedCharacterTool *pact = tf_pen->AttachTool(pct, CTA_STORING_AND_RESIZING, nullptr);
    // The start and length an event would set are written by hand, so that a length of zero can be
    // tried on two tools at the same moment.
    pact->act_tmActionStarted = Seconds(1.0);
    pact->act_fActionLength = 0.0f;
  }
  SetNow(1.0);
  tf_pen->StepTools();  // not later than the start yet
  EXPECT_EQ(tf_pen->en_aactAttachedTools.Count(), 2);
  // At the very start of a zero length the size is already the smallest one, not the result of a
  // division by zero.
  EXPECT_EQ(Attachment(pctAxe.Get())->GetModelInstance()->GetStretch().x, MDL_MIN_STRETCH);
  SetNow(1.05);
  // Both tools are finished, but a step removes one, the first in the list. The shield goes with
  // the next call although the clock stands still.
  tf_pen->StepTools();
  EXPECT_EQ(tf_pen->en_aactAttachedTools.Count(), 1);
  EXPECT_FALSE(tf_pen->IsToolAttached(pctAxe.Get()));
  tf_pen->StepTools();
  EXPECT_EQ(tf_pen->en_aactAttachedTools.Count(), 0);

  // Drawing of length -1 is complete at once, at full size.
  CAttachedCharacterTool *pact = tf_pen->AttachTool(pctAxe.Get(), CTA_DRAWING_AND_RESIZING, nullptr);
  pact->act_tmActionStarted = Seconds(2.0);
  pact->act_fActionLength = -1.0f;
  SetNow(2.05);
  tf_pen->StepTools();
  EXPECT_EQ(Action(pctAxe.Get()), CTA_DRAWN);
  EXPECT_EQ(Attachment(pctAxe.Get())->GetModelInstance()->GetStretch(), Vector3f(1, 1, 1));
}

TEST_F(PuppetToolWishes, ImmediateStoreDetachesAtOnceAndMountedToolsAreHeldAtOnce) {
  Ptr<CCharacterTool> pctAxe = NewTool("Axe", "Draw");
  Ptr<CCharacterTool> pctShield = NewTool("Shield", "", "", "LeftHand");
  ps_ppp->pp_amtMountedTools.Push().mt_pctTool = pctAxe;
  tf_pen->en_amtMountedTools.Push().mt_pctTool = pctShield;
  // An entry that names a tool by identifier only, for which no file exists. The set-up must pass
  // over it and leave the entry as it is.
  tf_pen->en_amtMountedTools.Push().mt_idToolObsolete = IDENT("NoSuchToolFile");
  tf_pen->SetUpMountedTools();
  EXPECT_EQ(Action(pctAxe.Get()), CTA_DRAWN);
  EXPECT_EQ(Action(pctShield.Get()), CTA_DRAWN);
  EXPECT_EQ(Attachment(pctAxe.Get())->GetModelInstance()->GetStretch(), Vector3f(1, 1, 1));
  EXPECT_EQ(tf_pen->en_amtMountedTools[1].mt_idToolObsolete, IDENT("NoSuchToolFile"));
  // One note for each tool really held: the axe from the puppet's parameters and the shield from
  // its own list, none for the entry without a file.
  EXPECT_EQ(ps_pbr->rb_astrCalls, std::vector<std::string>({"ToolPicked", "ToolPicked"}));

  // The argument 1 asks for storing at once, so attachment and wish are gone without an update or
  // a step.
  tf_pen->ScriptSrvStoreTool(pctAxe, 1);
  EXPECT_FALSE(tf_pen->IsToolAttached(pctAxe.Get()));
  EXPECT_FALSE(tf_pen->HasDesiredTool(pctAxe.Get()));
  EXPECT_TRUE(tf_pen->IsToolAttached(pctShield.Get()));

  // Without authority only a call the network carries out runs.
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bConnectedClient = TRUE;
  netSetState(ns);
  tf_pen->ScriptStoreTool(pctShield);
  EXPECT_TRUE(tf_pen->HasDesiredTool(pctShield.Get()));
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  tf_pen->ScriptStoreTool(pctShield);
  // The flag belongs to the shared caller, so it is taken back at once; left set, later local
  // calls would count as received ones.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  EXPECT_FALSE(tf_pen->HasDesiredTool(pctShield.Get()));
  // The parameters belong to the step fixture and the file list is global, so both are emptied of
  // what this test put there.
  ps_ppp->pp_amtMountedTools.Clear();
  resClearCharacterToolFileList();
}

}  // namespace
