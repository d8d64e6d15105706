// A puppet in a test world holds its mounted tool drawn from its boot on,
// keeps it while it lives and lets it go when it is deleted.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Fuzz/PuppetToolsFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"

namespace {

// Adds to the walker world a way to run a Lua chunk on one puppet, so a test can watch the tool
// events from the script side while its C++ code draws and stores the tool.
class ToolWorld : public PuppetWorldFixture {
protected:
  // Runs the chunk in the world's scripts with the puppet as "puppet".
  void RunWithPuppet(CPuppetEntity *pen, const char *strChunk) {
    CScriptInterface *psi = ecf_pwo->wo_psdScripting->sd_psiScriptInterface;
    // A failed assertion in this void helper returns from the helper alone; the calling test is
    // marked as failed but goes on with its next line.
    ASSERT_NE(psi, nullptr);
    CStaticStackArray<SScriptVariable> asv;
    asv.Push().sv_idName = IDENT("puppet");
    // The handle carries the type the puppet reports at run time, here the walker's and not its
    // base class's.
    asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType()));
    ASSERT_TRUE(psi->RunChunkWithVariables(strChunk, &asv, 0)) << strChunk;
  }
};

TEST_F(ToolWorld, APuppetDrawsItsMountedToolAtBootAndKeepsIt) {
  // Counted before the tool and puppet exist, so the comparison at the end covers boot, the ticks
  // and the deletion.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pct->ct_idDynamicID = IDENT("Lantern");
  pct->ct_idLimb = IDENT("LeftHand");
  pct->ct_idDrawAnimationTerm = IDENT("Draw");  // the model has none: drawn at once
  pct->ct_pmcModel = lcpBareModel();
  CPuppetProperties *ppp = NewWalkerProperties(Vector3f(0, 0.6f, 0));
  ppp->ep_pmcInstanceModel = lcpBoxModel();
  ppp->ep_amtMountedTools.Push().mt_pctTool = pct;
  CPwtWalkerPuppet *pen = NewWalker(ppp);
  ASSERT_NE(pen->GetModelInstance(), nullptr);
  ASSERT_EQ(pen->en_aactAttachedTools.Count(), 1);
  // No tick has run since the boot inside NewWalker, so the tool must have reached the drawn state
  // during the boot itself.
  EXPECT_EQ(pen->en_aactAttachedTools[0].act_ctaAction, CTA_DRAWN);
  EXPECT_EQ(pen->en_aactAttachedTools[0].act_idTool, IDENT("Lantern"));
  CModelConfigChild *pmcc = pen->GetModelInstance()->FindAttachedChild(IDENT("Lantern"));
  ASSERT_NE(pmcc, nullptr);
  EXPECT_EQ(pmcc->GetConfiguration(), pct->ct_pmcModel.Get());
  EXPECT_EQ(pmcc->GetModelInstance()->GetStretch(), Vector3f(1, 1, 1));

  // Twenty ticks of 0.05 s are one second of the world; the count of one afterwards shows that
  // stepping the tools neither drops the tool nor attaches it twice.
  Ticks(20);
  ASSERT_EQ(pen->en_aactAttachedTools.Count(), 1);
  EXPECT_EQ(pen->en_aactAttachedTools[0].act_ctaAction, CTA_DRAWN);
  EXPECT_TRUE(pen->HasDesiredTool(pct.Get()));

  pen->Delete();
  Ticks(1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(ToolWorld, ScriptsWaitingForTheToolsEventsHearThemAsItsAnimationsDrawAndStoreIt) {
  Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
  pct->ct_idDynamicID = IDENT("Torch");
  pct->ct_idLimb = IDENT("RightHand");
  pct->ct_idDrawAnimationTerm = IDENT("Draw");
  pct->ct_idStoreAnimationTerm = IDENT("Store");
  CPuppetProperties *ppp = NewWalkerProperties(Vector3f(0, 0.6f, 0));
  Ptr<CModelConfiguration> pmc = lcpBoxModel();
  pupFuzzAddToolAnimations(pmc.Get());
  ppp->ep_pmcInstanceModel = pmc;
  CPwtWalkerPuppet *pen = NewWalker(ppp);
  // The script must be waiting before DrawTool is called. Its second wait starts after the first
  // event has arrived, so "Torch stored" can be printed only if the events come in that order.
  RunWithPuppet(pen, "RunAsync(function() Wait(Event(puppet.ToolDrawn)) print('Torch drawn') "
                     "Wait(Event(puppet.ToolStored)) print('Torch stored') end)\n");
  CLogLines ll(LL_INFO);
  pen->DrawTool(pct.Get(), FALSE);
  // Thirty ticks are 1.5 s, within which the draw animation has to bring the tool to CTA_DRAWN.
  Ticks(30);
  ASSERT_EQ(pen->en_aactAttachedTools.Count(), 1);
  EXPECT_EQ(pen->en_aactAttachedTools[0].act_ctaAction, CTA_DRAWN);
  EXPECT_TRUE(ll.HasSubstring("Torch drawn"));
  EXPECT_FALSE(ll.HasSubstring("Torch stored"));
  pen->srvStoreTool(pct.Get(), FALSE);
  Ticks(30);
  // A stored tool leaves the array altogether; it does not stay there in another state.
  EXPECT_EQ(pen->en_aactAttachedTools.Count(), 0);
  EXPECT_TRUE(ll.HasSubstring("Torch stored"));
  pen->Delete();
  Ticks(1);
}

}  // namespace
