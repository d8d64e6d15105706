// The world's check after a read and before a write: it tells of the
// hidden and permanently hidden entities it holds, hidden ones first, and is
// silent about lists that are empty.
#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>
#include <vector>

namespace {

// The check as the file reader and writer run it.
std::vector<std::string> VerifyWarnings(CWorld *pwo) {
  CLogLines ll(LL_WARNING);
  mdApplyOperation(DTO_VERIFY, mdTypeOf<CWorld>(), pwo, DTOB_VERIFY, 0);
  return ll.Lines();
}

}  // namespace

TEST_F(WorldFixture, VerifyCountsTheHiddenEntitiesHiddenOnesFirst) {
  struct SCase {
    INDEX c_ctHidden, c_ctPermanentlyHidden;
    std::vector<std::string> c_astrWarnings;
  };
  const SCase acCases[] = {
    {0, 0, {}},
    {1, 3, {"There is one hidden entity.\n", "There are 3 permanently hidden entities.\n"}},
    {2, 1, {"There are 2 hidden entities.\n", "There is one permanently hidden entity.\n"}},
    {0, 2, {"There are 2 permanently hidden entities.\n"}},
    {5, 0, {"There are 5 hidden entities.\n"}},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.c_ctHidden << " " << c.c_ctPermanentlyHidden);
    CWorld *pwo = NewFileWorld();
    for (INDEX i = 0; i < c.c_ctHidden; i++) AddUnplaced(pwo, pwo->wo_cepHidden, "Hidden");
    for (INDEX i = 0; i < c.c_ctPermanentlyHidden; i++) AddUnplaced(pwo, pwo->wo_cepPermanentlyHidden, "Gone");
    EXPECT_EQ(VerifyWarnings(pwo), c.c_astrWarnings);
    // Telling changes nothing.
    EXPECT_EQ(pwo->wo_cepHidden.Count(), c.c_ctHidden);
    EXPECT_EQ(pwo->wo_cepPermanentlyHidden.Count(), c.c_ctPermanentlyHidden);
    DeleteFileOf(pwo);
  }
}

// Saving runs the check: a world with hidden entities warns as it is
// written; one without them saves and loads again without a warning.
TEST_F(WorldFixture, SavingAWorldWarnsOfItsHiddenEntitiesAndOnlyThen) {
  const char *strFile = "Temp/Worlds/HiddenEntityWarnings.wld";
  for (BOOL bHidden : {TRUE, FALSE}) {
    SCOPED_TRACE(bHidden);
    CWorld *pwo = NewFileWorld();
    if (bHidden) {
      AddUnplaced(pwo, pwo->wo_cepHidden, "Hidden");
      for (INDEX i = 0; i < 3; i++) AddUnplaced(pwo, pwo->wo_cepPermanentlyHidden, "Gone");
    }
    pwo->GetFile()->SetName(strFile);
    {
      CLogLines ll(LL_WARNING);
      CExceptionContext ec;
      pwo->GetFile()->Save_t(ec);
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
      const std::vector<std::string> astrExpected =
        bHidden ? std::vector<std::string>{"There is one hidden entity.\n", "There are 3 permanently hidden entities.\n"}
                : std::vector<std::string>{};
      EXPECT_EQ(ll.Lines(), astrExpected);
    }
    DeleteFileOf(pwo);
    if (!bHidden) {
      CLogLines ll(LL_ERROR | LL_WARNING);
      Ptr<CResource> pres;
      EXPECT_NE(wldtObtainWorld(strFile, pres), nullptr);
      EXPECT_TRUE(ll.Lines().empty());
    }
  }
  CExceptionContext ec;
  filDeleteFile_t(ec, strFile);
}
