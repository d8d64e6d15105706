// Blocks run in the order of their unit names, whatever order they were
// registered in, inside their module.

#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Registered (constructed) in this order: Charlie, Alpha, Bravo. Alpha's
// member names a type that only the later block Charlie declares.
constexpr SDeclMember _admAlpha[] = {mdMember(mdByIndex(0), "doa_pCharlie", 0)};
constexpr SDeclRecord _adrCharlie[] = {mdStructType("CDeclOrderCharlie", 4)};
constexpr SDeclRecord _adrAlpha[] = {
  mdPointerType(0, "CDeclOrderCharlie*", "CDeclOrderCharlie"),
  mdStructType("CDeclOrderAlpha", 8).Members(_admAlpha),
};
constexpr SDeclRecord _adrBravo[] = {mdStructType("CDeclOrderBravo", 4)};
MD_DECLARE_BLOCK("DeclTestOrder", "Charlie", _adrCharlie);
MD_DECLARE_BLOCK("DeclTestOrder", "Alpha", _adrAlpha);
MD_DECLARE_BLOCK("DeclTestOrder", "Bravo", _adrBravo);
// Another module's block is not run with it.
constexpr SDeclRecord _adrOther[] = {mdStructType("CDeclOrderOther", 4)};
MD_DECLARE_BLOCK("DeclTestOrderOther", "Alpha", _adrOther);

TEST(DeclareModules, BlocksAreOrderedByUnitName) {
  CStaticStackArray<const SDeclBlock *> apdb;
  mdGetModuleBlocks("DeclTestOrder", apdb);
  ASSERT_EQ(apdb.Count(), 3);
  EXPECT_STREQ(apdb[0]->db_strUnit, "Alpha");
  EXPECT_STREQ(apdb[1]->db_strUnit, "Bravo");
  EXPECT_STREQ(apdb[2]->db_strUnit, "Charlie");
  mdGetModuleBlocks("DeclTestNoSuchModule", apdb);
  EXPECT_EQ(apdb.Count(), 0);
}

TEST(DeclareModules, ModuleDeclarationRunsItsBlocksInOrderInsideTheModule) {
  mdDeclareBuiltinTypes();
  const INDEX ctModules = modGetModules().Count();
  mdDeclareModule("DeclTestOrder");
  ASSERT_EQ(modGetModules().Count(), ctModules + 1);
  CModule *pmod = modFindModule("DeclTestOrder");
  ASSERT_NE(pmod, nullptr);
  EXPECT_EQ(mdGetCurrentModule(), nullptr);

  CDataType *pdtAlpha = mdFindDataTypeByName("CDeclOrderAlpha");
  CDataType *pdtBravo = mdFindDataTypeByName("CDeclOrderBravo");
  CDataType *pdtCharlie = mdFindDataTypeByName("CDeclOrderCharlie");
  ASSERT_TRUE(pdtAlpha != nullptr && pdtBravo != nullptr && pdtCharlie != nullptr);
  EXPECT_LT(pdtAlpha->dt_iIndex, pdtBravo->dt_iIndex);
  EXPECT_LT(pdtBravo->dt_iIndex, pdtCharlie->dt_iIndex);
  EXPECT_EQ(pdtAlpha->dt_pmodModule, pmod);
  EXPECT_EQ(pdtCharlie->dt_pmodModule, pmod);
  EXPECT_EQ(mdFindDataTypeByName("CDeclOrderOther"), nullptr);

  // The pointer Alpha declared binds to Charlie, declared by a later block.
  CDataType_Struct *pdtsAlpha = static_cast<CDataType_Struct *>(pdtAlpha);
  CDataType *pdtPointer = pdtsAlpha->dtst_astmMembers[0].stm_dtlType.GetDataType();
  ASSERT_NE(pdtPointer, nullptr);
  EXPECT_EQ(pdtPointer->GetElementLink()->GetDataType(), pdtCharlie);
}

}  // namespace
