/*
 * Holds the three quality levels and their preset file lists, which the performance screen reads
 * and changes through pointers. prjFillQualityPresetLists must run before the lists are of use;
 * until then they are empty and comparisons are skipped. prjLogQualitySummary compares each
 * level's file with the current variables and logs the outcome, and it also corrects levels that
 * are out of range.
 */
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>

// Level 2 is Medium, the middle of 0..4.
INDEX prj_iCPUSpeed = 2;
INDEX prj_iGPUSpeed = 2;
INDEX prj_iGPUMemory = 2;

CStaticStackArray<CString> prj_astrCPUPresets;
CStaticStackArray<CString> prj_astrGPUPresets;
CStaticStackArray<CString> prj_astrGPUMemoryPresets;

namespace {

// Saved console variables can arrive with any value from outside, which is why code using them as
// an index clamps or checks them first.
constexpr ULONG ulSaved = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;

constexpr SDeclRecord _adrQualityLevels[] = {
  MD_GLOBAL(prj_iCPUSpeed, "INDEX").Flags(ulSaved),
  MD_GLOBAL(prj_iGPUSpeed, "INDEX").Flags(ulSaved),
  MD_GLOBAL(prj_iGPUMemory, "INDEX").Flags(ulSaved),
};

// Plain names for the log, in the same order as the translated items of the performance screen.
const char *const _astrLevelNames[5] = {"Lowest", "Low", "Medium", "High", "Ultra"};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Performance/QualitySummary", _adrQualityLevels);

void prjFillQualityPresetLists(void) {
  CStaticStackArray<CString> *const apastr[3] = {&prj_astrCPUPresets, &prj_astrGPUPresets, &prj_astrGPUMemoryPresets};
  static const char *const astrKinds[3] = {"CPU", "GPU", "TEX"};
  for (INDEX iKind = 0; iKind < 3; iKind++) {
    // Emptied first, so a second call does not leave ten entries in a list.
    apastr[iKind]->Clear();
    for (INDEX iLevel = 0; iLevel < 5; iLevel++) {
      // File numbers start at 1 and levels at 0: kind 1 at level 3 gives
      // "Content/BrovikVimo/Config/GPU-QL4.cfg".
      apastr[iKind]->Push(CString::PrintF("Content/BrovikVimo/Config/%1-QL%2.cfg", astrKinds[iKind], iLevel + 1));
    }
  }
}

void prjLogQualitySummary(const char *strLabel) {
  struct SCategory {
    INDEX *c_piLevel;
    const CStaticStackArray<CString> *c_pastrPresets;
    const char *c_strHeading;
  };
  const SCategory acat[3] = {
    {&prj_iCPUSpeed, &prj_astrCPUPresets, "Customized CPU speed cvars:\n"},
    {&prj_iGPUSpeed, &prj_astrGPUPresets, "Customized GPU speed cvars:\n"},
    {&prj_iGPUMemory, &prj_astrGPUMemoryPresets, "Customized GPU memory cvars:\n"},
  };
  CStaticStackArray<CWidgetCvarOption> aawcoDifferences[3];
  CString astrTexts[3];
  for (INDEX i = 0; i < 3; i++) {
    const SCategory &cat = acat[i];
    *cat.c_piLevel = std::clamp<INDEX>(*cat.c_piLevel, 0, 4);
    // A list the start-up has not filled has no file to compare with.
    if (*cat.c_piLevel < cat.c_pastrPresets->Count()) {
      cvarCompareWithFile((*cat.c_pastrPresets)[*cat.c_piLevel], aawcoDifferences[i]);
    }
    astrTexts[i] = _astrLevelNames[*cat.c_piLevel];
    if (aawcoDifferences[i].Count() > 0) {
      // Level 4 with three differing variables is logged as "Ultra (3 customized)".
      astrTexts[i] += CString::PrintF(" (%1 customized)", aawcoDifferences[i].Count());
    }
  }
  conInfo("%1 quality: CPU speed=%2, GPU speed=%3, GPU memory=%4\n", strLabel, astrTexts[0], astrTexts[1],
          astrTexts[2]);
  // A second pass, so the one-line summary comes before the details. Categories that match their
  // preset print nothing.
  for (INDEX i = 0; i < 3; i++) {
    const CStaticStackArray<CWidgetCvarOption> &awco = aawcoDifferences[i];
    if (awco.Count() == 0) continue;
    conInfo(acat[i].c_strHeading);
    for (INDEX iVar = 0; iVar < awco.Count(); iVar++) {
      conInfo("%1 = %2 (was %3)\n", awco[iVar].wco_strName, awco[iVar].wco_strValue,
              awco[iVar].wco_strDefaultQualityValue);
    }
    conInfo("\n");
  }
  // The rate measured so far belongs to the old settings: the main window's
  // next measuring interval starts now.
  if (gfx_pwcMainCanvas != nullptr) {
    gfx_pwcMainCanvas->wc_sqLastMeasure = 0;
    gfx_pwcMainCanvas->wc_ctFramesSinceMeasure = 0;
  }
}
