#pragma once
// The assistant's browser (the class MEN_ASSISTANT_CLASS): the messages of
// the game's assistant holder sorted into themes shown as tabs, the message
// list of the chosen tab, the chosen message's title, text and picture (or
// a live model of the assistant's world), and the statistics page. Four
// panels slide in when it opens and out when it leaves, over a rotating
// background; at the end of the game it opens locked to the statistics and
// works on a copy of the holder.
//
// Opened by class name with the parameters:
//   "MenuParam.OpenMessage"   the COrvantaMessageData to open on
//   "MenuParam.DesiredTheme"  "Statistics" opens on the statistics
//   "MenuParam.LockToStats"   "TRUE" locks the tabs until Continue
//   "MenuParam.EndOfGame"     "TRUE" at the end of the game
//   "MenuParam.ContinueButton" "TRUE" names the third button "Continue"
//
// The loading screen derives from it: every member is its to read, and it
// runs the browser's build, per-frame step and closing from its own.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaThemes.h"
#include "Game/Menus/Screens/Assistant/OrvantaResources.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Menus/Widgets/Assistant/OrvantaMessageRows.h"
#include <memory>

class CListWidget;
class CLabelWidget;
class CTextWidget;
class CImageWidget2;
class CHolderWidget;
class CButtonWidget;
class CScrollbarWidget;
class CAuxButtonHolder;
class CMenuSimulation;
class CModelConfiguration;
class COrvantaMessageData;
class CSimulation;

// The font template of the selected row (the others' are
// MEN_ORVANTA_ROW_READ and MEN_ORVANTA_ROW_UNREAD); the tabs and the rows are
// marked in the groups of Game/Menus/MenuConstants.h.
#define ORV_STYLE_SELECTED "OrvantaMessage.Selected"
// The worlds that count as a game's first level.
#define ORV_FIRST_LEVEL_WORLD "Content/BrovikVimo/Levels/00_Sunlands/0_01_Ruvuzivede.wld"
#define ORV_DEMO_FIRST_LEVEL_WORLD "Content/BrovikVimo/Levels/Z0_DemoZoziru/ZoziruDemo.wld"
// What the screen hands the screen below when it has slid out.
#define ORV_CLOSE_COMMAND 12

class CMSOrvanta2 : public CMenuScreen {
public:
  CListWidget *ms_plwThemes = nullptr;
  CListWidget *ms_plwMessages = nullptr;
  Handle<CWidget> ms_hwidMarkedTheme;
  Handle<CWidget> ms_hwidMarkedMessage;
  CAuxButtonHolder *ms_abhButtonBar = nullptr;
  CLabelWidget *ms_plwMessageTitle = nullptr;
  CTextWidget *ms_ptwMessageText = nullptr;
  CImageWidget2 *ms_piwMessageImage = nullptr;
  CHolderWidget *ms_phwMessagePanel = nullptr;
  CButtonWidget *ms_pbwMessagePanelFrame = nullptr;
  CHolderWidget *ms_phwRenderPanel = nullptr;
  CHolderWidget *ms_phwInfoPanel = nullptr;
  CHolderWidget *ms_phwBackground = nullptr;
  CScrollbarWidget *ms_pswMessageListScroller = nullptr;
  CScrollbarWidget *ms_pswMessageInfoScroller = nullptr;
  CLabelWidget *ms_plwMenuNameLabel = nullptr;
  Ptr<CTexture> ms_ptexBackgound;
  Ptr<CCanvasTexture> ms_pctxWorld;
  BOOL ms_bRenderWorldSim = FALSE;
  Time ms_tmRenderWorldSim = Time{0};
  BOOL ms_bAllowScreenExit = TRUE;
  BOOL ms_bIsExitEnabled = FALSE;
  INDEX ms_iStatisticsLock = 0;
  BOOL ms_bLockToStats = FALSE;
  BOOL ms_bEndOfGame = FALSE;
  BOOL ms_bContinueButton = FALSE;
  BOOL ms_bShowStatisticsTheme = FALSE;
  CStaticStackArray<OrvantaTheme> ms_antThemes;
  BOOL ms_bAutoSelectMessage = FALSE;
  Time ms_tmScrollTimestamp = Time{0};
  FLOAT ms_fScrollDuration = 0.5f;
  BOOL ms_bExitOrvanta = FALSE;
  Box2f ms_boxThemePanel = Box2f(200500, 203200, 206500, 190000);
  Box2f ms_boxMessagePanel = Box2f(207000, 203200, 1320000, 213000);
  Box2f ms_boxRenderPanel = Box2f(200500, 1135000, 1320000, 195200);
  Box2f ms_boxInfoPanel = Box2f(685000, 203200, 199500, 195200);
  Time ms_tmLastFrame = Time{0};
  FLOAT ms_fBackgroundAngle = 0.0f;
  CLabelWidget *ms_plwTitle = nullptr;

  // Not reflected. The pictures and models obtained for the screen.
  COrvantaResourceHolder ms_orhResources;
  // When the test bot's next automatic step is due (engine frame time).
  Time ms_tmNextAutoStep = Time{0};
  // How far the panels have slid in: 0 hidden, 1 in place.
  FLOAT ms_fSlideProgress = 0.0f;
  // The screen's own copy of the holder, which it shows at the end of the
  // game.
  COrvantaMessageHolder ms_nmhEndOfGameCopy;
  // The message whose picture the statistics page shows; none at (-1, -1).
  OrvantaMessagePath ms_nmpStatisticsPicture;
  // The message to open on, until the layout has opened it.
  Ptr<CResource> ms_pnmdOpenMessage;

  CMSOrvanta2();
  ~CMSOrvanta2() override;
  CDataType *mdGetDataType(void) const override;

  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The active holder's new-message flag goes down.
  void OnClosing(void) override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  // The per-frame update: the exit rule at the end of the game, the test
  // bot's steps, the selections the marks ask for, the preview and the
  // assistant's world.
  void Step(void) override;
  void LayoutRoot(void) override;
  void Render(CDrawPort *pdp) override;

  // What the build needs: a running game with an active holder and a
  // simulation with a world (each missing one trips the code guard). The
  // loading screen builds while its world is still on its way.
  virtual BOOL CanBuild(void);
  // The holder the screen shows: its copy at the end of the game, else the
  // running game's active one; null (after the code guard) without a game.
  COrvantaMessageHolder *GetMessageHolder(void);

  // ---- selection (OrvantaSelection.cpp)
  // TRUE when the selection changed.
  BOOL SelectTheme(OrvantaTheme nt, BOOL bFocus);
  // The index into the message list, -1 for none.
  void SelectMessage(INDEX iIndex, BOOL bSetFocus, BOOL bFocus);
  // TRUE when an unread message was selected: the newest.
  BOOL ReadNextMessage(BOOL bFocus);
  // The next unread message, else the statistics tab.
  BOOL ReadNextOrStatistics(BOOL bFocus);
  void UpdateButtonBar(void);
  // Starts sliding out, once the slide-in is over.
  void BeginExit(void);
  // Once slid out (the drawing asks, and a frame without one): the screen
  // closes, handing ORV_CLOSE_COMMAND below, and the game's view fades back
  // in. TRUE when it closed.
  BOOL CloseWhenSlidOut(void);
  // The first tab of the theme; null when none has it.
  CButtonWidget *FindThemeButton(OrvantaTheme nt) const;
  // The theme of the selected tab; NT_NONE without one.
  OrvantaTheme GetSelectedTheme(void) const;
  // The position of the selected entry in the message list; -1 for none.
  INDEX GetSelectedMessageIndex(void) const;
  // The tab's caption: its title and how many of its messages are unread.
  void RefreshThemeCaption(OrvantaTheme nt);
  // Appends the path of every unread message of the theme, or of every
  // theme that has a tab, in the holder's order, or newest first when
  // sorting.
  void CollectUnreadMessagesOfTheme(OrvantaTheme nt, CStaticStackArray<OrvantaMessagePath> &anmp, BOOL bSort);
  void CollectUnreadMessages(CStaticStackArray<OrvantaMessagePath> &anmp, BOOL bSort);
  // The Locked state ends: the tabs open and a message is selected.
  void UnlockStatistics(void);

  // The running game has statistics to show: those it carries between
  // worlds, or the world's game information.
  BOOL HasStatisticsToShow(void);
  // The start message and the level's messages into the holder shown, and
  // what the screen opens on (the default or the level message).
  void BringLevelMessages(BOOL bStatistics);

  // ---- the messages the screen feeds into the holder
  // (OrvantaMessageSources.cpp)
  void AddStartMessage(BOOL bRead, CStaticStackArray<OrvantaMessagePath> &anmp);
  void AddLevelMessages(const CString &strWorldFile, CStaticStackArray<OrvantaMessagePath> &anmp);
  void AddAllMessages(void);

  // ---- layout and drawing (OrvantaLayout.cpp, OrvantaRender.cpp)
  // How far the panels have slid in now, 0 to 1.
  FLOAT ComputeSlideProgress(void) const;
  // Turns the background by the real time since the last frame.
  void AdvanceBackground(void);
  // Opens the message asked for, else the default or the level message.
  void OpenWantedMessage(void);

  // ---- preview (OrvantaPreview.cpp)
  // The selected message's picture or model.
  void UpdatePreview(void);
  // The picture of the statistics page's entry.
  void ShowStatisticsPicture(void);
  // TRUE when the assistant's world took the model.
  BOOL StartPreview(CModelConfiguration *pmc, const IDENT &idAnimation, FLOAT fModelSize, FLOAT fGameSize,
                    FLOAT fRotation, const Vector3f &vOffset);
  void StopPreview(void);

  // ---- handlers
  void Aux1_OnClick(void);
  void Aux2_OnClick(void);
  void Aux3_OnClick(void);

protected:
  // One tab, appended to the tab list.
  CButtonWidget *AddThemeButton(CListWidget *plw, const char *strIdentifier, OrvantaTheme nt, BOOL bEnabled);
  // The arrows among the three columns: tabs, messages, title.
  BOOL MoveBetweenColumns(INDEX iCommand, ULONG ulFlag);
};

// The running game's assistant world, whose script shows the models; null
// without one.
CMenuSimulation *orvGetAssistantSimulation(void);
// The name of what the simulation plays, whose messages and title the
// browser shows: its own name (a saved game's level), else the world its
// loader brings, else the world it runs. Empty without one of them.
CString orvGetShownSimulationName(CSimulation *psim);
