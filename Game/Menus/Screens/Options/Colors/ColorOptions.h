#pragma once
// The colour options: brightness, contrast, gamma and saturation, each a
// slider linked to its console variable, a choice of seven looks that sets
// all four at once, and under the rows a view of the world at a 16:9 shape
// that shows the effect. Brightness, contrast and gamma act only in full
// screen: opened with the parameter "WindowMode" 1 their rows are grayed.
// Without a menu world the rows stand without the view.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CListWidget;
class CMultichoiceWidget;
class CSimulationWidget;

// One look: the four values it gives the variables.
struct SColorScheme {
  FLOAT cs_fBrightness;
  FLOAT cs_fContrast;
  FLOAT cs_fGamma;
  FLOAT cs_fSaturation;
};

class CMSColorOptions : public CMenuScreen {
public:
  // Owned by their parents in the tree; null until built.
  CListWidget *ms_plwRows = nullptr;
  CSimulationWidget *ms_pswPreview = nullptr;
  CMultichoiceWidget *ms_pmwSchemes = nullptr;
  // The looks, in the order of the choice's items.
  CStaticStackArray<SColorScheme> ms_acsSchemes;

  CMSColorOptions();
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The base layout; then the choice follows the variables (empty once they
  // leave the chosen look, the matching look once nothing is chosen) and
  // the view keeps its shape under the rows.
  void LayoutRoot(void) override;

  // The view of the menu world under the rows, framed, in the panel.
  void AddPreview(CWidget *pwidPanel);
  // The first look whose four values equal the variables' exactly; -1 when
  // none does.
  INDEX FindMatchingScheme(void) const;
  // Writes the look chosen on the widget straight into the four variables.
  // A widget that is no multi-choice, or a choice outside the looks, trips
  // the code guard and writes nothing.
  void ApplyScheme(CWidget *pwid);
  void ColorSchemes_OnChange(CWidget *pwid) { ApplyScheme(pwid); }
  // Default asks whether to reset; Yes puts the four variables back to
  // their declared defaults.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
};
