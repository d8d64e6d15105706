// The debug configuration as the service makes it and the reflection shows
// it, the category registry's order, and which owners are debugged.
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// The service's configuration for the test; the one that ran before comes
// back afterwards (the stop also deletes the category list, so a test that
// stops it registers what it needs itself).
class DebugConfigMembers : public testing::Test {
protected:
  BOOL dcm_bWasRunning = FALSE;
  void SetUp() override {
    dcm_bWasRunning = dbgGetDebugConfig() != nullptr;
    if (dcm_bWasRunning) svcStopDebugConfig();
    svcStartDebugConfig();
  }
  void TearDown() override {
    svcStopDebugConfig();
    if (dcm_bWasRunning) svcStartDebugConfig();
  }
};

TEST_F(DebugConfigMembers, AfterTheStartDebuggingIsOffAndEveryCategoryInactive) {
  const CDebugConfig *pdc = dbgGetDebugConfig();
  ASSERT_NE(pdc, nullptr);
  EXPECT_FALSE(pdc->dc_bDebuggingAllowed);
  EXPECT_FALSE(pdc->dc_bDumpObjectNames);
  EXPECT_FALSE(pdc->dc_bPutVariableNameTo3DView);
  EXPECT_EQ(pdc->dc_fEntityPathPeriod, 0.1f);
  EXPECT_EQ(pdc->dc_ctEntityPathMaxCrumbs, 150);
  EXPECT_EQ(pdc->dc_fLOSStayTime, 1.0f);
  EXPECT_EQ(pdc->dc_fLOSFadeOutRatio, 0.75f);
  EXPECT_EQ(pdc->dc_fActionSelectionQueueTime, 15.0f);
  EXPECT_FALSE(pdc->dc_bDebugOnlySelected);
  EXPECT_EQ(pdc->dc_iSubObject, 0);
  EXPECT_EQ(pdc->dc_iSubSubObject, 0);
  EXPECT_EQ(pdc->dc_amhDebuggedObjects.Count(), 0);
  EXPECT_EQ(pdc->dc_aidActiveDebugCategories.Count(), 0);
  const IDENT idCategory = dbgRegisterDebugCategory(IDENT("Members test category"));
  EXPECT_FALSE(dbgIsCategoryActive(idCategory));
  EXPECT_FALSE(dbgIsCategoryActive(IDENT()));
  // The stop frees the registry and the configuration.
  svcStopDebugConfig();
  EXPECT_EQ(dbgGetDebugConfig(), nullptr);
  EXPECT_EQ(dbgGetDebugCategoryCount(), 0);
  svcStartDebugConfig();
}

TEST_F(DebugConfigMembers, TheServiceRunsInTheApplicationGroup) {
  const CService *psvc = svcFindService(IDENT("Service.DebugConfig"));
  if (psvc == nullptr) GTEST_SKIP() << "no service registry in this program";
  EXPECT_EQ(psvc->svc_idGroup, IDENT("Group.Application"));
  EXPECT_EQ(psvc->svc_iRunLevel, 2);
  EXPECT_EQ(psvc->svc_iPriority, 100);
}

// Saved settings and the editor know the members by these ids and names.
TEST_F(DebugConfigMembers, TheReflectionShowsEveryMemberWithItsIdInOrder) {
  // The engine's declarations stay for the rest of the process, as in the
  // program.
  rttDeclareCore("Engine");
  CDataType *pdt = mdFindDataTypeByName("CDebugConfig");
  ASSERT_NE(pdt, nullptr);
  const struct { const char *strMember, *strAlias, *strDisplay; } atc[] = {
    {"dc_bDebuggingAllowed", "1", "Debugging allowed"},
    {"dc_bDumpObjectNames", "2", "Dump object names"},
    {"dc_bPutVariableNameTo3DView", "3", "Put variables names in 3D view"},
    {"dc_fEntityPathPeriod", "4", "Entity path period"},
    {"dc_ctEntityPathMaxCrumbs", "5", "Entity path max crumbs"},
    {"dc_fLOSStayTime", "6", "LOS stay"},
    {"dc_fLOSFadeOutRatio", "7", "LOS fade out ratio"},
    {"dc_fActionSelectionQueueTime", "8", "Action selection queue time"},
    {"dc_bResetWorldOnEachChapter", "9", "Reset world on each chapter"},
    {"dc_bDebugOnlySelected", "11", "Debug only selected objects"},
    {"dc_iSubObject", "13", "Subobject"},
    {"dc_iSubSubObject", "14", "Subsubobject"},
    {"dc_amhDebuggedObjects", "12", ""},
    {"dc_aidActiveDebugCategories", "100", ""},
  };
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  ASSERT_GE(pdts->dtst_ctMembers, (INDEX)std::size(atc));
  for (INDEX i = 0; i < (INDEX)std::size(atc); i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    EXPECT_STREQ(stm.stm_idName.GetName(), atc[i].strMember);
    EXPECT_STREQ(stm.stm_idAlias.GetName(), atc[i].strAlias) << atc[i].strMember;
    if (atc[i].strDisplay[0] != 0) EXPECT_STREQ(stm.stm_idDisplayName.GetName(), atc[i].strDisplay);
  }
}

TEST(DebugCategoryRegistry, KeepsNamesInCaseFreeOrderAndEachOnce) {
  CDebugCategoryList dcl;
  const IDENT idB("b"), idA("A"), idC("c");
  for (IDENT id : {idB, idA, idC}) EXPECT_EQ(dcl.Register(id), id);
  ASSERT_EQ(dcl.Count(), 3);
  EXPECT_EQ(dcl.GetAt(0), idA);
  EXPECT_EQ(dcl.GetAt(1), idB);
  EXPECT_EQ(dcl.GetAt(2), idC);
  EXPECT_EQ(dcl.Register(idB), idB);
  EXPECT_EQ(dcl.Count(), 3);
  dcl.Delete();
  EXPECT_EQ(dcl.Count(), 0);
}

TEST(DebugCategoryRegistry, TheOutArgumentHandsTheIdentifierBack) {
  IDENT idOut;
  dbgRegisterDebugCategory(idOut, IDENT("Out argument test category"));
  EXPECT_EQ(idOut, IDENT("Out argument test category"));
  EXPECT_TRUE(dbgIsDebugCategory(idOut));
}

TEST_F(DebugConfigMembers, OnlySelectedOwnersAreDebuggedWhileTheSelectionIsOn) {
  CDebugConfig *pdc = dbgGetDebugConfig();
  CDataType *pdtOwner = reinterpret_cast<CDataType *>(&pdc->dc_iSubObject);  // a type word, never read
  struct { BOOL bOnlySelected; INDEX ctListed; ULONG ulHandle; CDataType *pdt; BOOL bDebugged; } atc[] = {
    {FALSE, 0, 5, pdtOwner, TRUE},   // no selection: every owner
    {TRUE, 0, 0, nullptr, TRUE},     // the null owner always
    {TRUE, 0, 5, pdtOwner, FALSE},   // empty selection: no owner
    {TRUE, 1, 5, pdtOwner, TRUE},    // listed with both words
    {TRUE, 1, 5, nullptr, FALSE},    // the type word differs
    {TRUE, 1, 6, pdtOwner, FALSE},   // the handle differs
  };
  for (const auto &tc : atc) {
    pdc->dc_bDebugOnlySelected = tc.bOnlySelected;
    pdc->dc_amhDebuggedObjects.Clear();
    if (tc.ctListed > 0) pdc->dc_amhDebuggedObjects.Push() = CMetaHandle::FromValue(5, pdtOwner);
    EXPECT_EQ(dbgIsObjectDebugged(tc.ulHandle, tc.pdt), tc.bDebugged) << tc.ulHandle;
  }
}

}  // namespace
