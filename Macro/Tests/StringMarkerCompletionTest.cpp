// A position inside a literal offers an editor nothing to complete: the
// string markers of parsed programs answer an empty list that holds no
// storage, whatever the text around them.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Markers/MacroSourceMarkers.h"

TEST_F(MacroTest, StringMarkersOfferNoCompletionEntries) {
  const char *const astrPrograms[] = {
    "Macro M ?\n{\n  x = \"door\"\n}\n ",
    "Macro M ?\n{\n  x = 1\n  Wait y == 2.5\n}\n ",
    "Macro M ?\n{\n  If a == \"\" {\n    Break\n  }\n}\n ",
  };
  for (const char *strProgram : astrPrograms) {
    SCOPED_TRACE(strProgram);
    CMacroProgram *pmp = mttParse(strProgram);
    ASSERT_NE(pmp, nullptr);
    INDEX ctStrings = 0;
    for (INDEX i = 0; i < pmp->mp_msProgramSource.msrc_cmsmMarkers.Count(); i++) {
      CMacroSourceMarker *pmsm = pmp->mp_msProgramSource.msrc_cmsmMarkers[i];
      if (dynamic_cast<CStringSourceMarker *>(pmsm) == nullptr) continue;
      ctStrings++;
      const CMacroCompletionList amci = pmsm->GetCompletionEntries();
      EXPECT_EQ(amci.Count(), 0);
      EXPECT_EQ(amci.sa_ctCapacity, 0);
      EXPECT_EQ(amci.sa_pItems, nullptr);
      EXPECT_EQ(amci.sa_ctAllocationStep, 16);
    }
    EXPECT_GT(ctStrings, 0);
    mttDelete(pmp);
  }
}
