// The debris settings as the console and the settings file know them: their
// names, display texts, defaults and the saved versions.

#include "Game/Rules/DebrisSettings.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>
#include <cstring>

TEST(DebrisSettings, NamesDisplayTextsDefaultsAndVersions) {
  thrRegisterMainThread();
  // The module's blocks have to be declared before mdFindGlobal can find the settings by name.
  mdDeclareModuleBlocks("BrovikVimo_Project");
  // The default is held as a double for every row, and bFloat tells how the variable itself is
  // stored.
  const struct {
    const char *strName, *strDisplay;
    DOUBLE dDefault;
    BOOL bFloat;
    const char *strVersion;  // null: none
  } atc[] = {
    {"prj_ctMaxDebris", "Max count of debris", 50, FALSE, "2"},
    {"prj_ctMaxMovingDebris", "Max count of moving debris", 50, FALSE, "2"},
    {"prj_ctMaxDebrisCoop", "Max count of debris coop", 20, FALSE, "1"},
    {"prj_ctMaxMovingDebrisCoop", "Max count of moving debris coop", 20, FALSE, "1"},
    {"prj_bDebrisCastShadow", "Debris cast shadow", 0, FALSE, nullptr},
    {"prj_fDebrisScreenSizeRatioCull", "Debris screen size ratio cull", 0.01, TRUE, "2"},
    {"prj_fDebrisScreenSizeRatioCullCoop", "Debris screen size ratio cull", 0.015, TRUE, "1"},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.strName);
    const CDeclaredGlobal *pdg = mdFindGlobal(tc.strName);
    ASSERT_NE(pdg, nullptr);
    EXPECT_STREQ(pdg->dg_idAlias.GetName(), tc.strDisplay);
    // Masking with both flags and comparing with both requires the two together; either one alone
    // fails.
    EXPECT_EQ(pdg->dg_ulFlags & (MDGF_CONSOLEVAR | MDGF_SAVED), MDGF_CONSOLEVAR | MDGF_SAVED);
    // Every test leaves them as it found them: at their defaults.
    if (tc.bFloat) {
      // The address has no type, so the read has to match the variable: the screen size ratios are
      // FLOAT, while the counts and the shadow switch are read as INDEX. The expected 0.01 is
      // narrowed to FLOAT first.
      EXPECT_FLOAT_EQ(*static_cast<const FLOAT *>(pdg->dg_pvAddress), (FLOAT)tc.dDefault);
    } else {
      EXPECT_EQ(*static_cast<const INDEX *>(pdg->dg_pvAddress), (INDEX)tc.dDefault);
    }
    const CDataType_Hint *phnt = pdg->FindHint("version");
    // Only the shadow setting has no version, and then the hint must be absent, not empty.
    if (tc.strVersion == nullptr) {
      EXPECT_EQ(phnt, nullptr);
    } else {
      ASSERT_NE(phnt, nullptr);
      EXPECT_STREQ((const char *)phnt->hnt_strValue, tc.strVersion);
    }
  }
}
