// The bootstrap: the built-in types, their order, their operations and the
// globals it sets.

#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/LayoutCRC.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives null for a name that isn't registered, so loops over names assert on it before using the
// result.
CDataType *Find(const char *strName) { return mdFindDataTypeByName(strName); }

// Every type the bootstrap registers, in order.
const char *const _astrBuiltinOrder[] = {
  "CDataType", "CDataType_Simple", "CDataType_ValueField", "CDataType_Pointer", "CDataType_Reference",
  "CDataType_Array", "CDataType_Function", "CDataType_Struct", "CDataType_CStaticArray",
  "CDataType_CStaticStackArray", "CDataType_CDynamicContainer", "CDataType_Void", "CDataType_Unknown",
  "CDataType_SmartPointer", "CDataType_Handle", "CDataType_Typedef", "CDataType_ScriptState",
  "CDataType_ScriptLatent", "CDataTypeFunctions", "CDataType_ValueFieldEntry", "CDataType_FunctionArgument",
  "CDataType_Hint", "CDataType_StructMember",
  "CString", "CString&", "CHAR", "UBYTE", "SBYTE", "UWORD", "SWORD", "ULONG", "SLONG", "UQUAD", "SQUAD",
  "FLOAT", "DOUBLE", "INDEX", "IDENT", "PIX", "BOOL", "COLOR", "LatentFuncID", "void", "void*", "Unknown",
  "DRPoint", "CResourceFile*", "CResourceCustomData*", "CDynamicContainer<CResource>", "CResourceName",
  "CResourceFile", "CResourceCustomData", "CObject", "CSmartObject", "CResource", "DRRect", "CMetaHandle",
  "CMetaPointer", "EPlatform",
};

TEST(DeclareBootstrap, RegistersTheBuiltinTypesInOrder) {
  mdDeclareBuiltinTypes();
  ASSERT_NE(Find(_astrBuiltinOrder[0]), nullptr);
  // Positions are checked relative to the first built-in type, not to zero. For example,
  // CDataType_Struct is entry 7 and must sit at iFirst + 7, so no other type may come in between.
  const INDEX iFirst = Find(_astrBuiltinOrder[0])->dt_iIndex;
  for (INDEX i = 0; i < ARRAYCOUNT(_astrBuiltinOrder); i++) {
    CDataType *pdt = Find(_astrBuiltinOrder[i]);
    ASSERT_NE(pdt, nullptr) << _astrBuiltinOrder[i];
    EXPECT_EQ(pdt->dt_iIndex, iFirst + i) << _astrBuiltinOrder[i];
    // Built-in types belong to no module, unlike those declared through mdDeclareModule().
    EXPECT_EQ(pdt->dt_pmodModule, nullptr) << _astrBuiltinOrder[i];
  }
  // A second run adds nothing.
  const INDEX ctTypes = mdGetDataTypeCount();
  // Other fixtures and helpers call this freely and rely on repeated calls leaving the registry as
  // it was.
  mdDeclareBuiltinTypes();
  EXPECT_EQ(mdGetDataTypeCount(), ctTypes);
  EXPECT_TRUE(mdAreBuiltinTypesDeclared());
}

TEST(DeclareBootstrap, SimpleTypesHaveTheirSizesFlagsAndSlots) {
  mdDeclareBuiltinTypes();
  struct SCase {
    const char *c_strName;
    SLONG c_slSize;
    SLONG c_slMemorySize;
    ULONG c_ulFlags;
    CDataType *c_pdtSlot;
  };
  // Built after mdDeclareBuiltinTypes() because the mdTypeOf slots are read right here. The two
  // sizes are separate facts: CString and IDENT are declared with 4 bytes whatever they occupy in
  // memory, while the plain number types have the same value in both columns.
  const SCase acases[] = {
    {"CHAR", 1, 1, DTF_PLAIN, mdTypeOf<CHAR>()},
    {"UBYTE", 1, 1, DTF_PLAIN, mdTypeOf<UBYTE>()},
    {"SWORD", 2, 2, DTF_PLAIN, mdTypeOf<SWORD>()},
    {"ULONG", 4, 4, DTF_PLAIN, mdTypeOf<ULONG>()},
    {"SLONG", 4, 4, DTF_PLAIN, mdTypeOf<SLONG>()},
    {"SQUAD", 8, 8, DTF_PLAIN, mdTypeOf<SQUAD>()},
    {"FLOAT", 4, 4, DTF_PLAIN, mdTypeOf<FLOAT>()},
    {"DOUBLE", 8, 8, DTF_PLAIN, mdTypeOf<DOUBLE>()},
    {"CString", 4, (SLONG)sizeof(CString), 0, mdTypeOf<CString>()},
    {"IDENT", 4, (SLONG)sizeof(IDENT), 0, mdTypeOf<IDENT>()},
  };
  for (const SCase &c : acases) {
    CDataType *pdt = Find(c.c_strName);
    ASSERT_NE(pdt, nullptr) << c.c_strName;
    EXPECT_EQ(pdt->dt_slKind, DTK_SIMPLE) << c.c_strName;
    EXPECT_EQ(pdt->dt_slSize, c.c_slSize) << c.c_strName;
    EXPECT_EQ(static_cast<CDataType_Simple *>(pdt)->dts_slUnitSize, c.c_slSize) << c.c_strName;
    EXPECT_EQ(pdt->GetMemorySize(), c.c_slMemorySize) << c.c_strName;
    // The DTF_RUNTIMEMARKS bits are masked out, so only the flags given by the declaration are
    // compared.
    EXPECT_EQ(pdt->dt_ulFlags & ~DTF_RUNTIMEMARKS, c.c_ulFlags) << c.c_strName;
    // The name lookup and the C++ template slot must agree on one object, or code using mdTypeOf
    // would see another type than code using names.
    EXPECT_EQ(pdt, c.c_pdtSlot) << c.c_strName;
    EXPECT_NE(pdt->FindOperation(DTO_DELETE), nullptr) << c.c_strName;
  }
  // Typedefs of 4 bytes; their memory size follows the target.
  struct STypedef {
    const char *t_strName;
    const char *t_strTarget;
  };
  // LatentFuncID is the case that matters most: its declared size is 4, while its memory size must
  // be that of a CString.
  const STypedef atd[] = {{"INDEX", "SLONG"}, {"PIX", "SLONG"}, {"BOOL", "SLONG"}, {"COLOR", "ULONG"},
                          {"LatentFuncID", "CString"}};
  for (const STypedef &td : atd) {
    CDataType *pdt = Find(td.t_strName);
    ASSERT_NE(pdt, nullptr) << td.t_strName;
    EXPECT_EQ(pdt->dt_slKind, DTK_TYPEDEF) << td.t_strName;
    EXPECT_EQ(pdt->dt_slSize, 4) << td.t_strName;
    // The targets are themselves built-in types, so every link must already resolve when the
    // bootstrap is done.
    EXPECT_EQ(pdt->GetElementLink()->GetDataType(), Find(td.t_strTarget)) << td.t_strName;
    EXPECT_EQ(pdt->GetMemorySize(), Find(td.t_strTarget)->GetMemorySize()) << td.t_strName;
  }
}

TEST(DeclareBootstrap, SetsVoidUnknownAndTheStatisticsTypes) {
  mdDeclareBuiltinTypes();
  ASSERT_NE(md_pdtVoid, nullptr);
  // The global and the registry must name the same object, since other code compares types by
  // pointer.
  EXPECT_EQ(md_pdtVoid, Find("void"));
  EXPECT_EQ(md_pdtVoid->dt_slKind, DTK_VOID);
  ASSERT_NE(md_pdtUnknown, nullptr);
  EXPECT_EQ(md_pdtUnknown, Find("Unknown"));
  EXPECT_EQ(md_pdtUnknown->dt_slKind, DTK_UNKNOWN);
  EXPECT_EQ(Find("void*")->GetElementLink()->GetDataType(), md_pdtVoid);
  EXPECT_EQ(Find("CString&")->GetElementLink()->GetDataType(), Find("CString"));

  // Start-up charges without a type move into the unknown type.
  memDelete(memAllocate(16, nullptr));
  // Read after a block without a type has been allocated and freed, so the zeros below also show
  // that such charges no longer collect in the start-up totals.
  const SMemoryCounters mc = memGetStartUpTotals();
  // OR-ing the counters gives zero only if each one is zero. A sum could hide an error, as +1 and
  // -1 would cancel out.
  EXPECT_EQ(mc.mc_slLiveObjects | mc.mc_slLiveArrayBlocks | mc.mc_slMemoryOperations | mc.mc_slLiveBytes, 0);

  struct SCase {
    CDataType *c_pdt;
    const char *c_strName;
    SLONG c_slSize;
  };
  // The table copies the global pointers, so it has to be filled after the bootstrap has set them.
  const SCase acases[] = {
    {md_pdtCDataType, "CDataType", (SLONG)sizeof(CDataType)},
    {md_pdtCDataType_Struct, "CDataType_Struct", (SLONG)sizeof(CDataType_Struct)},
    {md_pdtCDataType_Handle, "CDataType_Handle", (SLONG)sizeof(CDataType_Handle)},
    {md_pdtCDataTypeFunctions, "CDataTypeFunctions", (SLONG)sizeof(CDataTypeFunctions)},
    {md_pdtCDataType_StructMember, "CDataType_StructMember", (SLONG)sizeof(CDataType_StructMember)},
  };
  for (const SCase &c : acases) {
    ASSERT_NE(c.c_pdt, nullptr) << c.c_strName;
    EXPECT_EQ(c.c_pdt, Find(c.c_strName));
    // For the classes that describe types the declared size is the size here, unlike CObject or
    // CResource, whose two sizes are kept apart.
    EXPECT_EQ(c.c_pdt->dt_slSize, c.c_slSize) << c.c_strName;
    // These types are described but offer no operations, so nothing can be constructed or deleted
    // through their operation table.
    EXPECT_EQ(c.c_pdt->dt_pdtfOperations, nullptr) << c.c_strName;
  }
  // The bootstrap's own classes and members are charged to their records' types.
  EXPECT_GT(md_pdtCDataType_Struct->dt_mcMemory.mc_slLiveObjects, 0);
  // Types are made one by one and show up as live objects; a class's member list is one array and
  // shows up as an array block.
  EXPECT_GT(md_pdtCDataType_StructMember->dt_mcMemory.mc_slLiveArrayBlocks, 0);
}

TEST(DeclareBootstrap, CoreRecordsAreDeclaredAsGiven) {
  mdDeclareBuiltinTypes();
  CDataType_Struct *pdtResource = static_cast<CDataType_Struct *>(Find("CResource"));
  ASSERT_EQ(pdtResource->dt_slKind, DTK_STRUCT);
  EXPECT_EQ(pdtResource->dt_slFormat, 4);
  EXPECT_EQ(pdtResource->dtst_dtlBase.GetDataType(), Find("CSmartObject"));
  // Fatal on a wrong count, because index 4 is read next.
  ASSERT_EQ(pdtResource->dtst_ctMembers, 5);
  const CDataType_StructMember &stmCustom = pdtResource->dtst_astmMembers[4];
  EXPECT_STREQ(stmCustom.stm_idName.GetName(), "rs_prcdCustomData");
  // The whole flag word is compared, so an additional bit would fail the test as well as a missing
  // one.
  EXPECT_EQ(stmCustom.stm_ulFlags, 0x2100u);
  EXPECT_EQ(stmCustom.stm_dtlType.GetDataType(), Find("CResourceCustomData*"));
  EXPECT_EQ(pdtResource->dtst_astmMembers[0].stm_ulFlags, 0x800u);

  CDataType_Struct *pdtFile = static_cast<CDataType_Struct *>(Find("CResourceFile"));
  EXPECT_EQ(pdtFile->dt_slFormat, 3);
  ASSERT_EQ(pdtFile->dtst_ctMembers, 5);
  // Here the number is the name and the identifier is the alias, the reverse of the other members
  // in these tests. The record is kept exactly as given, so a search by name has to use "4".
  EXPECT_STREQ(pdtFile->dtst_astmMembers[3].stm_idName.GetName(), "4");
  EXPECT_STREQ(pdtFile->dtst_astmMembers[3].stm_idAlias.GetName(), "rf_crsShared");
  EXPECT_EQ(pdtFile->dtst_astmMembers[3].stm_dtlType.GetDataType(), Find("CDynamicContainer<CResource>"));
  EXPECT_EQ(Find("CDynamicContainer<CResource>")->dt_slFormat, 0);

  CDataType_ValueField *pdtPlatform = static_cast<CDataType_ValueField *>(Find("EPlatform"));
  ASSERT_EQ(pdtPlatform->dt_slKind, DTK_VALUEFIELD);
  // Unlike EDeclTestColor, whose flag is false, this type is marked as a set of flags.
  EXPECT_TRUE(pdtPlatform->dtvf_bFlagSet);
  EXPECT_EQ(pdtPlatform->dt_slFormat, 0);
  ASSERT_EQ(pdtPlatform->dtvf_ctEntries, 4);
  EXPECT_EQ(pdtPlatform->FindEntryByName("PLA_XBOX")->vfe_slValue, 2);
  EXPECT_STREQ(pdtPlatform->FindEntryByName("PLA_XBOX")->vfe_strDisplayText, "");
  // Searched by value and not by position: with four entries, position 4 wouldn't exist.
  EXPECT_STREQ(pdtPlatform->FindEntryByValue(4)->vfe_strName, "PLA_XENON");

  CDataType_Struct *pdtObject = static_cast<CDataType_Struct *>(Find("CObject"));
  EXPECT_TRUE(pdtObject->dt_ulFlags & DTF_ABSTRACT);
  // An abstract class can be deleted through its type but not created through it, so it has the
  // delete bit and neither the new nor the construct bit.
  EXPECT_TRUE(pdtObject->dtst_ulDeclaredOperationBits & DTOB_DELETE);
  EXPECT_EQ(pdtObject->dtst_ulDeclaredOperationBits & (DTOB_NEW | DTOB_CONSTRUCT), 0u);
}

TEST(DeclareBootstrap, ClassesKeepTheirDeclaredSizesApartFromTheirSizeHere) {
  mdDeclareBuiltinTypes();
  // The declared sizes are fixed numbers, the others follow the platform. With 8-byte pointers
  // CMetaPointer is declared as 8 bytes and occupies 16; with 4-byte pointers both are 8.
  const struct {
    const char *strName;
    SLONG slDeclared;
    SLONG slHere;
  } aCases[] = {
    {"CObject", 4, (SLONG)sizeof(CObject)},
    {"CSmartObject", 12, (SLONG)sizeof(CSmartObject)},
    {"CResourceName", 8, (SLONG)(sizeof(INDEX) + sizeof(CString) + 4)},
    {"CMetaPointer", 8, (SLONG)(2 * sizeof(void *))},
    {"CMetaHandle", 8, (SLONG)(2 * sizeof(void *))},
    {"CResource", 48, (SLONG)sizeof(CResource)},
    {"CResourceFile", 80, (SLONG)sizeof(CResourceFile)},
  };
  for (const auto &c : aCases) {
    // Adds the class name to every failure message in this pass of the loop.
    SCOPED_TRACE(c.strName);
    CDataType *pdt = Find(c.strName);
    ASSERT_NE(pdt, nullptr);
    EXPECT_EQ(pdt->dt_slSize, c.slDeclared);
    EXPECT_EQ(pdt->GetMemorySize(), c.slHere);
    // The layout checksum follows the declared size, never the size here.
    const ULONG ulCRC = mdComputeTypeCRC(pdt);
    // Kept for putting back, since the loop changes the registered type itself.
    const SLONG slMemorySize = pdt->dt_slMemorySize;
    // Cleared before each new computation so that a checksum stored in the type can't be returned
    // in place of a fresh one, which would make the comparison meaningless.
    pdt->dt_ulLayoutCRC = 0;
    // 64 bytes more than the real size, so the value surely differs from the one the first
    // checksum was computed with.
    pdt->dt_slMemorySize = c.slHere + 64;
    EXPECT_EQ(mdComputeTypeCRC(pdt), ulCRC);
    pdt->dt_ulLayoutCRC = 0;
    // The true memory size goes back before the declared size is changed, so that only one input
    // differs in the next comparison.
    pdt->dt_slMemorySize = slMemorySize;
    // Now the checksum must change. For CObject the declared size goes from 4 to 8.
    pdt->dt_slSize += 4;
    EXPECT_NE(mdComputeTypeCRC(pdt), ulCRC);
    pdt->dt_slSize -= 4;
    // Size and checksum are both restored because the type is shared by the whole process; later
    // tests would otherwise see wrong data.
    pdt->dt_ulLayoutCRC = ulCRC;
  }
}

TEST(DeclareBootstrap, BuiltinTypesPassTheCheckingPass) {
  mdDeclareBuiltinTypes();
  // Capturing begins once the types are declared, so the lines checked below come from the
  // checking calls.
  CLogLines ll(LL_ERROR | LL_WARNING);
  for (const char *strName : _astrBuiltinOrder) {
    EXPECT_TRUE(mdCheckDataType(SDataTypeLink(strName), "<root>")) << strName;
  }
  const std::vector<std::string> astrLines = ll.Lines();
  EXPECT_TRUE(astrLines.empty()) << astrLines[0];
  // Plain when its plain members fill it.
  EXPECT_TRUE(Find("DRPoint")->IsPlain());
  EXPECT_TRUE(Find("DRRect")->IsPlain());
  // A typedef takes this from its target: INDEX is plain because SLONG is.
  EXPECT_TRUE(Find("INDEX")->IsPlain());
  // Its size above includes a CString, and CString is not declared plain.
  EXPECT_FALSE(Find("CResourceName")->IsPlain());
}

TEST(DeclareBootstrap, StringOperationsWorkInPlace) {
  mdDeclareBuiltinTypes();
  CDataType *pdtString = Find("CString");
  // Operations come back as general pointers and must be cast to the signature they were written
  // with, here the type followed by the object's address; calling through another signature is
  // undefined.
  typedef void (*FInPlace)(CDataType *, void *);
  FInPlace pfConstruct = (FInPlace)pdtString->FindOperation(DTO_CONSTRUCT);
  FInPlace pfClear = (FInPlace)pdtString->FindOperation(DTO_CLEAR);
  FInPlace pfDestruct = (FInPlace)pdtString->FindOperation(DTO_DESTRUCT);
  ASSERT_TRUE(pfConstruct != nullptr && pfClear != nullptr && pfDestruct != nullptr);
  // Raw aligned storage: no constructor or destructor runs by itself, so the object's life is
  // ruled by the operations alone.
  alignas(CString) UBYTE aub[sizeof(CString)];
  pfConstruct(pdtString, aub);
  CString &str = *(CString *)aub;
  EXPECT_TRUE(str.IsEmpty());
  str = "text";
  // Clearing empties the string but leaves it alive, which is why it may be assigned again below.
  // Only destruction ends its life.
  pfClear(pdtString, aub);
  EXPECT_TRUE(str.IsEmpty());
  str = "again";
  // Done while the string still holds text, so the operation must release it by itself. After this
  // str must not be used.
  pfDestruct(pdtString, aub);
  // Null addresses are ignored.
  pfConstruct(pdtString, nullptr);
  // Both calls would touch invalid memory if the operations didn't check the address first.
  pfDestruct(pdtString, nullptr);
}

}  // namespace
