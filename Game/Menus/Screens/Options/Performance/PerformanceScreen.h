#pragma once
// The performance screen "CMSPerformance": the CPU speed, GPU speed and GPU
// memory levels, each a choice of Lowest to Ultra (or Customize, which opens
// the customise screen for the category). Choosing a level executes its
// preset file at once; Apply records the values as the snapshot and reloads
// the shaders or textures a changed variable asks for; leaving with values
// that differ from the snapshot asks whether to keep them, and No puts the
// snapshot's values and levels back.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Widget.h"

class CAuxButtonHolder;
class CButtonWidget;
class CMultichoiceWidget;

// What a level choice stands for: its category's preset files (level 0
// first), option description file, customise screen title and level
// variable.
class CPerformanceCustomData : public CWidgetCustomData {
public:
  CStaticStackArray<CString> pcd_astrConfigFiles;
  CString pcd_strCustomizationFile;
  CString pcd_strMenuTitle;
  INDEX *pcd_piPerformanceIndex = nullptr;

  CDataType *mdGetDataType(void) const override;
};

// The bits of CMSPerformance::ms_ulPending, each carried out by the next
// layout.
#define PERF_RELOAD_SHADERS  (1UL << 0)
#define PERF_RELOAD_TEXTURES (1UL << 1)
#define PERF_CLOSE           (1UL << 2)

class CMSPerformance : public CMenuScreen {
public:
  // Every variable the level-0 preset files assign, with its value text at
  // the last snapshot.
  CStaticStackArray<CWidgetCvarOption> ms_awcoSnapshot;
  // The levels at the last snapshot.
  INDEX ms_iSnapshotCPUSpeed = 2;
  INDEX ms_iSnapshotGPUSpeed = 2;
  INDEX ms_iSnapshotGPUMemory = 2;
  // The widgets (owned by the tree).
  CMultichoiceWidget *ms_pmwCPUSpeed = nullptr;
  CMultichoiceWidget *ms_pmwGPUSpeed = nullptr;
  CMultichoiceWidget *ms_pmwGPUMemory = nullptr;
  CButtonWidget *ms_pbwApply = nullptr;
  CAuxButtonHolder *ms_pabhAuxButtons = nullptr;
  // Set while the layout reloads and by the auto-detection: Back is
  // consumed then.
  BOOL ms_bBusy = FALSE;
  ULONG ms_ulPending = 0;

  CMSPerformance();
  ~CMSPerformance() override;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Fills the three choices (also on returning from the customise screen).
  void OnActivate(void) override;
  // Back while busy is consumed; Back with values that differ from the
  // snapshot asks "KeepSettings".
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // Apply is usable while a value differs from the snapshot; the pending
  // reloads run, then a pending close.
  void LayoutRoot(void) override;
  // Records the current values as the snapshot ("Apply").
  virtual void Apply(void);

  // The choice's items Lowest .. Ultra (the current level's with the count
  // of variables that differ from its preset file) and Customize; the level
  // (clamped to 0..4) is selected silently.
  void FillLevelChoice(CMultichoiceWidget *pmw, const CStaticStackArray<CString> &astrPresets, INDEX iLevel);
  // Each choice with preset files is filled again, at its level clamped to
  // them.
  void RefreshLevelChoices(void);
  // A level chosen executes its preset file (when it is another level);
  // Customize opens the customise screen for the category; then the
  // summary is logged.
  void OnSettingsChanged(CWidget *pwid);
  // The current values become the snapshot (each variable written again),
  // the summary is logged with the label, the reload requests of the
  // graphics turn into pending reloads and the levels are recorded.
  void TakeSnapshot(const char *strLabel);
  // Executes the current levels' preset files, dropping customisations.
  void ApplyCurrentLevels(void);
  // Back: the question when values differ, else the screen closes.
  void LeaveOrAsk(void);

  // The handlers.
  void Settings_OnChange(CWidget *pwid) { OnSettingsChanged(pwid); }
  void Autodetect_OnClick(void);
  void Autodetect_OnYes(void);
  void Apply_OnClick(void) { Apply(); }
  void Aux0_OnClick(void) { LeaveOrAsk(); }
  void Aux2_OnClick(void) { TakeSnapshot("Apply"); }
  void KeepSettings_OnYes(void);
  void KeepSettings_OnNo(void);
  void ResetToDefaults_OnYes(void) { ApplyCurrentLevels(); }
};
