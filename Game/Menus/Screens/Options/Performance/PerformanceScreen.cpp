/*
 * Lets the player set three quality levels, try them at once and then keep or undo them. A chosen
 * level runs its preset file straight away, so undoing relies on a snapshot of variable texts and
 * levels taken in BuildWidgets and renewed by TakeSnapshot. Differences from that snapshot enable
 * Apply and make Back ask first. Handlers do not reload shaders or textures themselves: they set
 * bits in ms_ulPending, which the next LayoutRoot carries out, with a requested close last.
 */
#include "Game/Menus/Screens/Options/Performance/PerformanceScreen.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/System/QualityAutoDetect.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderReload.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <algorithm>

namespace {

constexpr INDEX _iPerformanceFrameKind = 17;

// One category: its row, its level variable and its preset files.
struct SPerformanceCategory {
  const char *pc_strCaption;
  const char *pc_strTooltip;
  const char *pc_strCustomizationFile;
  const char *pc_strMenuTitle;
  // Points at the global level itself, so a choice made on the screen changes the saved variable
  // directly.
  INDEX *pc_piLevel;
  // A pointer to the list and not a copy: the table is set up at program start, while the list may
  // be filled later.
  const CStaticStackArray<CString> *pc_pastrPresets;
};

// The order must match the widget arrays in BuildWidgets and RefreshLevelChoices, which pair row i
// with category i: CPU speed, GPU speed, GPU memory.
const SPerformanceCategory _apcCategories[3] = {
  {"RORUMenu.CPUSpeed=CPU Speed", "RORUMenu.CPUSpeedTooltip=Configure CPU performance.",
   "Content/BrovikVimo/Config/CPU-options.xml", "RORUMenu.CPUSettings=CPU Settings", &prj_iCPUSpeed,
   &prj_astrCPUPresets},
  {"RORUMenu.GPUSpeed=GPU Speed",
   "RORUMenu.GPUSpeedTooltip=Balance between speed and rendering quality, depending on your system.",
   "Content/BrovikVimo/Config/GPU-options.xml", "RORUMenu.GPUSettings=GPU Settings", &prj_iGPUSpeed,
   &prj_astrGPUPresets},
  {"RORUMenu.GPUMemory=GPU Memory", "RORUMenu.GPUMemoryTooltip=Configure GPU memory performance.",
   "Content/BrovikVimo/Config/TEX-options.xml", "RORUMenu.GPUMemorySettings=GPU Memory Settings", &prj_iGPUMemory,
   &prj_astrGPUMemoryPresets},
};

const char *const _astrLevelItems[5] = {"RORUMenu.Lowest=Lowest", "RORUMenu.Low=Low", "RORUMenu.Medium=Medium",
                                        "RORUMenu.High=High", "RORUMenu.Ultra=Ultra"};

CButtonWidget *NewPerformanceButton(CWidget *pwidParent, const char *strIdentifier, const char *strText,
                                    const char *strTooltip) {
  CButtonWidget *pbw = new CButtonWidget;
  // The identifier has to match the first part of a handler name: "Autodetect" goes with
  // Autodetect_OnClick, "Apply" with Apply_OnClick.
  pbw->SetIdentifier(IDENT(strIdentifier));
  pbw->SetText(strText);
  pbw->SetTooltip(strTooltip);
  pbw->SetParent(pwidParent);
  return pbw;
}

void EnableWidget(CWidget *pwid, BOOL bEnable) {
  // LayoutRoot passes null for Apply when the build stopped early for want of a main panel.
  if (pwid == nullptr) return;
  if (bEnable) pwid->Ungray();
  else pwid->Gray();
}

}  // namespace

CDataType *CPerformanceCustomData::mdGetDataType(void) const { return mdTypeOf<CPerformanceCustomData>(); }

CMSPerformance::CMSPerformance() { ms_awcoSnapshot.SetAllocationStep(16); }

CMSPerformance::~CMSPerformance() { ms_awcoSnapshot.Clear(); }

CDataType *CMSPerformance::mdGetDataType(void) const { return mdTypeOf<CMSPerformance>(); }

void CMSPerformance::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Levels are recorded on entry, before a row can change them, so that KeepSettings_OnNo can put
  // them back.
  ms_iSnapshotCPUSpeed = prj_iCPUSpeed;
  ms_iSnapshotGPUSpeed = prj_iGPUSpeed;
  ms_iSnapshotGPUMemory = prj_iGPUMemory;
  ms_ulPending = 0;
  menBuildScreenFrame(this, "RORUMenu.Performance=Performance", nullptr, _iPerformanceFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;

  CListWidget *plw = new CListWidget;
  plw->SetRelativeBox(Box2f(1235000, 1095000, 870000, 1390000));
  plw->SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE);
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetItemHeight(pmp->mp_fFontSizeMedium);
  plw->SetParent(pwidPanel);
  CScrollbarWidget *psb = new CScrollbarWidget;
  psb->SetParent(pwidPanel);
  psb->SetScrolledWidget(plw);
  psb->wid_spPlacement = SP_PARENT_BORDER;

  CMultichoiceWidget **appmw[3] = {&ms_pmwCPUSpeed, &ms_pmwGPUSpeed, &ms_pmwGPUMemory};
  for (INDEX i = 0; i < 3; i++) {
    const SPerformanceCategory &pc = _apcCategories[i];
    CMultichoiceWidget *pmw = new CMultichoiceWidget;
    // The three rows share one identifier and so one handler, Settings_OnChange. The custom data
    // attached below tells the handler which category was changed.
    pmw->SetIdentifier(IDENT("Settings"));
    pmw->SetWidgetText(pc.pc_strCaption, TRUE);
    pmw->SetTooltip(pc.pc_strTooltip);
    CPerformanceCustomData *ppcd = new CPerformanceCustomData;
    ppcd->pcd_astrConfigFiles.SetAllocationStep(16);
    // File i must stay at index i, because the handler uses the choice's number as the index into
    // this list.
    for (INDEX iFile = 0; iFile < pc.pc_pastrPresets->Count(); iFile++) {
      ppcd->pcd_astrConfigFiles.Push((*pc.pc_pastrPresets)[iFile]);
    }
    ppcd->pcd_strCustomizationFile = pc.pc_strCustomizationFile;
    ppcd->pcd_strMenuTitle = pc.pc_strMenuTitle;
    ppcd->pcd_piPerformanceIndex = pc.pc_piLevel;
    pmw->SetCustomData(ppcd);
    pmw->SetParent(plw);
    *appmw[i] = pmw;
  }

  NewPerformanceButton(plw, "Autodetect", "RORUMenu.Autodetect=Autodetect",
                       "RORUMenu.AutodetectTooltip=Autodetect optimal system settings.");
  CHolderWidget *phwGap = new CHolderWidget;
  // An empty, grayed row separates Autodetect from Apply and cannot be used itself.
  phwGap->Gray();
  phwGap->SetParent(plw);
  ms_pbwApply = NewPerformanceButton(plw, "Apply", "RORUMenu.Apply=Apply", "RORUMenu.ApplyTooltip=Apply current settings.");

  // Every variable a preset controls, with its value now.
  ms_awcoSnapshot.PopAll();
  for (const SPerformanceCategory &pc : _apcCategories) {
    // Here the level 0 file supplies the names of the variables to watch. A variable that a higher
    // level's file sets must be in this file too, or changing it would neither enable Apply nor be
    // undone by No.
    if (pc.pc_pastrPresets->Count() > 0) cvarReadFileAssignments((*pc.pc_pastrPresets)[0], ms_awcoSnapshot);
  }
  // Replaces the values read from the files with the current ones. Without this step the screen
  // would compare against the Lowest presets and report changes at once.
  cvarReadCurrentValues(ms_awcoSnapshot);

  ms_pabhAuxButtons = menCreateStandardAuxButtons(ms_pwidRoot);
  if (ms_pabhAuxButtons != nullptr) {
    // Back asks first when values differ from the snapshot, clicked or not.
    ms_pabhAuxButtons->SetAutoAction(0, ABAA_NONE);
    if (CButtonWidget *pbwBack = ms_pabhAuxButtons->GetButton(0)) pbwBack->SetSound(MC_NONE);
    const char *strApply = "RORUMenu.Apply=Apply";
    CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_Y_FRAME);
    // Slot 2 is Apply, set once for each input mode: F2 with a button image for the game pad, F3
    // with a key caption for keyboard and mouse. Aux2_OnClick handles it in all three modes.
    ms_pabhAuxButtons->SetButton(2, MC_F2, IDENT(MEN_INPUT_MODE_GAMEPAD), strApply, pimPad, "");
    ms_pabhAuxButtons->SetButton(2, MC_F3, IDENT(MEN_INPUT_MODE_KEYBOARD), strApply, nullptr, "RORUKbdMInput.F3=F3");
    ms_pabhAuxButtons->SetButton(2, MC_F3, IDENT(MEN_INPUT_MODE_MOUSE), strApply, nullptr, "RORUKbdMInput.F3=F3");
    ms_pabhAuxButtons->SetAutoAction(2, ABAA_NONE);
  }
  MarkWidget(nullptr);
}

void CMSPerformance::OnActivate(void) { RefreshLevelChoices(); }

BOOL CMSPerformance::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand == MC_BACK) {
    // The busy test comes first, so that Back is swallowed without even a question while a reload
    // or detection is under way.
    if (ms_bBusy) return TRUE;
    // Values are compared, not clicks: going from Medium to High and back asks nothing if every
    // watched variable ends at its snapshot text. With no difference, the base class handles Back
    // as usual.
    if (cvarAnyDiffers(ms_awcoSnapshot)) {
      LeaveOrAsk();
      return TRUE;
    }
  }
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

void CMSPerformance::LeaveOrAsk(void) {
  // The tests from DispatchEvent are repeated because the Back button arrives here through
  // Aux0_OnClick without passing through it.
  if (ms_bBusy) return;
  if (!cvarAnyDiffers(ms_awcoSnapshot)) {
    Close(MC_BACK);
    return;
  }
  // The screen stays open for now. The name "KeepSettings" ties the answer to KeepSettings_OnYes
  // or KeepSettings_OnNo, which do the closing.
  menShowMessageBox("KeepSettings",
                    "RORUMenu.ApplyChanges=A change has been detected. Do you want to apply these settings?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSPerformance::LayoutRoot(void) {
  // Checked at each layout, so Apply follows changes from anywhere, including those made on the
  // customise screen.
  const BOOL bDiffers = cvarAnyDiffers(ms_awcoSnapshot);
  EnableWidget(ms_pbwApply, bDiffers);
  if (ms_pabhAuxButtons != nullptr) EnableWidget(ms_pabhAuxButtons->GetButton(2), bDiffers);
  // Set around the reloads so that a Back arriving meanwhile is consumed. The reset further down
  // also ends the busy state that Autodetect_OnYes began.
  ms_bBusy = TRUE;
  if (ms_ulPending & PERF_RELOAD_SHADERS) {
    shaReloadAllShaders();
    ms_ulPending &= ~PERF_RELOAD_SHADERS;
  }
  if (ms_ulPending & PERF_RELOAD_TEXTURES) {
    texReloadAllTextures();
    ms_ulPending &= ~PERF_RELOAD_TEXTURES;
  }
  ms_bBusy = FALSE;
  // The close comes after the reloads, so answering Yes on leaving still gets its shaders and
  // textures reloaded.
  if (ms_ulPending & PERF_CLOSE) {
    ms_ulPending &= ~PERF_CLOSE;
    Close(0);
    // A screen that has just been closed is not laid out again.
    return;
  }
  CMenuScreen::LayoutRoot();
}

void CMSPerformance::Apply(void) { TakeSnapshot("Apply"); }

void CMSPerformance::FillLevelChoice(CMultichoiceWidget *pmw, const CStaticStackArray<CString> &astrPresets,
                                     INDEX iLevel) {
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  // Keeps the level within the five item names. With level 3 and two differing variables the item
  // reads "High (2 Customized)" in English, and the others stay plain.
  iLevel = std::clamp<INDEX>(iLevel, 0, 4);
  CStaticStackArray<CWidgetCvarOption> awcoDifferences;
  // A level without a preset file has nothing to compare with, so the count stays 0 and no suffix
  // is added.
  if (iLevel < astrPresets.Count()) cvarCompareWithFile(astrPresets[iLevel], awcoDifferences);
  const INDEX ctDifferences = awcoDifferences.Count();
  const CString strSuffix =
    CString::PrintF(" (%1 %2)", ctDifferences, strTranslate("RORUMenu.Customized=Customized"));
  pmw->wid_amiItems.Clear();
  for (INDEX i = 0; i < 5; i++) {
    CString strItem = strTranslate(_astrLevelItems[i]);
    if (i == iLevel && ctDifferences > 0) strItem += strSuffix;
    pmw->AddItem(strItem, CString::PrintF("%1", i));
  }
  // Customize takes index 5, right after the levels. OnSettingsChanged recognises it as the choice
  // equal to the number of preset files, so a category's list must hold exactly five.
  pmw->AddItem(strTranslate("RORUMenu.Customize=Customize"), "5");
  // Selected silently because OnSettingsChanged itself leads here through RefreshLevelChoices; a
  // change event would run the handler again.
  pmw->SetSelectedItem(iLevel, TRUE);
}

void CMSPerformance::RefreshLevelChoices(void) {
  CMultichoiceWidget *apmw[3] = {ms_pmwCPUSpeed, ms_pmwGPUSpeed, ms_pmwGPUMemory};
  for (INDEX i = 0; i < 3; i++) {
    const SPerformanceCategory &pc = _apcCategories[i];
    const INDEX ctPresets = pc.pc_pastrPresets->Count();
    // An empty list must be skipped before the clamp below, whose upper bound would be -1, under
    // its lower bound of 0.
    if (apmw[i] == nullptr || ctPresets == 0) continue;
    // A level from outside (a configuration file) shows clamped: a row left
    // without items could not be set at all.
    const INDEX iLevel = std::clamp<INDEX>(*pc.pc_piLevel, 0, ctPresets - 1);
    const CStaticStackArray<CString> astrPresets = *pc.pc_pastrPresets;
    FillLevelChoice(apmw[i], astrPresets, iLevel);
  }
}

void CMSPerformance::OnSettingsChanged(CWidget *pwid) {
  CMultichoiceWidget *pmw = dynamic_cast<CMultichoiceWidget *>(pwid);
  CPerformanceCustomData *ppcd =
    pmw != nullptr ? dynamic_cast<CPerformanceCustomData *>(pmw->GetCustomData()) : nullptr;
  if (CODEGUARD_CHECK(ppcd == nullptr || ppcd->pcd_piPerformanceIndex == nullptr)) return;
  const INDEX iChoice = pmw->GetCurrentChoice();
  const INDEX ctFiles = ppcd->pcd_astrConfigFiles.Count();
  // A reference to the global level, so the assignment below changes the variable that the
  // snapshot and the summary read.
  INDEX &iLevel = *ppcd->pcd_piPerformanceIndex;
  if (iChoice >= 0 && iChoice < ctFiles) {
    // Choosing the current level again does not run its file, so customised values survive.
    // ResetToDefaults_OnYes is the way to drop them.
    if (iChoice != iLevel) {
      iLevel = iChoice;
      cvarExecuteFile(ppcd->pcd_astrConfigFiles[iChoice]);
      // All three rows are filled again, so the customised counts are right for whichever
      // variables the file wrote.
      RefreshLevelChoices();
    }
  } else if (iChoice == ctFiles) {
    // Customize leaves the level as it is. When the customise screen closes, OnActivate fills the
    // rows again and selects that level in place of Customize.
    CMenuParamHolder mph;
    mph.SetNamedValue("MenuTitle", CVariant::FromString(ppcd->pcd_strMenuTitle));
    mph.SetNamedValue("CustomizationFile", CVariant::FromString(ppcd->pcd_strCustomizationFile));
    // The current level's file gives the customise screen its default values. A level outside the
    // list has none, so the value is left out.
    if (iLevel >= 0 && iLevel < ctFiles) {
      mph.SetNamedValue("DefaultValuesFile", CVariant::FromString(ppcd->pcd_astrConfigFiles[iLevel]));
    }
    menPushScreen(MEN_CUSTOMIZE_SETTINGS_CLASS, &mph);
    mph.ClearNamedValues();
  }
  prjLogQualitySummary("Curent");
}

void CMSPerformance::TakeSnapshot(const char *strLabel) {
  // Read first, so that the write below repeats the current values and does not bring back old
  // ones. From here on nothing differs, and Apply grays at the next layout.
  cvarReadCurrentValues(ms_awcoSnapshot);
  cvarExecuteAssignments(ms_awcoSnapshot);
  prjLogQualitySummary(strLabel);
  // The request flags are looked at after the variables were written, so requests raised by those
  // writes count too. Each is cleared as it becomes a pending bit, so one request causes one
  // reload.
  if (gfx_bRequiredTextureReload) {
    gfx_bRequiredTextureReload = FALSE;
    ms_ulPending |= PERF_RELOAD_TEXTURES;
  }
  if (gfx_bRequiredShaderReload) {
    gfx_bRequiredShaderReload = FALSE;
    ms_ulPending |= PERF_RELOAD_SHADERS;
  }
  // Recorded after prjLogQualitySummary, which clamps the levels to 0..4, so the snapshot holds
  // levels within that range.
  ms_iSnapshotCPUSpeed = prj_iCPUSpeed;
  ms_iSnapshotGPUSpeed = prj_iGPUSpeed;
  ms_iSnapshotGPUMemory = prj_iGPUMemory;
}

void CMSPerformance::ApplyCurrentLevels(void) {
  for (const SPerformanceCategory &pc : _apcCategories) {
    const INDEX iLevel = *pc.pc_piLevel;
    // A level without a file is skipped, not clamped. The snapshot is left alone, so Apply is
    // still needed to keep the result.
    if (iLevel >= 0 && iLevel < pc.pc_pastrPresets->Count()) cvarExecuteFile((*pc.pc_pastrPresets)[iLevel]);
  }
  RefreshLevelChoices();
}

void CMSPerformance::Autodetect_OnClick(void) {
  menShowMessageBox("Autodetect",
                    strTranslate("RORUMenu.Performance.AutoDetection=Do you want to set optimal configuration?"),
                    WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSPerformance::Autodetect_OnYes(void) {
  // Stays set after this method returns; the next LayoutRoot clears it once the reloads are done.
  ms_bBusy = TRUE;
  prjRunAutoDetect(TRUE);
  // The detected values become the new snapshot at once, so leaving afterwards asks nothing and No
  // can no longer bring back the earlier settings.
  TakeSnapshot("Auto detect");
  RefreshLevelChoices();
}

void CMSPerformance::KeepSettings_OnYes(void) {
  TakeSnapshot("Keep settings");
  // Closing here directly would lose the reloads TakeSnapshot may just have requested, as
  // LayoutRoot carries them out. The bit makes the close wait for them.
  ms_ulPending |= PERF_CLOSE;
}

void CMSPerformance::KeepSettings_OnNo(void) {
  // Writes back the texts of the last snapshot, which is the state on entry or at the last Apply
  // or detection. The levels are kept apart from that list and follow one by one.
  cvarExecuteAssignments(ms_awcoSnapshot);
  prj_iCPUSpeed = ms_iSnapshotCPUSpeed;
  prj_iGPUSpeed = ms_iSnapshotGPUSpeed;
  prj_iGPUMemory = ms_iSnapshotGPUMemory;
  Close(0);
}

namespace {
constexpr SDeclArgument _adaChangedWidget[] = {{mdByIndex(0), "pwid"}};
// Links to records 1 to 9 below, the handlers callable by name. A new handler needs a record with
// its own number and a link here.
constexpr SDeclTypeLink _adtlPerformance[] = {mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5),
                                              mdByIndex(6), mdByIndex(7), mdByIndex(8), mdByIndex(9)};
constexpr SDeclMember _admPerformanceCustomData[] = {
  MD_MEMBER(CPerformanceCustomData, pcd_strCustomizationFile, "CString"),
  MD_MEMBER(CPerformanceCustomData, pcd_strMenuTitle, "CString"),
};
constexpr SDeclRecord _adrPerformanceScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSPerformance, Settings_OnChange, "void", _adaChangedWidget),
  MD_METHOD(2, CMSPerformance, Autodetect_OnClick, "void"),
  MD_METHOD(3, CMSPerformance, Autodetect_OnYes, "void"),
  MD_METHOD(4, CMSPerformance, Apply_OnClick, "void"),
  MD_METHOD(5, CMSPerformance, Aux0_OnClick, "void"),
  MD_METHOD(6, CMSPerformance, Aux2_OnClick, "void"),
  MD_METHOD(7, CMSPerformance, KeepSettings_OnYes, "void"),
  MD_METHOD(8, CMSPerformance, KeepSettings_OnNo, "void"),
  MD_METHOD(9, CMSPerformance, ResetToDefaults_OnYes, "void"),
  mdStruct<CPerformanceCustomData>("CPerformanceCustomData")
    .Base("CWidgetCustomData")
    .Members(_admPerformanceCustomData),
  mdStruct<CMSPerformance>("CMSPerformance").Base("CMenuScreen").Methods(_adtlPerformance),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Performance/PerformanceScreen",
                 _adrPerformanceScreen);
