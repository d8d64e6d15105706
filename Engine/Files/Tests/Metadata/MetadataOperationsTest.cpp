// The small metadata operations: the reader's position, marks, collecting
// from roots, member records and object descriptions in log lines.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Files/Metadata/MetadataOperations.h"
#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/NetObjectDescription.h"

namespace {

// The position is followed through one file: 0 before anything is opened, 20 once the version 10
// header is read, and 28 after the eight footer bytes.
TEST_F(ResourceTest, ReaderPositionFooterAndSimpleTypeMarks) {
  EXPECT_EQ(mdGetReaderPosition(), 0);
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  vst::Append(aub, {'M', 'E', 'T', 'A', 'E', 'N', 'D', ' '});
  vst::CReader rd(aub);
  CExceptionContext ec;
  rd.Open(ec);
  EXPECT_EQ(mdGetReaderPosition(), 20);
  mdReadFooter_t(ec);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mdGetReaderPosition(), 28);

  CDataType *pdtFloat = mdFindDataTypeByName("FLOAT");
  // The mark is kept for the registered type, which outlives this test, so it is cleared again and
  // read back as 0.
  mdSetSimpleTypeMark(pdtFloat, 3);
  EXPECT_EQ(mdGetSimpleTypeMark(pdtFloat), 3u);
  mdClearSimpleTypeMark(pdtFloat);
  EXPECT_EQ(mdGetSimpleTypeMark(pdtFloat), 0u);
}

TEST_F(ResourceTest, CollectingFromRootsSplitsOwnedAndReferredObjects) {
  // The file is built in place in memory taken from memAllocate under its own type, and goes back
  // through obDeleteObject at the end.
  CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
  CRtResource *presInFile = rtNew<CRtResource>();
  prf->AssignResourceID(presInFile, -1);
  CRtNode *pnRoot = rtNew<CRtNode>();
  pnRoot->rn_pnChild = rtNew<CRtNode>();
  // The root now has one link of each sort: a child of its own, and a resource that was assigned
  // to a file.
  pnRoot->rn_pRes = presInFile;

  CStaticStackArray<CMetaPointer> ampRoots, ampA, ampB;
  ampRoots.Push(CMetaPointer(mdTypeOf<CRtNode>(), pnRoot));
  ampA.Push(CMetaPointer());  // emptied first
  // The root and its child land in ampA, in that order, and the resource of the file lands in
  // ampB. ampA held an empty entry beforehand, so a count of 2 and not 3 shows that the call
  // empties it.
  mdCollectObjectsFromRoots(ampRoots, ampA, ampB, nullptr, FALSE);
  ASSERT_EQ(ampA.Count(), 2);
  EXPECT_EQ(ampA[0].mp_pvObject, pnRoot);
  EXPECT_EQ(ampA[1].mp_pvObject, pnRoot->rn_pnChild);
  ASSERT_EQ(ampB.Count(), 1);
  EXPECT_EQ(ampB[0].mp_pvObject, presInFile);

  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  mdSetObjectGraphOwner(pogc, prf);
  EXPECT_EQ(pogc->ogc_prfRoot, prf);
  mdAddObjectGraphRoot(pogc, mdTypeOf<CRtNode>(), pnRoot, 0);
  // The call returns the address of the object's flags with bit 0x4 set. The root is the one
  // object in the graph, at index 0, so index 1 is past the end and gives null.
  ULONG *pulFlags = mdMarkReachedObject(pogc, 0);
  ASSERT_NE(pulFlags, nullptr);
  EXPECT_TRUE(*pulFlags & 0x4UL);
  EXPECT_EQ(mdMarkReachedObject(pogc, 1), nullptr);
  mdFreeObjectGraphContext(pogc);

  // The child is reached through the root, so it has to be deleted before the root. The file goes
  // last, after the node that points to its resource.
  obDeleteObject(pnRoot->rn_pnChild);
  obDeleteObject(pnRoot);
  obDeleteObject(prf);
}

TEST_F(ResourceTest, MemberRecordsAndObjectDescriptions) {
  CDataType *pdt = mdTypeOf<CRtResource>();
  // The type has three member records, 0 to 2. Index 3 is one past the end and gives null, as does
  // index 0 of a type without members such as INDEX.
  ASSERT_NE(pdt->GetMemberRecord(2), nullptr);
  EXPECT_STREQ(pdt->GetMemberRecord(2)->stm_idName.GetName(), "rt_iValue");
  EXPECT_EQ(pdt->GetMemberRecord(3), nullptr);
  EXPECT_EQ(mdFindDataTypeByName("INDEX")->GetMemberRecord(0), nullptr);
  EXPECT_STREQ(netDescribeObject(pdt, nullptr), "NULL (CRtResource)");
  // Addresses are compared because both calls must hand out the same lock object; two equal but
  // separate locks would not exclude each other.
  EXPECT_EQ(&objGetSmartObjectLock(), &CSmartObject::GetLock());
}

TEST_F(ResourceTest, TypeTableEntriesAndMemberEntryFlags) {
  CDataType *pdt = mdTypeOf<CRtResource>();
  ASSERT_NE(pdt->dt_pdtfOperations, nullptr);
  // The result is the address of the slot inside the type's own table, not a copy of its content.
  // DTO_COUNT is the first index past the table; it, -1 and a null type all give null.
  EXPECT_EQ(mdGetTypeTableEntry(pdt, DTO_DELETE), &pdt->dt_pdtfOperations->dtf_apfOperations[DTO_DELETE]);
  EXPECT_EQ(mdGetTypeTableEntry(pdt, DTO_COUNT), nullptr);
  EXPECT_EQ(mdGetTypeTableEntry(pdt, -1), nullptr);
  EXPECT_EQ(mdGetTypeTableEntry(nullptr, 0), nullptr);
  // Bit 1 of a member's flags: keeping null entries.
  CDataType_StructMember &stm = static_cast<CDataType_Struct *>(pdt)->dtst_astmMembers[1];
  EXPECT_FALSE(mdIsEntryFlagSet(pdt, 1));
  // The flag is set on the registered type itself, which other tests share, so it is taken off
  // again before the test ends.
  stm.stm_ulFlags |= MDF_KEEPNULLS;
  EXPECT_TRUE(mdIsEntryFlagSet(pdt, 1));
  stm.stm_ulFlags &= ~MDF_KEEPNULLS;
  // Index 3 lies past the three members and INDEX has no members, and both answer FALSE instead of
  // reading beyond the records.
  EXPECT_FALSE(mdIsEntryFlagSet(pdt, 3));
  EXPECT_FALSE(mdIsEntryFlagSet(mdFindDataTypeByName("INDEX"), 0));
}

}  // namespace

namespace {

TEST(MetaLoadStack, NestedReadsFormAStack) {
  // Depths are measured from this starting value, so the test holds even if records are already on
  // the stack.
  const INDEX ctDepth = mdGetLoadDepth();
  CStream strmOuter, strmInner;
  vst::Fill(strmOuter, "12345678", 8);
  vst::Fill(strmInner, "1234", 4);
  // The push returns a reference to the new record, which lets the caller fill it in at once. The
  // stream size is taken from the stream: 8 for the outer one and 4 for the inner.
  mdPushLoadRecord(&strmOuter).mlr_ctDependenciesToLoad = 2;
  mdPushLoadRecord(&strmInner);
  ASSERT_EQ(mdGetLoadDepth(), ctDepth + 2);
  EXPECT_EQ(mdGetLoadRecord(ctDepth)->mlr_slStreamSize, 8);
  EXPECT_EQ(mdGetLoadRecord(ctDepth)->mlr_ctDependenciesToLoad, 2);
  EXPECT_EQ(mdGetLoadRecord(ctDepth + 1)->mlr_slStreamSize, 4);
  EXPECT_STREQ(mdGetLoadRecord(ctDepth + 1)->mlr_strDescription, "<memory stream>");
  mdPopLoadRecord();
  mdPopLoadRecord();
  EXPECT_EQ(mdGetLoadDepth(), ctDepth);
  // Valid indices run from 0 to the depth minus 1. After both pops, ctDepth equals the depth again
  // and gives null.
  EXPECT_EQ(mdGetLoadRecord(ctDepth), nullptr);
}

TEST(MetaLoadStack, ProgressSharesEachFileAmongItsDependenciesAndItself) {
  // The stack has to be empty here: the records are fetched by the fixed indices 0 and up, and the
  // progress is worked out over the whole stack.
  ASSERT_EQ(mdGetLoadDepth(), 0);
  EXPECT_EQ(mdGetLoadingProgress(), 0.0f);
  CStream strmOuter, strmInner;
  vst::Fill(strmOuter, "12345678", 8);
  vst::Fill(strmInner, "1234", 4);
  // The outer file waits for the second of its three dependencies, which is
  // half read: one part of four done, and half of the next.
  SMetaLoadRecord &mlrOuter = mdPushLoadRecord(&strmOuter);
  mlrOuter.mlr_ctDependenciesToLoad = 3;
  mlrOuter.mlr_ctDependenciesFinished = 1;
  mdPushLoadRecord(&strmInner).mlr_bDependenciesLoaded = TRUE;
  CExceptionContext ec;
  strmInner.SetPos_t(ec, 2);
  mdSetCurrentReadStream(&strmInner);
  // The outer file counts as four parts, three dependencies and itself. One is finished, giving
  // 0.25. The inner stream stands at 2 of 4 bytes, half of one part, which adds 0.125 and makes
  // 0.375.
  EXPECT_FLOAT_EQ(mdGetLoadingProgress(), 0.25f + 0.5f / 4.0f);
  // Back in the outer file with every dependency in and its own bytes read
  // up to the stream's place.
  mdSetCurrentReadStream(&strmOuter);
  mdPopLoadRecord();
  // The record is fetched again by index, since the reference from the first push was taken before
  // another record was pushed.
  mdGetLoadRecord(0)->mlr_ctDependenciesFinished = 3;
  mdGetLoadRecord(0)->mlr_bDependenciesLoaded = TRUE;
  strmOuter.SetPos_t(ec, 6);
  // All three dependencies are in and 6 of the 8 own bytes are read: (3 + 0.75) / 4 = 0.9375.
  EXPECT_FLOAT_EQ(mdGetLoadingProgress(), (3.0f + 0.75f) / 4.0f);
  // Without a current stream the place after the dependencies counts.
  mdSetCurrentReadStream(nullptr);
  mdGetLoadRecord(0)->mlr_slPosAfterDependencies = 2;
  // The outer stream still stands at 6, yet the stored place 2 is used: 2 of 8 bytes is 0.25, so
  // the result is (3 + 0.25) / 4 = 0.8125.
  EXPECT_FLOAT_EQ(mdGetLoadingProgress(), (3.0f + 0.25f) / 4.0f);
  mdPopLoadRecord();
  EXPECT_EQ(mdGetLoadingProgress(), 0.0f);
}

TEST(MetaWriteState, DependentFilesAreListedOnceWithTheFlagsAllReferencesCarry) {
  SMetaWriteState mws;
  CStream strm;
  strm.CreateMemoryStream();
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  mws.BeginBinary(pogc, &strm);
  EXPECT_TRUE(mws.mws_bBinary);
  EXPECT_EQ(pogc->ogc_pbwWriter, mws.mws_pbwWriter);
  EXPECT_EQ(mws.AddDependentFile(nullptr, "Content/A.tex", 0x60000), 0);
  EXPECT_EQ(mws.AddDependentFile(nullptr, "Content/B.tex", 0), 1);
  // The name differs from the first one in case alone, so it gives index 0 again and adds no
  // entry. The flags of both references are combined with AND: 0x60000 and 0x20000 leave 0x20000,
  // the bit both carry.
  EXPECT_EQ(mws.AddDependentFile(nullptr, "content/a.TEX", 0x20000), 0);
  EXPECT_EQ(mws.mws_aulFileFlags[0], 0x20000u);
  // BeginBinary put the writer of mws into the context. It is taken out before the context goes
  // back, so that the context does not keep a pointer to a writer that mws still holds.
  pogc->ogc_pbwWriter = nullptr;
  mdFreeObjectGraphContext(pogc);
}

}  // namespace

namespace {

TEST(ObjectGraphTypes, AContextNumbersMoreThan32767Types) {
  // 32767 is the largest signed 16-bit number. In such a field type 32768 would turn into -32768,
  // so the test looks up exactly that one as well as the last.
  const INDEX ctTypes = 33000;
  std::vector<CDataType *> apdt;
  for (INDEX i = 0; i < ctTypes; i++) {
    CDataType *pdt = new (nullptr) CDataType;
    pdt->dt_iIndex = mdGetDataTypeCount() + 1000 + i;  // numbers no registered type has
    apdt.push_back(pdt);
  }
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  // Numbers are given in order of registration, starting at 0, so the type at position i in the
  // array must come back as i.
  for (CDataType *pdt : apdt) pogc->RegisterType(pdt, FALSE);
  EXPECT_EQ(pogc->GetTypeNumber(apdt[ctTypes - 1]), ctTypes - 1);
  EXPECT_EQ(pogc->GetTypeNumber(apdt[32768]), 32768);
  // The context numbers these types by their address, so it is freed before they are deleted.
  mdFreeObjectGraphContext(pogc);
  for (CDataType *pdt : apdt) mdDeleteDataType(pdt);
}

// Every walk of a program that declared many types meets high type numbers:
// a fresh context makes room for them at once (growing by small steps made
// each such walk cost the square of the number).
TEST(ObjectGraphTypes, AContextMeetsAFarTypeNumberInOneStep) {
  CDataType *pdt = new (nullptr) CDataType;
  // The type's own index is far out, but its number within the context is still 0, because it is
  // the first one registered there. The two numberings must not be mixed up.
  pdt->dt_iIndex = mdGetDataTypeCount() + 2000000;
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  EXPECT_EQ(pogc->RegisterType(pdt, FALSE), 0);
  EXPECT_EQ(pogc->GetTypeNumber(pdt), 0);
  mdFreeObjectGraphContext(pogc);
  mdDeleteDataType(pdt);
}

}  // namespace

namespace {

TEST_F(ResourceTest, ReadTablesCheckIndicesAndRefuseAnObjectRegisteredTwice) {
  std::vector<UBYTE> aub = vst::Header(10, FALSE);
  vst::CReader rd(aub);
  CExceptionContext ec;
  // An open reader is needed for the messages below, which begin with the name of its stream.
  rd.Open(ec);
  // Room for two objects makes 0 and 1 the valid indices, so index 2 is refused with "(2/2)".
  mdGrowObjectTables(2);
  CRtResource *pres = rtNew<CRtResource>();
  // This pointer keeps the resource alive on its own account. With the reference of the table the
  // count is 2, and the test drops the table's share by hand at the end.
  Ptr<CRtResource> pHold = pres;
  mdRegisterReadObject(ec, mdTypeOf<CRtResource>(), pres, 0);
  EXPECT_EQ(pres->so_ctReferences, 2);  // the table holds one
  EXPECT_EQ(mdGetReadObject(ec, 0).mp_pvObject, pres);
  mdRegisterReadObject(ec, mdTypeOf<CRtResource>(), pres, 0);
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Object 0 registered twice.");
  // The old exception is cleared first, so that the next check sees the message of its own call.
  ec.ClearException();
  mdRegisterReadObject(ec, mdTypeOf<CRtResource>(), pres, 2);
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Object index out of bounds. (2/2)");
  ec.ClearException();

  // A type registered under a second index stands for the first.
  CDataType *pdtIndex = mdFindDataTypeByName("INDEX");
  mdRegisterReadType(pdtIndex, 0);
  // Index 3 stretches the type table to four entries. Index 1 is then a gap, which reads as null
  // without an error, while index 4 is outside and reports "(4/4)".
  mdRegisterReadType(pdtIndex, 3);
  EXPECT_TRUE(mdIsReadTypeRemapped(3));
  EXPECT_EQ(mdGetReadType(ec, 3), pdtIndex);
  EXPECT_EQ(mdGetReadType(ec, 1), nullptr);
  EXPECT_FALSE(ec.HasException());
  mdGetReadType(ec, 4);
  EXPECT_STREQ(ec.GetText(), "<memory stream>: Type index out of bounds. (4/4)");
  // Closing must set the file index in the type back to -1. The type is shared by every file read,
  // and an index left over from this one would be taken for an index in the next.
  mdCloseReader();
  EXPECT_EQ(pdtIndex->dt_iFileIndex, -1);
  CSmartObject::RemoveReference(pres);  // the table's reference
}

}  // namespace
