/*
 * Checks how type records are created, linked, sized, searched for operations and deleted. Most
 * tests build small types with the rtt factories, which register them in a global registry unless
 * told otherwise, and then ask the records about each other through links that bind by name.
 * Registered types outlive their test, so names carry a prefix for each group and must not be
 * reused. The tests of memory counts use local CDataType objects as counters instead, and there
 * the type must stay the same from an object's creation to its deletion.
 */
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace rtt;

// Default-constructed records belong to no registry or file yet, hence the -1 indices. A record
// without a partner is its own twin, so dt_pdtTwin can be followed without a null check.
TEST(DataTypeKinds, KindClassesCarryTheirCodeAndFreshState) {
  CDataType_Simple dts;
  CDataType_ValueField dtvf;
  CDataType_Pointer dtp;
  CDataType_Reference dtr;
  CDataType_Array dta;
  CDataType_Struct dtst;
  CDataType_CStaticArray dtsa;
  CDataType_CStaticStackArray dtssa;
  CDataType_CDynamicContainer dtdc;
  CDataType_Function dtf;
  CDataType_Void dtv;
  CDataType_SmartPointer dtsp;
  CDataType_Handle dth;
  CDataType_Typedef dttd;
  CDataType_Unknown dtu;
  const struct { CDataType *pdt; SLONG slKind; } aCases[] = {
    {&dts, DTK_SIMPLE}, {&dtvf, DTK_VALUEFIELD}, {&dtp, DTK_POINTER}, {&dtr, DTK_REFERENCE},
    {&dta, DTK_ARRAY}, {&dtst, DTK_STRUCT}, {&dtsa, DTK_CSTATICARRAY}, {&dtssa, DTK_CSTATICSTACKARRAY},
    {&dtdc, DTK_CDYNAMICCONTAINER}, {&dtf, DTK_FUNCTION}, {&dtv, DTK_VOID}, {&dtsp, DTK_SMARTPOINTER},
    {&dth, DTK_HANDLE}, {&dttd, DTK_TYPEDEF}, {&dtu, DTK_UNKNOWN},
  };
  // The trace adds the kind code to a failure message, since the expectations are the same for
  // every case in the loop.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slKind);
    EXPECT_EQ(c.pdt->dt_slKind, c.slKind);
    EXPECT_EQ(c.pdt->dt_iIndex, -1);
    EXPECT_EQ(c.pdt->dt_iFileIndex, -1);
    EXPECT_EQ(c.pdt->dt_pdtTwin, c.pdt);
    EXPECT_EQ(c.pdt->dt_ulLayoutCRC, 0u);
    EXPECT_EQ(c.pdt->dt_mcMemory.mc_slLiveObjects, 0);
  }
  EXPECT_EQ(dtf.dtfn_iMethodNumber, -1);
  EXPECT_TRUE(dtst.dtst_dtlBase.IsEmpty());
}

// The type given to new is charged with the record, and deletion has to uncount from the same one.
// The global pointer is therefore swapped before the record is made and put back only after it is
// deleted.
TEST(DataTypeKinds, RecordsAreChargedToTheirStatisticsTypeAndUncountedOnDelete) {
  CDataType dtStatistics;
  CDataType *pdtSaved = md_pdtCDataType_Struct;
  md_pdtCDataType_Struct = &dtStatistics;
  CDataType_Struct *pdts = new (md_pdtCDataType_Struct) CDataType_Struct;
  EXPECT_EQ(pdts->mdGetDataType(), &dtStatistics);
  EXPECT_EQ(dtStatistics.dt_mcMemory.mc_slLiveObjects, 1);
  mdDeleteDataType(pdts);
  EXPECT_EQ(dtStatistics.dt_mcMemory.mc_slLiveObjects, 0);
  EXPECT_EQ(dtStatistics.dt_mcMemory.mc_slLiveBytes, 0);
  md_pdtCDataType_Struct = pdtSaved;
}

// An object of a reflected class that answers a type of the test's own.
CDataType *dtt_pdtThing = nullptr;
// The type is read from the global at the time of the question, not stored in the object.
// dtt_pdtThing must therefore hold the same type when an object is deleted as when it was created,
// or the counts would no longer match.
class CCountedThing : public CObject {
public:
  INDEX ct_iValue = 0;
  explicit CCountedThing(INDEX i) : ct_iValue(i) {}
  CDataType *mdGetDataType(void) const override { return dtt_pdtThing; }
};

TEST(DataTypeKinds, OwningContainersDeleteObjectsWithTheirOwnType) {
  CDataType dtThing;
  dtt_pdtThing = &dtThing;
  const SLONG slLiveBefore = dtThing.dt_mcMemory.mc_slLiveObjects;
  const SLONG slBytesBefore = dtThing.dt_mcMemory.mc_slLiveBytes;
  {
    // The second template argument makes the container own its objects. The live count goes from 3
    // to 2 with RemoveAndDelete and to 0 with DeleteAll; the object added last is left for the
    // destructor at the end of the block.
    CDynamicContainer<CCountedThing, true> dc;
    for (INDEX i = 0; i < 3; i++) dc.Add(new (dtt_pdtThing) CCountedThing(i));
    EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore + 3);
    dc.RemoveAndDelete(dc[1]);
    EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore + 2);
    dc.DeleteAll();
    EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore);
    EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveBytes, slBytesBefore);
    // The destructor of an owning list deletes the same way.
    dc.Add(new (dtt_pdtThing) CCountedThing(7));
  }
  EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore);

  // The delete family: typed uncounts with the object's type, untyped with
  // none; slots keep their pointer; null is ignored.
  CCountedThing *pct = new (dtt_pdtThing) CCountedThing(1);
  obDeleteTyped(pct);
  // Only the object is gone: the caller's pointer is not cleared and must not be followed any
  // more.
  EXPECT_NE(pct, nullptr);
  EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore);
  CCountedThing *pctNull = nullptr;
  obDeleteTyped(pctNull);
  obDeleteUntyped(pctNull);
  obDeleteObject(pctNull);
  memDeleteObject(pctNull);
  EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore);
  // Created with no type, so it was never counted; the untyped delete matches that and leaves the
  // count unchanged.
  CCountedThing *pctUntyped = new (nullptr) CCountedThing(2);
  obDeleteUntyped(pctUntyped);
  EXPECT_EQ(dtThing.dt_mcMemory.mc_slLiveObjects, slLiveBefore);
  // dtThing is a local, so the global must not keep pointing at it after the test.
  dtt_pdtThing = nullptr;
}

TEST(DataTypeKinds, DeletingALinkedTypeResetsItsTwin) {
  // Left out of the registry (FALSE) because the test deletes it itself. The two records are then
  // linked both ways, and deleting one must turn the other back into its own twin, or dtCurrent
  // would keep a pointer to freed memory.
  CDataType_Simple *pdtStored = Simple("DTK.Twin", 4, DTF_PLAIN, nullptr, FALSE);
  CDataType_Simple dtCurrent;
  pdtStored->dt_pdtTwin = &dtCurrent;
  dtCurrent.dt_pdtTwin = pdtStored;
  mdDeleteDataType(pdtStored);
  EXPECT_EQ(dtCurrent.dt_pdtTwin, &dtCurrent);
}

// The declared size of a pointer is 4 whatever the platform, while GetMemorySize uses the pointer
// size of the running process. With 8-byte pointers the [2][3] array takes 2 * 3 * 8 = 48 bytes. A
// typedef takes the size of the type it names, and an array whose element type cannot be found
// reports 0.
TEST(DataTypeKinds, MemorySizeFollowsThisProcessWhileTheDeclaredSizeStays) {
  CDataType_Simple *pdtLong = Simple("DTK.Mem.LONG", 4);
  CDataType_Pointer *pdtp = LinkKind<CDataType_Pointer>("DTK.Mem.LONG*", 4, SDataTypeLink(pdtLong));
  CDataType_Array *pdta = Array("DTK.Mem.LONG*[2][3]", SDataTypeLink(pdtp), {2, 3});
  CDataType_Typedef *pdttd = LinkKind<CDataType_Typedef>("DTK.Mem.Alias", 4, SDataTypeLink("DTK.Mem.LONG"));
  CDataType_Array *pdtaUnbound = Array("DTK.Mem.Nothing[4]", SDataTypeLink("DTK.Mem.Nothing"), {4});
  EXPECT_EQ(pdtp->dt_slSize, 4);
  EXPECT_EQ(pdtp->GetMemorySize(), (SLONG)sizeof(void *));
  EXPECT_EQ(pdta->GetMemorySize(), (SLONG)(6 * sizeof(void *)));
  EXPECT_EQ(pdttd->GetMemorySize(), 4);
  EXPECT_EQ(pdtaUnbound->GetMemorySize(), 0);
}

TEST(DataTypeLink, BindsByNameOnFirstUseAndRetriesUnknownNames) {
  // A name of its own on every run of the test.
  static INDEX iRun = 0;
  // The registry keeps the type after the test, so with a fixed name a repeated run in the same
  // process would find it at once and the null checks below would fail. The first run uses
  // "DTL.Later.0", the next "DTL.Later.1".
  const CString strName = CString::PrintF("DTL.Later.%1", iRun++);
  SDataTypeLink dtl(strName);
  EXPECT_EQ(dtl.GetDataType(), nullptr);
  // Asked twice on purpose: a failed lookup is not remembered as final, so the same link can still
  // bind once the type is registered.
  EXPECT_EQ(dtl.GetDataType(), nullptr);
  EXPECT_STREQ(dtl.GetName().GetName(), strName);
  CDataType_Simple *pdt = Simple(strName, 4);
  EXPECT_EQ(dtl.GetDataType(), pdt);
  // The successful lookup has stored the pointer in the link.
  EXPECT_EQ(dtl.dtl_pdtType, pdt);

  // From a pointer: no name of its own, the type's name is reported.
  SDataTypeLink dtlPointer(pdt);
  EXPECT_TRUE(dtlPointer.dtl_idName.IsEmpty());
  EXPECT_STREQ(dtlPointer.GetName().GetName(), strName);

  SDataTypeLink dtlEmpty("");
  EXPECT_TRUE(dtlEmpty.IsEmpty());
  EXPECT_TRUE(dtlEmpty.GetName().IsEmpty());
  EXPECT_EQ(dtlEmpty.GetDataType(), nullptr);
  dtlPointer.Clear();
  EXPECT_TRUE(dtlPointer.IsEmpty());
}

TEST(DataTypeLink, ResolveLeavesAPendingExceptionForAnUnknownName) {
  CExceptionContext ec(&exc_ecRoot);
  SDataTypeLink dtl("DTL.Missing");
  // Failure is reported twice over: the result is null and the exception waits in the context that
  // was passed in. A plain GetDataType on an unknown name gives only the null.
  EXPECT_EQ(dtl.Resolve_t(ec), nullptr);
  ASSERT_TRUE(ec.HasException());
  EXPECT_STREQ(ec.GetText(), "Cannot resolve type 'DTL.Missing'");

  CExceptionContext ecGood(&exc_ecRoot);
  CDataType_Simple *pdt = Simple("DTL.Present", 4);
  EXPECT_EQ(SDataTypeLink("DTL.Present").Resolve_t(ecGood), pdt);
  EXPECT_FALSE(ecGood.HasException());
}

TEST(DataTypeFunctions, ListFillsTheEntriesOfItsBits) {
  // The list ends at the entry with bit 0, so DTOB_DELETE behind it is never entered. An entry
  // must name exactly one bit; 0x3 has two and is passed over without ending the list.
  const SDataTypeOperation adto[] = {
    {DTOB_CONSTRUCT, mdOperation(&DummyOperation)},
    {DTOB_NEW, mdOperation(&DummyOperation)},
    {0x3, mdOperation(&DummyOperation)},  // not a single bit: skipped
    {DTOB_VERIFY, mdOperation(&DummyOperation)},
    {0, nullptr},
    {DTOB_DELETE, mdOperation(&DummyOperation)},  // after the end
  };
  CDataTypeFunctions dtf(adto);
  EXPECT_EQ(dtf.GetOperationBits(), DTOB_CONSTRUCT | DTOB_NEW | DTOB_VERIFY);
  EXPECT_NE(dtf.GetOperation(DTO_CONSTRUCT), nullptr);
  EXPECT_EQ(dtf.GetOperation(DTO_DELETE), nullptr);
  // Indices outside the table, at either end, give null instead of reading past it.
  EXPECT_EQ(dtf.GetOperation(DTO_COUNT), nullptr);
  EXPECT_EQ(dtf.GetOperation(-1), nullptr);
  // 0x1000000 is 1 << 24, so the answer is 24. The next bit up, 1 << 25, is already outside the
  // accepted range and gives -1, as does an empty mask.
  EXPECT_EQ(mdOperationFromBit(0x1000000), 24);
  EXPECT_EQ(mdOperationFromBit(0x2000000), -1);
  EXPECT_EQ(mdOperationFromBit(0), -1);
}

TEST(DataTypeFindOperation, ClassesInheritEntriesOtherKindsDoNot) {
  static INDEX ctCalls = 0;
  // Only the addresses are compared; the functions are not called. Their bodies differ, so a
  // linker that merges identical functions cannot give both the same address.
  static void (*const pfBase)(void) = [] { ctCalls += 1; };
  static void (*const pfMiddle)(void) = [] { ctCalls += 2; };
  CDataTypeFunctions *pdtfBase = new (nullptr) CDataTypeFunctions;
  pdtfBase->SetOperationBit(DTOB_POSTREAD, pfBase);
  pdtfBase->SetOperationBit(DTOB_GETNAME, pfBase);
  CDataTypeFunctions *pdtfMiddle = new (nullptr) CDataTypeFunctions;
  pdtfMiddle->SetOperationBit(DTOB_GETNAME, pfMiddle);
  Struct("DFO.Base", 4, "", {}, 0, pdtfBase);
  Struct("DFO.Middle", 4, "DFO.Base", {}, 0, pdtfMiddle);
  CDataType_Struct *pdtLeaf = Struct("DFO.Leaf", 4, "DFO.Middle", {});

  // The search starts at the class and goes up base by base, and the nearest entry wins. Leaf has
  // no table of its own: GETNAME is found in Middle, which hides the one in Base, while POSTREAD
  // is missing in Middle and comes from Base.
  EXPECT_EQ(pdtLeaf->FindOperation(DTO_GETNAME), pfMiddle);
  EXPECT_EQ(pdtLeaf->FindOperation(DTO_POSTREAD), pfBase);
  EXPECT_EQ(pdtLeaf->FindOperation(DTO_VERIFY), nullptr);
  EXPECT_EQ(pdtLeaf->FindOperation(DTO_COUNT), nullptr);

  CDataType_Pointer *pdtp = LinkKind<CDataType_Pointer>("DFO.Leaf*", 4, SDataTypeLink("DFO.Leaf"));
  CDataType_Typedef *pdttd = LinkKind<CDataType_Typedef>("DFO.Alias", 4, SDataTypeLink("DFO.Base"));
  // The types they refer to do have a POSTREAD entry, yet neither a pointer nor a typedef looks
  // there.
  EXPECT_EQ(pdtp->FindOperation(DTO_POSTREAD), nullptr);
  EXPECT_EQ(pdttd->FindOperation(DTO_POSTREAD), nullptr);

  // A base that is not declared ends the search without harm.
  CDataType_Struct *pdtOrphan = Struct("DFO.Orphan", 4, "DFO.NoSuchBase", {});
  EXPECT_EQ(pdtOrphan->FindOperation(DTO_POSTREAD), nullptr);
}

TEST(DataTypeOperationBits, ContainedOperationsPropagateThroughValuesNotPointers) {
  CDataType_Simple *pdtString = Simple("DOB.String", 4, 0, Operations(DTOB_READ | DTOB_WRITE));
  Simple("DOB.Float", 4);
  CDataType_Struct *pdtInner = Struct("DOB.Inner", 8, "", {{"DOB.String", "in_str", 0, 0}, {"DOB.Float", "in_f", 4, 0}},
                                      0, Operations(DTOB_POSTREAD));
  LinkKind<CDataType_CStaticStackArray>("CStaticStackArray<DOB.Inner>", 16, SDataTypeLink("DOB.Inner"));
  LinkKind<CDataType_Pointer>("DOB.Inner*", 4, SDataTypeLink("DOB.Inner"));
  LinkKind<CDataType_Handle>("Handle<DOB.Inner>", 4, SDataTypeLink("DOB.Inner"));
  // Its base DOB.Base is registered only afterwards. That works because links bind by name on
  // first use, which here is the update below.
  CDataType_Struct *pdtOuter = Struct("DOB.Outer", 32, "DOB.Base",
                                      {{"CStaticStackArray<DOB.Inner>", "out_ain", 0, 0},
                                       {"DOB.Inner*", "out_pin", 16, 0},
                                       {"Handle<DOB.Inner>", "out_hin", 20, 0}});
  Struct("DOB.Base", 4, "", {}, 0, Operations(DTOB_VERIFY));
  CDataType_Struct *pdtPointers = Struct("DOB.PointersOnly", 8, "", {{"DOB.Inner*", "po_pin", 0, 0}});

  const ULONG ulInner = DTOB_READ | DTOB_WRITE | DTOB_POSTREAD;
  // READ and WRITE come from the string member, POSTREAD from the class's own table.
  EXPECT_EQ(pdtInner->UpdateOperationFlags(), ulInner);
  // The stack array holds its elements by value and passes on the bits of Inner, and the base adds
  // VERIFY. The pointer and the handle add nothing, which the zero for DOB.PointersOnly shows for
  // the pointer alone.
  EXPECT_EQ(pdtOuter->UpdateOperationFlags(), ulInner | DTOB_VERIFY);
  EXPECT_EQ(pdtPointers->UpdateOperationFlags(), 0u);
  EXPECT_EQ(pdtString->UpdateOperationFlags(), DTOB_READ | DTOB_WRITE);
  // DTOB_COMPUTING must not remain set in the stored bits once the update is done.
  EXPECT_EQ(pdtOuter->dt_ulOperationBits & DTOB_COMPUTING, 0u);
}

// The tree contains an array of trees, so the update comes back to the class it started from and
// has to stop there instead of recursing without end.
TEST(DataTypeOperationBits, ASelfContainingClassIsVisitedOnce) {
  Simple("DOB.Tree.Name", 4, 0, Operations(DTOB_COPY));
  CDataType_CStaticStackArray *pdtssa = LinkKind<CDataType_CStaticStackArray>(
    "CStaticStackArray<DOB.Tree>", 16, SDataTypeLink("DOB.Tree"));
  CDataType_Struct *pdtTree = Struct("DOB.Tree", 20, "",
                                     {{"CStaticStackArray<DOB.Tree>", "tr_aChildren", 0, 0},
                                      {"DOB.Tree.Name", "tr_strName", 16, 0}},
                                     0, Operations(DTOB_POSTCHANGE));
  EXPECT_EQ(pdtTree->UpdateOperationFlags(), DTOB_POSTCHANGE | DTOB_COPY);
  // The inner visit of the tree added nothing to the array.
  EXPECT_EQ(pdtssa->dt_ulOperationBits, 0u);
  // The stored bits leave out those of the class's own table: POSTCHANGE is part of the returned
  // value only, while COPY, which comes from the name member, is stored.
  EXPECT_EQ(pdtTree->dt_ulOperationBits, DTOB_COPY);
}

TEST(DataTypeOperationBits, CheckingPassStoresTheBits) {
  Simple("DOB.Pass.Leaf", 4, 0, Operations(DTOB_SKIP));
  // DTOB_NEW is given twice, as declared bits and through the table. The declared bits are what
  // put it in dt_ulOperationBits, since bits from the table alone are not stored there; SKIP is
  // added from the member.
  CDataType_Struct *pdt = Struct("DOB.Pass.Holder", 4, "", {{"DOB.Pass.Leaf", "h_leaf", 0, 0}}, DTOB_NEW,
                                 Operations(DTOB_NEW));
  // Works on the registered types, so the holder gets its bits without a call of its own to
  // UpdateOperationFlags.
  mdUpdateDataTypes();
  EXPECT_EQ(pdt->dt_ulOperationBits, DTOB_NEW | DTOB_SKIP);
}
