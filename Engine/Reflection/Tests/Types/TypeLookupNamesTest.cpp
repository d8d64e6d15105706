#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Types/TypeNames.h"
#include "Engine/Reflection/Types/TypeMemoryStatistics.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>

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
  CDataType_Handle *pdth = LinkKind<CDataType_Handle>("Handle<TLN.Later>", 4, SDataTypeLink("TLN.Later"));
  CDataType_CDynamicContainer *pdtdc =
    LinkKind<CDataType_CDynamicContainer>("CDynamicContainer<TLN.CThing>", 16, SDataTypeLink(pdtClass));
  CDataType_FunctionArgument *afna = memNewArray<CDataType_FunctionArgument>(2, nullptr);
  afna[0].fna_dtlType = SDataTypeLink(pdtIndex);
  afna[1].fna_dtlType = SDataTypeLink(pdtp);
  CDataType_Function *pdtf = new (nullptr) CDataType_Function(
    IDENT("Spawn"), 0, nullptr, 0, 0, SDataTypeLink(pdtClass), SDataTypeLink(pdtClass), 2, afna);
  CDataType_Unknown *pdtu = new (nullptr) CDataType_Unknown(IDENT("TLN.Unknown"), 1, nullptr, 0, 0);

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

TEST(TypeLookupMemoryStatistics, RowsFollowTheTypesAndReportRecentChanges) {
  CDataType_Simple *pdtWatched = Simple("TLS.Watched", 16);
  CDataType_Simple *pdtIdle = Simple("TLS.Idle", 16);

  CStaticStackArray<STypeMemoryChange> atmc;
  mdCollectTypeMemoryChanges(atmc, Time{-1});
  {
    CSyncLock slMeta(mdGetMetadataLock());
    EXPECT_EQ(mdGetTypeMemoryRows().Count(), mdGetDataTypeCount());
    EXPECT_EQ(atmc.Count(), mdGetDataTypeCount());
  }

  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(Time{tmSaved.value + 1000 * TIM_ONESECOND});
  void *pv = memAllocate(24, pdtWatched);
  atmc.PopAll();
  mdCollectTypeMemoryChanges(atmc, Time{TIM_ONESECOND});
  BOOL bWatched = FALSE, bIdle = FALSE;
  for (INDEX i = 0; i < atmc.Count(); i++) {
    if (atmc[i].tmc_idName == pdtWatched->dt_idName) {
      bWatched = TRUE;
      EXPECT_EQ(atmc[i].tmc_slLiveObjects, 1);
      EXPECT_EQ(atmc[i].tmc_slLiveBytes, pdtWatched->dt_mcMemory.mc_slLiveBytes);
      EXPECT_EQ(atmc[i].tmc_tmLastChange, tim_tmCurrentTime);
    }
    if (atmc[i].tmc_idName == pdtIdle->dt_idName) bIdle = TRUE;
  }
  EXPECT_TRUE(bWatched);
  EXPECT_FALSE(bIdle);
  memFreeCounted(pv, pdtWatched);
  timSetCurrentTime(tmSaved);
}
