// The session filter's player-count choices, each limiting the other's.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Multiplayer/Join/FilterSessionsScreen.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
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
  // The static cast holds because NewScreen makes no other kind of screen.
  CMSFilterSessions &Screen(void) { return *static_cast<CMSFilterSessions *>(wf_pms); }
  CMultichoiceWidget *NewChoice(const char *strCvar) {
    CMultichoiceWidget *pwid = NewWidget<CMultichoiceWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 100, 20));
    // The widget keeps this bare pointer; the code guard test below deletes one and nulls it to
    // get a choice without a link.
    pwid->wid_pwclCvarLink = new CWidgetCvarLink;
    pwid->wid_pwclCvarLink->wcl_strCvarName = strCvar;
    return pwid;
  }
  void SetUp() override {
    WidgetFixture::SetUp();
    fs_ctMinWas = men_ctServerFilterPlayersMin;
    fs_ctMaxWas = men_ctServerFilterPlayersMax;
    // The root comes first, because NewChoice hangs its widgets under it.
    wf_pms->CreateRootWidget();
    fs_pwidMin = NewChoice("men_ctServerFilterPlayersMin");
    fs_pwidMax = NewChoice("men_ctServerFilterPlayersMax");
    // The refills reach the two choices through these members, so the test fills them in by hand.
    Screen().ms_pmwPlayersMin = fs_pwidMin;
    Screen().ms_pmwPlayersMax = fs_pwidMax;
  }
  void TearDown() override {
    men_ctServerFilterPlayersMin = fs_ctMinWas;
    men_ctServerFilterPlayersMax = fs_ctMaxWas;
    WidgetFixture::TearDown();
  }
  // A choice that was never filled gives an empty list. On the way it checks that each option
  // shows the very text it stores.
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
  // Both ends are included, and a first number above the last gives an empty list.
  static std::vector<std::string> Numbers(INDEX iFirst, INDEX iLast) {
    std::vector<std::string> astr;
    for (INDEX i = iFirst; i <= iLast; i++) astr.push_back(std::to_string(i));
    return astr;
  }
};

TEST_F(FilterSessions, EachChoiceOffersTheNumbersTheOtherAllows) {
  // With 5 and 8 the minimum offers 1 to 8 and the maximum 5 to 16. A maximum of 0 leaves the
  // minimum no choices, as Numbers(1, 0) is empty, and a minimum of 17 does the same to the
  // maximum. Crossed values such as 17 and 2 are not corrected by a refill.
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
  // With a maximum of 2, a refill that added to the old options would give 1, 2, 1, 2.
  Screen().RefillPlayersMinChoices();
  EXPECT_EQ(Options(fs_pwidMin), Numbers(1, 2));
}

TEST_F(FilterSessions, AMissingChoiceOrOneWithoutALinkTripsTheCodeGuardAndStaysAsItWas) {
  dbgRearmCodeGuardSites();
  Screen().ms_pmwPlayersMin = nullptr;
  // The reports are counted from here, so those of earlier tests do not matter; each refill below
  // adds one.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Screen().RefillPlayersMinChoices();
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  delete fs_pwidMax->wid_pwclCvarLink;
  fs_pwidMax->wid_pwclCvarLink = nullptr;
  Screen().RefillPlayersMaxChoices();
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
  // Nothing filled this choice before, so null shows that the refill made no option list at all.
  EXPECT_EQ(fs_pwidMax->GetCvarOptions(), nullptr);
  dbgRearmCodeGuardSites();
}

}  // namespace
