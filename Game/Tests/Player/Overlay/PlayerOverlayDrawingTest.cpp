// The whole overlay of a frame drawn through a recording device: the order
// of the cheat list, the HUD and the screen fade.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Draws a player's complete overlay into a recording device and checks the order of the draws. A
// counting HUD element remembers how many draws were already recorded when its turn came, which
// places the HUD between the cheat list and the fade. Real time is held still by a replaced time
// source, so the fade has one exact opacity. The fixture swaps in the device, canvas and draw
// port, and takes them out again in TearDown.
Time _tmDrawingReal = {(SQUAD)700 * TIM_ONESECOND};
Time DrawingRealNow(void) { return _tmDrawingReal; }

// Notes how many draws the device had when the HUD drew it.
class CCountingHudElement : public CHudElement {
public:
  const CDrawingTestDevice *che_pdev = nullptr;
  std::vector<size_t> che_actDrawsBefore;
  // Made visible during the step, so the test need not set it; the HUD steps its elements before
  // it draws them.
  void Step(void) override { he_bIsVisible = TRUE; }
  INDEX Render(Vector2f *, FLOAT *) override {
    che_actDrawsBefore.push_back(che_pdev->dtd_adDraws.size());
    return 0;
  }
};

class PlayerOverlayDrawing : public GameInfoFixture {
protected:
  CGfxDevice *pod_pgdWas = nullptr;
  CDrawingTestDevice pod_dev;
  CWindowCanvas *pod_pwc = nullptr;
  CDrawPort pod_dp;
  INDEX pod_iCheatsWas = cht_bEnableCheats;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    timSetRealTimeSource(DrawingRealNow);
    pod_pgdWas = gfx_pGfxDevice;
    // Graphics tables kept from an earlier device must not be used with this one, so they are
    // dropped before it is set up and again after the test.
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    pod_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &pod_dev;
    // The canvas size is what the fade's far corner is compared with at the end of the test.
    pod_pwc = new CWindowCanvas(&pod_dev, new SCanvasSurface, 256, 128);
    pod_dp.InitForCanvas(pod_pwc);
    pod_dev.gd_pcvCurrent = pod_pwc;
    pod_dev.gd_pdpCurrent = &pod_dp;
  }
  void TearDown(void) override {
    // The device lets go of canvas and draw port before the canvas is deleted, so it never points
    // to freed memory.
    pod_dev.gd_pcvCurrent = nullptr;
    pod_dev.gd_pdpCurrent = nullptr;
    delete pod_pwc;
    GfxTestForgetTables();
    gfx_pGfxDevice = pod_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    cht_bEnableCheats = pod_iCheatsWas;
    timSetRealTimeSource(nullptr);
    GameInfoFixture::TearDown();
  }
  static COLOR ColorOf(const SDrawingTestDraw &d) {
    // A draw without colours per vertex carries one constant colour instead; otherwise the first
    // vertex stands for the whole draw.
    return d.dtd_acolColors.empty() ? d.dtd_colConstant : d.dtd_acolColors[0];
  }
};

}  // namespace

TEST_F(PlayerOverlayDrawing, TheCheatListDrawsBeforeTheHudAndTheFadeAfterIt) {
  CPlayerPuppetEntity *ppup = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  ppup->en_henOperator = pbr;
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  pbr->en_tmOrvantaInvoked = TIME_NEVER;
  // The fade-in began a quarter of a second ago and lasts half a second, so the black cover is at
  // half opacity, 0x80. TIME_NEVER keeps the assistant's fade out of the sum.
  pbr->en_tmStartFadein = _tmDrawingReal - Time{TIM_ONESECOND / 4};
  // The cheat list needs a game marked as cheating as well as the cheat level.
  gi_pgie->en_gsGameStats.gs_bCheating.Set(1);
  cht_bEnableCheats = CHTL_NORMAL;
  CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  phud->hud_cheHudElements.DeleteAll();
  CCountingHudElement *phe = memNewTypedObject<CCountingHudElement>(mdTypeOf<CHudElement>());
  phe->che_pdev = &pod_dev;
  phud->AddElement(phe);

  ppup->RenderOverlay(&pod_dp, FALSE);
  // The cheat list's box, the HUD, then the half-black fade over the whole
  // canvas.
  ASSERT_EQ(phe->che_actDrawsBefore, std::vector<size_t>{1u});
  ASSERT_EQ(pod_dev.dtd_adDraws.size(), 2u);
  EXPECT_EQ(ColorOf(pod_dev.dtd_adDraws[0]), 0x80000000UL);
  const SDrawingTestDraw &dFade = pod_dev.dtd_adDraws[1];
  EXPECT_EQ(ColorOf(dFade), 0x80000000UL);
  ASSERT_EQ(dFade.dtd_avPositions.size(), 4u);
  // Corners 0 and 2 lie opposite each other, so together they prove the cover spans all 256 x 128
  // pixels.
  EXPECT_EQ(dFade.dtd_avPositions[0], Vector3f(0, 0, 0));
  EXPECT_EQ(dFade.dtd_avPositions[2], Vector3f(256, 128, 0));
}
