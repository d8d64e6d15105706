// A resource of a level's file that a script of the running world passes in
// a remote call: the world runs as a copy in a file without a name, while
// the resources of the level's file stay shared with the stocked level, so
// the call names the level's file and the resource's ID there, and the
// client gets the same resource.

#include "Network/Tests/Calls/CallTestEntity.h"
#include "Network/Calls/CallDispatcher.h"
#include "Network/Transport/NetArguments.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Macro/Calls/ResourceReference.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr char COPIED_LEVEL_FILE[] = "Content/CallTest/CopiedLevel.wld";

class CopiedWorldCalls : public ::testing::Test {
protected:
  CCallTestNetwork cwc_ctn;
  CCallTestEntity *cwc_pen = nullptr;
  CNetworkInterface *cwc_pniSaved = nullptr;
  Ptr<CWorld> cwc_pwoSaved;

  void SetUp() override {
    sltDeclareScriptLua();
    cteDeclare();
    // The worlds here run no script.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    thrRegisterMainThread();
    svcStartResourceLoader();
    cwc_pwoSaved = wldGetCurrentWorld();
    cwc_pen = cteNewEntity();
    cwc_ctn.ctn_apenKnown = {cwc_pen};
    cwc_pniSaved = netGetNetworkInterface();
    netSetNetworkInterface(&cwc_ctn);
  }
  void TearDown() override {
    netSetNetworkInterface(cwc_pniSaved);
    CNetFunctionCaller &nfc = netGetFunctionCaller();
    nfc.nfc_bExecutingReceivedCall = FALSE;
    nfc.nfc_iSenderClient = -1;
    cteDeleteEntity(cwc_pen);
    wldSetCurrentWorld(cwc_pwoSaved.Get(), FALSE);
    cwc_pwoSaved = nullptr;
    resFreeUnusedProxies();
    svcStopResourceLoader();
    thrUnregisterMainThread();
    scrSetInterfaceFactory(nullptr);
  }
};

TEST_F(CopiedWorldCalls, AResourceTheLevelKeepsByItsIDReachesTheClientFromTheRunningCopy) {
  // The level as the stock holds it: its world, and beside it a text the
  // file knows by its ID only, which a script entity keeps in a variable.
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prfLevel = pwo->GetFile();
  prfLevel->SetName(COPIED_LEVEL_FILE);
  prfLevel->rf_iCredentials = 3;
  CTextResource *ptrHint = new (mdTypeOf<CTextResource>()) CTextResource;
  ptrHint->tr_str = "Switches answer the use key.";
  prfLevel->AssignResourceID(ptrHint, -1);
  CScriptEntity *penScript = new (mdTypeOf<CScriptEntity>()) CScriptEntity;
  CScriptVariable &scrv = penScript->en_ascrvVariables.Push();
  scrv.scrv_idName = IDENT("hint");
  scrv.scrv_vntValue = CVariant::FromResourcePointer(ptrHint);
  pwo->wo_cenEntities.Add(penScript);

  CLogLines ll(LL_WARNING | LL_ERROR);
  CSimulation sim;
  sim.sim_iInPlace = 0;
  CWorld *pwoCopy = sim.PrepareWorld(pwo, nullptr);
  ASSERT_NE(pwoCopy, nullptr);
  ASSERT_NE(pwoCopy, pwo);
  EXPECT_TRUE(simIsRunnableWorldFile(pwoCopy->GetFile()));
  ASSERT_EQ(pwoCopy->wo_cenEntities.Count(), 1);
  auto *penCopy = dynamic_cast<CScriptEntity *>(pwoCopy->wo_cenEntities[0]);
  ASSERT_NE(penCopy, nullptr);
  ASSERT_EQ(penCopy->en_ascrvVariables.Count(), 1);
  // The copy's script holds the level's own text, in the level's file.
  CResource *presHint = static_cast<CResource *>(penCopy->en_ascrvVariables[0].scrv_vntValue.GetResource().Get());
  ASSERT_EQ(presHint, ptrHint);
  const CString strReference = macGetResourceReference(presHint);
  EXPECT_STREQ(strReference.ConstData(), CString::PrintF("%1|#%2", COPIED_LEVEL_FILE, ptrHint->rs_iID).ConstData());

  // The server's script passes it; the client gets the same text.
  cwc_ctn.ctn_eRole = CTR_SERVER;
  {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(cwc_pen, mdTypeOf<CCallTestEntity>()));
    as.PushResource(presHint);
    CExceptionContext ec;
    netGetCallDispatcher().SendNamedCall_t(ec, as, IDENT("Read"));
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
  }
  ASSERT_EQ(cwc_ctn.ctn_apnmSent.size(), 1u);
  cwc_ctn.ctn_eRole = CTR_CLIENT;
  const std::vector<UBYTE> aub = cteArguments(*cwc_ctn.ctn_apnmSent[0]);
  const INDEX iFunction = CCallDispatcher::FindFunctionIndex(mdTypeOf<CCallTestEntity>(), IDENT("Read"));
  CExceptionContext ec;
  netGetCallDispatcher().InvokeRemoteCall_t(ec, FALSE, cwc_pen->GetHandle().GetValue(), iFunction, aub.data(),
                                            aub.data() + aub.size());
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(cwc_pen->cte_presRead.Get(), ptrHint);
  EXPECT_STREQ(cwc_pen->cte_presRead->tr_str.ConstData(), "Switches answer the use key.");
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
  cwc_pen->cte_presRead = nullptr;

  wldSetCurrentWorld(cwc_pwoSaved.Get(), FALSE);
  obDeleteObject(pwoCopy->GetFile());
  obDeleteObject(prfLevel);
}

}  // namespace
