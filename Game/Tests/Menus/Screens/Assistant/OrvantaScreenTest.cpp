// The assistant screen's theme buttons: the theme's name, with the count of
// its new messages when it has any.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Base/Log/CodeGuard.h"

using namespace wts;

namespace {

// Fills a message holder owned by the fixture, asks the screen to rebuild a theme's caption and
// reads the text back from the button. SetUp makes one button for each theme of the holder and
// stores it twice, in os_apwidButtons and in the screen's own list, with the theme's index as the
// position in both. A test can therefore replace the screen's entry and still read the original
// button. The base SetUp has to run first, because wf_pms is used straight after it.
class OrvantaScreen : public WidgetFixture {
protected:
  COrvantaMessageHolder os_nmh;
  std::vector<CButtonWidget *> os_apwidButtons;

  CMenuScreen *NewScreen(void) override { return new CMSOrvanta2; }
  CMSOrvanta2 &Screen(void) { return *static_cast<CMSOrvanta2 *>(wf_pms); }
  void SetUp() override {
    WidgetFixture::SetUp();
    wf_pms->CreateRootWidget();
    Screen().or_pnmhMessages = &os_nmh;
    for (INDEX i = 0; i < os_nmh.nmh_antThemes.Count(); i++) {
      os_apwidButtons.push_back(NewWidget<CButtonWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 100, 20)));
      Screen().or_ahwidThemeButtons.push_back(os_apwidButtons.back());
    }
  }
};

TEST_F(OrvantaScreen, AThemeIsCaptionedWithItsNameAndTheCountOfItsNewMessages) {
  const struct {
    INDEX iTheme;
    INDEX ctUnread, ctRead;
    const char *strCaption;
  } aCases[] = {
    {0, 0, 0, "Strategy"},
    {1, 0, 3, "Hints"},
    {3, 2, 1, "Enemies (2)"},
    {6, 1, 0, "Exit (1)"},
  };
  for (const auto &c : aCases) {
    // Theme 3 gets two FALSE messages and one TRUE one; the caption counts only the FALSE ones,
    // hence "Enemies (2)".
    CStaticStackArray<COrvantaMessage2> &anm = os_nmh.nmh_antThemes[c.iTheme].nt_anmMessages;
    for (INDEX i = 0; i < c.ctUnread; i++) anm.Push(COrvantaMessage2{nullptr, FALSE, 1});
    for (INDEX i = 0; i < c.ctRead; i++) anm.Push(COrvantaMessage2{nullptr, TRUE, 1});
    Screen().UpdateThemeCaption(c.iTheme);
    EXPECT_STREQ(os_apwidButtons[(size_t)c.iTheme]->GetTitleText(), c.strCaption) << c.iTheme;
  }
}

TEST_F(OrvantaScreen, AMissingHolderThemeOrButtonTripsTheCodeGuardAndChangesNoCaption) {
  dbgRearmCodeGuardSites();
  os_apwidButtons[2]->SetText("Before");
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  Screen().UpdateThemeCaption(7);
  Screen().UpdateThemeCaption(-1);
  // Both bad indices add one report together, as a guard site that has fired stays quiet until
  // rearmed. The totals 2 and 3 below thus need other sites to fire.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  // A theme whose button is a label.
  CLabelWidget *pwidLabel = NewWidget<CLabelWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 10, 10));
  Screen().or_ahwidThemeButtons[2] = pwidLabel;
  Screen().UpdateThemeCaption(2);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
  Screen().or_pnmhMessages = nullptr;
  Screen().UpdateThemeCaption(0);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 3);
  // The screen's slot 2 now holds the label, so the untouched button is read through the fixture's
  // own pointer.
  EXPECT_STREQ(os_apwidButtons[2]->GetTitleText(), "Before");
  EXPECT_STREQ(os_apwidButtons[0]->GetTitleText(), "");
  dbgRearmCodeGuardSites();
}

}  // namespace
