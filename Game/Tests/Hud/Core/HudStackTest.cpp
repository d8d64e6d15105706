// Gauges stacked at one position stay where they are from frame to frame:
// each frame's pass starts the stack anew.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Always shown, with nothing of its own to compute.
class CStackTestHudElementParams : public CSimpleHudElementParams {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CStackTestHudElementParams>(); }
};
class CStackTestHudElement : public CSimpleHudElement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CStackTestHudElement>(); }
  void Step(void) override {
    CSimpleHudElement::Step();
    he_bIsVisible = TRUE;
  }
};

constexpr SDeclRecord _adrStackTest[] = {
  mdStruct<CStackTestHudElementParams>("CStackTestHudElementParams").Base("CSimpleHudElementParams"),
  mdStruct<CStackTestHudElement>("CStackTestHudElement").Base("CSimpleHudElement"),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Tests/HudStack", _adrStackTest);

namespace {

class HudStack : public HudDrawingFixture {};

}  // namespace

TEST_F(HudStack, StackedGaugesDrawAtTheSamePlacesEveryFrame) {
  CStaticTexture *ptxIcon = NewTexture(32, 16);
  for (INDEX i = 0; i < 2; i++) {
    CStackTestHudElementParams *pshep =
      memNewTypedObject<CStackTestHudElementParams>(mdTypeOf<CStackTestHudElementParams>());
    pshep->hep_vPosition = Vector2f(20, 100);
    pshep->shep_bRelToPrevious = TRUE;
    hudNewConfig(pshep->shep_hhicIconCfg)->hic_ptxTexture = ptxIcon;
    hdf_phed->hed_chepHudElementsParams.Add(pshep);
  }
  CHUD *phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
  phud->CreateElements();
  ASSERT_EQ(phud->hud_cheHudElements.Count(), 2);
  // Both found the first record of their class: the second takes its own.
  phud->hud_cheHudElements[1]->he_hhepParams = Handle<CHudElementParams>(hdf_phed->hed_chepHudElementsParams[1]);
  for (INDEX iFrame = 0; iFrame < 3; iFrame++) {
    SCOPED_TRACE(iFrame);
    hdf_hqd.hqd_ahq.clear();
    phud->Render(FALSE, 0.0f);
    const std::vector<SHudQuad> ahq = QuadsOf(ptxIcon);
    ASSERT_EQ(ahq.size(), 2u);
    EXPECT_FLOAT_EQ(ahq[0].hq_box.y0, 100.0f);
    EXPECT_FLOAT_EQ(ahq[1].hq_box.y0, 116.0f);
  }
  obDeleteObject(phud);
}
