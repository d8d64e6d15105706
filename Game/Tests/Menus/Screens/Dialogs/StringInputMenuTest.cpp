// The editor a label opens: pushed over the label's screen with a string
// input over the label's row; OK calls the label screen's handler with the
// label and the text (and keeps it as "EnteredText"), Back, up, down and a
// press beside the field leave everything as it was.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Screens/Dialogs/StringInputMenu.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Tests/Menus/Screens/Dialogs/DialogDrawingScope.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace wts;

namespace {

// The label's screen: notes each call of its handler with the text handed
// over, and the focus moves down its list.
class CStringInputEditedScreen : public CMenuScreen {
public:
  // Entries are the widget's identifier, a space and the text, such as "SavedGameName Jorr".
  std::vector<std::string> es_astrEntered;
  // The handler is found by name through this type, so the screen has to be declared in the
  // records at the end of the file.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CStringInputEditedScreen>(); }
  // The name is the label's identifier, an underscore and the event given to EditText:
  // "SavedGameName" and "SetText". Renaming any of the three means changing the others.
  void SavedGameName_SetText(CWidget *pwid, const CString &strText) {
    es_astrEntered.push_back(std::string(pwid != nullptr ? pwid->wid_idIdentifier.GetName() : "(none)") + " " +
                             strText.ConstData());
  }
};

class StringInputMenu : public WidgetFixture {
protected:
  mit::CKeptMenuInput sim_kmi;
  // The keys reach the editor through the command filter of a running game.
  std::unique_ptr<mit::CRunningGameForMenus> sim_prgm;
  INDEX sim_bMenusOffWas = 0;
  // Kept apart from the string, since an empty text and no value at all are different states to
  // put back.
  BOOL sim_bHadEntered = FALSE;
  CString sim_strEnteredWas;
  Ptr<CFont> sim_pfnt;
  // Registered by its address, so TearDown has to take it out of the register before the fixture
  // dies.
  CFontInstance sim_fi;
  CLabelWidget *sim_pwidLabel = nullptr;
  CLabelWidget *sim_pwidOther = nullptr;

  CMenuScreen *NewScreen(void) override { return new CStringInputEditedScreen; }
  // The cast holds because NewScreen makes the fixture's screen of this class.
  CStringInputEditedScreen *LabelScreen(void) { return static_cast<CStringInputEditedScreen *>(wf_pms); }
  void SetUp() override {
    WidgetFixture::SetUp();
    sim_prgm = std::make_unique<mit::CRunningGameForMenus>();
    pit::DeclareTestScreens();
    sim_bMenusOffWas = men_bDisableMenuSystem;
    // The menu system is switched on for the test, whatever the run had set, and TearDown puts the
    // old setting back.
    men_bDisableMenuSystem = 0;
    const INDEX iEntered = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    sim_bHadEntered = iEntered >= 0;
    if (sim_bHadEntered) sim_strEnteredWas = menGetNamedValues()[iEntered].nv_vntValue.GetString();
    // Each test starts without the value, so "(none)" from Entered means that nothing was handed
    // over during the test.
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    sim_pfnt = new (mdTypeOf<CFont>()) CFont;
    // Just enough of a font to measure text by: cells ten pixels high and a single character entry
    // five wide.
    sim_pfnt->fnt_pixScrCellHeight = 10;
    sim_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 5;
    sim_fi.SetFont(sim_pfnt.Get());
    sim_fi.SetSize(FNT_ABSOLUTE, 10.0f);
    menRegisterFontInstance("StringInputMenuTest", &sim_fi);

    wf_pms->CreateRootWidget();
    // A row 200 wide and 30 high; the expected boxes in the tests are worked out from these
    // numbers.
    sim_pwidLabel = NewWidget<CLabelWidget>(wf_pms->ms_pwidRoot, Box2f(100, 50, 300, 80), "SavedGameName");
    sim_pwidOther = NewWidget<CLabelWidget>(wf_pms->ms_pwidRoot, Box2f(100, 90, 300, 120), "Other");
    // Rows of a form: the focus moves between them.
    sim_pwidLabel->SetFocusable(TRUE);
    sim_pwidOther->SetFocusable(TRUE);
    sim_pwidLabel->SetText("Jorr");
    sim_pwidLabel->SetFontTemplate(IDENT("StringInputMenuTest"));
    sim_pwidLabel->SetFontSize(20.0f);
    // "Jorr" has four characters, so there is room for two more.
    sim_pwidLabel->SetEditTextLimit(6);
    // The title takes the left half, the text the right one.
    sim_pwidLabel->wid_boxText = Box2f(0.5f, 0.0f, 1.0f, 1.0f);
    LayOut(wf_pms->ms_pwidRoot);
  }
  void TearDown() override {
    // An editor a failed test left open goes.
    CMenuScreen *pmsTop = menGetActiveScreen();
    // The fixture's own screen is left alone here; only one lying over it is closed.
    if (pmsTop != nullptr && pmsTop != wf_pms) pmsTop->Close();
    menDeleteClosedScreens();
    menRegisterFontInstance("StringInputMenuTest", nullptr);
    // The test's text goes first, and the earlier one comes back only if there was one.
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    if (sim_bHadEntered) menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString(sim_strEnteredWas));
    men_bDisableMenuSystem = sim_bMenusOffWas;
    // Built after the base fixture was set up, so it is taken down before it.
    sim_prgm.reset();
    WidgetFixture::TearDown();
  }

  // Opens the label's editor and lays it out as the menu frame would.
  CMSStringInputMenu *OpenEditor(void) {
    // The editor is not returned but pushed, so it is picked up as the active screen; the cast
    // gives null if something else is on top.
    sim_pwidLabel->EditText("SetText");
    CMSStringInputMenu *pms = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
    if (pms != nullptr) {
      // No menu frame runs here to give the screen its size, and the layout needs one.
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  // A missing value reads as "(none)", which tells it from a text that was entered empty.
  static std::string Entered(void) {
    const INDEX i = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    return i >= 0 ? std::string(menGetNamedValues()[i].nv_vntValue.GetString().ConstData()) : "(none)";
  }
  // A key as the menu state hands it on, with the text it typed.
  static void Press(ULONG ulKey, const char *strTyped = nullptr) { menOnKeyPressed(ulKey, 0, strTyped); }
};

TEST_F(StringInputMenu, TheEditorLiesOverTheLabelsRowWithItsTextWhollySelected) {
  // Colour and alignment are set before the editor opens, since the checks below look for them on
  // its input.
  sim_pwidLabel->wid_wcsColorScheme.wcs_colDefaultBase = 0xFF2040C0UL;
  sim_pwidLabel->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM);
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(sim_pwidLabel->wid_bEditMode);
  // The label's screen stays in view beneath it.
  EXPECT_FALSE(pms->IsOpaque());
  EXPECT_FALSE(pms->HidesGameView());
  EXPECT_EQ(pms->GetTarget(), sim_pwidLabel);
  EXPECT_STREQ(pms->ms_strEventName, "SetText");
  EXPECT_FALSE(pms->ms_bDecorateEditBox);
  EXPECT_TRUE(pms->ms_bTargetSizeEditBox);
  CStringInputWidget *pwid = pms->GetInput();
  ASSERT_NE(pwid, nullptr);
  EXPECT_EQ(pms->GetFocusedWidget(), pwid);
  EXPECT_EQ(pms->ms_hwidKeyboardTarget.Get(), pwid);
  EXPECT_STREQ(pwid->GetText(), "Jorr");
  EXPECT_EQ(pwid->wid_iSelectionStartChar, 0);
  // From 0 to 4 is the whole of "Jorr", so the first key typed would replace it.
  EXPECT_EQ(pwid->wid_iSelectionEndChar, 4);
  EXPECT_EQ(pwid->wid_ulEditTextLimit, 6u);
  EXPECT_EQ(pwid->wid_fFontSize, 20.0f);
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_idFontTemplate, IDENT("StringInputMenuTest"));
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_BOTTOM);
  EXPECT_EQ(pwid->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF2040C0UL);
  // From the label's left to the client's right edge, the label's rows.
  EXPECT_EQ(widGetScreenBox(pwid), Box2l(100, 50, 640, 80));
  // The right half of the label, in the field's pixels.
  EXPECT_EQ(pwid->wid_boxText, Box2f(100, 0, 200, 30));
  // Where the label moves, the field follows at the next layout.
  sim_pwidLabel->SetRelativeBox(Box2f(100, 150, 300, 180));
  // The label's screen is laid out first, because the editor takes its place from the label's box:
  // the rows 50 to 80 become 150 to 180.
  LayOut(wf_pms->ms_pwidRoot);
  pms->LayoutRoot();
  EXPECT_EQ(widGetScreenBox(pwid), Box2l(100, 150, 640, 180));
}

TEST_F(StringInputMenu, ALabelNotSizedToItsTargetRunsToTheRightAndTheFlagsComeAlong) {
  sim_pwidLabel->wid_bDecorateEditBox = TRUE;
  sim_pwidLabel->wid_bTargetSizeEditBox = FALSE;
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(pms->ms_bDecorateEditBox);
  EXPECT_FALSE(pms->ms_bTargetSizeEditBox);
  // The field runs from 100 to 640 and so is 540 wide. The text still starts at 100, the label's
  // middle, but goes on to the field's end and not to 200, where the label stops.
  EXPECT_EQ(pms->GetInput()->wid_boxText, Box2f(100, 0, 540, 30));
}

TEST_F(StringInputMenu, ATextIsEditedAsItIsShownAndKeptToTheLimit) {
  const struct {
    const char *strLabel;
    // A limit of 0 cuts nothing. The limit counts characters and not bytes: "Jorrvaldssen" with 6
    // becomes "Jorrva", and three accented letters of two bytes each with 2 keep two letters,
    // which are four bytes.
    ULONG ulLimit;
    const char *strEdited;
  } acases[] = {
    {"RORUMenu.Player=Player", 0, "Player"},
    {"Jorrvaldssen", 6, "Jorrva"},
    {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
    {"Jorr", 0, "Jorr"},
  };
  for (const auto &c : acases) {
    sim_pwidLabel->SetText(c.strLabel);
    sim_pwidLabel->SetEditTextLimit(c.ulLimit);
    CMSStringInputMenu *pms = OpenEditor();
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(pms->GetInput()->GetText(), c.strEdited) << c.strLabel;
    // The selection covers the text as cut and not as the label stored it.
    EXPECT_EQ(pms->GetInput()->wid_iSelectionEndChar, pms->GetInput()->GetLength()) << c.strLabel;
    // Closed and deleted in every round, so that the next editor opens over the label's screen and
    // not over this one.
    pms->Close();
    menDeleteClosedScreens();
  }
}

TEST_F(StringInputMenu, OKCallsTheLabelsHandlerWithTheLabelAndTheTextChangedOrNot) {
  const struct {
    // One entry for each key. In the second case "Jorr" takes a and b and is full, c is refused,
    // the backspace removes b, and the accented letter takes the free place.
    std::vector<const char *> astrTyped;
    const char *strHeard;
  } acases[] = {
    {{}, "SavedGameName Jorr"},
    // Full at six characters: the third is refused.
    {{"a", "b", "c", "\b", "\xC3\xA9"}, "SavedGameName Jorra\xC3\xA9"},
  };
  for (const auto &c : acases) {
    LabelScreen()->es_astrEntered.clear();
    CMSStringInputMenu *pms = OpenEditor();
    ASSERT_NE(pms, nullptr);
    // Typing replaces the selection first: the caret goes to the end.
    pms->GetInput()->SetSelection(4, 4);
    for (const char *str : c.astrTyped) {
      // The backspace goes in as a key without text; the others bring their text with a key code
      // that plays no part in it.
      if (str[0] == '\b') Press(SIW_KEY_BACKSPACE);
      else Press(48, str);
    }
    // Typing alone reaches neither the label nor its screen; the handler waits for OK.
    EXPECT_TRUE(LabelScreen()->es_astrEntered.empty());
    EXPECT_TRUE(pms->DispatchEvent(MC_OK, 0));
    EXPECT_EQ(menGetActiveScreen(), wf_pms);
    EXPECT_EQ(LabelScreen()->es_astrEntered, std::vector<std::string>{c.strHeard});
    // The shared value and the handler have to agree on the text.
    EXPECT_EQ("SavedGameName " + Entered(), c.strHeard);
    menDeleteClosedScreens();
  }
  // The one shared value is replaced, never added twice.
  INDEX ctEntered = 0;
  // Walks the whole list, because menFindNamedValue gives a single index and would not show a
  // second entry of the same name.
  for (INDEX i = 0; i < menGetNamedValues().Count(); i++) {
    ctEntered += strcmp(menGetNamedValues()[i].nv_strName, MEN_ENTERED_TEXT_VALUE) == 0 ? 1 : 0;
  }
  EXPECT_EQ(ctEntered, 1);
}

TEST_F(StringInputMenu, ShiftHomeAndTypingThroughTheKeysReplaceTheWholeText) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  // Puts the caret at the end with nothing selected, so the selection checked below comes from the
  // keys alone.
  pms->GetInput()->SetSelection(4, 4);
  // The Shift key is the input's, not the menu's modifier command.
  Press(SIW_KEY_LSHIFT);
  Press(SIW_KEY_HOME);
  menOnKeyReleased(SIW_KEY_LSHIFT);
  // The start stays where the caret was and the end moves to the front, so a selection may run
  // backwards. Code that reads the two must not take the start for the smaller one.
  EXPECT_EQ(pms->GetInput()->wid_iSelectionStartChar, 4);
  EXPECT_EQ(pms->GetInput()->wid_iSelectionEndChar, 0);
  Press(48, "Z");
  // This key reaches the editor as OK: the text is handed over after it.
  Press(101);
  EXPECT_EQ(Entered(), "Z");
}

TEST_F(StringInputMenu, BackClosesTheEditorAndChangesNothing) {
  // 96 is sent as a key and has to arrive as Back; 0 is no key but picks the branch that
  // dispatches the command directly.
  for (const ULONG ulKey : {96UL, 0UL}) {
    CMSStringInputMenu *pms = OpenEditor();
    ASSERT_NE(pms, nullptr);
    Press(48, "x");
    if (ulKey != 0) {
      Press(ulKey);
    } else {
      // A right click is Back as well.
      EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
    }
    EXPECT_EQ(menGetActiveScreen(), wf_pms);
    EXPECT_EQ(Entered(), "(none)");
    EXPECT_TRUE(LabelScreen()->es_astrEntered.empty());
    // The label keeps its text although an x had been typed into the editor.
    EXPECT_STREQ(sim_pwidLabel->wid_mtxtText.GetStoredText(), "Jorr");
    menDeleteClosedScreens();
  }
}

TEST_F(StringInputMenu, UpAndDownMoveTheFocusOfTheScreenBeneathAndDropTheEdit) {
  for (INDEX iCommand : {MC_DOWN, MC_UP}) {
    // The focus is put on the label to be edited, so the command has a neighbour to move to: down
    // goes from the first label to the other, up goes back.
    wf_pms->SetFocusedWidget(iCommand == MC_DOWN ? (CWidget *)sim_pwidLabel : sim_pwidOther, FALSE);
    CLabelWidget *plwEdited = iCommand == MC_DOWN ? sim_pwidLabel : sim_pwidOther;
    // Opened directly, since OpenEditor edits the first label only.
    plwEdited->EditText("SetText");
    CMSStringInputMenu *pms = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
    ASSERT_NE(pms, nullptr);
    Press(48, "x");
    EXPECT_TRUE(pms->DispatchEvent(iCommand, 0));
    EXPECT_EQ(menGetActiveScreen(), wf_pms) << iCommand;
    EXPECT_EQ(wf_pms->GetFocusedWidget(), iCommand == MC_DOWN ? (CWidget *)sim_pwidOther : sim_pwidLabel)
      << iCommand;
    EXPECT_TRUE(LabelScreen()->es_astrEntered.empty());
    EXPECT_EQ(Entered(), "(none)");
    menDeleteClosedScreens();
  }
}

TEST_F(StringInputMenu, ALabelGoneWhileItsEditorIsOpenIsNotCalled) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  // Taken out of the tree before it is deleted, and the fixture's pointer is cleared after, so the
  // editor alone still has to cope with the loss.
  sim_pwidLabel->SetParent(nullptr);
  delete sim_pwidLabel;
  sim_pwidLabel = nullptr;
  // The layout follows the label's box, so it has to manage once there is no label to follow.
  pms->LayoutRoot();
  // End drops the selection, so the x is added to "Jorr"; without it the x would replace the text.
  Press(SIW_KEY_END);
  Press(48, "x");
  Press(101);
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
  // The text is still kept as the shared value, even with no label left to call the handler for.
  EXPECT_EQ(Entered(), "Jorrx");
  EXPECT_TRUE(LabelScreen()->es_astrEntered.empty());
}

TEST_F(StringInputMenu, WithoutATargetNothingOpensAndAnEditorPushedByNameStillWorks) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(menShowStringInput(nullptr, "x", "SetText", Box2f(0, 0, 1, 1), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE,
                               20.0f, IDENT(), 0),
            nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
  // Nor is a handler called for no widget.
  CWidget::CallHandler(nullptr, "SetText", nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  // Pushed by name, the editor has no label to take a text from, so the q typed below is all it
  // hands over.
  CMenuScreen *pms = menPushScreen("CMSStringInputMenu", nullptr);
  ASSERT_NE(pms, nullptr);
  pms->ms_vClientSize = Vector2l(640, 480);
  pms->LayoutRoot();
  Press(48, "q");
  Press(101);
  EXPECT_EQ(Entered(), "q");
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
}

TEST_F(StringInputMenu, WithoutATargetTheScreenIsDimmedAndADecoratedRowIsFramedInTheBoxColours) {
  CDialogDrawingScope dds(640, 480);
  CMenuPalette *pmp = dds.dds_pmp.Get();
  // A colour of the test's own, by which the bands around the row are picked out of all that is
  // drawn.
  pmp->mp_colMessageBoxScreen = 0xD8102030UL;
  auto Drawn = [&](CMenuScreen *pms, COLOR col) { return dds.Drawn(pms, col); };
  CMenuScreen *pmsBare = menPushScreen("CMSStringInputMenu", nullptr);
  ASSERT_NE(pmsBare, nullptr);
  pmsBare->ms_vClientSize = Vector2l(640, 480);
  pmsBare->LayoutRoot();
  // Without a row to leave free, the whole client is covered in one piece.
  EXPECT_EQ(Drawn(pmsBare, 0xAA000000UL), std::vector<Box2f>{Box2f(0, 0, 640, 480)});
  pmsBare->Close();
  menDeleteClosedScreens();

  for (BOOL bDecorate : {TRUE, FALSE}) {
    sim_pwidLabel->wid_bDecorateEditBox = bDecorate;
    CMSStringInputMenu *pms = OpenEditor();
    ASSERT_NE(pms, nullptr);
    // The label's row lies from 50 to 80, so a framed one leaves a band from 0 to 50 and another
    // from 80 to 480.
    const std::vector<Box2f> aboxBands = Drawn(pms, pmp->mp_colMessageBoxScreen);
    if (bDecorate) {
      // Above and below the label's row, across the client.
      EXPECT_EQ(aboxBands, (std::vector<Box2f>{Box2f(0, 0, 640, 50), Box2f(0, 80, 640, 480)}));
    } else {
      EXPECT_TRUE(aboxBands.empty());
    }
    // With a target the full dimming is left out, decorated or not, and the label's screen stays
    // readable.
    EXPECT_TRUE(Drawn(pms, 0xAA000000UL).empty());
    pms->Close();
    menDeleteClosedScreens();
  }
}

// The editor over a label of a screen of the running project, where the
// pointer has a place.
class StringInputMenuClicks : public pit::InstanceFixture {
protected:
  INDEX sic_bMenusOffWas = 0;
  PIX sic_pixXWas = 0, sic_pixYWas = 0;
  void SetUp() override {
    pit::InstanceFixture::SetUp();
    sic_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    MakeMenuStateCurrent();
    // The pointer's place belongs to the running project and not to this fixture, so it is kept
    // here and put back by TearDown.
    sic_pixXWas = if_ppi->pi_pixMouseX, sic_pixYWas = if_ppi->pi_pixMouseY;
  }
  void TearDown() override {
    if_ppi->pi_pixMouseX = sic_pixXWas, if_ppi->pi_pixMouseY = sic_pixYWas;
    men_bDisableMenuSystem = sic_bMenusOffWas;
    pit::InstanceFixture::TearDown();
  }
};

TEST_F(StringInputMenuClicks, APressBesideTheFieldClosesItAndOneOnItDoesNot) {
  CMenuScreen *pmsLabel = menPushScreen("CTestScreen", nullptr);
  ASSERT_NE(pmsLabel, nullptr);
  pmsLabel->ms_vClientSize = Vector2l(640, 480);
  pmsLabel->CreateRootWidget();
  CLabelWidget *plw = new CLabelWidget;
  plw->SetIdentifier(IDENT("Name"));
  plw->SetRelativeBox(Box2f(100, 50, 300, 80));
  plw->SetParent(pmsLabel->ms_pwidRoot);
  plw->SetText("Jorr");
  pmsLabel->LayoutRoot();
  const struct {
    // The field covers 100 to 640 across and 50 to 80 down. At 20 and 100 the press is above and
    // below it. At 400 it is right of the label, which ends at 300, but still on the field, and 79
    // is just inside the lower edge.
    PIX pixX, pixY;
    BOOL bCloses;
  } acases[] = {{150, 20, TRUE}, {150, 100, TRUE}, {400, 60, FALSE}, {120, 79, FALSE}};
  for (const auto &c : acases) {
    plw->EditText("SetText");
    CMSStringInputMenu *pms = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
    ASSERT_NE(pms, nullptr);
    // The press is judged by the field's box, so the layout has to come before it.
    pms->LayoutRoot();
    if_ppi->pi_pixMouseX = c.pixX, if_ppi->pi_pixMouseY = c.pixY;
    pms->OnMouseEvent(WME_LMOUSE_DOWN);
    EXPECT_EQ(menGetActiveScreen() != pms, c.bCloses) << c.pixX << " " << c.pixY;
    EXPECT_STREQ(plw->wid_mtxtText.GetStoredText(), "Jorr");
    // Only the cases on the field leave an editor open; it is closed here so that the next round
    // starts from the label's screen.
    if (menGetActiveScreen() == pms) pms->Close();
    menDeleteClosedScreens();
  }
}

// mdByIndex gives a place in the record list below: 0 is the widget pointer type and 1 the
// handler. Moving or inserting records there means changing these numbers as well.
constexpr SDeclArgument _adaEdited[] = {{mdByIndex(0), "pwid"}, {"CString", "strText"}};
constexpr SDeclTypeLink _adtlEditedScreen[] = {mdByIndex(1)};
constexpr SDeclRecord _adrStringInputMenuTest[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CStringInputEditedScreen, SavedGameName_SetText, "void", _adaEdited),
  mdStruct<CStringInputEditedScreen>("CStringInputEditedScreen").Base("CMenuScreen").Methods(_adtlEditedScreen),
};

}  // namespace

MD_DECLARE_BLOCK("MenuScreensTest", "StringInputMenuTest", _adrStringInputMenuTest);
