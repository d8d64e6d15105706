// The editor a label opens: pushed over the label's screen with a string
// input on the label's text box; OK stores "EnteredText" and calls the
// label screen's handler, Back leaves everything as it was.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Tests/Menus/Framework/TestScreens.h"
#include "Game/Menus/Screens/StringInputMenu.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <cstring>
#include <string>
#include <vector>

using namespace wts;

namespace {

// The label's screen: notes the entered text each time its handler runs.
class CStringInputEditedScreen : public CMenuScreen {
public:
  // Gets one entry per handler call, so its size tells how often the handler ran.
  std::vector<std::string> es_astrEntered;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CStringInputEditedScreen>(); }
  // The method name joins the label's name "Name" and the handler name "SetText" that OpenEditor
  // passes. Renaming either one breaks the link. The value is looked up during the call, so an
  // entry other than "(none)" proves that it was stored before the handler ran.
  void Name_SetText(void) {
    const INDEX i = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    es_astrEntered.push_back(i >= 0 ? menGetNamedValues()[i].nv_vntValue.GetString().ConstData() : "(none)");
  }
};

// Fixture with one editable label on a screen that records its handler calls. Tests open the
// editor through the label, send keys through the menu input functions, and then check the shared
// named value and the recorded calls.
class StringInputMenu : public WidgetFixture {
protected:
  mit::CKeptMenuInput sim_kmi;
  INDEX sim_bMenusOffWas = 0;
  BOOL sim_bHadEntered = FALSE;
  CString sim_strEnteredWas;
  Ptr<CFont> sim_pfnt;
  CFontInstance sim_fi;
  CLabelWidget *sim_pwidLabel = nullptr;

  // The base fixture gets its screen from here, which is what makes the static_cast in LabelScreen
  // valid.
  CMenuScreen *NewScreen(void) override { return new CStringInputEditedScreen; }
  CStringInputEditedScreen *LabelScreen(void) { return static_cast<CStringInputEditedScreen *>(wf_pms); }
  void SetUp() override {
    WidgetFixture::SetUp();
    pit::DeclareTestScreens();
    sim_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    // The named values are global. An entry that already exists is saved and removed, so "(none)"
    // in a test means that the editor stored nothing.
    const INDEX iEntered = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    sim_bHadEntered = iEntered >= 0;
    if (sim_bHadEntered) sim_strEnteredWas = menGetNamedValues()[iEntered].nv_vntValue.GetString();
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    sim_pfnt = new (mdTypeOf<CFont>()) CFont;
    sim_pfnt->fnt_pixScrCellHeight = 10;
    // The font has a single character cell, 5 wide and 10 high, so no font file is needed.
    sim_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 5;
    sim_fi.SetFont(sim_pfnt.Get());
    sim_fi.SetSize(FNT_ABSOLUTE, 10.0f);
    // What is registered is the address of a member, so TearDown has to take it out again before
    // the fixture is destroyed.
    menRegisterFontInstance("StringInputMenuTest", &sim_fi);

    wf_pms->CreateRootWidget();
    sim_pwidLabel = NewWidget<CLabelWidget>(wf_pms->ms_pwidRoot, Box2f(100, 50, 300, 80), "Name");
    sim_pwidLabel->SetText("Jorr");
    sim_pwidLabel->SetFontTemplate(IDENT("StringInputMenuTest"));
    sim_pwidLabel->SetFontSize(20.0f);
    // "Jorr" has four characters, so the limit leaves room for two more.
    sim_pwidLabel->SetEditTextLimit(6);
    // The title takes the left half, the text the right one.
    sim_pwidLabel->wid_boxText = Box2f(0.5f, 0.0f, 1.0f, 1.0f);
    // The label needs its pixel box before an editor opens, because the editor's box is worked out
    // from it.
    LayOut(wf_pms->ms_pwidRoot);
  }
  void TearDown() override {
    // An editor a failed test left open goes.
    CMenuScreen *pmsTop = menGetActiveScreen();
    if (pmsTop != nullptr && pmsTop != wf_pms) pmsTop->Close();
    // Closed screens are deleted while the font is still registered and the label's screen still
    // exists.
    menDeleteClosedScreens();
    menRegisterFontInstance("StringInputMenuTest", nullptr);
    menRemoveNamedValue(MEN_ENTERED_TEXT_VALUE);
    // Put back only if it was there before, so the table ends as it was found.
    if (sim_bHadEntered) menAddNamedValue(MEN_ENTERED_TEXT_VALUE, CVariant::FromString(sim_strEnteredWas));
    men_bDisableMenuSystem = sim_bMenusOffWas;
    WidgetFixture::TearDown();
  }

  // Opens the label's editor and lays it out as the menu frame would.
  CMSStringInputMenu *OpenEditor(void) {
    sim_pwidLabel->EditText("SetText");
    // Null when no editor came up; the tests assert on the result before using it.
    CMSStringInputMenu *pms = dynamic_cast<CMSStringInputMenu *>(menGetActiveScreen());
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  static std::string Entered(void) {
    const INDEX i = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
    return i >= 0 ? std::string(menGetNamedValues()[i].nv_vntValue.GetString().ConstData()) : "(none)";
  }
  // A key as the menu state hands it on, with the text it typed.
  static void Press(ULONG ulKey, const char *strTyped = nullptr) { menOnKeyPressed(ulKey, 0, strTyped); }
};

TEST_F(StringInputMenu, TheEditorLiesOverTheLabelsTextBoxWithItsTextAndLimit) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(sim_pwidLabel->wid_bEditMode);
  // The label's screen stays in view beneath it.
  EXPECT_FALSE(pms->IsOpaque());
  EXPECT_FALSE(pms->HidesGameView());
  CStringInputWidget *pwid = pms->GetInput();
  ASSERT_NE(pwid, nullptr);
  EXPECT_EQ(pms->GetFocusedWidget(), pwid);
  EXPECT_STREQ(pwid->GetText(), "Jorr");
  // Both ends at 4 put the caret behind "Jorr" with nothing selected.
  EXPECT_EQ(pwid->wid_iSelectionStartChar, 4);
  EXPECT_EQ(pwid->wid_iSelectionEndChar, 4);
  EXPECT_EQ(pwid->wid_ulEditTextLimit, 6u);
  EXPECT_EQ(pwid->wid_fFontSize, 20.0f);
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_idFontTemplate, IDENT("StringInputMenuTest"));
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_taTextAlignH, sim_pwidLabel->wid_mtxtText.mtxt_taTextAlignH);
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_taTextAlignV, sim_pwidLabel->wid_mtxtText.mtxt_taTextAlignV);
  // The right half of the label's box, in the input's pixels.
  const Box2f &box = pwid->wid_boxText;
  // The label spans x 100 to 300, and its text box starts at 0.5 of that width: 100 + 0.5 * 200 =
  // 200. The height is used in full, hence 50 to 80.
  EXPECT_FLOAT_EQ(box.x0, 200.0f);
  EXPECT_FLOAT_EQ(box.y0, 50.0f);
  EXPECT_FLOAT_EQ(box.x1, 300.0f);
  EXPECT_FLOAT_EQ(box.y1, 80.0f);
  // Where the label moves, the box follows at the next layout.
  sim_pwidLabel->SetRelativeBox(Box2f(100, 150, 300, 180));
  // The label is laid out first and the editor second, since the editor takes its position from
  // the label's current box.
  LayOut(wf_pms->ms_pwidRoot);
  pms->LayoutRoot();
  EXPECT_FLOAT_EQ(pwid->wid_boxText.y0, 150.0f);
  menDeleteClosedScreens();
}

TEST_F(StringInputMenu, SetUpGivesTheInputTheLabelsLooksWithTheWholeTextSelected) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  // Changed after the editor was opened, so the colour found in the input below can only have come
  // from the SetUp call.
  sim_pwidLabel->wid_wcsColorScheme.wcs_colDefaultBase = 0xFF2040C0UL;
  pms->SetUp(sim_pwidLabel, "Vimo", Box2l(10, 20, 110, 40), GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM, 14.0f,
             IDENT("OtherTemplate"), 12);
  pms->SetDecorateBox(TRUE);
  pms->SetTargetSizeBox(FALSE);
  const CStringInputWidget *pwid = pms->GetInput();
  ASSERT_NE(pwid, nullptr);
  EXPECT_STREQ(pwid->GetText(), "Vimo");
  EXPECT_EQ(pwid->wid_iSelectionStartChar, 0);
  // 0 to 4 covers all of "Vimo", so the next typed character would replace it. An editor opened by
  // the label selects nothing.
  EXPECT_EQ(pwid->wid_iSelectionEndChar, 4);
  EXPECT_EQ(pwid->wid_ulEditTextLimit, 12u);
  EXPECT_EQ(pwid->wid_fFontSize, 14.0f);
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_idFontTemplate, IDENT("OtherTemplate"));
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_taTextAlignH, GFU_TEXTALIGN_RIGHT);
  EXPECT_EQ(pwid->wid_mtxtText.mtxt_taTextAlignV, GFU_TEXTALIGN_BOTTOM);
  EXPECT_EQ(pwid->wid_wcsColorScheme.wcs_colDefaultBase, 0xFF2040C0UL);
  EXPECT_EQ(pms->sim_boxPixels.x0, 10);
  EXPECT_EQ(pms->sim_boxPixels.y1, 40);
  EXPECT_TRUE(pms->sim_bDecorateEditBox);
  EXPECT_FALSE(pms->sim_bTargetSizeEditBox);
  menDeleteClosedScreens();
}

TEST_F(StringInputMenu, ATranslatedLabelTextIsEditedAsItIsShown) {
  sim_pwidLabel->SetText("RORUMenu.Player=Player");
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->GetInput()->GetText(), sim_pwidLabel->wid_mtxtText.GetText(TRUE));
  // Without an equals sign the translation key cannot have ended up in the edited text.
  EXPECT_EQ(strchr(pms->GetInput()->GetText(), '='), nullptr);
}

TEST_F(StringInputMenu, OKStoresTheTypedTextAsEnteredTextAndCallsTheLabelsHandler) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  // The text grows from "Jorr" to "Jorra" and "Jorrab", which is the limit of six. "c" is dropped,
  // and the backspace then takes the "b" away.
  Press(48, "a");
  Press(48, "b");
  // Full at six characters: the third is refused.
  Press(48, "c");
  Press(SIW_KEY_BACKSPACE);
  // One character in two UTF-8 bytes. After "Jorra" it makes six characters but seven bytes, so it
  // fits only because the limit counts characters.
  Press(48, "\xC3\xA9");
  EXPECT_STREQ(pms->GetInput()->GetText(), "Jorra\xC3\xA9");
  // Typing alone must not reach the label's screen; the handler runs only on OK.
  EXPECT_TRUE(LabelScreen()->es_astrEntered.empty());
  Press(101);
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
  EXPECT_EQ(Entered(), "Jorra\xC3\xA9");
  ASSERT_EQ(LabelScreen()->es_astrEntered.size(), 1u);
  EXPECT_EQ(LabelScreen()->es_astrEntered[0], "Jorra\xC3\xA9");
  // A second edit (of the label's text, which the handler left) replaces
  // the one shared value.
  menDeleteClosedScreens();
  ASSERT_NE(OpenEditor(), nullptr);
  // The editor starts from the label's "Jorr" again and not from the text entered before, so one
  // backspace gives "Jor".
  Press(SIW_KEY_BACKSPACE);
  Press(101);
  EXPECT_EQ(Entered(), "Jor");
  // Counts the entries of this name. Looking up one index would not show a second entry added
  // beside the first.
  INDEX ctEntered = 0;
  for (INDEX i = 0; i < menGetNamedValues().Count(); i++) {
    ctEntered += strcmp(menGetNamedValues()[i].nv_strName, MEN_ENTERED_TEXT_VALUE) == 0 ? 1 : 0;
  }
  EXPECT_EQ(ctEntered, 1);
}

TEST_F(StringInputMenu, ShiftHomeAndTypingThroughTheKeysReplaceTheWholeText) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  // The Shift key is the input's, not the menu's modifier command.
  Press(SIW_KEY_LSHIFT);
  Press(SIW_KEY_HOME);
  menOnKeyReleased(SIW_KEY_LSHIFT);
  // The start stays at 4, where the caret was, and the end moves to 0. The selection runs
  // backwards over all four characters, and "Z" replaces them.
  EXPECT_EQ(pms->GetInput()->wid_iSelectionStartChar, 4);
  EXPECT_EQ(pms->GetInput()->wid_iSelectionEndChar, 0);
  Press(48, "Z");
  Press(101);
  EXPECT_EQ(Entered(), "Z");
}

TEST_F(StringInputMenu, BackClosesTheEditorAndChangesNothing) {
  // 96 is sent as a key press. 0 is no key here but selects the branch that dispatches MC_BACK
  // directly.
  for (const ULONG ulKey : {96UL, 0UL}) {
    CMSStringInputMenu *pms = OpenEditor();
    ASSERT_NE(pms, nullptr);
    // Gives Back a change to throw away; otherwise an editor that stored its text could go
    // unnoticed.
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
    EXPECT_STREQ(sim_pwidLabel->wid_mtxtText.GetStoredText(), "Jorr");
    // The closed editor is removed before the next round opens a new one.
    menDeleteClosedScreens();
  }
}

TEST_F(StringInputMenu, ALabelGoneWhileItsEditorIsOpenIsNotCalled) {
  CMSStringInputMenu *pms = OpenEditor();
  ASSERT_NE(pms, nullptr);
  // The label leaves its parent before the delete, so the widget tree keeps no pointer to it.
  sim_pwidLabel->SetParent(nullptr);
  delete sim_pwidLabel;
  sim_pwidLabel = nullptr;
  // Layout normally follows the label's box, so it has to cope with the label being gone.
  pms->LayoutRoot();
  Press(48, "x");
  Press(101);
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
  // OK still stores the text; only the handler call is left out, as there is no label to call it
  // for.
  EXPECT_EQ(Entered(), "Jorrx");
  EXPECT_TRUE(LabelScreen()->es_astrEntered.empty());
}

TEST_F(StringInputMenu, WithoutParametersTheEditorOpensEmptyAndStillWorks) {
  // No parameters means no label, so the editor starts without text, limit or handler. OK still
  // stores what was typed and closes the editor.
  CMenuScreen *pms = menPushScreen("CMSStringInputMenu", nullptr);
  ASSERT_NE(pms, nullptr);
  pms->ms_vClientSize = Vector2l(640, 480);
  pms->LayoutRoot();
  Press(48, "q");
  Press(101);
  EXPECT_EQ(Entered(), "q");
  EXPECT_EQ(menGetActiveScreen(), wf_pms);
}

// The 0 is an index into the record array below, so the Name_SetText record has to stay first
// there. A record put before it would shift the index.
constexpr SDeclTypeLink _adtlEditedScreen[] = {mdByIndex(0)};
constexpr SDeclRecord _adrStringInputMenuTest[] = {
  MD_METHOD(0, CStringInputEditedScreen, Name_SetText, "void"),
  mdStruct<CStringInputEditedScreen>("CStringInputEditedScreen").Base("CMenuScreen").Methods(_adtlEditedScreen),
};

}  // namespace

// Declares the records above under this name. The screen's type and its handler are found through
// them.
MD_DECLARE_BLOCK("MenuScreensTest", "StringInputMenuTest", _adrStringInputMenuTest);
