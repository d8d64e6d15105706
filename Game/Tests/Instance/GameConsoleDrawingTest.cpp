// The in-game console as drawn on a recording device: open, its band with
// the grey-to-dark gradient, the input band and the fading strip below it,
// the choice popup beside the lines with its selection row and scroll bar,
// and the help box beside the popup; closed, no band at all.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Console/GameConsole.h"
#include "Console/InGame/GameConsoleVariables.h"
#include "Console/Completion/RConInputChoices.h"
#include <string>

namespace {

// Every untextured quad as drawn: its box and its first corner's colour.
class CGcdQuadDevice : public CRecordingDevice {
public:
  std::vector<SHudQuad> gqd_ahq;
  std::vector<Vector3f> gqd_avPos;
  std::vector<COLOR> gqd_acol;
  void ResetStreams(ULONG ulStreams) override {
    CRecordingDevice::ResetStreams(ulStreams);
    gqd_avPos.clear();
    gqd_acol.clear();
  }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      gqd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR) {
      gqd_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_QUADS || ct != 1 || gqd_avPos.size() != 4 || gqd_acol.size() != 4) return;
    SHudQuad hq;
    hq.hq_box = Box2f::Empty();
    for (const Vector3f &v : gqd_avPos) {
      hq.hq_box.x0 = std::min(hq.hq_box.x0, v.x);
      hq.hq_box.y0 = std::min(hq.hq_box.y0, v.y);
      hq.hq_box.x1 = std::max(hq.hq_box.x1, v.x);
      hq.hq_box.y1 = std::max(hq.hq_box.y1, v.y);
    }
    hq.hq_col = gqd_acol[0];
    gqd_ahq.push_back(hq);
  }
};

class GameConsoleDrawing : public HudDrawingFixture {
protected:
  CGcdQuadDevice gcd_qd;
  GfxTestCanvas gcd_pcv;
  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    gcd_pcv = gfxTestMakeCurrentWithCanvas(gcd_qd);
  }
  void TearDown(void) override {
    gcd_qd.SetDrawPort(nullptr, 0);
    gcd_pcv.reset();
    gfxTestMakeCurrentWithCanvas(hdf_hqd).swap(hdf_pcv);
    HudDrawingFixture::TearDown();
  }
};

const SHudQuad *FindQuad(const std::vector<SHudQuad> &ahq, COLOR col) {
  for (const SHudQuad &hq : ahq) {
    if (hq.hq_col == col) return &hq;
  }
  return nullptr;
}

TEST_F(GameConsoleDrawing, TheOpenConsoleDrawsItsBandsThePopupAndTheHelpBox) {
  const FLOAT fRatioWas = con_fHeightRatio;
  con_fHeightRatio = 0.333f;
  CFontInstance fi;
  fi.SetFont(hdf_pfnt.Get());
  CGameConsole gc(nullptr, "igcd-none", IDENT("GameConsole"));
  CDrawPort *pdp = gcd_pcv->cv_pdpDrawPort;
  // Closed, with no recent lines asked for: nothing.
  gc.Render(pdp, &fi);
  EXPECT_TRUE(gcd_qd.gqd_ahq.empty());

  gc.SetOpen(TRUE);
  CConsoleChoicePopup &ccp = gc.gc_ccpPopup;
  ccp.ccp_idKind = IDENT(CCP_KIND_AUTOCOMPLETE);
  ccp.ccp_rcicChoices.Add("con_iLastLines", "con_iLastLines", 14, IDENT(RCCI_KIND_VARIABLE), TRUE);
  for (INDEX i = 0; i < 11; i++) {
    const std::string str = "con_fNotAName" + std::to_string(i);
    ccp.ccp_rcicChoices.Add(str.c_str(), str.c_str(), (INDEX)str.size(), IDENT(RCCI_KIND_VARIABLE), FALSE);
  }
  ccp.ccp_iSelected = 0;
  gcd_qd.gqd_ahq.clear();
  gc.Render(pdp, &fi);
  const FLOAT fH = gc.gc_fConsoleHeight, fLine = gc.gc_fLineHeight;
  ASSERT_GT(fLine, 1.0f);
  EXPECT_EQ(fH, fLine * std::floor(480.0f * 0.333f / fLine));
  const std::vector<SHudQuad> &ahq = gcd_qd.gqd_ahq;
  const struct {
    COLOR col;
    Box2f box;
  } acases[] = {
    {0xD0505050UL, Box2f(0, 0, 640, fH)},                                   // the band, grey at the top
    {0xD0000050UL, Box2f(0, fH - fLine, 640, fH)},                          // the input band
    {0x800000FFUL, Box2f(20, fH + 4, 280, fH + 4 + fLine)},                 // the selected row, left of the bar
    {0xFF7F7F7FUL, Box2f(282, fH + 4, 298, fH + 4 + fLine * 10 * 10 / 12)}, // the thumb: 10 of 12 rows
  };
  for (const auto &c : acases) {
    const SHudQuad *phq = FindQuad(ahq, c.col);
    ASSERT_NE(phq, nullptr) << std::hex << c.col;
    EXPECT_NEAR(phq->hq_box.x0, c.box.x0, 0.5f) << std::hex << c.col;
    EXPECT_NEAR(phq->hq_box.y0, c.box.y0, 0.5f) << std::hex << c.col;
    EXPECT_NEAR(phq->hq_box.x1, c.box.x1, 0.5f) << std::hex << c.col;
    EXPECT_NEAR(phq->hq_box.y1, c.box.y1, 0.5f) << std::hex << c.col;
  }
  // The popup's box and the help box, both dark, side by side.
  std::vector<Box2f> aboxDark;
  for (const SHudQuad &hq : ahq) {
    if (hq.hq_col == 0xE6000000UL) aboxDark.push_back(hq.hq_box);
  }
  ASSERT_EQ(aboxDark.size(), 2u);
  EXPECT_EQ(aboxDark[0].x0, 20.0f);
  EXPECT_EQ(aboxDark[0].x1, 300.0f);
  EXPECT_EQ(aboxDark[0].y1, fH + 4 + fLine * 10);
  EXPECT_EQ(aboxDark[1].x0, 305.0f);
  EXPECT_EQ(aboxDark[1].x1, 625.0f);
  EXPECT_EQ(aboxDark[1].y0, fH + 4);
  // A name without help draws no help box.
  ccp.ccp_iSelected = 3;
  gcd_qd.gqd_ahq.clear();
  gc.Render(pdp, &fi);
  INDEX ctDark = 0;
  for (const SHudQuad &hq : gcd_qd.gqd_ahq) ctDark += hq.hq_col == 0xE6000000UL ? 1 : 0;
  EXPECT_EQ(ctDark, 1);
  // Closing closes the popup; the band goes.
  gc.SetOpen(FALSE);
  EXPECT_FALSE(ccp.IsOpen());
  gcd_qd.gqd_ahq.clear();
  gc.Render(pdp, &fi);
  EXPECT_EQ(FindQuad(gcd_qd.gqd_ahq, 0xD0505050UL), nullptr);
  con_fHeightRatio = fRatioWas;
}

}  // namespace
