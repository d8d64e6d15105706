// The reflected patrol functions: who may call them and how, and a level
// script that sends a puppet on patrol, waits for it and stops it.
#include "Game/Tests/Puppet/Patrol/PatrolSupport.h"
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

class PatrolScriptFunctions : public PatrolFixture {
protected:
  // Runs a world chunk with the puppet and the marker as "puppet" and
  // "marker".
  static BOOL RunOn(CTestLuaInterface &tli, CPuppetEntity *pen, CPathMarkerEntity *penMarker, const char *strChunk) {
    CStaticStackArray<SScriptVariable> asv;
    SScriptVariable &svPuppet = asv.Push();
    svPuppet.sv_idName = IDENT("puppet");
    // The handle is made with the object's own type, which is what lets the script find the
    // puppet's functions on it.
    svPuppet.sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, pen->mdGetDataType()));
    SScriptVariable &svMarker = asv.Push();
    svMarker.sv_idName = IDENT("marker");
    svMarker.sv_vntValue = CVariant::FromHandle(CMetaHandle(penMarker, penMarker->mdGetDataType()));
    // The variables go in with this one run. A result needed by a later chunk has to be put into
    // worldGlobals.
    return tli->RunChunkWithVariables(strChunk, &asv, 0);
  }
};

}  // namespace

TEST_F(PatrolScriptFunctions, EachFunctionCarriesItsFlagsResultAndArguments) {
  const ULONG ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
  const struct {
    const char *strName;
    ULONG ulFlags;
    const char *strResult;
    std::vector<std::pair<std::string, std::string>> aArguments;  // type, name
  } aCases[] = {
    {"PatrolMarkers", DTF_WORLDDATA | DTF_LATENT, "LatentFuncID",
     {{"Handle<CPathMarkerEntity>", "henStartMarker"}, {"BOOL", "bRotateOnLastMarker"}}},
    {"ContinuePatrolingMarkers", DTF_WORLDDATA, "void", {}},
    {"StopPatrolingMarkers", DTF_WORLDDATA, "void", {}},
    {"DoStartPatroling", ulToClients, "void", {}},
    {"DoStopPatroling", ulToClients, "void", {}},
    {"SetPatrolingSpeedMultiplier", DTF_WORLDDATA, "void", {{"FLOAT", "fSpeedMultiplier"}}},
    {"SetPatrolingRotateSpeedMultiplier", DTF_WORLDDATA, "void", {{"FLOAT", "fRotateSpeedMultiplier"}}},
    {"GetLastReachedMarker", DTF_WORLDDATA, "Handle<CPathMarkerEntity>", {}},
    {"SetCurrentPath", DTF_WORLDDATA, "void", {{"Handle<CPathMarkerEntity>", "henPathMarker"}}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    CExceptionContext ec;
    // The lookup takes the short name together with the class, and the entry found carries the
    // full one, such as "CPuppetEntity::PatrolMarkers".
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, c.strName, mdTypeOf<CPuppetEntity>(), FALSE);
    ASSERT_NE(pdg, nullptr) << ec.GetText();
    EXPECT_STREQ(pdg->dg_idName.GetName(), (std::string("CPuppetEntity::") + c.strName).c_str());
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr);
    // The mask keeps bits 8 to 15. Other bits of the type's flags are not compared.
    EXPECT_EQ(pdtf->dt_ulFlags & 0xFF00, c.ulFlags);
    // Open to level scripts exactly when world-flagged.
    EXPECT_EQ(mdIsCallableFromLevelContent(pdg), (c.ulFlags & DTF_WORLDDATA) != 0);
    ASSERT_NE(pdtf->dtfn_dtlReturn.GetDataType(), nullptr);
    EXPECT_STREQ(pdtf->dtfn_dtlReturn.GetDataType()->GetName().GetName(), c.strResult);
    // Stops the test on a different count, since the loop below uses it to index both lists.
    ASSERT_EQ(pdtf->dtfn_ctArguments, (INDEX)c.aArguments.size());
    // With two arguments, i = 0 reads the entry at 2 - 1 - 0 = 1 and i = 1 the entry at 0, which
    // turns the stored order back into the declared one.
    for (INDEX i = 0; i < (INDEX)c.aArguments.size(); i++) {
      // Arguments are kept last first.
      const CDataType_FunctionArgument &fna = pdtf->dtfn_afnaArguments[pdtf->dtfn_ctArguments - 1 - i];
      ASSERT_NE(fna.fna_dtlType.GetDataType(), nullptr);
      // The expected side is a std::string, so the texts are compared and not their addresses.
      EXPECT_EQ(fna.fna_dtlType.GetDataType()->GetName().GetName(), c.aArguments[i].first);
      EXPECT_EQ(std::string(fna.fna_strName.ConstData()), c.aArguments[i].second);
    }
  }
}

TEST_F(PatrolScriptFunctions, ALevelScriptPatrolsWaitsForTheEndAndStopsAPatrol) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CPathMarkerEntity *penB = NewMarker(Vector3f(10, 0, -10));
  Link(penA, penB);
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  CAicBrain *pbr = BrainOf(pen);
  CTestLuaInterface tli(SENV_WORLD);
  // Wait holds up the function given to RunAsync and not the chunk, so the lines after it run at
  // once. They slow the patrol that has just begun and find no reached marker yet.
  ASSERT_TRUE(RunOn(tli, pen, penA,
                    "RunAsync(function() Wait(puppet:PatrolMarkers(marker, false)) worldGlobals.patrolEnded = true end) "
                    "puppet:SetPatrolingSpeedMultiplier(0.5) "
                    "worldGlobals.lastAtStart = puppet:GetLastReachedMarker() == nil"));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.lastAtStart == true)", 0));
  EXPECT_EQ(pbr->en_bsState, BS_PATROLLING_MARKERS);
  EXPECT_TRUE(pen->en_bPatrollingMarkers);
  EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penA);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 0.5f);
  // On the first marker: the script sees it as the last one reached.
  pen->OnGoalPointReached();
  ASSERT_TRUE(RunOn(tli, pen, penA, "worldGlobals.reached = puppet:GetLastReachedMarker() == marker"));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.reached == true)", 0));
  // Reaching a marker is not the end of the patrol. Even after the filters are processed the
  // script must still be waiting, so patrolEnded is nil.
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.patrolEnded == nil)", 0));

  ASSERT_TRUE(RunOn(tli, pen, penA, "puppet:StopPatrolingMarkers()"));
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_FALSE(pen->en_bPatrollingMarkers);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  // The script had set 0.5; stopping puts the multiplier back to 1, so the slowdown does not carry
  // over to later movement.
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  // The stop ends the wait, and processing the filters lets the script run on to set patrolEnded.
  tli->ProcessSignaledFilters(sltSeconds(2));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.patrolEnded == true)", 0));

  // The script goes on along the path it names.
  ASSERT_TRUE(RunOn(tli, pen, penB, "puppet:SetCurrentPath(marker) puppet:ContinuePatrolingMarkers()"));
  EXPECT_EQ(pen->en_penCurrentPathMarker.Get(), penB);
  EXPECT_EQ(pbr->en_bsState, BS_PATROLLING_MARKERS);
  // Continuing sets the state and the path marker; the goal point is looked at after a step, and
  // must then be the place of penB.
  SendStep();
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(10, 0, -10));
}

TEST_F(PatrolScriptFunctions, APatrolThatCannotStartIsNotWaitedFor) {
  CPathMarkerEntity *penA = NewMarker(Vector3f(0, 0, -10));
  CAicPuppet *pen = NewPuppet(AIC_ALL);
  // A puppet that is shut down can't begin a patrol, which is the refusal this test needs.
  pen->en_ulBaseFlags |= BEF_SHUTEDDOWN;
  CTestLuaInterface tli(SENV_WORLD);
  // A refused patrol returns false in place of an id to wait on. Wait(false) must let the function
  // pass; otherwise a script would hang on a patrol that never began.
  ASSERT_TRUE(RunOn(tli, pen, penA,
                    "worldGlobals.notWaited = puppet:PatrolMarkers(marker, false) == false "
                    "RunAsync(function() Wait(puppet:PatrolMarkers(marker, true)) worldGlobals.passed = true end)"));
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.notWaited == true)", 0));
  EXPECT_TRUE(tli->RunChunk("assert(worldGlobals.passed == true)", 0));
  EXPECT_EQ(BrainOf(pen)->en_bsState, BS_DEFAULT);
  pen->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
}

TEST_F(PatrolScriptFunctions, ThePatrolSwitchIsRelayedByTheAuthorityAndTakenOnlyFromIt) {
  CGitNetwork gn;
  netSetNetworkInterface(&gn);
  CAicPuppet *pen = NewPuppet(0);
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // bReceived says whether the call is made as one received from the authority, bSwitched whether
  // the puppet obeys, and ctSent how many calls go out to others.
  const struct {
    const char *strCase;
    BOOL bAuthority;
    BOOL bReceived;
    BOOL bSwitched;
    size_t ctSent;
  } aCases[] = {
    {"authority", TRUE, FALSE, TRUE, 1},
    {"client on its own", FALSE, FALSE, FALSE, 0},
    {"client inside the authority's call", FALSE, TRUE, TRUE, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The state is built anew for each case, with server and connected client as opposites, so
    // nothing is carried over from the case before.
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bServer = c.bAuthority;
    ns.ns_bConnectedClient = !c.bAuthority;
    ns.ns_bAuthority = c.bAuthority;
    netSetState(ns);
    gn.gn_bClient = !c.bAuthority;
    for (BOOL bStart : {TRUE, FALSE}) {
      gn.gn_astrSent.clear();
      // The switch starts opposite to what is asked, so an obeyed call can be told from an ignored
      // one. For a client on its own, DoStartPatroling begins at FALSE and must leave it FALSE.
      pen->en_bPatrollingMarkers = !bStart;
      nfc.nfc_bExecutingReceivedCall = c.bReceived;
      if (bStart) {
        pen->DoStartPatroling();
      } else {
        pen->DoStopPatroling();
      }
      EXPECT_EQ(pen->en_bPatrollingMarkers, c.bSwitched ? bStart : !bStart);
      // Also guards the next line, which reads the first entry and so needs the list to have one.
      ASSERT_EQ(gn.gn_astrSent.size(), c.ctSent);
      if (c.ctSent == 1) { EXPECT_EQ(gn.gn_astrSent[0], bStart ? "DoStartPatroling" : "DoStopPatroling"); }
    }
  }
}
