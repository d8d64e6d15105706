// Scripts drive a puppet's model: plays on the default layer, named layers,
// new states, the network play and stop, appearing and disappearing.
#include "Game/Tests/Puppet/Animation/PuppetAnimTestSupport.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// The tests change the global random and network states. Both are copied when the fixture is
// constructed, before SetUp runs, and TearDown puts them back so that no test depends on the one
// before it.
class PuppetAnimation : public ::testing::Test {
protected:
  CAnimTestPuppet *pa_pen = nullptr;
  SRandomState pa_rs = mth_rsRandom;
  SNetworkState pa_ns = netGetState();

  void SetUp(void) override {
    atpDeclareTypes();
    pa_pen = atpNewPuppet(TRUE, FALSE);
  }
  void TearDown(void) override {
    atpDeletePuppet(pa_pen);
    mth_rsRandom = pa_rs;
    netSetNetworkInterface(nullptr);
    netSetState(pa_ns);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
  }
  // Only for a puppet with a model, as the renderable is not checked for null.
  PlayedListImp *Newest(CAnimTestPuppet *pen) {
    return pen->atp_pmr->GetModelInstance()->mi_aqAnimQueue.GetNewestState();
  }
};

using VS = std::vector<std::string>;

}  // namespace

TEST_F(PuppetAnimation, OnADeadPuppetOnlyPlayAnimStillPlays) {
  struct {
    const char *strName;
    std::function<void(CAnimTestPuppet *)> pfCall;
    // Whether the call still takes effect once PNF_ALIVE is cleared; each row must take effect on
    // a living puppet.
    BOOL bPlaysOnDead;
  } aCases[] = {
    {"PlayAnim", [](CAnimTestPuppet *pen) { pen->PlayAnim(IDENT("Short")); }, TRUE},
    {"PlayAnimLoop", [](CAnimTestPuppet *pen) { pen->PlayAnimLoop(IDENT("Short")); }, FALSE},
    {"PlayAnimWait", [](CAnimTestPuppet *pen) { pen->PlayAnimWait(IDENT("Short"), 0.1f, 0.0f); }, FALSE},
    {"StopAnim", [](CAnimTestPuppet *pen) { pen->StopAnim(); }, FALSE},
    {"AddAnim", [](CAnimTestPuppet *pen) { pen->AddAnim(IDENT("Short"), IDENT("Body"), TRUE, FALSE, 1, 1, FALSE); }, FALSE},
    {"RemoveAnim", [](CAnimTestPuppet *pen) { pen->RemoveAnim(IDENT("Walk")); }, FALSE},
    {"RemoveLayer", [](CAnimTestPuppet *pen) { pen->RemoveLayer(IDENT("All")); }, FALSE},
    {"NewClonedState", [](CAnimTestPuppet *pen) { pen->NewClonedState(0.1f); }, FALSE},
    {"NewClearState", [](CAnimTestPuppet *pen) { pen->NewClearState(0.1f); }, FALSE},
    {"RandomizeAnimations", [](CAnimTestPuppet *pen) { pen->RandomizeAnimations(1, 2, 3, 0.5f, 0.7f); }, FALSE},
  };
  // Each call runs on a fresh puppet, once alive and once dead, so no row sees what another one
  // left behind.
  for (const auto &c : aCases) {
    for (BOOL bAlive : {TRUE, FALSE}) {
      CAnimTestPuppet *pen = atpNewPuppet(TRUE, FALSE);
      pen->PlayAnimLoop(IDENT("Walk"));
      // The puppet dies only after its loop has started, since PlayAnimLoop would do nothing on a
      // dead one and there would be no animation to compare.
      if (!bAlive) pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
      const VS asBefore = atpNewestState(pen);
      const INDEX ctBefore = atpStateCount(pen);
      const FLOAT fSpeedBefore = Newest(pen)->pli_apaPlayedAnims[0].pai_fSpeedMul;
      c.pfCall(pen);
      const PlayedListImp *ppli = Newest(pen);
      // One comparison is not enough to see every call: NewClonedState shows in the number of
      // states, RandomizeAnimations in the speed, which it draws from 2 to 3. The test for an
      // empty list must come before the access to its first animation.
      const BOOL bChanged = atpNewestState(pen) != asBefore || atpStateCount(pen) != ctBefore ||
                            ppli->pli_apaPlayedAnims.Count() == 0 || ppli->pli_apaPlayedAnims[0].pai_fSpeedMul != fSpeedBefore;
      EXPECT_EQ(bChanged, bAlive || c.bPlaysOnDead) << c.strName << (bAlive ? " alive" : " dead");
      atpDeletePuppet(pen);
    }
  }
}

TEST_F(PuppetAnimation, RemoveAnimTakesOnlyTheNewestPlayOfTheName) {
  // Starts from a state without animations, so that exactly the three plays below are listed.
  pa_pen->NewClearState(0.0f);
  for (const char *strName : {"Walk", "Short", "Walk"}) {
    pa_pen->AddAnim(IDENT(strName), IDENT("Head"), FALSE, TRUE, 1.0f, 1.0f, FALSE);
  }
  const VS asBefore = atpNewestState(pa_pen);
  ASSERT_EQ(asBefore.size(), 3u);
  // The list is Walk, Short, Walk in the order of adding. The last Walk goes, which leaves the
  // first two entries.
  pa_pen->RemoveAnim(IDENT("Walk"));
  EXPECT_EQ(atpNewestState(pa_pen), VS(asBefore.begin(), asBefore.begin() + 2));
}

TEST_F(PuppetAnimation, PlayAnimationReplacesTheDefaultLayerOfANewClonedState) {
  pa_pen->NewClearState(0.0f);
  pa_pen->AddAnim(IDENT("Walk"), IDENT("Head"), FALSE, TRUE, 1.0f, 1.0f, FALSE);
  // Puts a loop on the default layer for the next play to replace. The same animation on the head
  // layer shows that the layer decides what is replaced, not the name.
  pa_pen->PlayAnimLoop(IDENT("Walk"));
  const FLOAT fLength = pa_pen->atp_pmr->GetAnimLength(IDENT("Short"));
  // The answer is the length less the cut-back of 0.05. PAF_REMOVEONEND shows as flag 2 in the
  // state below.
  EXPECT_FLOAT_EQ(pa_pen->PlayAnimation(IDENT("Short"), 0.3f, 0.05f, PAF_REMOVEONEND), fLength - 0.05f);
  // The looping head animation stays, the default layer holds only the new one.
  EXPECT_EQ(atpNewestState(pa_pen), VS({"Short@4/2", "Walk@6/1"}));
  EXPECT_FLOAT_EQ(Newest(pa_pen)->pli_fFadeTime, 0.3f);
  // Without a model nothing plays and the length is 0.
  CAnimTestPuppet *penNoModel = atpNewPuppet(FALSE, FALSE);
  // The cut-back is 0 here, so the answer is plainly 0 and not a negative remainder.
  EXPECT_EQ(penNoModel->PlayAnimation(IDENT("Short"), 0.3f, 0.0f, PAF_REMOVEONEND), 0.0f);
  atpDeletePuppet(penNoModel);
}

TEST_F(PuppetAnimation, PlayAnimWaitTakesTheDefaultFadeOnlyBelowMinusOneAndWaitsOnlyForALongAnimation) {
  // Any entity will do as a brain; this one needs no model.
  CAnimTestPuppet *penBrain = atpNewPuppet(FALSE, FALSE);
  const FLOAT fWalk = pa_pen->atp_pmr->GetAnimLength(IDENT("Walk"));
  // The third row needs an animation longer than its fade plus cut-back, 0.4 + 0.1 = 0.5, or it
  // would not wait at all.
  ASSERT_GT(fWalk, 0.5f);
  struct {
    FLOAT fFade;
    FLOAT fCutBack;
    BOOL bBrain;
    FLOAT fFadeUsed;
    FLOAT fWait;
  } aCases[] = {
    {-1.0f, 0.0f, TRUE, -1.0f, fWalk - 0.2f},
    {-1.5f, 0.0f, TRUE, 0.2f, fWalk - 0.2f},
    {0.4f, 0.1f, TRUE, 0.4f, fWalk - 0.1f - 0.2f},
    // Not longer than the blend time plus the cut-back: no wait.
    {0.4f, fWalk - 0.1f, TRUE, 0.4f, 0.0f},
    // Without a brain nobody waits.
    {0.4f, 0.0f, FALSE, 0.4f, 0.0f},
  };
  // The wait is the length less the cut-back and less 0.2, whatever the fade. For a Walk of 1 s
  // the third row gives 1 - 0.1 - 0.2 = 0.7; in the fourth, 0.4 + 0.9 is more than 1, so the wait
  // is 0. A fade of exactly -1 is handed on unchanged, while -1.5 becomes 0.2.
  for (const auto &c : aCases) {
    pa_pen->en_henBrain = c.bBrain ? Handle<CEntity>(penBrain) : Handle<CEntity>();
    EXPECT_FLOAT_EQ(pa_pen->PlayAnimWait(IDENT("Walk"), c.fFade, c.fCutBack), c.fWait) << c.fFade << "/" << c.fCutBack;
    EXPECT_FLOAT_EQ(Newest(pa_pen)->pli_fFadeTime, c.fFadeUsed);
    // Each play replaces the one before it on the default layer, so Walk is listed once however
    // many rows have run.
    EXPECT_EQ(atpNewestState(pa_pen), VS({"Walk@4/2"}));
  }
  // The handle is cleared before the brain it refers to is deleted.
  pa_pen->en_henBrain = Handle<CEntity>();
  atpDeletePuppet(penBrain);
}

// The empty name means the default layer, like "All". Names are case-sensitive: "all" is unknown,
// answers -1 and writes one warning.
TEST_F(PuppetAnimation, LayersMapToChannelsAndAnUnknownLayerChangesNothing) {
  struct {
    const char *strLayer;
    INDEX iChannel;
  } aCases[] = {{"All", 4}, {"", 4}, {"Body", 5}, {"Head", 6}, {"Face", 7}, {"Legs", -1}, {"all", -1}};
  for (const auto &c : aCases) {
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(pa_pen->GetAnimLayerChannel(IDENT(c.strLayer)), c.iChannel) << c.strLayer;
    EXPECT_EQ(ll.Lines().size(), c.iChannel == -1 ? 1u : 0u) << c.strLayer;
  }
  {
    // A name is an argument of the message, never a template.
    CLogLines ll(LL_WARNING);
    pa_pen->RemoveLayer(IDENT("%1 %2"));
    EXPECT_EQ(ll.Lines(), VS({"Invalid macro animation layer name provided: %1 %2\n"}));
  }
  pa_pen->NewClearState(0.0f);
  {
    CLogLines ll(LL_WARNING);
    // An unknown layer must not fall back to the default one: the state stays empty.
    pa_pen->AddAnim(IDENT("Walk"), IDENT("Legs"), TRUE, TRUE, 1.0f, 1.0f, TRUE);
    EXPECT_EQ(ll.Lines(), VS({"Invalid macro animation layer name provided: Legs\n"}));
    EXPECT_TRUE(atpNewestState(pa_pen).empty());
    pa_pen->RemoveLayer(IDENT("Legs"));
  }
  // The flags after the slash add up from the three BOOL arguments: the first gives 2, the second
  // 1 and the last 4. So TRUE, FALSE, TRUE on the head layer reads 2 + 4 = 6, and TRUE, TRUE,
  // FALSE on the face layer 2 + 1 = 3.
  pa_pen->AddAnim(IDENT("Walk"), IDENT(""), FALSE, TRUE, 1.0f, 1.0f, FALSE);
  pa_pen->AddAnim(IDENT("Short"), IDENT("Head"), TRUE, FALSE, 2.0f, 0.5f, TRUE);
  pa_pen->AddAnim(IDENT("Short"), IDENT("Face"), TRUE, TRUE, 1.0f, 1.0f, FALSE);
  EXPECT_EQ(atpNewestState(pa_pen), VS({"Walk@4/1", "Short@6/6", "Short@7/3"}));
  // Index 1 is the head animation, as the list just checked shows.
  const PlayedAnimImp &paiHead = Newest(pa_pen)->pli_apaPlayedAnims[1];
  EXPECT_FLOAT_EQ(paiHead.pai_fSpeedMul, 2.0f);
  EXPECT_FLOAT_EQ(paiHead.pai_fAnimStrength, 0.5f);
  pa_pen->RemoveLayer(IDENT("Head"));
  EXPECT_EQ(atpNewestState(pa_pen), VS({"Walk@4/1", "Short@7/3"}));
  // StopAnim clears only the default layer, channel 4; the face animation plays on.
  pa_pen->StopAnim();
  EXPECT_EQ(atpNewestState(pa_pen), VS({"Short@7/3"}));
}

TEST_F(PuppetAnimation, NewStatesTakeTheDefaultFadeForANegativeTime) {
  // Only a time below 0 is replaced by 0.2. Zero is a valid fade and is kept, as the second state
  // shows. PlayAnimWait differs: it keeps a fade of -1.
  pa_pen->NewClonedState(-0.5f);
  EXPECT_FLOAT_EQ(Newest(pa_pen)->pli_fFadeTime, 0.2f);
  pa_pen->NewClearState(0.0f);
  EXPECT_FLOAT_EQ(Newest(pa_pen)->pli_fFadeTime, 0.0f);
}

TEST_F(PuppetAnimation, RandomizeSetsOffsetSpeedAndStrengthFromThreeDrawsPerAnimation) {
  pa_pen->PlayAnimLoop(IDENT("Walk"));
  pa_pen->AddAnim(IDENT("Short"), IDENT("Body"), FALSE, TRUE, 1.0f, 1.0f, FALSE);
  // The same seed is set twice: first to record the six numbers, then to let RandomizeAnimations
  // draw the same ones. An additional draw or another order inside it would break the match.
  mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
  FLOAT af[6];
  for (FLOAT &f : af) f = mthRndF();
  mthSetRandomSeed(0x12345678u, 0x9ABCDEF0u);
  pa_pen->RandomizeAnimations(2.0f, 0.5f, 1.5f, 0.25f, 0.75f);
  // Each animation takes three draws in the order offset, speed, strength, so the second one uses
  // draws 3 to 5. The limits scale them: a draw of 0.5 gives the offset 1.0, the speed 0.5 + 0.5 =
  // 1.0 and the strength 0.25 + 0.25 = 0.5.
  for (INDEX i = 0; i < 2; i++) {
    const PlayedAnimImp &pai = Newest(pa_pen)->pli_apaPlayedAnims[i];
    EXPECT_FLOAT_EQ(pai.pai_fTimeOffset, af[3 * i] * 2.0f);
    EXPECT_FLOAT_EQ(pai.pai_fSpeedMul, 0.5f + af[3 * i + 1] * 1.0f);
    EXPECT_FLOAT_EQ(pai.pai_fAnimStrength, 0.25f + af[3 * i + 2] * 0.5f);
  }
}

TEST_F(PuppetAnimation, NetworkPlayAndStopRunWithAuthorityOrInsideTheServersCall) {
  // Two roles, told apart by ns_bAuthority and ns_bConnectedClient. A client may run the remote
  // functions only while it executes a call received from the server.
  SNetworkState nsAuthority;
  nsAuthority.ns_bInterface = TRUE;
  nsAuthority.ns_bAuthority = TRUE;
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  const FLOAT fWalk = pa_pen->atp_pmr->GetAnimLength(IDENT("Walk"));
  struct {
    const char *strRole;
    const SNetworkState *pns;
    BOOL bReceived;
    BOOL bRuns;
  } aCases[] = {
    {"authority", &nsAuthority, FALSE, TRUE},
    {"client", &nsClient, FALSE, FALSE},
    {"client in the server's call", &nsClient, TRUE, TRUE},
  };
  for (const auto &c : aCases) {
    netSetState(*c.pns);
    // Empties the newest state, so that a play from the row before cannot pass for one of this
    // row.
    pa_pen->NewClearState(0.0f);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = c.bReceived;
    // The length is answered either way.
    EXPECT_FLOAT_EQ(pa_pen->PlayAnimNet(IDENT("Walk")), fWalk) << c.strRole;
    EXPECT_EQ(atpNewestState(pa_pen), c.bRuns ? VS({"Walk@4/2"}) : VS()) << c.strRole;
    // Gives the default layer an animation in every role, also where the play above did not run.
    pa_pen->AddAnim(IDENT("Walk"), IDENT("All"), FALSE, TRUE, 1.0f, 1.0f, FALSE);
    // Set again so that the stop runs under this row's role, whatever the play left in the flag.
    netGetFunctionCaller().nfc_bExecutingReceivedCall = c.bReceived;
    const INDEX ctStates = atpStateCount(pa_pen);
    pa_pen->StopAnimNetRemote();
    // A stop that runs works in a new state and so adds one; a refused stop leaves the count as it
    // was.
    EXPECT_EQ(atpStateCount(pa_pen), ctStates + (c.bRuns ? 1 : 0)) << c.strRole;
  }
  // Without a model the network play answers -1.
  netSetState(nsAuthority);
  // -1 tells a missing model apart here, while PlayAnimation answers 0 for it.
  CAnimTestPuppet *penNoModel = atpNewPuppet(FALSE, FALSE);
  EXPECT_EQ(penNoModel->PlayAnimNet(IDENT("Walk")), -1.0f);
  atpDeletePuppet(penNoModel);
}

TEST_F(PuppetAnimation, AppearWithoutAnAppearAnimationShowsThePuppetAtOnce) {
  pa_pen->atp_pmr->Hide();
  // Clears PNF_ALIVE as well, to show that Appear sets it again.
  pa_pen->en_pnfNetFlags = 0;
  pa_pen->Appear(FALSE);
  EXPECT_EQ(pa_pen->atp_pmr->as_ulFlags & ASF_INVISIBLE, 0u);
  EXPECT_NE(pa_pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  // Without an animation to wait for there is no PS_APPEARING step, so SetState is not called.
  EXPECT_TRUE(pa_pen->atp_astrCalls.empty());
  // Once more: it is visible already.
  CLogLines ll;
  pa_pen->Appear(FALSE);
  EXPECT_EQ(ll.Lines(), VS({"SPuppet::Appear() called on a puppet that is already visible.\n"}));
}

TEST_F(PuppetAnimation, AppearAndDisappearAnimationsPlayOnChannelThreeInTheirStates) {
  CAnimTestPuppet *pen = atpNewPuppet(TRUE, TRUE);
  pen->Appear(FALSE);
  // Channel 3 lies outside the script layers, which use 4 to 7, so layer calls such as StopAnim do
  // not address it. Flag 2 removes the animation when it ends.
  EXPECT_EQ(atpNewestState(pen), VS({"Appear@3/2"}));
  EXPECT_EQ(pen->en_psState, PS_APPEARING);
  pen->Disappear(FALSE);
  // The cloned state still holds the appearance that has not ended.
  EXPECT_EQ(atpNewestState(pen), VS({"Appear@3/2", "Disappear@3/2"}));
  EXPECT_EQ(pen->en_psState, PS_DISAPPEARING);
  // Disabling the effect hides it at once.
  pen->Disappear(TRUE);
  // Hiding at once also clears PNF_ALIVE and goes straight to PS_DEFAULT, without waiting for the
  // two animations still in the queue.
  EXPECT_NE(pen->atp_pmr->as_ulFlags & ASF_INVISIBLE, 0u);
  EXPECT_EQ(pen->en_pnfNetFlags & PNF_ALIVE, 0u);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  atpDeletePuppet(pen);
}

TEST_F(PuppetAnimation, DisappearOnAHiddenPuppetResetsItsStateAndThinksBeforeTheReport) {
  pa_pen->atp_pmr->Hide();
  // The field is written directly, because SetState would add a note of its own to the calls
  // checked below.
  pa_pen->en_psState = PS_SHOOTING;
  CLogLines ll;
  // From here on each note carries the number of log lines before it. All three must end in #0; a
  // reset made after the report would end in #1.
  pa_pen->atp_pll = &ll;
  pa_pen->Disappear(FALSE);
  // The log is a local of this test while the puppet lives until TearDown, so the pointer must not
  // stay behind.
  pa_pen->atp_pll = nullptr;
  // The state change cancels the thinks too.
  EXPECT_EQ(pa_pen->atp_astrCalls,
            VS({"SetState " + std::to_string((INDEX)PS_DEFAULT) + "#0", "CancelThinks#0", "CancelThinks#0"}));
  EXPECT_EQ(ll.Lines(), VS({"SPuppet::Disappear() called on a puppet that is already hidden.\n"}));
  EXPECT_EQ(pa_pen->en_psState, PS_DEFAULT);
}

TEST_F(PuppetAnimation, SpawnerTemplatesNeitherAppearNorDisappear) {
  CAnimTestPuppet *penSpawner = atpNewPuppet(FALSE, FALSE);
  struct {
    BOOL bSpawner;
    const char *strAppear;
    const char *strDisappear;
  } aCases[] = {
    {TRUE, "SPuppet::Appear() called on a spawner.\n", "SPuppet::Disappear() called on a spawner.\n"},
    {FALSE, "SPuppet::Appear() called on a multi spawner template.\n",
     "SPuppet::Disappear() called on a multi spawner template.\n"},
  };
  for (const auto &c : aCases) {
    // Exactly one of the two marks is set in each row, so each message can be traced to its own
    // condition.
    pa_pen->en_henSpawner = c.bSpawner ? Handle<CEntity>(penSpawner) : Handle<CEntity>();
    pa_pen->en_bMultiSpawnerTemplate = !c.bSpawner;
    CLogLines ll;
    // TRUE would hide the puppet at once if Disappear went ahead; that it stays visible shows that
    // the call ended at the report.
    pa_pen->Appear(TRUE);
    pa_pen->Disappear(TRUE);
    EXPECT_EQ(ll.Lines(), VS({c.strAppear, c.strDisappear}));
    EXPECT_EQ(pa_pen->atp_pmr->as_ulFlags & ASF_INVISIBLE, 0u);
  }
  // The handle is cleared before the spawner it refers to is deleted.
  pa_pen->en_henSpawner = Handle<CEntity>();
  atpDeletePuppet(penSpawner);
}

TEST_F(PuppetAnimation, ScriptsCallTheFunctionsByNameAndTheNetworkOnesGoToClients) {
  struct {
    const char *strName;
    ULONG ulFlags;
  } aCases[] = {{"PlayAnimNetRemote", 0x1C00}, {"StopAnimNetRemote", 0x1C00}, {"PlayAnimNet", 0}, {"AddAnim", 0},
                {"Appear", 0}, {"ShowAttachment", 0}, {"ChangeState", 0}};
  // All the bits under the mask are compared, so a function that runs only locally must have none
  // of them set.
  for (const auto &c : aCases) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, mdTypeOf<CPuppetEntity>(), TRUE);
    ASSERT_NE(pdg, nullptr) << c.strName;
    EXPECT_EQ(vmGetFunctionType(pdg)->dt_ulFlags & 0x1C00, c.ulFlags) << c.strName;
  }
  pa_pen->NewClearState(0.0f);
  CExceptionContext ec;
  // The arguments go in the order of AddAnim's parameters: name, layer, two BOOLs, speed, strength
  // and the last BOOL. BOOLs travel as index values.
  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromString("Walk"));
  avnt.Push(CVariant::FromString("Face"));
  avnt.Push(CVariant::FromIndex(TRUE));
  avnt.Push(CVariant::FromIndex(FALSE));
  avnt.Push(CVariant::FromFloat(1.0f));
  avnt.Push(CVariant::FromFloat(1.0f));
  avnt.Push(CVariant::FromIndex(TRUE));
  // The pointer is cast to CPuppetEntity because the meta pointer names that type; address and
  // type have to agree.
  vmGenericFunctionCall(ec, CMetaPointer(mdTypeOf<CPuppetEntity>(), static_cast<CPuppetEntity *>(pa_pen)), "AddAnim", &avnt, TRUE);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The call by name gives what a direct call would: "Face" is channel 7, and TRUE, FALSE, TRUE
  // add up to 2 + 4 = 6.
  EXPECT_EQ(atpNewestState(pa_pen), VS({"Walk@7/6"}));
}

TEST_F(PuppetAnimation, TheAuthoritySendsTheNetworkPlayAndStopToItsClients) {
  CGitNetwork net;
  netSetNetworkInterface(&net);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bServer = TRUE;
  ns.ns_bAuthority = TRUE;
  netSetState(ns);
  // Scripts call the plain functions; what goes out to the clients is the remote counterpart of
  // each, once per call.
  pa_pen->PlayAnimNet(IDENT("Walk"));
  pa_pen->StopAnimNet();
  EXPECT_EQ(net.gn_astrSent, VS({"PlayAnimNetRemote", "StopAnimNetRemote"}));
  // A dead puppet's network stop is not sent; the remote one is.
  pa_pen->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  // The check for a living puppet sits in StopAnimNet and not in the remote function, so of these
  // two calls only the second adds an entry.
  pa_pen->StopAnimNet();
  pa_pen->StopAnimNetRemote();
  EXPECT_EQ(net.gn_astrSent, VS({"PlayAnimNetRemote", "StopAnimNetRemote", "StopAnimNetRemote"}));
  // A client sends nothing.
  net.gn_bClient = TRUE;
  // The role changes in both places, in the network object and in the global state, before the
  // client's play is tried.
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  netSetState(nsClient);
  pa_pen->PlayAnimNet(IDENT("Walk"));
  // Still the three entries sent by the authority.
  EXPECT_EQ(net.gn_astrSent.size(), 3u);
  // The network object is a local and is gone before TearDown runs, so it is unregistered here.
  netSetNetworkInterface(nullptr);
}
