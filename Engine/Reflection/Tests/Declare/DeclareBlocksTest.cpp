// Declaration blocks run through the interpreter: classes, enumerations,
// pointer-like types, typedefs and globals, and what bad data does.

#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Values and positions differ on purpose of the lookup tests: DTC_BLUE is entry 2 of _adeeColor
// but has the value 4, so a search by value can't be replaced by indexing.
enum EDeclTestColor : INDEX { DTC_RED = 0, DTC_GREEN = 1, DTC_BLUE = 4 };

class CDeclTestBase : public CObject {
public:
  INDEX dtb_iID = 7;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclTestBase>(); }
};

class CDeclTestThing : public CDeclTestBase {
public:
  FLOAT dtt_fSpeed = 1.5f;
  CString dtt_strName;
  EDeclTestColor dtt_eColor = DTC_GREEN;
  CDeclTestThing *dtt_pNext = nullptr;
  // Described by array record 1 and _aslSlots: 3 * 2 elements of 4 bytes make the 24 bytes the
  // first test expects.
  INDEX dtt_aiSlots[3][2] = {};
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CDeclTestThing>(); }
};

// Its address is what the MD_GLOBAL record registers, so it must be an object that lives as long
// as the registry does.
FLOAT dtt_fGravity = 9.81f;

constexpr SDeclEnumEntry _adeeColor[] = {
  {DTC_RED, "DTC_RED", "Red"},
  {DTC_GREEN, "DTC_GREEN", "Green"},
  {DTC_BLUE, "DTC_BLUE", ""},
};
constexpr SDeclMember _admBase[] = {
  MD_MEMBER(CDeclTestBase, dtb_iID, "INDEX").Alias("1"),
};
// Hint values are plain text and stay so: "10.0f" comes back with its suffix and is compared as a
// string.
constexpr SDeclHint _adhSpeed[] = {{"min", "0"}, {"max", "10.0f"}};
// "Event" is written with a capital here and looked up as "EVENT" and "event", which shows that
// hint names are matched without regard to case.
constexpr SDeclHint _adhThing[] = {{"thumbnail", "Thumbs/Thing.tex"}, {"Event", "Touched"}};
// Outermost dimension first, in the order of the C++ declaration [3][2].
constexpr SLONG _aslSlots[] = {3, 2};
// The order here is the order of dtst_astmMembers, which the tests index by number. mdByIndex(n)
// refers to the index given in a type record of the same block, not to its place in the list:
// mdByIndex(0) is the pointer type, although that is the second record of _adrThing.
constexpr SDeclMember _admThing[] = {
  MD_MEMBER(CDeclTestThing, dtt_fSpeed, "FLOAT").Display("Speed").Alias("1").Group("Motion").Precision(3).Hints(_adhSpeed),
  MD_MEMBER(CDeclTestThing, dtt_strName, "CString").Alias("2").Flags(MDF_NOTCOPIED),
  MD_MEMBER(CDeclTestThing, dtt_eColor, "EDeclTestColor").Alias("3"),
  MD_MEMBER(CDeclTestThing, dtt_pNext, mdByIndex(0)).Alias("4").Flags(MDF_OWNS),
  MD_MEMBER(CDeclTestThing, dtt_aiSlots, mdByIndex(1)).Alias("5"),
};
constexpr SDeclHint _adhGravity[] = {{"version", "2"}};

// The pointer record names CDeclTestThing three records before the class itself appears. That
// works because the link is by name and can be resolved later; the members' index links need their
// type records in this same block.
constexpr SDeclRecord _adrThing[] = {
  mdEnum<EDeclTestColor>("EDeclTestColor", _adeeColor),
  mdPointerType(0, "CDeclTestThing*", "CDeclTestThing"),
  mdArrayType(1, "INDEX[3][2]", "INDEX", 4, _aslSlots),
  mdStruct<CDeclTestBase>("CDeclTestBase").Base("CObject").Members(_admBase),
  mdStruct<CDeclTestThing>("CDeclTestThing").Format(7).Base("CDeclTestBase").Display("Test thing")
    .FormerName("CDeclTestOldThing").Members(_admThing).Hints(_adhThing),
  mdTypedef("DeclTestIndex", "INDEX", 4),
  MD_GLOBAL(dtt_fGravity, "FLOAT").Alias("gravity").Flags(MDGF_CONSOLEVAR | MDGF_SAVED).Hints(_adhGravity),
};
// The first string is the module name and must match the one passed to DeclareTestModule(), which
// is what gets the block run.
MD_DECLARE_BLOCK("DeclTestBlocks", "Thing", _adrThing);

// A class whose member type and base are never declared.
struct SDeclTestBroken {
  // Only gives the member an offset. The type that counts is the name in _admBroken, which has no
  // declaration.
  void *dtb_pMissing;
  INDEX dtb_iFine;
};
// One member that can't be bound and one that can, so that the test can tell a failed member from
// a failed class.
constexpr SDeclMember _admBroken[] = {
  MD_MEMBER(SDeclTestBroken, dtb_pMissing, "CDeclTestMissing"),
  MD_MEMBER(SDeclTestBroken, dtb_iFine, "INDEX"),
};
constexpr SDeclRecord _adrBroken[] = {
  mdStruct<SDeclTestBroken>("SDeclTestBroken").Base("CDeclTestNoBase").Members(_admBroken),
};
// A module of its own lets tests declare the sound block without pulling in this one and its log
// messages.
MD_DECLARE_BLOCK("DeclTestBroken", "Broken", _adrBroken);

// Runs a test module's blocks once per process.
void DeclareTestModule(const char *strModule) {
  // Built-in types come first because the blocks refer to INDEX, FLOAT, CString and CObject.
  // Repeating the call is harmless: a second run adds no types.
  mdDeclareBuiltinTypes();
  // The registry outlives a single test, and tests may run alone or in any order. So each test
  // calls this, and the module's presence stops its blocks from being run twice.
  if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
}

// Gives null both for an unknown name and for a type of another kind, so the downcast happens only
// when the kind proves it right.
CDataType_Struct *FindStruct(const char *strName) {
  CDataType *pdt = mdFindDataTypeByName(strName);
  return pdt != nullptr && pdt->dt_slKind == DTK_STRUCT ? static_cast<CDataType_Struct *>(pdt) : nullptr;
}

}  // namespace

TEST(DeclareBlocks, DeclaresClassWithMembersFoundByNameAndFormerName) {
  DeclareTestModule("DeclTestBlocks");
  CDataType_Struct *pdts = FindStruct("CDeclTestThing");
  ASSERT_NE(pdts, nullptr);
  // A former name leads to the very same type object, not to an alias type, both through its own
  // lookup and through the one that accepts any name.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("CDeclTestOldThing")), pdts);
  EXPECT_EQ(mdFindDataTypeAnyName(IDENT("CDeclTestOldThing")), pdts);
  // The slot behind mdTypeOf was filled by the mdStruct<> record; mdGetDataType() of the test
  // class depends on it.
  EXPECT_EQ(mdTypeOf<CDeclTestThing>(), pdts);
  EXPECT_EQ(pdts->dt_pmodModule, modFindModule("DeclTestBlocks"));
  EXPECT_EQ(pdts->dt_slFormat, 7);
  EXPECT_EQ(pdts->dt_slSize, (SLONG)sizeof(CDeclTestThing));
  EXPECT_STREQ(pdts->dtst_idDisplayName.GetName(), "Test thing");
  EXPECT_EQ(pdts->dtst_dtlBase.GetDataType(), FindStruct("CDeclTestBase"));
  ASSERT_NE(pdts->FindHint("EVENT"), nullptr);
  EXPECT_STREQ(pdts->FindHint("event")->hnt_strValue, "Touched");

  // Five are the class's own members; dtb_iID of the base is not repeated here. The assertion is
  // fatal because the lines below index the array.
  ASSERT_EQ(pdts->dtst_ctMembers, 5);
  const CDataType_StructMember &stmSpeed = pdts->dtst_astmMembers[0];
  EXPECT_STREQ(stmSpeed.stm_idName.GetName(), "dtt_fSpeed");
  EXPECT_STREQ(stmSpeed.stm_idDisplayName.GetName(), "Speed");
  EXPECT_STREQ(stmSpeed.stm_idAlias.GetName(), "1");
  EXPECT_STREQ(stmSpeed.stm_idGroup.GetName(), "Motion");
  EXPECT_EQ(stmSpeed.stm_ubPrecision, 3);
  EXPECT_EQ(stmSpeed.stm_dtlType.GetDataType(), mdFindDataTypeByName("FLOAT"));
  ASSERT_NE(stmSpeed.FindHint("max"), nullptr);
  EXPECT_STREQ(stmSpeed.FindHint("max")->hnt_strValue, "10.0f");

  // Offsets are the object's own, past the virtual table and the base.
  CDeclTestThing thing;
  const UBYTE *pubThing = (const UBYTE *)&thing;
  // Must stay in the order of _admThing, since address i is compared with member i.
  const void *apvMembers[] = {&thing.dtt_fSpeed, &thing.dtt_strName, &thing.dtt_eColor, &thing.dtt_pNext, &thing.dtt_aiSlots};
  for (INDEX i = 0; i < 5; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_slOffset, (SLONG)((const UBYTE *)apvMembers[i] - pubThing)) << i;
  }
  EXPECT_EQ(pdts->dtst_astmMembers[1].stm_ulFlags, MDF_NOTCOPIED);
  EXPECT_EQ(pdts->dtst_astmMembers[3].stm_ulFlags, MDF_OWNS);

  // Index links were bound at once to the block's own types.
  CDataType *pdtPointer = pdts->dtst_astmMembers[3].stm_dtlType.dtl_pdtType;
  // dtl_pdtType is read raw, without a GetDataType() call that might do the binding itself, so
  // this really shows the state processing left behind.
  ASSERT_NE(pdtPointer, nullptr);
  EXPECT_EQ(pdtPointer, mdFindDataTypeByName("CDeclTestThing*"));
  EXPECT_EQ(pdtPointer->GetElementLink()->GetDataType(), pdts);
  CDataType *pdtArray = pdts->dtst_astmMembers[4].stm_dtlType.dtl_pdtType;
  ASSERT_NE(pdtArray, nullptr);
  ASSERT_EQ(pdtArray->dt_slKind, DTK_ARRAY);
  CDataType_Array *pdta = static_cast<CDataType_Array *>(pdtArray);
  ASSERT_EQ(pdta->dta_ctDimensions, 2);
  EXPECT_EQ(pdta->dta_aslDimensions[0], 3);
  EXPECT_EQ(pdta->dta_aslDimensions[1], 2);
  // 3 * 2 * 4 = 24, worked out from the declared element size; GetMemorySize() is compared with
  // the real array on its own.
  EXPECT_EQ(pdta->dt_slSize, 24);
  EXPECT_EQ(pdta->GetMemorySize(), (SLONG)sizeof(thing.dtt_aiSlots));
}

TEST(DeclareBlocks, DeclaresEnumerationsTypedefsAndGlobals) {
  DeclareTestModule("DeclTestBlocks");
  CDataType *pdtColor = mdFindDataTypeByName("EDeclTestColor");
  ASSERT_NE(pdtColor, nullptr);
  EXPECT_EQ(mdTypeOf<EDeclTestColor>(), pdtColor);
  ASSERT_EQ(pdtColor->dt_slKind, DTK_VALUEFIELD);
  CDataType_ValueField *pdtvf = static_cast<CDataType_ValueField *>(pdtColor);
  EXPECT_FALSE(pdtvf->dtvf_bFlagSet);
  ASSERT_EQ(pdtvf->dtvf_ctEntries, 3);
  ASSERT_NE(pdtvf->FindEntryByValue(DTC_BLUE), nullptr);
  EXPECT_STREQ(pdtvf->FindEntryByValue(DTC_BLUE)->vfe_strName, "DTC_BLUE");
  EXPECT_STREQ(pdtvf->FindEntryByName("DTC_GREEN")->vfe_strDisplayText, "Green");

  CDataType *pdtTypedef = mdFindDataTypeByName("DeclTestIndex");
  ASSERT_NE(pdtTypedef, nullptr);
  EXPECT_EQ(pdtTypedef->dt_slKind, DTK_TYPEDEF);
  // The link goes one step only: it gives INDEX, which is itself a typedef, and not the SLONG
  // behind it.
  EXPECT_EQ(pdtTypedef->GetElementLink()->GetDataType(), mdFindDataTypeByName("INDEX"));

  CDeclaredGlobal *pdg = mdFindGlobal("dtt_fGravity");
  ASSERT_NE(pdg, nullptr);
  // The global is registered by address and not copied, so a write through dg_pvAddress reaches
  // dtt_fGravity itself.
  EXPECT_EQ(pdg->dg_pvAddress, (void *)&dtt_fGravity);
  EXPECT_STREQ(pdg->dg_idAlias.GetName(), "gravity");
  EXPECT_EQ(pdg->dg_ulFlags, MDGF_CONSOLEVAR | MDGF_SAVED);
  EXPECT_EQ(pdg->dg_dtlType.GetDataType(), mdFindDataTypeByName("FLOAT"));
  EXPECT_EQ(pdg->dg_pmodModule, modFindModule("DeclTestBlocks"));
  ASSERT_NE(pdg->FindHint("Version"), nullptr);
  EXPECT_STREQ(pdg->FindHint("Version")->hnt_strValue, "2");
  EXPECT_EQ(mdFindGlobal("dtt_fNoSuchGlobal"), nullptr);
  EXPECT_EQ(mdFindGlobal(""), nullptr);
}

TEST(DeclareBlocks, DeclaredClassesPassChecking) {
  DeclareTestModule("DeclTestBlocks");
  // Capture starts after the declaration, so only messages of the checking calls below are
  // counted.
  CLogLines lc(LL_ERROR | LL_WARNING);
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink("CDeclTestThing"), "<root>"));
  EXPECT_TRUE(mdCheckDataType(SDataTypeLink("EDeclTestColor"), "<root>"));
  const std::vector<std::string> astrLines = lc.Lines();
  // The streamed astrLines[0] is evaluated only when the expectation fails, that is, when there is
  // at least one line; on success the empty vector is not indexed.
  EXPECT_TRUE(astrLines.empty()) << astrLines[0];
  EXPECT_TRUE(mdFindDataTypeByName("EDeclTestColor")->IsPlain());
}

TEST(DeclareBlocks, UndeclaredTypesAreReportedByTheCheckingPass) {
  DeclareTestModule("DeclTestBroken");
  CDataType_Struct *pdts = FindStruct("SDeclTestBroken");
  ASSERT_NE(pdts, nullptr);
  // Accepted at declaration time: the links simply stay unbound.
  EXPECT_EQ(pdts->dtst_astmMembers[0].stm_dtlType.GetDataType(), nullptr);
  // An undeclared base is treated like an undeclared member type: the name is kept in the link and
  // no type is found.
  EXPECT_EQ(pdts->dtst_dtlBase.GetDataType(), nullptr);

  // Has to come before mdUpdateDataTypes(), whose messages are the subject here.
  CLogLines lc(LL_ERROR | LL_WARNING);
  // The pass takes no type, so it may also write about types other tests left in the registry.
  // Has() therefore looks for single lines and the test doesn't compare the whole log.
  mdUpdateDataTypes();
  EXPECT_TRUE(lc.Has("Undeclared type: CDeclTestMissing used by SDeclTestBroken::dtb_pMissing\n"));
  EXPECT_TRUE(lc.Has("SDeclTestBroken is derived from undeclared type CDeclTestNoBase\n"));
  // Besides one line for each missing name, the class that uses them is reported too.
  EXPECT_TRUE(lc.Has("Can't update type SDeclTestBroken\n"));
  // The class stays usable for the members that bound.
  EXPECT_EQ(pdts->dtst_astmMembers[1].stm_dtlType.GetDataType(), mdFindDataTypeByName("INDEX"));
}

// ---- Blocks run directly ----------------------------------------------------

namespace {

// mdMember takes name and offset by hand, since no C++ class stands behind CDeclTestUserA.
constexpr SDeclMember _admUserA[] = {mdMember(mdByIndex(0), "dta_ptr", 0)};
// CDeclTestShared is declared by neither block. The smart pointer type can still be made and
// registered under its own name.
constexpr SDeclRecord _adrPtrFirst[] = {
  mdSmartPointerType(0, "Ptr<CDeclTestShared>", "CDeclTestShared"),
  mdStructType("CDeclTestUserA", 8).Members(_admUserA),
};
// Not tied to a module by MD_DECLARE_BLOCK; the test passes it to mdProcessDeclarations() itself
// and so controls when it runs.
constexpr SDeclBlock _dbPtrFirst = {"", "PtrFirst", _adrPtrFirst};
// The same smart pointer again, at another index.
constexpr SDeclMember _admUserB[] = {mdMember(mdByIndex(3), "dtb_ptr", 0)};
// Index 3 in a block of two records: indexes are labels that may leave gaps, and need not fit the
// number of records.
constexpr SDeclRecord _adrPtrSecond[] = {
  mdSmartPointerType(3, "Ptr<CDeclTestShared>", "CDeclTestShared"),
  mdStructType("CDeclTestUserB", 8).Members(_admUserB),
};
constexpr SDeclBlock _dbPtrSecond = {"", "PtrSecond", _adrPtrSecond};

TEST(DeclareBlocks, PointerTypesDeclaredByTwoBlocksAreOneType) {
  mdDeclareBuiltinTypes();
  // Taken as a baseline because the registry already holds the built-in types and whatever earlier
  // tests declared.
  const INDEX ctBefore = mdGetDataTypeCount();
  mdProcessDeclarations(&_dbPtrFirst);
  // The table that resolves mdByIndex() is emptied after each block, so index 0 of this block
  // means nothing to the next.
  EXPECT_EQ(mdGetBlockTypeCount(), 0);
  // Sampled after the first block, so it already includes the one pointer type that is meant to
  // survive.
  const INDEX ctSmartPointers = md_pdtCDataType_SmartPointer->dt_mcMemory.mc_slLiveObjects;
  mdProcessDeclarations(&_dbPtrSecond);
  // The second record was made, found registered and deleted again.
  EXPECT_EQ(md_pdtCDataType_SmartPointer->dt_mcMemory.mc_slLiveObjects, ctSmartPointers);
  // Three new types: the smart pointer, CDeclTestUserA and CDeclTestUserB. Registering the pointer
  // twice would give four.
  EXPECT_EQ(mdGetDataTypeCount(), ctBefore + 3);
  CDataType *pdtPtr = mdFindDataTypeByName("Ptr<CDeclTestShared>");
  ASSERT_NE(pdtPtr, nullptr);
  // Index 0 of the first block and index 3 of the second must both end at the registered object.
  // If the second link kept the duplicate, it would point to a deleted type.
  EXPECT_EQ(FindStruct("CDeclTestUserA")->dtst_astmMembers[0].stm_dtlType.dtl_pdtType, pdtPtr);
  EXPECT_EQ(FindStruct("CDeclTestUserB")->dtst_astmMembers[0].stm_dtlType.dtl_pdtType, pdtPtr);
}

// Function types: not registered, arguments kept as given, method links.
constexpr SDeclArgument _adaFunction[] = {{"CString", "strLast"}, {mdByIndex(0), "pthFirst", 0}};
// The link has to go by index, because a function type can't be found by name.
constexpr SDeclTypeLink _adtlMethods[] = {mdByIndex(1)};
// The "Touch" record is incomplete as it stands: return type, arguments and slot are added by the
// test to its own copy.
constexpr SDeclRecord _adrFunctions[] = {
  mdPointerType(0, "CDeclTestOwner*", "CDeclTestOwner"),
  mdLinkKindType(DTK_FUNCTION, 1, "Touch", "CDeclTestOwner", 0).Flags(DTF_REMOTECALL | DTF_RELIABLE),
  mdStructType("CDeclTestOwner", 4).Methods(_adtlMethods),
};

TEST(DeclareBlocks, FunctionTypesAreNotRegisteredAndLinkFromTheirClass) {
  mdDeclareBuiltinTypes();
  // Copied because the constant records can't be changed and the slot added below is a local
  // variable.
  SDeclRecord adr[] = {_adrFunctions[0], _adrFunctions[1], _adrFunctions[2]};
  adr[1].dr_ddt.ddt_dtlReturn = mdByName("void");
  adr[1].dr_ddt.ddt_adaArguments = _adaFunction;
  CDataType *pdtSlot = nullptr;
  // Processing stores the new type here. As function types stay out of the registry, the slot
  // gives the test direct access to it, apart from the class's method link.
  adr[1].dr_ddt.ddt_ppdtSlot = &pdtSlot;
  const SDeclBlock db = {"", "Functions", adr};
  mdProcessDeclarations(&db);

  ASSERT_NE(pdtSlot, nullptr);
  EXPECT_EQ(mdFindDataTypeByName("Touch"), nullptr);
  CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdtSlot);
  EXPECT_EQ(pdtf->dt_ulFlags, DTF_REMOTECALL | DTF_RELIABLE);
  EXPECT_EQ(pdtf->dtfn_dtlOwner.GetDataType(), FindStruct("CDeclTestOwner"));
  EXPECT_EQ(pdtf->dtfn_dtlReturn.GetDataType(), md_pdtVoid);
  // List order is kept whatever the names suggest: argument 0 is strLast and argument 1 is
  // pthFirst.
  ASSERT_EQ(pdtf->dtfn_ctArguments, 2);
  EXPECT_STREQ(pdtf->dtfn_afnaArguments[0].fna_strName, "strLast");
  EXPECT_EQ(pdtf->dtfn_afnaArguments[1].fna_dtlType.dtl_pdtType, mdFindDataTypeByName("CDeclTestOwner*"));
  CDataType_Struct *pdts = FindStruct("CDeclTestOwner");
  ASSERT_EQ(pdts->dtst_ctMethods, 1);
  // The method's index link and the slot lead to one object; no second function type is made for
  // the class.
  EXPECT_EQ(pdts->dtst_adtlMethods[0].GetDataType(), pdtf);
  // No operation list: no table, no declared bits.
  EXPECT_EQ(pdts->dt_pdtfOperations, nullptr);
  EXPECT_EQ(pdts->dtst_ulDeclaredOperationBits, 0u);
}

TEST(DeclareBlocks, GlobalOnlyBlockMakesNoType) {
  mdDeclareBuiltinTypes();
  // Static because the registry keeps the address after the test has ended; an automatic variable
  // would leave it dangling.
  static INDEX dtt_iLonely = 3;
  const SDeclRecord adr[] = {MD_GLOBAL(dtt_iLonely, "INDEX")};
  const SDeclBlock db = {"", "Lonely", adr};
  const INDEX ctTypes = mdGetDataTypeCount();
  mdProcessDeclarations(&db);
  // Globals are kept apart from types, so the count must not move.
  EXPECT_EQ(mdGetDataTypeCount(), ctTypes);
  EXPECT_EQ(mdGetBlockTypeCount(), 0);
  ASSERT_NE(mdFindGlobal("dtt_iLonely"), nullptr);
  EXPECT_EQ(mdFindGlobal("dtt_iLonely")->dg_pmodModule, nullptr);
}

TEST(DeclareBlocks, UnknownRecordTypeOrKindAbandonsTheBlock) {
  mdDeclareBuiltinTypes();
  struct SCase {
    const char *c_strFirst;
    SDeclRecord c_drBad;
    const char *c_strLast;
    const char *c_strError;
  };
  // One record type that is refused, then two refused kinds, the named DTK_RESERVED and the bare
  // number 18. Every case has its own struct names, since a type registered by one case is still
  // there in the next.
  const SCase acases[] = {
    {"CDeclTestBadRecordA", SDeclRecord(3), "CDeclTestBadRecordB",
     "Unknown declaration type encountered in declaration data.\n"},
    {"CDeclTestBadKindA", mdLinkKindType(DTK_RESERVED, 0, "Reserved", "", 0), "CDeclTestBadKindB",
     "Unknown data type type encountered in declaration data.\n"},
    {"CDeclTestBadKind2A", mdLinkKindType(18, 0, "Beyond", "", 0), "CDeclTestBadKind2B",
     "Unknown data type type encountered in declaration data.\n"},
  };
  for (const SCase &c : acases) {
    // The bad record sits between two good ones, which shows where processing stops.
    const SDeclRecord adr[] = {mdStructType(c.c_strFirst, 4), c.c_drBad, mdStructType(c.c_strLast, 4)};
    const SDeclBlock db = {"", "Bad", adr};
    // A fresh capture for each case: the last two expect the same text, and a line left from one
    // could satisfy the other.
    CLogLines lc(LL_ERROR | LL_WARNING);
    mdProcessDeclarations(&db);
    EXPECT_TRUE(lc.Has(c.c_strError)) << c.c_strFirst;
    // No rollback takes place: what came before the bad record stays registered, what comes after
    // it is not made.
    EXPECT_NE(mdFindDataTypeByName(c.c_strFirst), nullptr) << c.c_strFirst;
    EXPECT_EQ(mdFindDataTypeByName(c.c_strLast), nullptr) << c.c_strLast;
    // The index table is emptied on the failure path too, so an abandoned block can't leak its
    // indexes into the next one.
    EXPECT_EQ(mdGetBlockTypeCount(), 0);
  }
}

TEST(DeclareBlocks, RecordsThatMakeNoTypeAreSkipped) {
  mdDeclareBuiltinTypes();
  const INDEX ctTypes = mdGetDataTypeCount();
  const SDeclRecord adr[] = {
    mdLinkKindType(DTK_SIMPLE, 0, "DeclTestSimple", "", 4),
    mdLinkKindType(DTK_VOID, 0, "DeclTestVoid", "", 0),
    mdLinkKindType(DTK_UNKNOWN, 0, "DeclTestUnknown", "", 0),
    mdStructType("CDeclTestAfterSkipped", 4),
  };
  const SDeclBlock db = {"", "Skipped", adr};
  mdProcessDeclarations(&db);
  // Four records, one type: the first three are passed over without ending the block, unlike the
  // refused kinds above.
  EXPECT_EQ(mdGetDataTypeCount(), ctTypes + 1);
  EXPECT_NE(mdFindDataTypeByName("CDeclTestAfterSkipped"), nullptr);
}

}  // namespace
