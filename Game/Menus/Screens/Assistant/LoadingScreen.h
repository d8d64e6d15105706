#pragma once
// The loading screen: the assistant's browser with a progress strip at the
// bottom, shown while the running game's world loads after a start or a
// level change. The bar follows the load; a client then waits until its
// server's game information has come, a local game saves automatically,
// and only then may the player go on ("Continue"). During demo playback it
// goes by itself once the loading has ended. A failed load is told to the
// running game, which leaves the screen.
//
// Opened by the running game's loading-screen operation with the browser's
// parameters ("MenuParam.ContinueButton", and after a finished level
// "MenuParam.DesiredTheme" and "MenuParam.LockToStats").

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"

class CSliderWidget;
class CSimulation;

// How a load stands, asked once a frame while it runs: a text to show
// instead of the screen's own (left empty for none) and the progress, 0 to
// 1, both out.
typedef EProgressFuncResult (*FLoadingProgressFunc)(CString &strText, FLOAT &fProgress);

// The default progress function: the running game's world load. Without a
// simulation the code guard (once) and PFR_FAILED. A simulation that has its
// world, or has no load requested, is done (PFR_SUCCESS). While the loader
// runs the progress is written and the poll sleeps 10 ms (the load runs on
// the loader thread: this only paces the screen), PFR_RUNNING. A finished
// load with a world: in a local game PFR_SUCCESS_EVENTONLY (the world is
// held for the player), else the simulation may take it (PFR_SUCCESS). A
// load without a world is told to the running game once
// ("Message.Simulation.WorldLoadFailed" with the world and the saved game)
// and let go, PFR_FAILED.
EProgressFuncResult menPollWorldLoading(CString &strText, FLOAT &fProgress);

class CMSLoading2 : public CMSOrvanta2 {
public:
  // The text under the bar, and the bar (0 to 100); owned by the tree.
  CLabelWidget *ms_plwProgressMessage = nullptr;
  CSliderWidget *ms_pswProgressBar = nullptr;
  // The progress function's answer: PFR_RUNNING until it reports an end.
  EProgressFuncResult ms_pfrProgressState = PFR_RUNNING;
  // The load's progress, 0 to 1.
  FLOAT ms_fProgressPercentage = 0.0f;
  // An automatic save follows the load: a local game that does not
  // restore a saved game.
  BOOL ms_bAutoSaveEnabled = FALSE;
  // Frames until the automatic save starts, 0 while it runs; -1 when none
  // is due.
  INDEX ms_iAutoSaveCountdown = -1;
  FLoadingProgressFunc ms_pfProgress = menPollWorldLoading;

  // Not reflected. The running game's load the screen was opened for.
  INDEX ms_iLoadNumber = -1;
  // The simulation name the title was last made from.
  CString ms_strTitleSource;
  // The holder the tabs and the message list show. The running game's
  // active holder changes while a world loads (a single player's own comes
  // with its puppet, reset): the screen then shows the new one, with the
  // level's messages brought in again.
  COrvantaMessageHolder *ms_pnmhShown = nullptr;
  // The message read in it, which the screen opens again in the new one.
  Ptr<CResource> ms_pnmdShownMessage;

  CMSLoading2() = default;
  // A screen let go before its load was released leaves the release to the
  // game's step.
  ~CMSLoading2() override;
  CDataType *mdGetDataType(void) const override;

  // The browser's build, then the strip, and the panels moved up for it.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The browser's closing (once there is a world); then a local game's
  // load is let go to the simulation.
  void OnClosing(void) override;
  // The title, the progress, the automatic save, the browser's frame; and a
  // demo's screen leaves by itself.
  void Step(void) override;
  // The browser's commands and layout, on the holder the game shows now.
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  void LayoutRoot(void) override;
  // A running game with an active holder and a simulation: the world is
  // what the screen waits for.
  BOOL CanBuild(void) override;

  // When the active holder is another than the one shown: the rows go, the
  // tabs count the new one's unread messages, and the layout opens the
  // message that was read (where the new holder has it), else the
  // statistics that were open, else chooses anew.
  void FollowActiveHolder(void);
  // Notes the message read now, in the holder shown, after the browser's
  // commands and layout have chosen it.
  void RememberShownMessage(void);
  // Polls the progress function once and acts on its answer.
  void StepProgress(CSimulation *psim);
  // Counts down to the automatic save, starts it and lets the player go on
  // once it has been written.
  void StepAutoSave(void);
  // The player may go on: the bar's buttons, the text cleared.
  void AllowExit(void);
  // The text under the bar (a translation string, or empty).
  void SetProgressMessage(const char *strMessage);
  // The loading level's name: the simulation's own name, else the world it
  // loads, else the world it runs; its level record's display name when
  // there is one, else the file's name without folder and extension. Empty
  // without a simulation or a name.
  static CString GetLoadingLevelName(CSimulation *psim);
};
