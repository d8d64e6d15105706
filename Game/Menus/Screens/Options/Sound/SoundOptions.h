#pragma once
// The sound options (the master, effects and music volumes) and the voice
// options (voice chat on or off, push-to-talk or open microphone, the
// microphone's sensitivity and boost, the volumes of one's own and of
// received voice, and a microphone test with a level meter). Every row is
// linked to its console variable; closing after a change stores the
// profile's options as the other option screens do.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CCheckboxWidget;
class CMultichoiceWidget;
class CSliderWidget;
class CButtonWidget;

// Where both screens keep their rows in the main panel.
Box2f menSoundOptionsListBox(void);
// A row of either screen: a slider from 0 to 1 in 100 steps under the list,
// with its caption (and ":"), its variable and its tooltip, each left out
// when null.
CSliderWidget *menNewOptionSlider(CWidget *pwidList, const char *strCaption, const char *strCvar,
                                  const char *strTooltip);

class CMSSoundOptions : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnClosing(void) override;
  // Default asks whether to reset; Yes reads each volume's declared default
  // straight into it (no change handlers run).
  void Aux1_OnClick(void);
  void Default_OnYes(void);
};

class CMSVoiceOptions : public CMenuScreen {
public:
  // The rows, owned by the list; null until built.
  CCheckboxWidget *ms_pcwEnableVoice = nullptr;
  CMultichoiceWidget *ms_pmwCommunicationStyle = nullptr;
  CSliderWidget *ms_pswMicSensitivity = nullptr;
  CCheckboxWidget *ms_pcwMicBoost = nullptr;
  CSliderWidget *ms_pswTransmitVolume = nullptr;
  CSliderWidget *ms_pswReceiveVolume = nullptr;
  CButtonWidget *ms_pbwMicTest = nullptr;
  // Shows the microphone's level while the test runs.
  CSliderWidget *ms_pswMicLevel = nullptr;
  BOOL ms_bMicTestRunning = FALSE;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The base layout, the row states, and during the test the meter at the
  // environment's microphone level.
  void LayoutRoot(void) override;
  // The options' closing, then a running test stops.
  void OnClosing(void) override;
  // Default asks whether to reset; Yes writes every row's declared default
  // as a change of the player's, so the voice chat hears of it.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
  // Starts the environment's microphone test, or stops it when it runs.
  void MicTest_OnClick(void);

  // During the test rows 1 to 6 are grayed and not focusable and the meter
  // shows. Otherwise the meter hides and the rows follow the variables:
  // with voice on, the sensitivity is grayed under push-to-talk; with voice
  // off rows 2 to 7 are grayed but stay focusable. Without the
  // environment's microphone mixer the boost and the transmit volume are
  // grayed in every state.
  void ApplyRowStates(void);
  // Stops a running test: the environment's test ends and the meter reads 0.
  void StopMicTest(void);
};
