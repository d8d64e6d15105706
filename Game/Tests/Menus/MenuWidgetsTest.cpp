// Input binding rows (their labels and parts) and the button's content size.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include <memory>

using namespace fgm;

namespace {

class BindingRow : public CGameFixture {};

// Counts the bound-keys part of the row.
class CCountingRow : public CInputBindingWidget {
public:
  INDEX cr_ctKeyParts = 0;
  void DrawBoundKeys(const Vector2f &, CFontInstance *, COLOR) override { cr_ctKeyParts++; }
};

TEST_F(BindingRow, ACommandOutsideTheTableIsLabelledNone) {
  CInputBindingWidget wid;
  wid.wid_iCommand = 100000;
  EXPECT_STREQ(wid.GetLabelText(), "NONE:");
  wid.wid_iCommand = 0;
  CString strExpected = strTranslate(PlayerBindings().GetCommandName(0));
  strExpected += ":";
  EXPECT_STREQ(wid.GetLabelText(), strExpected);
}

TEST_F(BindingRow, ASystemRowWithoutAGameHasNoLabelButStillDrawsItsKeys) {
  prjSetProjectInstance(nullptr);
  CCountingRow wid;
  wid.wid_bSystemControllerBinding = TRUE;
  wid.wid_iCommand = 0;
  EXPECT_STREQ(wid.GetLabelText(), "");
  wid.Render(nullptr);
  EXPECT_EQ(wid.cr_ctKeyParts, 1);
  // Under edit, or without a command, the row is the screen's to draw.
  wid.wid_bEditMode = TRUE;
  wid.Render(nullptr);
  wid.wid_bEditMode = FALSE;
  wid.wid_iCommand = -1;
  wid.Render(nullptr);
  EXPECT_EQ(wid.cr_ctKeyParts, 1);
  CStaticStackArray<ULONG> aul;
  prjGetSystemCommandControls(IDENT("syscmdMenu"), 1, aul);
  EXPECT_EQ(aul.Count(), 0);
}

class ButtonContent : public ::testing::Test {
protected:
  Ptr<CFont> bc_pfnt;
  CFontInstance bc_fi;
  CButtonWidget bc_wid;
  // Widgets refer to their screen by a handle: it lives on the heap.
  std::unique_ptr<CMenuScreen> bc_pms{new CMenuScreen};
  void SetUp() override {
    bc_pfnt = new (mdTypeOf<CFont>()) CFont;
    bc_pfnt->fnt_pixScrCellHeight = 10;
    bc_fi.SetFont(bc_pfnt.Get());
    bc_fi.SetSize(FNT_ABSOLUTE, 10.0f);
    // Every character is the fallback glyph, 5 font pixels wide.
    bc_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 5;
    menRegisterFontInstance("ButtonContentTest", &bc_fi);
    bc_wid.wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT("ButtonContentTest");
    bc_wid.wid_fFontSize = 24.0f;
    bc_pms->ms_vClientSize = Vector2l(640, 480);
    bc_wid.SetMenuScreen(bc_pms.get());
  }
  void TearDown() override { menRegisterFontInstance("ButtonContentTest", nullptr); }
};

TEST_F(ButtonContent, AnImageAloneMeasuresItsAspectTimesTheHeight) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(64, 32, TXF_RGBA8, 0);
  bc_wid.wid_pimImage = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
  bc_wid.wid_fImageTextOffset = 5.0f;  // no text, no gap
  bc_wid.SetRelativeBox(Box2f(10, 10, 210, 50));
  EXPECT_EQ(bc_wid.MeasureContent(), Vector2f(80, 40));
  // In unscaled units: on a screen of scale 2 the box and its content grow
  // together.
  bc_pms->ms_fScale = 2.0f;
  EXPECT_EQ(bc_wid.MeasureContent(), Vector2f(80, 40));
  // With text the gap comes in.
  bc_pms->ms_fScale = 1.0f;
  bc_wid.wid_mtxtWidgetText.SetStoredText("AB");
  EXPECT_FLOAT_EQ(bc_wid.MeasureContent().x, 80.0f + 5.0f + 2 * 5 * 2.4f);
  EXPECT_FLOAT_EQ(bc_fi.GetSize(FNT_ABSOLUTE), 10.0f);  // restored
}

TEST_F(ButtonContent, TextMeasuresAtTheFontSizeOrTheButtonsHeightWhicheverIsLess) {
  bc_wid.wid_mtxtWidgetText.SetStoredText("A\nB");
  bc_wid.SetRelativeBox(Box2f(0, 0, 100, 40));
  // Two lines at 24 (scale 2.4), then at the button's own 20 (scale 2).
  Vector2f v = bc_wid.MeasureContent();
  EXPECT_FLOAT_EQ(v.x, 5 * 2.4f);
  EXPECT_FLOAT_EQ(v.y, 48.0f);
  bc_wid.SetRelativeBox(Box2f(0, 0, 100, 20));
  v = bc_wid.MeasureContent();
  EXPECT_FLOAT_EQ(v.x, 5 * 2.0f);
  EXPECT_FLOAT_EQ(v.y, 40.0f);
  bc_wid.wid_mtxtWidgetText.SetStoredText("AB");
  bc_wid.wid_mtxtWidgetText.mtxt_bColonSuffix = TRUE;  // "AB:"
  v = bc_wid.MeasureContent();
  EXPECT_FLOAT_EQ(v.x, 3 * 5 * 2.0f);
  EXPECT_FLOAT_EQ(v.y, 20.0f);
}

}  // namespace
