// The join-game screen on the GL device (SDL's offscreen driver on
// llvmpipe) with the test palette's built-in font: each found session's
// row shows its text inside the list, and an empty complete search shows
// "No games found." where the list would be.
#include "Engine/Rendering/Tests/PassesOGL/ImagePassesOGL.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Screens/Multiplayer/Join/JoinGameScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include "Network/Discovery/EnumeratedSession.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Runs the join-game screen against a fake session search and judges the result by lit pixels and
// widget boxes. The fixture puts its own menu framework, palette and platform in the global slots,
// and its teardown puts the earlier state back or clears it. A test queues its sessions on the
// platform first, then opens the screen, and drawing steps the screen, lays it out and reads the
// canvas back. The sessions must be queued before the drawing, since only the steps made there
// give the screen time to collect them.
constexpr PIX JGO_WIDTH = 640, JGO_HEIGHT = 480;
constexpr COLOR JGO_BACKGROUND = 0xFF000000UL;

// A search that finds the sessions the test queues, complete at once.
class CJgoPlatform : public CGameEnvInterface {
public:
  // Owns the queued sessions until they are taken; the destructor deletes only those left over.
  std::vector<CEnumeratedSession *> jp_apes;
  BOOL jp_bSearching = FALSE;
  ~CJgoPlatform() override {
    for (CEnumeratedSession *pes : jp_apes) delete pes;
  }
  void StartSessionEnumeration(const CStringMap &) override { jp_bSearching = TRUE; }
  BOOL IsEnumerating(void) override { return jp_bSearching; }
  // True even while sessions are still queued, so only a null from TakeEnumeratedSession tells
  // that none are left.
  BOOL IsEnumerationFinished(void) override { return TRUE; }
  // Takes from the back, so sessions queued with pings 40, 41, 42 come out as 42, 41, 40. The
  // caller owns what it gets.
  CEnumeratedSession *TakeEnumeratedSession(void) override {
    if (jp_apes.empty()) return nullptr;
    CEnumeratedSession *pes = jp_apes.back();
    jp_apes.pop_back();
    return pes;
  }
  void StopSessionEnumeration(void) override { jp_bSearching = FALSE; }
};

class JoinGameOGL : public CImagePassesOGL {
protected:
  CTextureCanvas *jgo_ptc = nullptr;
  CMenuFramework *jgo_pmfWas = nullptr;
  CMenuFramework jgo_mf;
  std::unique_ptr<CWidgetTestPalette> jgo_pwtp;
  CJgoPlatform jgo_jp;
  INDEX jgo_ctMinWas = 0, jgo_ctMaxWas = 16;

  void SetUp() override {
    CImagePassesOGL::SetUp();
    // Returning from the base's SetUp does not end this one, so the flag is checked here and again
    // in TearDown.
    if (!ipo_bStarted) return;
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    jgo_ptc = Canvas(JGO_WIDTH, JGO_HEIGHT);
    ASSERT_NE(jgo_ptc, nullptr);
    jgo_pmfWas = menGetFramework();
    menSetFramework(&jgo_mf);
    jgo_pwtp = std::make_unique<CWidgetTestPalette>();
    jgo_ctMinWas = men_ctServerFilterPlayersMin;
    jgo_ctMaxWas = men_ctServerFilterPlayersMax;
    genvSetCurrent(&jgo_jp);
  }
  // The screens go first, while the platform, palette and framework they were opened with are
  // still in place. The canvas goes before the base's teardown, because deleting it needs the
  // device.
  void TearDown() override {
    if (ipo_bStarted) {
      menCloseAllScreens();
      menDeleteClosedScreens();
      genvSetCurrent(nullptr);
      men_ctServerFilterPlayersMin = jgo_ctMinWas;
      men_ctServerFilterPlayersMax = jgo_ctMaxWas;
      jgo_pwtp.reset();
      menSetFramework(jgo_pmfWas);
      if (jgo_ptc != nullptr) ipo_pgd->DeleteCanvas(jgo_ptc);
    }
    CImagePassesOGL::TearDown();
  }
  // Null when the push fails or gives another class. The client size equals the canvas's, so
  // widget boxes can be used directly as pixel ranges in the image read back.
  CMSJoinGame *Open(void) {
    auto *pms = dynamic_cast<CMSJoinGame *>(menPushScreen(MEN_JOIN_GAME_CLASS, nullptr));
    if (pms == nullptr) return nullptr;
    pms->ms_vClientSize = Vector2l(JGO_WIDTH, JGO_HEIGHT);
    pms->ms_fScale = 1.0f;
    return pms;
  }
  std::vector<ULONG> Draw(CMSJoinGame *pms) {
    // The second step runs on a screen that already has a layout, and the last layout follows the
    // last step, so it takes in the rows that step left.
    for (INDEX i = 0; i < 2; i++) {
      pms->Step();
      pms->LayoutRoot();
    }
    return wsoDrawScreen(ipo_pgd, jgo_ptc, pms, JGO_BACKGROUND);
  }
};

TEST_F(JoinGameOGL, EachSessionsRowShowsItsTextInsideTheList) {
  if (!ipo_bStarted) GTEST_SKIP();
  for (INDEX i = 0; i < 3; i++) {
    CEnumeratedSession *pes = new CEnumeratedSession;
    pes->es_ulFullPublicSlots = 1;
    pes->es_ulFreePublicSlots = 3;
    pes->es_ulPing = 40 + i;
    pes->es_smProperties.SetValue("Server", "A host with a rather long name that the cell clips");
    pes->es_smProperties.SetValue("Difficulty", "Normal");
    pes->es_smProperties.SetValue("Scoremultiplier", "1");
    jgo_jp.jp_apes.push_back(pes);
  }
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  const std::vector<ULONG> aul = Draw(pms);
  ASSERT_EQ(aul.size(), (size_t)JGO_WIDTH * JGO_HEIGHT);
  CListWidget *plw = pms->ms_pwidServerList;
  // Fatal, because the loop below indexes three rows.
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 3);
  const Box2l boxList = widGetScreenBox(plw);
  for (INDEX i = 0; i < 3; i++) {
    CWidget *pwidRow = plw->wid_cwidWidgets[i];
    const Box2l boxRow = widGetScreenBox(pwidRow);
    EXPECT_GE(boxRow.y0, boxList.y0) << i;
    EXPECT_LE(boxRow.y1, boxList.y1) << i;
    EXPECT_GT(wsoCountLit(aul, JGO_WIDTH, JGO_HEIGHT, boxRow), 40) << i;
    // The server's text stays in its own cell.
    const Box2l boxServer = widGetScreenBox(pwidRow->wid_cwidWidgets[0]);
    const Box2l boxLevel = widGetScreenBox(pwidRow->wid_cwidWidgets[1]);
    // Compares the cells' boxes, not pixels, and allows one pixel of overlap: with the next cell
    // starting at 200, an end at 201 passes and 202 fails.
    EXPECT_LE(boxServer.x1, boxLevel.x0 + 1) << i;
  }
  EXPECT_FALSE(pms->ms_plwSearchMessage->IsVisible());
}

// Nothing is queued, so the first take already gives null while the search reports itself
// finished.
TEST_F(JoinGameOGL, AnEmptySearchShowsNoGamesFound) {
  if (!ipo_bStarted) GTEST_SKIP();
  CMSJoinGame *pms = Open();
  ASSERT_NE(pms, nullptr);
  const std::vector<ULONG> aul = Draw(pms);
  ASSERT_EQ(aul.size(), (size_t)JGO_WIDTH * JGO_HEIGHT);
  ASSERT_TRUE(pms->ms_plwSearchMessage->IsVisible());
  // Counts lit pixels in the message's box; the wording itself is not compared.
  EXPECT_GT(wsoCountLit(aul, JGO_WIDTH, JGO_HEIGHT, widGetScreenBox(pms->ms_plwSearchMessage)), 40);
}

}  // namespace
