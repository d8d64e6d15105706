// The quality levels' summary in the log: the levels clamped and named, the
// variables that differ from each level's preset file listed.

#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <string>
#include <vector>

namespace {

// Checks the log summary of the quality levels against small preset files written into a temporary
// file root, so the outcome does not depend on the real content. The fixture's members take the
// old levels, variables and preset lists as they are constructed, ahead of SetUp, which then
// refills the lists; TearDown assigns them back. The tests set the levels and variables directly,
// log a summary and compare the captured lines and the clamped levels.
class QualitySummary : public GameTypesFixture {
protected:
  CFileTestRoot qs_ftr;
  INDEX qs_aiLevelsWere[3] = {prj_iCPUSpeed, prj_iGPUSpeed, prj_iGPUMemory};
  INDEX qs_iAnisotropyWas = tex_iAnisotropy;
  INDEX qs_iShadowSizeWas = shb_pixMaxShadowSize;
  // Copies rather than references, as SetUp replaces the contents of the lists right after.
  CStaticStackArray<CString> qs_aastrPresetsWere[3] = {prj_astrCPUPresets, prj_astrGPUPresets,
                                                       prj_astrGPUMemoryPresets};

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    prjFillQualityPresetLists();
  }
  void TearDown(void) override {
    prj_iCPUSpeed = qs_aiLevelsWere[0];
    prj_iGPUSpeed = qs_aiLevelsWere[1];
    prj_iGPUMemory = qs_aiLevelsWere[2];
    tex_iAnisotropy = qs_iAnisotropyWas;
    shb_pixMaxShadowSize = qs_iShadowSizeWas;
    prj_astrCPUPresets = qs_aastrPresetsWere[0];
    prj_astrGPUPresets = qs_aastrPresetsWere[1];
    prj_astrGPUMemoryPresets = qs_aastrPresetsWere[2];
  }
};

TEST_F(QualitySummary, PresetListsNameFiveFilesPerCategory) {
  const CStaticStackArray<CString> *apastr[3] = {&prj_astrCPUPresets, &prj_astrGPUPresets, &prj_astrGPUMemoryPresets};
  const char *astrKinds[3] = {"CPU", "GPU", "TEX"};
  for (INDEX iKind = 0; iKind < 3; iKind++) {
    // Fatal, because the loop below indexes five entries.
    ASSERT_EQ(apastr[iKind]->Count(), 5) << astrKinds[iKind];
    for (INDEX iLevel = 0; iLevel < 5; iLevel++) {
      EXPECT_EQ(std::string((*apastr[iKind])[iLevel].ConstData()),
                "Content/BrovikVimo/Config/" + std::string(astrKinds[iKind]) + "-QL" + std::to_string(iLevel + 1) + ".cfg");
    }
  }
  // Filling again replaces the lists rather than adding to them.
  prjFillQualityPresetLists();
  // SetUp has filled the lists once already, so appending would give at least 10 here.
  EXPECT_EQ(prj_astrCPUPresets.Count(), 5);
}

TEST_F(QualitySummary, LevelsAreClampedAndCustomizedVariablesListedPerCategory) {
  struct SCase {
    const char *c_strName;
    // Levels before the summary; some lie outside 0 to 4 on purpose. The summary writes the
    // clamped ones back: 7 becomes 4 and -2 becomes 0.
    INDEX c_aiLevels[3];
    INDEX c_iAnisotropy, c_iShadowSize;
    INDEX c_aiClamped[3];
    // The whole expected log in order: the summary line, then for each category with differences a
    // heading, one line per variable and an empty line. In the second case GPU level 3 reads
    // GPU-QL4.cfg, where the shadow size is 1024, so 512 is listed with "was 1024".
    std::vector<std::string> c_astrLines;
  } acase[] = {
    {"as the presets", {7, 3, -2}, 4, 1024, {4, 3, 0},
     {"Curent quality: CPU speed=Ultra, GPU speed=High, GPU memory=Lowest\n"}},
    {"one GPU variable differs", {7, 3, 0}, 4, 512, {4, 3, 0},
     {"Curent quality: CPU speed=Ultra, GPU speed=High (1 customized), GPU memory=Lowest\n",
      "Customized GPU speed cvars:\n", "shb_pixMaxShadowSize = 512 (was 1024)\n", "\n"}},
    {"GPU and memory differ", {1, 3, 0}, 16, 512, {1, 3, 0},
     {"Curent quality: CPU speed=Low, GPU speed=High (1 customized), GPU memory=Lowest (1 customized)\n",
      "Customized GPU speed cvars:\n", "shb_pixMaxShadowSize = 512 (was 1024)\n", "\n",
      "Customized GPU memory cvars:\n", "tex_iAnisotropy = 16 (was 4)\n", "\n"}},
  };
  // A file with only a comment and an empty file are both valid presets that assign nothing, so
  // the CPU level has no customized variables in these cases.
  qs_ftr.Write("Content/BrovikVimo/Config/CPU-QL5.cfg", "// Ultra\n");
  qs_ftr.Write("Content/BrovikVimo/Config/CPU-QL2.cfg", "");
  qs_ftr.Write("Content/BrovikVimo/Config/GPU-QL4.cfg", "shb_pixMaxShadowSize = 1024;\n");
  // Written without spaces, unlike the GPU file, so both spellings of an assignment are covered.
  qs_ftr.Write("Content/BrovikVimo/Config/TEX-QL1.cfg", "tex_iAnisotropy=4;\n");
  for (const SCase &c : acase) {
    prj_iCPUSpeed = c.c_aiLevels[0];
    prj_iGPUSpeed = c.c_aiLevels[1];
    prj_iGPUMemory = c.c_aiLevels[2];
    tex_iAnisotropy = c.c_iAnisotropy;
    shb_pixMaxShadowSize = c.c_iShadowSize;
    // Captures information lines only and is made after the variables are set, so nothing but the
    // summary itself is compared.
    CLogLines ll(LL_INFO);
    prjLogQualitySummary("Curent");
    EXPECT_EQ(ll.Lines(), c.c_astrLines) << c.c_strName;
    EXPECT_EQ(prj_iCPUSpeed, c.c_aiClamped[0]) << c.c_strName;
    EXPECT_EQ(prj_iGPUSpeed, c.c_aiClamped[1]) << c.c_strName;
    EXPECT_EQ(prj_iGPUMemory, c.c_aiClamped[2]) << c.c_strName;
  }
}

// No file is written into the root here, so the Medium preset of each category is missing. The
// summary line must still come out, without a customized count.
TEST_F(QualitySummary, AMissingPresetFileIsReportedAndCountsNoDifference) {
  prj_iCPUSpeed = 2;
  prj_iGPUSpeed = 2;
  prj_iGPUMemory = 2;
  CLogLines ll(LL_INFO | LL_ERROR);
  prjLogQualitySummary("Apply");
  EXPECT_TRUE(ll.Has("Apply quality: CPU speed=Medium, GPU speed=Medium, GPU memory=Medium\n"));
  EXPECT_EQ(ll.Count(LL_ERROR, "CPU-QL3.cfg"), 1);
  // The capital letter matches the headings of the per-category lists, which must not appear for a
  // file that could not be read.
  EXPECT_EQ(ll.Count(LL_INFO, "Customized"), 0);
}

}  // namespace
