// The multiplayer screens' operations: the player-count choices of the
// session filter and joining a typed address.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <string>
#include <vector>

using namespace wts;

namespace {

class FilterSessions : public WidgetFixture {
protected:
  INDEX fs_ctMinWas = 0, fs_ctMaxWas = 0;
  CMultichoiceWidget *fs_pwidMin = nullptr, *fs_pwidMax = nullptr;

  CMenuScreen *NewScreen(void) override { return new CMSFilterSessions; }
  CMSFilterSessions &Screen(void) { return *static_cast<CMSFilterSessions *>(wf_pms); }
  CMultichoiceWidget *NewChoice(const char *strCvar) {
    CMultichoiceWidget *pwid = NewWidget<CMultichoiceWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 100, 20));
    pwid->wid_pwclCvarLink = new CWidgetCvarLink;
    pwid->wid_pwclCvarLink->wcl_strCvarName = strCvar;
    return pwid;
  }
  void SetUp() override {
    WidgetFixture::SetUp();
    fs_ctMinWas = men_ctServerFilterPlayersMin;
    fs_ctMaxWas = men_ctServerFilterPlayersMax;
    wf_pms->CreateRootWidget();
    fs_pwidMin = NewChoice("men_ctServerFilterPlayersMin");
    fs_pwidMax = NewChoice("men_ctServerFilterPlayersMax");
    Screen().fs_hwidPlayersMin = fs_pwidMin;
    Screen().fs_hwidPlayersMax = fs_pwidMax;
  }
  void TearDown() override {
    men_ctServerFilterPlayersMin = fs_ctMinWas;
    men_ctServerFilterPlayersMax = fs_ctMaxWas;
    WidgetFixture::TearDown();
  }
  static std::vector<std::string> Options(const CMultichoiceWidget *pwid) {
    std::vector<std::string> astr;
    const CWidgetCvarOptionCollection *pwcoc = pwid->GetCvarOptions();
    if (pwcoc == nullptr) return astr;
    for (INDEX i = 0; i < pwcoc->wcoc_awcoItems.Count(); i++) {
      const CWidgetCvarOption &wco = pwcoc->wcoc_awcoItems[i];
      EXPECT_STREQ(wco.wco_strName, wco.wco_strValue);
      astr.emplace_back(wco.wco_strValue.ConstData());
    }
    return astr;
  }
  static std::vector<std::string> Numbers(INDEX iFirst, INDEX iLast) {
    std::vector<std::string> astr;
    for (INDEX i = iFirst; i <= iLast; i++) astr.push_back(std::to_string(i));
    return astr;
  }
};

TEST_F(FilterSessions, EachChoiceOffersTheNumbersTheOtherAllows) {
  const struct {
    INDEX ctMin, ctMax;
    INDEX iMinLast;   // the minimum offers 1 .. this
    INDEX iMaxFirst;  // the maximum offers this .. 16
  } aCases[] = {
    {5, 8, 8, 5},
    {1, 16, 16, 1},
    {3, 0, 0, 3},
    {16, 16, 16, 16},
    {17, 2, 2, 17},
  };
  for (const auto &c : aCases) {
    men_ctServerFilterPlayersMin = c.ctMin;
    men_ctServerFilterPlayersMax = c.ctMax;
    Screen().RefillPlayersMinChoices();
    Screen().RefillPlayersMaxChoices();
    EXPECT_EQ(Options(fs_pwidMin), Numbers(1, c.iMinLast)) << c.ctMin << " " << c.ctMax;
    EXPECT_EQ(Options(fs_pwidMax), Numbers(c.iMaxFirst, 16)) << c.ctMin << " " << c.ctMax;
  }
  // A refill starts from nothing rather than adding to what was there.
  men_ctServerFilterPlayersMax = 2;
  Screen().RefillPlayersMinChoices();
  Screen().RefillPlayersMinChoices();
  EXPECT_EQ(Options(fs_pwidMin), Numbers(1, 2));
}

TEST_F(FilterSessions, AChoiceOfAnotherKindOrWithoutALinkTripsTheCodeGuardAndStaysAsItWas) {
  dbgRearmCodeGuardSites();
  CLabelWidget *pwidLabel = NewWidget<CLabelWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 10, 10));
  Screen().fs_hwidPlayersMin = pwidLabel;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Screen().RefillPlayersMinChoices();
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  delete fs_pwidMax->wid_pwclCvarLink;
  fs_pwidMax->wid_pwclCvarLink = nullptr;
  Screen().RefillPlayersMaxChoices();
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
  EXPECT_EQ(fs_pwidMax->GetCvarOptions(), nullptr);
  dbgRearmCodeGuardSites();
}

class ServerList : public WidgetFixture {
protected:
  INDEX sl_bPrivateWas = 0, sl_bObserverWas = 0;
  BOOL sl_bHadEntered = FALSE;
  CVariant sl_vntEnteredWas;

  CMenuScreen *NewScreen(void) override { return new CMSServerList; }
  void SetUp() override {
    WidgetFixture::SetUp();
    sl_bPrivateWas = prj_bJoinAsPrivate;
    sl_bObserverWas = prj_bJoinAsObserver;
    const INDEX i = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    sl_bHadEntered = i >= 0;
    if (sl_bHadEntered) sl_vntEnteredWas = menGetNamedValues()[i].nv_vntValue;
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
  }
  void TearDown() override {
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    if (sl_bHadEntered) menAddNamedValue(MEN_ENTERED_TEXT_VALUE, sl_vntEnteredWas);
    prj_bJoinAsPrivate = sl_bPrivateWas;
    prj_bJoinAsObserver = sl_bObserverWas;
    WidgetFixture::TearDown();
  }
};

TEST_F(ServerList, AnEmptyOrMissingAddressStartsNoClientAndTheTextIsTaken) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const BOOL bEntered : {TRUE, FALSE}) {
    prj_bJoinAsPrivate = TRUE;
    prj_bJoinAsObserver = TRUE;
    if (bEntered) menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString(""));
    static_cast<CMSServerList *>(wf_pms)->ConnectToEnteredAddress();
    EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
    // Nothing was joined: the join settings are untouched.
    EXPECT_TRUE(prj_bJoinAsPrivate && prj_bJoinAsObserver) << bEntered;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(ServerList, AnAddressJoinsAsAPlainPlayerAndWithoutAGameTripsTheCodeGuard) {
  dbgRearmCodeGuardSites();
  prj_bJoinAsPrivate = TRUE;
  prj_bJoinAsObserver = TRUE;
  menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString("127.0.0.1:25600"));
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  static_cast<CMSServerList *>(wf_pms)->ConnectToEnteredAddress();
  EXPECT_EQ(menFindNamedValue(MEN_ENTERED_TEXT_VALUE), -1);
  EXPECT_FALSE(prj_bJoinAsPrivate);
  EXPECT_FALSE(prj_bJoinAsObserver);
  // No running game to join from in this test.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  dbgRearmCodeGuardSites();
}

}  // namespace
