// What a player sees of the options hub on a recording device: the rows'
// captions printed one under the other within the list's height, the rows
// of screens the program lacks in the grayed colours.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include <string>
#include <vector>

namespace {

class OptionsMenuDrawing : public wds::WidgetDrawingFixture {
protected:
  Ptr<CMenuPalette> omd_pmpWas, omd_pmp;

  void SetUp() override {
    wds::WidgetDrawingFixture::SetUp();
    // Every text in the test's font, whose glyphs are told apart.
    omd_pmpWas = menGetMenuPalette();
    omd_pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    omd_pmp->mp_idDefaultFontTemplate = IDENT(WDS_FONT);
    menSetMenuPalette(omd_pmp.Get());
  }
  void TearDown() override {
    while (menGetScreenStack().mss_pmsTop != nullptr && menGetScreenStack().mss_pmsTop != wf_pms) {
      menGetScreenStack().mss_pmsTop->Close(0);
    }
    menDeleteClosedScreens();
    menSetMenuPalette(omd_pmpWas.Get());
    wds::WidgetDrawingFixture::TearDown();
  }
  std::vector<wds::SDrawnQuad> GlyphsIn(const CMenuScreen *pms, const CWidget *pwid) const {
    const Box2f box = widGetAbsoluteBox(pwid, Vector2l(640, 480), widGetMenuScale(pms), TRUE);
    std::vector<wds::SDrawnQuad> adq;
    for (const wds::SDrawnQuad &dq : Glyphs()) {
      const Box2f boxGlyph = dq.OnCanvas();
      const FLOAT fX = (boxGlyph.x0 + boxGlyph.x1) * 0.5f, fY = (boxGlyph.y0 + boxGlyph.y1) * 0.5f;
      if (fX >= box.x0 && fX <= box.x1 && fY >= box.y0 && fY <= box.y1) adq.push_back(dq);
    }
    return adq;
  }
};

TEST_F(OptionsMenuDrawing, TheFirstRowsArePrintedOneUnderTheOtherInTheList) {
  CMSOptions *pms = dynamic_cast<CMSOptions *>(menPushScreen("CMSOptions", nullptr));
  ASSERT_NE(pms, nullptr);
  pms->ms_vClientSize = Vector2l(640, 480);
  pms->LayoutRoot();
  wdf_qd.qd_adq.clear();
  pms->Render(wdf_pcv->cv_pdpDrawPort);
  CListWidget *plw = nullptr;
  for (CWidget *pwid = pms->wid_pwidGamepad; pwid != nullptr && plw == nullptr; pwid = pwid->GetParent()) {
    plw = dynamic_cast<CListWidget *>(pwid);
  }
  ASSERT_NE(plw, nullptr);
  const Box2f boxList = widGetAbsoluteBox(plw, Vector2l(640, 480), widGetMenuScale(pms), TRUE);
  // "Keyboard and Mouse", "Controller", "Game Options": a quad a character.
  const size_t actLetters[] = {18, 10, 12};
  FLOAT fLastTop = -1.0f;
  for (INDEX i = 0; i < 3; i++) {
    const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(plw->wid_cwidWidgets[i]);
    ASSERT_NE(plkw, nullptr) << i;
    const std::vector<wds::SDrawnQuad> adq = GlyphsIn(pms, plkw);
    ASSERT_EQ(adq.size(), actLetters[i]) << plkw->wid_idScreenMenu.GetName();
    EXPECT_GT(adq[0].OnCanvas().y0, fLastTop) << i;
    fLastTop = adq[0].OnCanvas().y0;
    const FLOAT fMiddle = (adq[0].OnCanvas().y0 + adq[0].OnCanvas().y1) * 0.5f;
    EXPECT_TRUE(fMiddle > boxList.y0 && fMiddle < boxList.y1) << i;
    // A row that opens nothing here is drawn grayed.
    const CWidgetColorScheme &wcs = plkw->wid_wcsColorScheme;
    const BOOL bGrayColour = adq[0].dq_col == wcs.wcs_colDisabledBase || adq[0].dq_col == wcs.wcs_colDisabledHighlight ||
                             adq[0].dq_col == wcs.wcs_colDisabledGlow;
    EXPECT_EQ(bGrayColour, !plkw->IsEnabled()) << i;
  }
}

}  // namespace
