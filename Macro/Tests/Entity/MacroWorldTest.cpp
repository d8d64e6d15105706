// A level with a macro entity: the world is made in a file, its entities
// are made, booted and stepped; the macro waits, counts, prints and calls a
// function of another entity; the world is saved while the macro waits and
// read back, and the macro goes on from where it waited.
#include "Macro/Tests/Entity/MacroEntityTestSupport.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Program/MacroStatement.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <string>
#include <vector>

namespace {

class MacroWorld : public MacroEntityTest {
protected:
  void SetUp() override {
    MacroEntityTest::SetUp();
    resRegisterCoreFileTypes();
    // The level refers to its entity classes by the module file's name, as
    // levels refer to the modules of the program.
    m_prfModule->SetName("Bin/MacroWorldTest.module");
    m_prfModule->rf_iCredentials = 3;
  }
  void TearDown() override {
    // The levels read through the stock refer to the classes of the module
    // file: the stock lets go of them (and of its stand-ins for the
    // classes) while the module is still there, and the module, taken out
    // of the stock, goes last.
    wldSetCurrentWorld(nullptr, FALSE);
    resUnregisterFile(m_prfModule);
    resFreeAllStock();
    resRunPendingResourceTasks();
    MacroEntityTest::TearDown();
    resUnregisterCoreFileTypes();
  }
};

CMacroEntity *MwFindMacro(CWorld *pwo) {
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen->mdGetDataType() == mdTypeOf<CMacroEntity>()) return static_cast<CMacroEntity *>(pen);
  }
  return nullptr;
}

INDEX MwInt(CMacroEntity *pme, const char *strVar) {
  const CVariant vnt = pme->GetVarValue(IDENT(strVar));
  return vnt.HasValue() ? GetVariantInt(vnt) : -1;
}

// The print lines of the log, without their counters.
std::vector<std::string> MwPrints(const CLogLines &ll) {
  std::vector<std::string> astr;
  for (const std::string &str : ll.Lines()) {
    if (str.rfind("Macro", 0) != 0) continue;
    const size_t iColon = str.find(": ");
    if (iColon != std::string::npos) astr.push_back(str.substr(iColon + 2));
  }
  return astr;
}

const char *const _strMwProgram =
  "Macro Main ?\n{\n"
  "  for (i=0; i<3; i=i+1) {\n"
  "    Wait True\n"
  "    count=count+1\n"
  "    Print count\n"
  "    Action door.Ping()\n"
  "  }\n"
  "  Wait resume==1\n"
  "  done=1\n"
  "}\n";

}  // namespace

TEST_F(MacroWorld, LevelRunsItsMacroSavesAndGoesOnAfterLoading) {
  Ptr<CWorld> pwoFixture = m_pwo;  // held only as the current world otherwise
  CWorld *pwo = wldCreateEmptyWorldFile();
  CResourceFile *prf = pwo->GetFile();
  // The program is stored in the level's file.
  CMacroProgram *pmp = NewProgram(_strMwProgram);
  prf->AssignResourceID(pmp, -1);
  CMetTargetProperties *pepDoor = static_cast<CMetTargetProperties *>(m_pecTarget->CreateProperties());
  pepDoor->ep_strName = "Door";
  CMacroProperties *pmpr = NewMacroProperties(pmp);
  AddVariable(pmpr, "door", HandleOf(pepDoor));
  for (const char *strVar : {"count", "resume", "done"}) AddVariable(pmpr, strVar, CVariant::FromIndex(0));
  pwo->wo_cepProperties.Add(pepDoor);
  pwo->wo_cepProperties.Add(pmpr);

  wldSetCurrentWorld(pwo, TRUE);
  pwo->Finalize(1);
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 2);
  CMacroEntity *pme = MwFindMacro(pwo);
  ASSERT_NE(pme, nullptr);
  CMetTarget *penDoor = static_cast<CMetTarget *>(pepDoor->ep_penEntity);
  COnShutDownIterator itDown;
  wldIterateEntities(itDown);
  COnBootIterator itBoot;
  wldIterateEntitiesInOrder(itBoot);

  CLogLines ll(LL_INFO | LL_WARNING | LL_ERROR);
  for (INDEX iStep = 0; iStep < 6; iStep++) pwo->wo_psdScripting->Step();
  EXPECT_EQ(MwInt(pme, "count"), 3);
  EXPECT_EQ(penDoor->mtt_ctPings, 3);
  EXPECT_EQ(MwPrints(ll), (std::vector<std::string>{"1\n", "2\n", "3\n"}));
  EXPECT_EQ(MwInt(pme, "done"), 0);
  ASSERT_EQ(pme->me_pmiMacroInterpreter->mi_pmii->mi_cThreads.Count(), 1);
  const INDEX iWaitID = pme->me_pmiMacroInterpreter->mi_pmii->mi_cThreads[0]->mt_iCurrentStatement;

  // Saved while the macro waits, and read back from the file.
  CExceptionContext ec;
  prf->SetName("Temp/MacroWorld/Level.wld");
  prf->Save_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  wldSetCurrentWorld(m_pwo, FALSE);
  obDeleteObject(prf);
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CWorld>(), 0, TRUE, TRUE, 0, "Temp/MacroWorld/Level.wld", "");
  CWorld *pwoRead = static_cast<CWorld *>(pres.Get());
  ASSERT_NE(pwoRead, nullptr);
  // The file keeps no edit data: no properties, only the live entities.
  EXPECT_EQ(pwoRead->wo_cepProperties.Count(), 0);
  CMacroEntity *pmeRead = MwFindMacro(pwoRead);
  ASSERT_NE(pmeRead, nullptr);
  ASSERT_NE(pmeRead->me_pmiMacroInterpreter, nullptr);
  CMacroInterpreterImp *pmii = pmeRead->me_pmiMacroInterpreter->mi_pmii;
  ASSERT_EQ(pmii->mi_cThreads.Count(), 1);
  CMacroThread *pmt = pmii->mi_cThreads[0];
  EXPECT_EQ(pmt->mt_iCurrentStatement, iWaitID);
  CMacroStatement *pmsWait = pmt->GetCurrentStatement();
  ASSERT_NE(pmsWait, nullptr);
  EXPECT_EQ(pmsWait->mcs_iID, iWaitID);
  EXPECT_EQ(pmt->mt_pmpMacro.Get(), pmeRead->me_pmpMacroProgram.Get());
  EXPECT_EQ(MwInt(pmeRead, "count"), 3);
  EXPECT_EQ(pmt->mt_pmiiMacroInterpreterImp.Get(), pmii);
  EXPECT_EQ(pmii->mi_pmiMacroInterpreter.Get(), pmeRead->me_pmiMacroInterpreter);
  // The bound entity is the read one.
  void *pvDoor = pmeRead->GetVarValue(IDENT("door")).GetMetaHandle().GetObject();
  ASSERT_NE(pvDoor, nullptr);
  EXPECT_TRUE(pwoRead->wo_cenEntities.Contains(static_cast<CEntity *>(pvDoor)));

  // Stepped again, it still waits until its condition holds.
  wldSetCurrentWorld(pwoRead, FALSE);
  EXPECT_TRUE(pmeRead->IsStepping());
  pwoRead->wo_psdScripting->Step();
  EXPECT_EQ(MwInt(pmeRead, "done"), 0);
  pmeRead->SetVarValue(IDENT("resume"), CVariant::FromIndex(1));
  pwoRead->wo_psdScripting->Step();
  EXPECT_EQ(MwInt(pmeRead, "done"), 1);
  EXPECT_EQ(pmii->mi_cThreads.Count(), 0);
  EXPECT_EQ(ll.Count(LL_WARNING | LL_ERROR, ""), 0) << ll.Lines()[0];

  wldSetCurrentWorld(m_pwo, FALSE);
  pres = nullptr;
}
