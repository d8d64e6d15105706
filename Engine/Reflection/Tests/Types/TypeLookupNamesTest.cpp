/*
 * Checks the text built for types and links, the test for template kinds, and the memory
 * statistics kept per type. The name tests build their types first and then run through a table of
 * type, switches and expected text, where one switch replaces typedefs by their targets and the
 * other adds the word class. A name is put together by following links inward, so a type linked by
 * name has to be registered, while links by pointer work without the registry. The statistics test
 * depends on the global clock, which it moves and then restores.
 */
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Types/TypeNames.h"
#include "Engine/Reflection/Types/TypeMemoryStatistics.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace rtt;

TEST(TypeLookupNames, TextFormsByKind) {
  Simple("TLN.SLONG", 4);
  CDataType_Typedef *pdtIndex = LinkKind<CDataType_Typedef>("TLN.INDEX", 4, SDataTypeLink("TLN.SLONG"));
  CDataType_Struct *pdtClass = Struct("TLN.CThing", 4, "", {});
  CDataType_Pointer *pdtp = LinkKind<CDataType_Pointer>("TLN.CThing*", 4, SDataTypeLink("TLN.CThing"));
  CDataType_Reference *pdtr = LinkKind<CDataType_Reference>("TLN.INDEX&", 4, SDataTypeLink("TLN.INDEX"));
  CDataType_Array *pdta = Array("TLN.INDEX[2][3]", SDataTypeLink("TLN.INDEX"), {2, 3});
  CDataType_SmartPointer *pdtsp = LinkKind<CDataType_SmartPointer>("Ptr<TLN.CThing>", 4, SDataTypeLink("TLN.CThing"));
  CDataType_CStaticStackArray *pdtssa =
    LinkKind<CDataType_CStaticStackArray>("CStaticStackArray<Ptr<TLN.CThing> >", 16, SDataTypeLink(pdtsp));
  // TLN.Later is not registered by this test, so the text inside the brackets has to come from the
  // name in the link.
  CDataType_Handle *pdth = LinkKind<CDataType_Handle>("Handle<TLN.Later>", 4, SDataTypeLink("TLN.Later"));
  CDataType_CDynamicContainer *pdtdc =
    LinkKind<CDataType_CDynamicContainer>("CDynamicContainer<TLN.CThing>", 16, SDataTypeLink(pdtClass));
  CDataType_FunctionArgument *afna = memNewArray<CDataType_FunctionArgument>(2, nullptr);
  afna[0].fna_dtlType = SDataTypeLink(pdtIndex);
  afna[1].fna_dtlType = SDataTypeLink(pdtp);
  // Both links lead to the same class, yet the text shows it once, followed by an underscore, the
  // function name and the argument types with nothing between them. Both switches are on in its
  // row and change nothing: the argument stays TLN.INDEX.
  CDataType_Function *pdtf = new (nullptr) CDataType_Function(
    IDENT("Spawn"), 0, nullptr, 0, 0, SDataTypeLink(pdtClass), SDataTypeLink(pdtClass), 2, afna);
  CDataType_Unknown *pdtu = new (nullptr) CDataType_Unknown(IDENT("TLN.Unknown"), 1, nullptr, 0, 0);

  // The switches act on the innermost type: expanding TLN.INDEX& gives TLN.SLONG&, and the word
  // class goes before the pointee in class TLN.CThing*.
  struct SCase { const CDataType *pdt; BOOL bExpand; BOOL bClass; const char *strText; };
  const SCase aCases[] = {
    {nullptr, FALSE, FALSE, "NULL"},
    {pdtu, FALSE, FALSE, "???"},
    {pdtIndex, FALSE, FALSE, "TLN.INDEX"},
    {pdtIndex, TRUE, FALSE, "TLN.SLONG"},
    {pdtClass, FALSE, TRUE, "class TLN.CThing"},
    {pdtp, FALSE, FALSE, "TLN.CThing*"},
    {pdtp, FALSE, TRUE, "class TLN.CThing*"},
    {pdtr, TRUE, FALSE, "TLN.SLONG&"},
    {pdta, FALSE, FALSE, "TLN.INDEX[2][3]"},
    {pdtssa, FALSE, FALSE, "CStaticStackArray<Ptr<TLN.CThing> >"},
    {pdth, FALSE, FALSE, "Handle<TLN.Later>"},
    {pdtdc, FALSE, FALSE, "CDynamicContainer<TLN.CThing>"},
    {pdtf, TRUE, TRUE, "TLN.CThing_SpawnTLN.INDEXTLN.CThing*"},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.strText);
    EXPECT_STREQ(mdFormatTypeName(c.pdt, c.bExpand, c.bClass), c.strText);
  }
}

TEST(TypeLookupNames, TemplatesCloseApartOnlyAroundAnotherTemplate) {
  // Unregistered: every link here is by pointer.
  CDataType_Struct *pdtClass = Struct("TLT.CThing", 4, "", {}, 0, nullptr, "", FALSE);
  const SDataTypeLink dtlClass(pdtClass);
  auto *pdtHandle = LinkKind<CDataType_Handle>("Handle<TLT.CThing>", 4, dtlClass, FALSE);
  auto *pdtPtr = LinkKind<CDataType_SmartPointer>("Ptr<TLT.CThing>", 4, dtlClass, FALSE);
  // A template inside a template, so the two closing brackets need a space between them.
  auto *pdtPtrHandle = LinkKind<CDataType_SmartPointer>("Ptr<Handle<TLT.CThing> >", 4, SDataTypeLink(pdtHandle), FALSE);
  auto *pdtArray = LinkKind<CDataType_CStaticArray>("CStaticArray<Ptr<TLT.CThing> >", 16, SDataTypeLink(pdtPtr), FALSE);
  // The element ends in an asterisk and not in a bracket, so the text closes without a space.
  auto *pdtStack =
    LinkKind<CDataType_CStaticStackArray>("CStaticStackArray<TLT.CThing*>", 16,
                                          SDataTypeLink(LinkKind<CDataType_Pointer>("TLT.CThing*", 8, dtlClass, FALSE)), FALSE);
  auto *pdtContainer =
    LinkKind<CDataType_CDynamicContainer>("CDynamicContainer<CStaticArray<Ptr<TLT.CThing> > >", 16, SDataTypeLink(pdtArray), FALSE);
  // With expansion off the alias is shown by its own name. Although it stands for a template,
  // Handle<TLT.PtrAlias> ends in one bracket and gets no space, so the shown text decides and not
  // the type behind it.
  auto *pdtTypedef = LinkKind<CDataType_Typedef>("TLT.PtrAlias", 4, SDataTypeLink(pdtPtr), FALSE);
  auto *pdtHandleOfAlias = LinkKind<CDataType_Handle>("Handle<TLT.PtrAlias>", 4, SDataTypeLink(pdtTypedef), FALSE);
  auto *pdtUnbound = LinkKind<CDataType_Handle>("Handle<TLT.Missing>", 4, SDataTypeLink("TLT.Missing"), FALSE);

  const struct {
    const CDataType *pdt;
    BOOL bClass;
    const char *strText;
  } aCases[] = {
    {pdtPtrHandle, FALSE, "Ptr<Handle<TLT.CThing> >"},
    {pdtPtr, FALSE, "Ptr<TLT.CThing>"},
    {pdtPtr, TRUE, "Ptr<class TLT.CThing>"},
    {pdtArray, FALSE, "CStaticArray<Ptr<TLT.CThing> >"},
    {pdtStack, FALSE, "CStaticStackArray<TLT.CThing*>"},
    {pdtContainer, FALSE, "CDynamicContainer<CStaticArray<Ptr<TLT.CThing> > >"},
    {pdtHandleOfAlias, FALSE, "Handle<TLT.PtrAlias>"},
    {pdtUnbound, FALSE, "Handle<TLT.Missing>"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strText);
    // Kept in a variable because two checks read the text; a character pointer taken from a
    // temporary would dangle after its statement.
    const CString str = mdFormatTypeName(c.pdt, FALSE, c.bClass);
    EXPECT_STREQ(str, c.strText);
    // Guards all the nesting depths in the table, including the container with three closing
    // brackets.
    EXPECT_EQ(strstr(str, ">>"), nullptr);
  }
}

TEST(TypeLookupNames, ALinkShowsItsTypeElseItsName) {
  CDataType_Struct *pdtClass = Struct("TLL.CThing", 4, "", {}, 0, nullptr, "", FALSE);
  auto *pdtTypedef = LinkKind<CDataType_Typedef>("TLL.Alias", 4, SDataTypeLink(pdtClass), FALSE);
  const struct {
    // A link with only a name has no type to expand or to call a class, so both switches leave
    // TLL.Missing as it is. An empty link gives empty text, whereas a null type given to
    // mdFormatTypeName gives NULL.
    SDataTypeLink dtl;
    BOOL bExpand;
    BOOL bClass;
    const char *strText;
  } aCases[] = {
    {SDataTypeLink(pdtClass), FALSE, TRUE, "class TLL.CThing"},
    {SDataTypeLink(pdtTypedef), FALSE, FALSE, "TLL.Alias"},
    {SDataTypeLink(pdtTypedef), TRUE, FALSE, "TLL.CThing"},
    {SDataTypeLink("TLL.Missing"), TRUE, TRUE, "TLL.Missing"},
    {SDataTypeLink(), FALSE, FALSE, ""},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strText);
    EXPECT_STREQ(mdFormatLinkedTypeName(c.dtl, c.bExpand, c.bClass), c.strText);
  }
}

TEST(TypeLookupNames, TheFiveContainerKindsAreTemplates) {
  // The links are left empty on purpose: the answer must depend on the kind alone and not on what
  // the type refers to.
  const SDataTypeLink dtlNone;
  CDataType_Simple *pdtSimple = Simple("TLK.SLONG", 4, DTF_PLAIN, nullptr, FALSE);
  CDataType_Void *pdtVoid = new (nullptr) CDataType_Void(IDENT("TLK.void"), 0, nullptr, 0, 0);
  const struct {
    const CDataType *pdt;
    BOOL bTemplate;
  } aCases[] = {
    {nullptr, FALSE},
    {pdtSimple, FALSE},
    {pdtVoid, FALSE},
    {LinkKind<CDataType_Pointer>("TLK.P", 8, dtlNone, FALSE), FALSE},
    {LinkKind<CDataType_Reference>("TLK.R", 8, dtlNone, FALSE), FALSE},
    {LinkKind<CDataType_Typedef>("TLK.T", 8, dtlNone, FALSE), FALSE},
    {Struct("TLK.C", 4, "", {}, 0, nullptr, "", FALSE), FALSE},
    {LinkKind<CDataType_CStaticArray>("TLK.SA", 8, dtlNone, FALSE), TRUE},
    {LinkKind<CDataType_CStaticStackArray>("TLK.SSA", 8, dtlNone, FALSE), TRUE},
    {LinkKind<CDataType_CDynamicContainer>("TLK.DC", 8, dtlNone, FALSE), TRUE},
    {LinkKind<CDataType_SmartPointer>("TLK.Ptr", 8, dtlNone, FALSE), TRUE},
    {LinkKind<CDataType_Handle>("TLK.Handle", 8, dtlNone, FALSE), TRUE},
  };
  for (const auto &c : aCases) {
    // Prints the kind of the failing row, with -1 for the null row, which has no kind to read.
    EXPECT_EQ(mdIsTemplateKind(c.pdt), c.bTemplate) << (c.pdt != nullptr ? c.pdt->dt_slKind : -1);
  }
}

TEST(TypeLookupMemoryStatistics, RowsFollowTheTypesAndReportRecentChanges) {
  CDataType_Simple *pdtWatched = Simple("TLS.Watched", 16);
  // Registered like the watched type but given no allocation, so it shows that the time limit
  // leaves types out.
  CDataType_Simple *pdtIdle = Simple("TLS.Idle", 16);

  CStaticStackArray<STypeMemoryChange> atmc;
  // With this limit the result has an entry for each registered type, changed or not, as the
  // counts below confirm.
  mdCollectTypeMemoryChanges(atmc, Time{-1});
  {
    // Holds the registry still while the rows and the type count are compared.
    CSyncLock slMeta(mdGetMetadataLock());
    EXPECT_EQ(mdGetTypeMemoryRows().Count(), mdGetDataTypeCount());
    EXPECT_EQ(atmc.Count(), mdGetDataTypeCount());
  }

  const Time tmSaved = tim_tmCurrentTime;
  // Moves the clock 1000 seconds on, so that earlier changes fall far outside the window of one
  // second used below. This has to come before the allocation, which is stamped with the new time.
  timSetCurrentTime(Time{tmSaved.value + 1000 * TIM_ONESECOND});
  void *pv = memAllocate(24, pdtWatched);
  // Drops the entries of the first collection, in which both types appear, so that they can't be
  // taken for results of the second.
  atmc.PopAll();
  mdCollectTypeMemoryChanges(atmc, Time{TIM_ONESECOND});
  BOOL bWatched = FALSE, bIdle = FALSE;
  for (INDEX i = 0; i < atmc.Count(); i++) {
    if (atmc[i].tmc_idName == pdtWatched->dt_idName) {
      bWatched = TRUE;
      EXPECT_EQ(atmc[i].tmc_slLiveObjects, 1);
      // Compared with the allocator's own counter and not with 24, so the test makes no assumption
      // about how a block's bytes are counted.
      EXPECT_EQ(atmc[i].tmc_slLiveBytes, memGetTypeCounters(pdtWatched).mc_slLiveBytes);
      EXPECT_EQ(atmc[i].tmc_tmLastChange, tim_tmCurrentTime);
    }
    if (atmc[i].tmc_idName == pdtIdle->dt_idName) bIdle = TRUE;
  }
  EXPECT_TRUE(bWatched);
  EXPECT_FALSE(bIdle);
  // Freed under the same type it was allocated with, so that the type's counters balance again.
  memFreeCounted(pv, pdtWatched);
  // The clock is global, and later tests would otherwise run 1000 seconds ahead.
  timSetCurrentTime(tmSaved);
}
