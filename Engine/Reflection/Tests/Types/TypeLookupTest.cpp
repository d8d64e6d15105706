/*
 * Tests how types enter the registry and are found again by current name, former name or either,
 * and how CMetaIndex maps names to records. Registering gives a type its index in one shared list,
 * and lookups then work from an identifier or from plain text. Reading the list directly requires
 * the metadata lock, as the first test shows.
 */
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Base/Sync/Sync.h"
#include <gtest/gtest.h>
#include <thread>

using namespace rtt;

TEST(TypeLookupRegistry, RegistrationNumbersFollowTheList) {
  // Taken as a starting point because the registry is shared and may already hold types.
  const INDEX ctBefore = mdGetDataTypeCount();
  CDataType_Simple *pdt1 = Simple("TLR.First", 4);
  CDataType_Simple *pdt2 = Simple("TLR.Second", 4);
  EXPECT_EQ(pdt2->dt_iIndex, pdt1->dt_iIndex + 1);
  EXPECT_EQ(mdGetDataTypeCount(), ctBefore + 2);
  CSyncLock slMeta(mdGetMetadataLock());
  CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
  EXPECT_EQ(apdt[pdt1->dt_iIndex], pdt1);
  EXPECT_EQ(apdt[pdt2->dt_iIndex], pdt2);
}

TEST(TypeLookupRegistry, FindsByNameAndByFormerName) {
  // The last argument is the name the type had before, which the lookups below must keep apart
  // from the current one.
  CDataType_Struct *pdtEntity = Struct("TLR.CProjectileEntity", 8, "", {}, 0, nullptr, "TLR.SProjectileEntity");
  CDataType_Simple *pdtUpper = Simple("TLR.Case", 4);
  CDataType_Simple *pdtLower = Simple("TLR.case", 4);

  EXPECT_EQ(mdFindDataType(IDENT("TLR.CProjectileEntity")), pdtEntity);
  EXPECT_EQ(mdFindDataTypeByName("TLR.CProjectileEntity"), pdtEntity);
  // A former name is not found by the plain lookup; only the former-name, alias and any-name
  // lookups know it.
  EXPECT_EQ(mdFindDataType(IDENT("TLR.SProjectileEntity")), nullptr);
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("TLR.SProjectileEntity")), pdtEntity);
  EXPECT_EQ(mdFindDataTypeByAlias("TLR.SProjectileEntity"), pdtEntity);
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("TLR.CProjectileEntity")), nullptr);
  EXPECT_EQ(mdFindDataTypeAnyName(IDENT("TLR.CProjectileEntity")), pdtEntity);
  EXPECT_EQ(mdFindDataTypeAnyName(IDENT("TLR.SProjectileEntity")), pdtEntity);
  EXPECT_EQ(mdFindDataTypeAnyName(IDENT()), nullptr);
  EXPECT_EQ(mdFindDataTypeAnyName(IDENT("TLR.Nobody")), nullptr);

  // Names that differ only in case are different types.
  EXPECT_EQ(mdFindDataTypeByName("TLR.Case"), pdtUpper);
  EXPECT_EQ(mdFindDataTypeByName("TLR.case"), pdtLower);
  EXPECT_EQ(mdFindDataTypeByName("TLR.CASE"), nullptr);

  EXPECT_EQ(mdFindDataTypeByName(nullptr), nullptr);
  EXPECT_EQ(mdFindDataTypeByName(""), nullptr);
  EXPECT_EQ(mdFindDataTypeByAlias(nullptr), nullptr);
  EXPECT_EQ(mdFindDataTypeByAlias(""), nullptr);
}

TEST(TypeLookupRegistry, FindByTextDoesNotGrowTheIdentifierTable) {
  Simple("TLR.Known", 4);
  // Counted after the registration, which may itself add names.
  const INDEX ctNames = IDENT::GetNameCount();
  // A miss must not turn the text into an identifier, or each failed lookup would enlarge the
  // table for good.
  EXPECT_EQ(mdFindDataTypeByName("TLR.NeverMadeAnIdentifier.7f3a"), nullptr);
  EXPECT_NE(mdFindDataTypeByName("TLR.Known"), nullptr);
  EXPECT_EQ(IDENT::GetNameCount(), ctNames);
}

TEST(TypeLookupRegistry, ManyTypesStayFindableWhileOtherThreadsLookUp) {
  std::vector<CDataType *> apdt;
  for (INDEX i = 0; i < 3000; i++) {
    apdt.push_back(Simple(CString::PrintF("TLR.Many.%1", i), 4));
  }
  // apdt is complete before the thread starts and is only read afterwards, so it needs no lock of
  // its own.
  std::thread thr([&] {
    for (INDEX i = 0; i < 3000; i += 7) {
      EXPECT_EQ(mdFindDataTypeByName(CString::PrintF("TLR.Many.%1", i)), apdt[i]);
    }
  });
  // Runs down from 2999 to 2 while the other thread runs up, one searching by identifier and the
  // other by text.
  for (INDEX i = 2999; i >= 0; i -= 3) {
    EXPECT_EQ(mdFindDataType(IDENT(CString::PrintF("TLR.Many.%1", i))), apdt[i]);
  }
  // The thread uses apdt by reference, so it must finish before the vector goes out of scope.
  thr.join();
}

TEST(TypeLookupMetaIndex, FindsTheNewestRecordOfAName) {
  CMetaIndex mi;
  int a = 1, b = 2, c = 3;
  mi.Add(IDENT("TLM.alpha"), &a);
  mi.Add(IDENT("TLM.beta"), &b);
  // Repeats a name with another record: the newer one is found, but the older one still counts.
  mi.Add(IDENT("TLM.alpha"), &c);
  mi.Add(IDENT(), &a);
  EXPECT_EQ(mi.Find(IDENT("TLM.alpha")), &c);
  EXPECT_EQ(mi.Find(IDENT("TLM.beta")), &b);
  EXPECT_EQ(mi.Find(IDENT("TLM.gamma")), nullptr);
  EXPECT_EQ(mi.Find(IDENT()), nullptr);
  // Four calls were made, and the one with the empty name was ignored.
  EXPECT_EQ(mi.Count(), 3);
  // The global index is one object, the same on every call.
  EXPECT_EQ(&mdGetGlobalMetaIndex(), &mdGetGlobalMetaIndex());
}
