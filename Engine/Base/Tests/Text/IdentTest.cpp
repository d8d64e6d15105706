#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string NumberedName(const char *strPrefix, int i) { return std::string(strPrefix) + std::to_string(i); }

// Interned names stay for the life of the process: a test that needs names
// nobody has interned yet numbers its runs and makes them from that number.
int IdentTestNextRun(void) {
  static int iRun = 0;
  return iRun++;
}

}  // namespace

TEST(Ident, EqualNamesShareOneInternedCopy) {
  char achFirst[] = "IdentTest.Shared";
  char achSecond[] = "IdentTest.Shared";
  IDENT id1(achFirst);
  IDENT id2(achSecond);
  EXPECT_EQ(id1.id_strName, id2.id_strName);
  EXPECT_TRUE(id1 == id2);
  EXPECT_FALSE(id1 != id2);
  // The table keeps its own copy: the caller's buffer may change afterwards.
  EXPECT_NE(id1.id_strName, achFirst);
  achFirst[0] = 'X';
  EXPECT_STREQ(id1.GetName(), "IdentTest.Shared");
  EXPECT_EQ(IDENT("IdentTest.Shared"), id2);
  EXPECT_EQ(IDENT::FromString("IdentTest.Shared"), id1);
  EXPECT_EQ(IDENT::FromNonNull("IdentTest.Shared"), id1);
}

TEST(Ident, NamesAreCaseSensitive) {
  IDENT idLower("identtest.case");
  IDENT idUpper("IDENTTEST.CASE");
  IDENT idMixed("IdentTest.Case");
  EXPECT_NE(idLower, idUpper);
  EXPECT_NE(idLower, idMixed);
  EXPECT_NE(idUpper, idMixed);
  EXPECT_STREQ(idMixed.GetName(), "IdentTest.Case");
}

TEST(Ident, EmptyAndNullNamesGiveTheEmptyIdentifier) {
  const IDENT idDefault;
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(IDENT(""), idDefault);
  EXPECT_EQ(IDENT::FromNonNull(""), idDefault);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
  // Only the null name trips the code guard, and a site reports once per run.
  EXPECT_EQ(IDENT::FromString(nullptr), idDefault);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_EQ(IDENT((const char *)nullptr), idDefault);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);

  EXPECT_TRUE(idDefault.IsEmpty());
  EXPECT_STREQ(idDefault.GetName(), "");
  // Zero-filled memory holds the null identifier: it reads as the empty name.
  IDENT idNull;
  idNull.id_strName = nullptr;
  EXPECT_TRUE(idNull.IsEmpty());
  EXPECT_STREQ(idNull.GetName(), "");
  EXPECT_FALSE(IDENT("IdentTest.NotEmpty").IsEmpty());
}

TEST(Ident, HashIsExactOverSignedBytes) {
  // Expected values computed independently: h = h * 65599 + (signed byte)
  // over the name, modulo 2^32. The non-ASCII rows differ from an unsigned
  // reading (0xADEE62F4 and 0x6C8D273C).
  struct { const char *strName; ULONG ulHash; } aCases[] = {
    {"", 0x00000000},
    {"a", 0x00000061},
    {"A", 0x00000041},
    {"ab", 0x00611841},
    {"Service.FileSystem", 0x4832CFA4},
    {"Group.Application", 0x774EA801},
    {"hello world", 0x19AE84C4},
    {"\xC3\xA9t\xC3\xA9", 0x39BE62F4},
    {"na\xC3\xAFve caf\xC3\xA9", 0xFB0CA73C},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(strHash(c.strName), c.ulHash) << c.strName;
  }
}

TEST(Ident, FromHashFindsTheNameAndNothingElse) {
  IDENT id("IdentTest.ByHash");
  EXPECT_EQ(IDENT::FromHash(strHash("IdentTest.ByHash")), id);
  EXPECT_EQ(IDENT::FromHash(0x4832CFA4), IDENT("Service.FileSystem"));
  // A hash no name has.
  const ULONG ulUnknown = strHash("IdentTest.NeverInterned.z9");
  EXPECT_EQ(IDENT::FromHash(ulUnknown), IDENT());
}

TEST(Ident, ZeroHashAlwaysMeansTheEmptyName) {
  // This name hashes to 0, the network form of the empty name: an empty
  // identifier sent over the network must not come back as it. Repeated, it
  // still hashes to 0 (each copy multiplies a hash of 0), which gives each
  // run a name of its own.
  ASSERT_EQ(strHash("ECmWjkBY"), 0u);
  std::string strName;
  for (int i = IdentTestNextRun(); i >= 0; i--) strName += "ECmWjkBY";
  ASSERT_EQ(strHash(strName.c_str()), 0u);
  CLogLines el(LL_ERROR);
  IDENT id(strName.c_str());
  EXPECT_FALSE(id.IsEmpty());
  EXPECT_EQ(IDENT::FromHash(0), IDENT());
  ASSERT_EQ(el.Lines().size(), 1u);
  EXPECT_EQ(el.Lines()[0],
            "String '" + strName + "' generates hash collision with string ''. They both have the same hash "
            "[00000000], which may create problems with network synchronization!\n");
}

TEST(Ident, CollidingNamesStayDistinctAndTheFirstOwnsTheHash) {
  // Two names with the same hash 0xDF633180; the same ending keeps them
  // colliding, which gives each run a pair of its own.
  ASSERT_EQ(strHash("XsAGIWo"), 0xDF633180u);
  ASSERT_EQ(strHash("kLLkTbN"), 0xDF633180u);
  const int iRun = IdentTestNextRun();
  const std::string strEnding = iRun == 0 ? std::string() : "." + std::to_string(iRun);
  const std::string strFirst = "XsAGIWo" + strEnding, strSecond = "kLLkTbN" + strEnding;
  const ULONG ulHash = strHash(strFirst.c_str());
  ASSERT_EQ(strHash(strSecond.c_str()), ulHash);
  CLogLines el(LL_ERROR);
  IDENT idFirst(strFirst.c_str());
  EXPECT_TRUE(el.Lines().empty());
  IDENT idSecond(strSecond.c_str());
  EXPECT_NE(idFirst, idSecond);
  EXPECT_STREQ(idSecond.GetName(), strSecond.c_str());
  ASSERT_EQ(el.Lines().size(), 1u);
  EXPECT_EQ(el.Lines()[0],
            std::string(CString::PrintF("String '%1' generates hash collision with string '%2'. They both have the "
                                        "same hash [%3], which may create problems with network synchronization!\n",
                                        strSecond.c_str(), strFirst.c_str(), fmtOption(ulHash, "08X")).ConstData()));
  // Logged once: interning the name again finds it.
  EXPECT_EQ(IDENT(strSecond.c_str()), idSecond);
  EXPECT_EQ(el.Lines().size(), 1u);
  EXPECT_EQ(IDENT::FromHash(ulHash), idFirst);
}

TEST(Ident, TableGrowsAndKeepsEveryName) {
  // More names than the initial list room (16,384) and than the index takes
  // before it grows (0.85 x 81,920 slots).
  const int ctNames = 72000;
  const std::string strPrefix = "IdentGrowth" + std::to_string(IdentTestNextRun()) + ".";
  std::vector<const char *> astrInterned;
  astrInterned.reserve(ctNames);
  const INDEX ctBefore = IDENT::GetNameCount();
  for (int i = 0; i < ctNames; i++) {
    astrInterned.push_back(IDENT(NumberedName(strPrefix.c_str(), i).c_str()).id_strName);
  }
  EXPECT_EQ(IDENT::GetNameCount(), ctBefore + ctNames);
  for (int i = 0; i < ctNames; i++) {
    const std::string strName = NumberedName(strPrefix.c_str(), i);
    ASSERT_EQ(IDENT(strName.c_str()).id_strName, astrInterned[i]) << strName;
    ASSERT_STREQ(astrInterned[i], strName.c_str());
  }
  EXPECT_EQ(IDENT::GetNameCount(), ctBefore + ctNames);
  // Lookups by hash still walk the grown index.
  for (int i = 0; i < ctNames; i += 997) {
    const std::string strName = NumberedName(strPrefix.c_str(), i);
    EXPECT_STREQ(IDENT::FromHash(strHash(strName.c_str())).GetName(), strName.c_str());
  }
}

TEST(Ident, ConcurrentInterningGivesOnePointerPerName) {
  const int ctThreads = 8;
  const int ctNames = 3000;
  std::vector<std::vector<const char *>> aastrResults(ctThreads, std::vector<const char *>(ctNames));
  std::vector<std::thread> athreads;
  for (int iThread = 0; iThread < ctThreads; iThread++) {
    athreads.emplace_back([&, iThread]() {
      // Each thread walks the names from a different start.
      for (int j = 0; j < ctNames; j++) {
        const int i = (j + iThread * 377) % ctNames;
        aastrResults[iThread][i] = IDENT(NumberedName("IdentThreads.", i).c_str()).id_strName;
      }
    });
  }
  for (std::thread &th : athreads) th.join();
  for (int i = 0; i < ctNames; i++) {
    const char *strExpected = IDENT(NumberedName("IdentThreads.", i).c_str()).id_strName;
    for (int iThread = 0; iThread < ctThreads; iThread++) {
      ASSERT_EQ(aastrResults[iThread][i], strExpected) << "name " << i << " thread " << iThread;
    }
  }
}

TEST(Ident, FormatsAsItsName) {
  IDENT id("IdentTest.Format");
  EXPECT_STREQ(CString::PrintF("[%1]", id), "[IdentTest.Format]");
  EXPECT_STREQ(CString::PrintF("[%1]", IDENT()), "[]");
}

TEST(Ident, StringsTakeTheIdentifiersName) {
  IDENT id("IdentTest.String");
  IDENT idNull;
  idNull.id_strName = nullptr;

  CString str(id);
  EXPECT_STREQ(str, "IdentTest.String");
  EXPECT_NE(str.ConstData(), id.id_strName);
  EXPECT_TRUE(CString(idNull).IsEmpty());
  EXPECT_TRUE(CString(IDENT()).IsEmpty());

  CString strAssigned("old text");
  strAssigned = id;
  EXPECT_STREQ(strAssigned, "IdentTest.String");
  strAssigned = idNull;
  EXPECT_TRUE(strAssigned.IsEmpty());

  EXPECT_STREQ(CString("Service.") + id, "Service.IdentTest.String");
  EXPECT_STREQ(CString("x") + idNull, "x");
  EXPECT_TRUE((CString() + IDENT()).IsEmpty());
}
