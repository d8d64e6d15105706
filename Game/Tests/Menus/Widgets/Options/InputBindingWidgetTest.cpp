// The key-configuration row: drawn only with a command and outside its
// edit, handed to the binding editor by a left click or OK with the
// control that started the edit, and told of its changed keys by the
// editor's end.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Menus/Screens/Shared/ListColumns.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/KbdMouseInputDevice.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <memory>
#include <vector>

using namespace wds;

namespace {

// Hears the row's "OnCommandModified".
class CBindingTestScreen : public CMenuScreen {
public:
  INDEX bts_ctModified = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBindingTestScreen>(); }
  // The name joins the identifier "Binding", which NewRow gives its rows, to the event. Changing
  // one without the other would leave the counter at 0.
  void Binding_OnCommandModified(void) { bts_ctModified++; }
};

// Index 0 is the handler's place in the record array below, so that record must stay first.
constexpr SDeclTypeLink _adtlBindingTestScreen[] = {mdByIndex(0)};
constexpr SDeclRecord _adrBindingTestScreen[] = {
  MD_METHOD(0, CBindingTestScreen, Binding_OnCommandModified, "void"),
  mdStruct<CBindingTestScreen>("CBindingTestScreen").Base("CMenuScreen").Methods(_adtlBindingTestScreen),
};

}  // namespace

MD_DECLARE_BLOCK("InputBindingWidgetTest", "InputBindingWidgetTest", _adrBindingTestScreen);

namespace {

// The fake keyboard under the real one's display names, which are
// translation strings for keys such as "F1".
class CDisplayNamedKeyboard : public fid::CNamedFakeDevice {
public:
  // Held by reference: the device that supplies the names must outlive this keyboard.
  CInputDevice &dnk_idNames;
  CDisplayNamedKeyboard(CInputDevice &idNames)
    : fid::CNamedFakeDevice("Keyboard+Mouse", idNames, fid::IsKeyboardDigital), dnk_idNames(idNames) {}
  CString GetControlDisplayName(INDEX i) override { return dnk_idNames.GetControlDisplayName(i); }
};

// Runs each test with a newly made profile as the current one and the fake keyboard registered, so
// keys bound or removed by a test do not touch the profile that was current before.
class InputBindingWidget : public WidgetDrawingFixture {
protected:
  CPlayerProfile *ibw_pppWas = nullptr;
  std::unique_ptr<CPlayerProfile> ibw_ppp;
  // Must be declared before ibw_kbd, which takes a reference to it: members are built in the order
  // of declaration and destroyed in reverse.
  CKbdMouseInputDevice ibw_kmdNames;
  CDisplayNamedKeyboard ibw_kbd{ibw_kmdNames};
  CWidget *ibw_pwidRoot = nullptr;

  CMenuScreen *NewScreen(void) override { return new CBindingTestScreen; }
  CBindingTestScreen &BindingScreen(void) { return *static_cast<CBindingTestScreen *>(wf_pms); }

  void SetUp() override {
    // The first test finds no such module and declares it whole; later tests declare just its
    // blocks again.
    if (modFindModule("InputBindingWidgetTest") == nullptr) mdDeclareModule("InputBindingWidgetTest");
    else mdDeclareModuleBlocks("InputBindingWidgetTest");
    WidgetDrawingFixture::SetUp();
    ibw_pppWas = prjGetPlayerProfile();
    ibw_ppp.reset(new CPlayerProfile);
    prjSetupNewProfileBindings(*ibw_ppp);
    prjSetPlayerProfile(ibw_ppp.get());
    inpRegisterDevice(&ibw_kbd);
    ibw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    // The overlays the rows opened go with their rows.
    menEndInputBindingEdit(FALSE);
    menDeleteClosedScreens();
    // The rows go while the profile and the keyboard are still in place. The saved profile is then
    // made current before the test's own is destroyed, so the current pointer does not dangle.
    delete ibw_pwidRoot;
    inpUnregisterDevice(&ibw_kbd);
    prjSetPlayerProfile(ibw_pppWas);
    ibw_ppp.reset();
    WidgetDrawingFixture::TearDown();
  }
  // Rows are 640 wide and 30 high. One at 100 and one at 200 do not overlap, which lets a test
  // tell their glyphs apart by height alone.
  CInputBindingWidget *NewRow(FLOAT fTop = 100) {
    CInputBindingWidget *pibw = NewWidget<CInputBindingWidget>(ibw_pwidRoot, Box2f(0, fTop, 640, fTop + 30), "Binding");
    pibw->wid_idFontTemplate = IDENT(WDS_FONT);
    return pibw;
  }
  static ULONG Control(const char *strControl) {
    return inpFindControl(inpFindDevice("Keyboard+Mouse"), strControl);
  }
};

// Crosses a command (0) or none (-1) with the edit mode off or on; of the four cases, only command
// 0 outside the edit may leave glyphs.
TEST_F(InputBindingWidget, OnlyARowWithACommandOutsideItsEditDrawsItsLabel) {
  CInputBindingWidget *pibw = NewRow();
  EXPECT_TRUE(pibw->IsFocusable());
  struct {
    INDEX iCommand;
    BOOL bEditMode;
    BOOL bDrawn;
  } aCases[] = {{0, FALSE, TRUE}, {-1, FALSE, FALSE}, {0, TRUE, FALSE}, {-1, TRUE, FALSE}};
  for (const auto &c : aCases) {
    pibw->SetCommand(c.iCommand, FALSE);
    // Set directly, without starting an edit, so the case depends on the row's own flag and not on
    // the editor.
    pibw->wid_bEditMode = c.bEditMode;
    Draw(ibw_pwidRoot);
    // The label ends with its colon: letters, then ":" (a letter glyph).
    EXPECT_EQ(!Glyphs().empty(), c.bDrawn) << c.iCommand << " " << c.bEditMode;
  }
  // Drawn, the label lies in the row's left part, the keys right of the
  // separator's end.
  pibw->SetCommand(0, FALSE);
  pibw->wid_bEditMode = FALSE;
  Draw(ibw_pwidRoot);
  INDEX ctLabel = 0;
  for (const SDrawnQuad &dq : Glyphs()) {
    const Box2f box = dq.OnCanvas();
    // A glyph counts as label if it ends by the separator's start, with half a pixel for rounding.
    // Any other must begin at the separator's end or later, so a glyph inside the gap fails.
    const BOOL bLabel = box.x1 <= 640 * pibw->wid_fSeparatorStart + 0.5f;
    ctLabel += bLabel;
    if (!bLabel) EXPECT_GE(box.x0, 640 * pibw->wid_fSeparatorEnd - 0.5f);
    EXPECT_GE(box.y0, 100.0f);
    EXPECT_LE(box.y1, 130.0f);
  }
  // Without this the loop would also pass on a row that drew its keys but no label.
  EXPECT_GT(ctLabel, 0);
}

TEST_F(InputBindingWidget, TheKeysShowTheirTranslatedNames) {
  CInputBindings &ib = *ibw_ppp->po_poOptions.po_pibBindings;
  // Drops the new profile's keyboard bindings first, so that F1 is the only key shown and the
  // glyph count can be exact.
  ib.RemoveDeviceBindings(inpFindDevice("Keyboard+Mouse"));
  ib.BindControl("Keyboard+Mouse", "F1", ib.GetTable()->ib_aicdCommandDescs[0].icd_idCommand);
  CInputBindingWidget *pibw = NewRow();
  pibw->SetCommand(0, FALSE);
  Draw(ibw_pwidRoot);
  // "F1", not its translation string "RORUKbdMInput.F1=F1".
  INDEX ctKeys = 0;
  // Adds one for each glyph in the key column. "F1" makes two, while the longer translation string
  // would make more.
  for (const SDrawnQuad &dq : Glyphs()) ctKeys += dq.OnCanvas().x0 >= 640 * pibw->wid_fSeparatorEnd - 0.5f;
  EXPECT_EQ(ctKeys, 2);
}

TEST_F(InputBindingWidget, AClickOrOkHandsTheRowToTheEditorWithItsControl) {
  CInputBindingWidget *pibw = NewRow();
  CInputBindingWidget *pibwOther = NewRow(200);
  pibw->SetCommand(0, FALSE);
  pibwOther->SetCommand(1, FALSE);
  // The trigger variable below starts at 0, so a lookup that failed with 0 could make the later
  // comparisons pass for nothing.
  ASSERT_NE(Control("Mouse Button 1"), 0u);
  ASSERT_NE(Control("Enter"), 0u);
  // Neither a right click nor another command hands it over.
  pibw->OnMouseEvent(WME_RMOUSE_DOWN, Vector2f(5, 5));
  EXPECT_FALSE(pibw->OnCommandPressed(MC_BACK, 0));
  EXPECT_EQ(menGetEditedInputBinding(), nullptr);
  EXPECT_FALSE(pibw->wid_bEditMode);

  // The event is delivered through the root by position, so the boxes must be laid out first. The
  // point (20, 110) lies in the first row, 100 to 130, and above the second, which starts at 200.
  LayOut(ibw_pwidRoot);
  CWidget::DeliverMouseEvent(ibw_pwidRoot, WME_LMOUSE_DOWN, Vector2f(20, 110));
  ULONG ulTrigger = 0;
  EXPECT_EQ(menGetEditedInputBinding(&ulTrigger), pibw);
  EXPECT_EQ(ulTrigger, Control("Mouse Button 1"));
  EXPECT_TRUE(pibw->wid_bEditMode);
  // Under edit the row draws nothing of its own; the other row still does.
  Draw(ibw_pwidRoot);
  // Guards the loop after it, which would pass with no glyphs at all; 200 is the top of the other
  // row.
  EXPECT_FALSE(Glyphs().empty());
  for (const SDrawnQuad &dq : Glyphs()) EXPECT_GE(dq.OnCanvas().y0, 200.0f);

  // OK on another row ends the first edit unchanged.
  EXPECT_TRUE(pibwOther->OnCommandPressed(MC_OK, 0));
  EXPECT_EQ(menGetEditedInputBinding(&ulTrigger), pibwOther);
  // OK reports Enter as its control although the test calls the command directly and presses no
  // key.
  EXPECT_EQ(ulTrigger, Control("Enter"));
  EXPECT_FALSE(pibw->wid_bEditMode);
  EXPECT_TRUE(pibwOther->wid_bEditMode);
  // Handing the editor from one row to the other ends the first edit as unmodified, so the screen
  // hears nothing.
  EXPECT_EQ(BindingScreen().bts_ctModified, 0);
}

TEST_F(InputBindingWidget, TheEditsEndTellsTheScreenOnlyOfChangedKeys) {
  CInputBindingWidget *pibw = NewRow();
  pibw->SetCommand(0, FALSE);
  // The same row goes through both ends of an edit, and the counter is zeroed each round, so each
  // expectation covers one end only.
  for (BOOL bModified : {FALSE, TRUE}) {
    BindingScreen().bts_ctModified = 0;
    EXPECT_TRUE(pibw->OnCommandPressed(MC_OK, 0));
    menEndInputBindingEdit(bModified);
    EXPECT_FALSE(pibw->wid_bEditMode);
    EXPECT_EQ(menGetEditedInputBinding(), nullptr);
    EXPECT_EQ(BindingScreen().bts_ctModified, bModified ? 1 : 0);
  }
  // A row deleted under edit ends it: nothing is told.
  EXPECT_TRUE(pibw->OnCommandPressed(MC_OK, 0));
  // The editor must let go of the row here. The later end with TRUE then finds no row to tell, and
  // the counter keeps the 1 from the loop's last round.
  delete pibw;
  EXPECT_EQ(menGetEditedInputBinding(), nullptr);
  menEndInputBindingEdit(TRUE);
  EXPECT_EQ(BindingScreen().bts_ctModified, 1);
}

TEST_F(InputBindingWidget, TheBoundKeysJoinWithOrInTheOrderTheRowShowsThem) {
  CInputBindings &ib = *ibw_ppp->po_poOptions.po_pibBindings;
  ib.RemoveDeviceBindings(inpFindDevice("Keyboard+Mouse"));
  // Entry 0 of the table is the command that SetCommand(0) shows, so keys bound to its identifier
  // appear in this row.
  const IDENT idCommand = ib.GetTable()->ib_aicdCommandDescs[0].icd_idCommand;
  CInputBindingWidget *pibw = NewRow();
  pibw->SetCommand(0, FALSE);
  EXPECT_STREQ(menJoinBindingKeys(pibw).ConstData(), "");
  ib.BindControl("Keyboard+Mouse", "F1", idCommand);
  EXPECT_STREQ(menJoinBindingKeys(pibw).ConstData(), "F1");
  ib.BindControl("Keyboard+Mouse", "W", idCommand);
  ib.BindControl("Keyboard+Mouse", "Enter", idCommand);
  // Bound as F1, W, Enter, the keys come out as Enter, W, F1: the order of the calls is not the
  // order shown.
  EXPECT_STREQ(menJoinBindingKeys(pibw).ConstData(), "Enter or W or F1");
  // No command, or none to show: empty.
  pibw->SetCommand(-1, FALSE);
  EXPECT_STREQ(menJoinBindingKeys(pibw).ConstData(), "");
  EXPECT_STREQ(menJoinBindingKeys(nullptr).ConstData(), "");
}

// Outside the edit the column lists the keys, or "None". While waiting, "?" marks the new key:
// alone with no key bound, after "or" beside a single key, and alone again with two, where neither
// old key is listed.
TEST_F(InputBindingWidget, TheKeyColumnShowsNoneOrTheKeysAndWhileWaitingWhereTheNewKeyGoes) {
  CInputBindings &ib = *ibw_ppp->po_poOptions.po_pibBindings;
  const IDENT idCommand = ib.GetTable()->ib_aicdCommandDescs[0].icd_idCommand;
  CInputBindingWidget *pibw = NewRow();
  pibw->SetCommand(0, FALSE);
  struct SCase {
    std::vector<const char *> c_astrKeys;
    const char *c_strShown, *c_strWaiting;
  } acase[] = {
    {{}, "None", "?"},
    {{"F1"}, "F1", "F1 or ?"},
    {{"F1", "W"}, "W or F1", "?"},
  };
  for (const SCase &c : acase) {
    // Each case starts from no keyboard bindings, otherwise the keys of the case before would add
    // up with its own.
    ib.RemoveDeviceBindings(inpFindDevice("Keyboard+Mouse"));
    for (const char *strKey : c.c_astrKeys) ib.BindControl("Keyboard+Mouse", strKey, idCommand);
    pibw->wid_bEditMode = FALSE;
    EXPECT_STREQ(pibw->GetKeyColumnText().ConstData(), c.c_strShown);
    pibw->wid_bEditMode = TRUE;
    EXPECT_STREQ(pibw->GetKeyColumnText().ConstData(), c.c_strWaiting);
  }
  // The loop raised the flag by hand with no edit started, so it is lowered by hand as well.
  pibw->wid_bEditMode = FALSE;
}

}  // namespace
