// What a player sees of the message box: the whole screen dimmed, the band
// across it and its two-pixel edges, on a recording device.

#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include <algorithm>
#include <cmath>

namespace {

// A filled quad as drawn: its box, its first corner's colour and whether it
// blended as translucent.
struct SFill {
  Box2f f_box;
  COLOR f_col;
  BOOL f_bTranslucent;
};

// The widget drawing device, noting the lines and every quad of one colour
// per corner as well (the fills have no texture coordinates).
class CLineDevice : public wds::CQuadDevice {
public:
  std::vector<std::pair<Vector3f, Vector3f>> ld_aLines;
  std::vector<SFill> ld_afFills;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    wds::CQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp == GFX_QUADS && ct == 1 && iFirst == 0 && qd_avPos.size() >= 4 && !qd_acol.empty()) {
      Box2f box = Box2f::Empty();
      for (size_t i = 0; i < 4; i++) {
        box.x0 = std::min(box.x0, qd_avPos[i].x), box.y0 = std::min(box.y0, qd_avPos[i].y);
        box.x1 = std::max(box.x1, qd_avPos[i].x), box.y1 = std::max(box.y1, qd_avPos[i].y);
      }
      const BOOL bTranslucent = gd_bAlphaBlend && gd_gbBlendSrc == GFX_SRC_ALPHA && gd_gbBlendDst == GFX_INV_SRC_ALPHA;
      ld_afFills.push_back({box, qd_acol[0], bTranslucent});
    }
    if (gp != GFX_LINES) return;
    for (INDEX i = 0; i < ct; i++) {
      const size_t iVertex = (size_t)(iFirst + i) * 2;
      if (iVertex + 1 < qd_avPos.size()) ld_aLines.emplace_back(qd_avPos[iVertex], qd_avPos[iVertex + 1]);
    }
  }
};

class MessageBoxDrawing : public wds::WidgetDrawingFixture {
protected:
  Ptr<CMenuPalette> mbd_pmpWas;
  Ptr<CMenuPalette> mbd_pmp;
  CLineDevice mbd_ld;
  GfxTestCanvas mbd_pcv;

  void SetUp() override {
    wds::WidgetDrawingFixture::SetUp();
    mbd_pmpWas = menGetMenuPalette();
    mbd_pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    mbd_pmp->mp_colMessageBoxScreen = 0x80102030UL;
    mbd_pmp->mp_colMessageBox = 0xC0405060UL;
    mbd_pmp->mp_colMessageBoxBorder = 0xFF708090UL;
    menSetMenuPalette(mbd_pmp.Get());
    // The fixture's device gives way to one that notes lines as well.
    gfxClearDrawPortStack();
    wdf_qd.gd_pdpCurrent = nullptr;
    mbd_pcv = gfxTestMakeCurrentWithCanvas(mbd_ld);
  }
  void TearDown() override {
    menSetMenuPalette(mbd_pmpWas.Get());
    gfxClearDrawPortStack();
    mbd_ld.gd_pdpCurrent = nullptr;
    mbd_pcv.reset();
    wds::WidgetDrawingFixture::TearDown();
  }
};

TEST_F(MessageBoxDrawing, TheScreenIsDimmedTheBandFilledAndItsEdgesLieOnPixelCentres) {
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.Title", CVariant::FromString("Dim"));
  mph.SetNamedValue("MenuParam.Message", CVariant::FromString("Shown over the screen"));
  mph.SetNamedValue("MenuParam.Type", CVariant::FromIndex(WMBT_OKCANCEL));
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menPushScreen("CMSMessageBox", &mph));
  ASSERT_NE(pmb, nullptr);
  pmb->ms_vClientSize = Vector2l(640, 480);
  pmb->LayoutRoot();
  mbd_ld.qd_adq.clear();
  pmb->Render(mbd_pcv->cv_pdpDrawPort);

  ASSERT_GE(mbd_ld.ld_afFills.size(), 2u);
  const SFill &fDim = mbd_ld.ld_afFills[0];
  EXPECT_EQ(fDim.f_col, 0x80102030UL);
  EXPECT_TRUE(fDim.f_bTranslucent);
  EXPECT_EQ(fDim.f_box, Box2f(0, 0, 640, 480));

  const FLOAT fTop = (FLOAT)pmb->GetMessageLabel()->wid_boxAbsolute.y0;
  const FLOAT fBottom = (FLOAT)pmb->GetButtonBar()->wid_boxAbsolute.y1 +
                        pmb->GetMessageLabel()->wid_fFontSize * widGetMenuScale(pmb) * 0.5f;
  const SFill &fBand = mbd_ld.ld_afFills[1];
  EXPECT_EQ(fBand.f_col, 0xC0405060UL);
  EXPECT_TRUE(fBand.f_bTranslucent);
  EXPECT_EQ(fBand.f_box, Box2f(0, fTop, 640, fBottom));
  // The band lies in the middle of the screen, the text within it.
  EXPECT_GT(fTop, 100.0f);
  EXPECT_LT(fBottom, 380.0f);

  ASSERT_EQ(mbd_ld.ld_aLines.size(), 4u);
  const FLOAT fTopRow = std::floor(fTop) + 0.5f, fBottomRow = std::floor(fBottom) + 0.5f;
  const FLOAT afRows[4] = {fTopRow, fTopRow + 1.0f, fBottomRow, fBottomRow - 1.0f};
  for (INDEX i = 0; i < 4; i++) {
    const auto &line = mbd_ld.ld_aLines[i];
    EXPECT_FLOAT_EQ(line.first.y, afRows[i]) << i;
    EXPECT_FLOAT_EQ(line.second.y, afRows[i]) << i;
    EXPECT_FLOAT_EQ(line.first.x, 0.5f);
    EXPECT_FLOAT_EQ(line.second.x, 640.5f);
  }
  // The buttons' captions and the message are drawn over the band.
  EXPECT_GT(mbd_ld.qd_adq.size(), 2u);
  pmb->Close(0);
}

}  // namespace
