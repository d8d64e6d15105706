#pragma once
// "CMSCustomizeSettings": an options screen whose rows come from an option
// description file (OptionDescription.h), each linked to its console
// variable so that a change takes effect at once. A row whose variable
// differs from the item's default is marked; the defaults are the declared
// ones, or the assignments of a preset file when one is given.
//
// Parameters of the push (texts, each read only when present):
//   "MenuTitle"          the title
//   "CustomizationFile"  the option description file (none: no rows)
//   "DefaultValuesFile"  a preset file whose assignments are the defaults

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Screens/Options/Customize/OptionDescription.h"

class CListWidget;

class CMSCustomizeSettings : public CMenuScreen {
public:
  CListWidget *ms_plwRows = nullptr;
  // One record per item read, in file order: wco_strName the variable,
  // wco_strValue the item's default value text.
  CStaticStackArray<CWidgetCvarOption> ms_awcoItems;
  // The items with the values their variables had when the screen was
  // built.
  CStaticStackArray<CWidgetCvarOption> ms_awcoSnapshot;
  // Set by a multi-choice row's change; cleared by the build.
  INDEX ms_bChoiceChanged = 0;

  CMSCustomizeSettings();
  ~CMSCustomizeSettings() override;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Marks each row whose variable differs from its item's default, when
  // there are as many rows as items; then the base layout.
  void LayoutRoot(void) override;
  // After a change of a linked variable the options are saved as the other
  // option screens save them; a variable away from its value at the build
  // then logs the quality summary "Customized".
  void OnClosing(void) override;

  // Rows and item records from the description file; a failure is logged
  // and what was made before it stays.
  void BuildRows(const char *strFile);
  // The row of an item (null for a type without one, or a slider whose
  // range is empty, which is logged with its file and line), put in the
  // list.
  CWidget *MakeRow(const COptionDescriptionItem &odi);
  // Every item whose variable (ASCII case ignored) the preset file assigns
  // takes that value as its default.
  void ReadDefaultValues(const char *strFile);
  // Writes every item's default to its variable, as the rows write them.
  void ResetToItemDefaults(void);

  // Default asks whether to reset; Yes resets to the items' defaults.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
  void MultichoiceWidget_OnChange(void);
};
