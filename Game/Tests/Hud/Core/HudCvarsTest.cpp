// The HUD's console variables as the console, the settings file and the
// profile know them: type, default, help text and where they are kept.

#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>
#include <cstring>

TEST(HudCvars, TypesDefaultsHelpTextsAndStorage) {
  thrRegisterMainThread();
  mdDeclareModuleBlocks("BrovikVimo_Project");
  enum EKept { SAVED, PROFILE };
  const struct {
    const char *strName, *strType;
    FLOAT fDefault;
    const char *strHelp;  // "": none
    EKept kept;
  } atc[] = {
    {"hud_bShowLevelName", "BOOL", 0, "Show level name", SAVED},
    {"hud_bShowPing", "BOOL", 0, "Show ping", SAVED},
    {"hud_iShowBandwidth", "INDEX", 0, "Show bandwidth", SAVED},
    {"hud_bShowTime", "BOOL", 0, "Show time", PROFILE},
    {"hud_bShowClock", "BOOL", 0, "Show clock", SAVED},
    {"hud_bShowCrosshair", "BOOL", 1, "Show crosshair", SAVED},
    {"hud_bShowCoords", "BOOL", 0, "Show coords", SAVED},
    {"hud_bShowWeapon", "BOOL", 1, "Show weapon", PROFILE},
    {"hud_bShowInfo", "BOOL", 1, "Show info", PROFILE},
    {"hud_bShowPause", "BOOL", 1, "Show pause", SAVED},
    {"hud_bShowRenderingResolution", "BOOL", 0, "", SAVED},
    {"hud_fCustomScale", "FLOAT", 1, "", PROFILE},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.strName);
    const CDeclaredGlobal *pdg = mdFindGlobal(tc.strName);
    ASSERT_NE(pdg, nullptr);
    EXPECT_STREQ(pdg->dg_dtlType.GetName().GetName(), tc.strType);
    EXPECT_STREQ(pdg->dg_idAlias.GetName(), tc.strHelp);
    EXPECT_NE(pdg->dg_ulFlags & MDGF_CONSOLEVAR, 0UL);
    // A profile option is never written to the settings file as well.
    EXPECT_EQ((pdg->dg_ulFlags & MDGF_SAVED) != 0, tc.kept == SAVED);
    EXPECT_EQ(pdg->FindHint("profileoption") != nullptr, tc.kept == PROFILE);
    // Every test leaves them as it found them: at their defaults.
    if (std::strcmp(tc.strType, "FLOAT") == 0) {
      EXPECT_FLOAT_EQ(*static_cast<const FLOAT *>(pdg->dg_pvAddress), tc.fDefault);
    } else {
      EXPECT_EQ(*static_cast<const INDEX *>(pdg->dg_pvAddress), (INDEX)tc.fDefault);
    }
  }
}
