// The sounds of what the option screens do for the player: a custom
// difficulty row set to its value and the cheat dialog closed by its
// chapter row both sound like OK.

#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Cheats/CheatsScreen.h"
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Difficulty/CustomDifficulty.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Tests/Support/TestWorldInfo.h"

namespace {

class OptionSounds : public frt::FrameFixture {
protected:
  // The screen on top of the stack, with a root of its own.
  template<class T> T *Push(void) {
    T *pms = new T;
    CMenuScreenStack &mss = menGetScreenStack();
    pms->ms_pmsBelow = mss.mss_pmsTop;
    mss.mss_pmsTop = pms;
    pms->ms_pwidRoot = new CHolderWidget;
    pms->ms_pwidRoot->SetMenuScreen(pms);
    return pms;
  }
  template<class T> static T *Row(CMenuScreen *pms, const char *strName) {
    T *pwid = new T;
    pwid->wid_idIdentifier = IDENT(strName);
    pwid->SetParent(pms->ms_pwidRoot);
    return pwid;
  }
};

TEST_F(OptionSounds, ADisabledDifficultyRowSetToItsValueSoundsLikeOk) {
  CMSCustomDifficulty *pms = Push<CMSCustomDifficulty>();
  CCheckboxWidget *pcw = Row<CCheckboxWidget>(pms, "Option");
  // Showing the value already: no change, no sound.
  pcw->wid_bChecked = TRUE;
  pms->EnableOption("Option", TRUE, FALSE);
  EXPECT_EQ(CountPlaying(ff_psndSelect.Get()), 0);
  pms->EnableOption("Option", FALSE, FALSE);
  EXPECT_FALSE(pcw->wid_bChecked);
  EXPECT_EQ(CountPlaying(ff_psndSelect.Get()), 1);
}

TEST_F(OptionSounds, TheCheatDialogClosedByItsChapterRowSoundsLikeOk) {
  CWorldInfoEntity *pwieWas = wldGetWorldInfo();
  CTestWorldInfo wi;
  wldSetWorldInfo(&wi);
  CMSCheats2 *pms = Push<CMSCheats2>();
  CMultichoiceWidget *pmw = Row<CMultichoiceWidget>(pms, "CurrentChapter");
  pmw->wid_amiItems.Push().mci_strText = "Start";
  pmw->wid_iSelectedItem = 0;
  pms->CurrentChapter_OnChange(pmw);
  wldSetWorldInfo(pwieWas);
  EXPECT_EQ(menGetActiveScreen(), ff_pfts);
  EXPECT_EQ(CountPlaying(ff_psndSelect.Get()), 1);
}

}  // namespace
