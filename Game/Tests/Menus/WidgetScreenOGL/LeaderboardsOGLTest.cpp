// The leaderboards screen on the GL device (SDL's offscreen driver on
// llvmpipe), framed as the menus frame it, with the test palette's
// built-in font: the list of entries shows its rows' text where the list
// is, and shows nothing there before the entries arrive.
#include "Engine/Rendering/Tests/PassesOGL/ImagePassesOGL.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Screens/Extras/LeaderboardsScreen.h"
#include "Game/Menus/Widgets/Lists/VirtualListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr PIX LBO_WIDTH = 640, LBO_HEIGHT = 480;
constexpr COLOR LBO_BACKGROUND = 0xFF000000UL;

// One board whose entries the test hands over.
class CLboPlatform : public CGameEnvInterface {
public:
  std::vector<CStringMap> lp_asmRows;
  void GetLeaderboardNames(CStaticStackArray<CString> &astr) override {
    astr.Clear();
    astr.Push() = "SpAll";
  }
  INDEX LeaderboardGetRowCount(void) override { return (INDEX)lp_asmRows.size(); }
  const CStringMap *LeaderboardGetRow(INDEX i) override {
    return i >= 0 && i < (INDEX)lp_asmRows.size() ? &lp_asmRows[(size_t)i] : nullptr;
  }
};

class LeaderboardsOGL : public CImagePassesOGL {
protected:
  CTextureCanvas *lbo_ptc = nullptr;
  CMenuFramework *lbo_pmfWas = nullptr;
  CMenuFramework lbo_mf;
  std::unique_ptr<CWidgetTestPalette> lbo_pwtp;
  CLboPlatform lbo_lp;

  void SetUp() override {
    CImagePassesOGL::SetUp();
    if (!ipo_bStarted) return;
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    lbo_ptc = Canvas(LBO_WIDTH, LBO_HEIGHT);
    ASSERT_NE(lbo_ptc, nullptr);
    lbo_pmfWas = menGetFramework();
    menSetFramework(&lbo_mf);
    lbo_pwtp = std::make_unique<CWidgetTestPalette>();
    genvSetCurrent(&lbo_lp);
  }
  void TearDown() override {
    if (ipo_bStarted) {
      menCloseAllScreens();
      menDeleteClosedScreens();
      genvSetCurrent(nullptr);
      lbo_pwtp.reset();
      menSetFramework(lbo_pmfWas);
      if (lbo_ptc != nullptr) ipo_pgd->DeleteCanvas(lbo_ptc);
    }
    CImagePassesOGL::TearDown();
  }
  // The screen's frames until its rows are in, then the screen drawn (top
  // row first).
  std::vector<ULONG> Draw(CMSLeaderboards *pms) {
    // The menu step gives the top screen its busy step each frame.
    for (INDEX i = 0; i < 3; i++) {
      pms->IsBusy();
      pms->Step();
      pms->LayoutRoot();
    }
    return wsoDrawScreen(ipo_pgd, lbo_ptc, pms, LBO_BACKGROUND);
  }
};

TEST_F(LeaderboardsOGL, TheListShowsItsRowsOnceTheEntriesArrive) {
  CMSLeaderboards *pms = dynamic_cast<CMSLeaderboards *>(menPushScreen("CMSLeaderboards", nullptr));
  ASSERT_NE(pms, nullptr);
  pms->ms_vClientSize = Vector2l(LBO_WIDTH, LBO_HEIGHT);
  pms->ms_fScale = 1.0f;
  // No entries yet: the list's box is dark.
  std::vector<ULONG> aul = Draw(pms);
  ASSERT_EQ(aul.size(), (size_t)LBO_WIDTH * LBO_HEIGHT);
  const Box2l boxList = widGetScreenBox(pms->ms_pwidPlayersList);
  ASSERT_GT(boxList.x1 - boxList.x0, 100);
  ASSERT_GT(boxList.y1 - boxList.y0, 40);
  const INDEX ctEmpty = wsoCountLit(aul, LBO_WIDTH, LBO_HEIGHT, boxList);

  for (INDEX i = 0; i < 5; i++) {
    CStringMap sm;
    sm.SetValue("Rank", (SQUAD)(i + 1));
    sm.SetValue("Player", "Brovik Jorr");
    sm.SetValue("Score", (SQUAD)(1234567 - i * 1000));
    sm.SetValue("Difficulty", "3");
    sm.SetValue("Scoremultiplier", "2");
    lbo_lp.lp_asmRows.push_back(sm);
  }
  aul = Draw(pms);
  ASSERT_EQ(aul.size(), (size_t)LBO_WIDTH * LBO_HEIGHT);
  ASSERT_EQ(pms->ms_pwidPlayersList->wid_iVirtualItemCount, 5);
  // The rows' text lights the list's box, row under row.
  const INDEX ctRows = wsoCountLit(aul, LBO_WIDTH, LBO_HEIGHT, boxList);
  EXPECT_GT(ctRows, ctEmpty + 200);
  // Each row's own box holds its text.
  CVirtualListWidget *pvl = pms->ms_pwidPlayersList;
  INDEX ctShown = 0;
  for (INDEX i = 0; i < pvl->wid_avliItems.Count(); i++) {
    const CVirtualListItem &vli = pvl->wid_avliItems[i];
    if (vli.vli_bBlank || vli.vli_pwidRow == nullptr) continue;
    const Box2l boxRow = widGetScreenBox(vli.vli_pwidRow);
    if (boxRow.y1 > boxList.y1) break;
    EXPECT_GT(wsoCountLit(aul, LBO_WIDTH, LBO_HEIGHT, boxRow), 20) << "row " << i;
    ctShown++;
  }
  EXPECT_EQ(ctShown, 5);
}

}  // namespace
