#include "Game/Hud/Elements/DefaultGaugesParams.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

void SetGradient(CGradient &grad, std::initializer_list<CColorKeyFrame> ackf) {
  grad.grad_ackfColorKeyFrames.PopAll();
  for (const CColorKeyFrame &ckf : ackf) grad.grad_ackfColorKeyFrames.Push() = ckf;
}

// An icon at the position, its value beside it twice the font's size and,
// for the bars, the bar beyond the value.
template<class T> T *NewGauge(const Vector2f &vPosition, BOOL bValueLeft) {
  T *pshep = memNewTypedObject<T>(mdTypeOf<T>());
  pshep->hep_vPosition = vPosition;
  hudNewConfig(pshep->shep_hhicIconCfg);
  CHudTextConfig *phtc = hudNewConfig(pshep->shep_hhtcTextCfg);
  phtc->htc_vRelPos = bValueLeft ? Vector2f(-6.0f, 7.0f) : Vector2f(38.0f, 7.0f);
  phtc->htc_haHorizontalAlign = bValueLeft ? HA_RIGHT : HA_LEFT;
  phtc->htc_fStretch = 2.0f;
  return pshep;
}

CHudBarConfig *NewBar(CSimpleHudElementParams *pshep) {
  CHudBarConfig *phbc = hudNewConfig(pshep->shep_hhbcBarCfg);
  phbc->hbc_vRelPos = Vector2f(76.0f, 9.0f);
  phbc->hbc_fTilingHolderLength = 8.0f;
  phbc->hbc_fBarLength = 120.0f;
  return phbc;
}

}  // namespace

void hudAddDefaultGaugesParams(CHudElementsParamsDatabase *phed) {
  if (phed == nullptr) return;
  // The HUD is laid out for 480 lines: taller screens scale it with their
  // height.
  const Vector2f avScale[2] = {Vector2f(480.0f, 1.0f), Vector2f(2160.0f, 4.5f)};
  if (phed->hed_pgrResolutionScaleGraph != nullptr) grDeleteGraph(phed->hed_pgrResolutionScaleGraph);
  phed->hed_pgrResolutionScaleGraph = grNewGraph<CLinearGraph>(avScale, 2);

  // Health: red to gold up to half the limit, light blue above it.
  CHealthSimpleHudElementParams *phealth = NewGauge<CHealthSimpleHudElementParams>(hud_vDefaultHealthPosition, FALSE);
  CHudBarConfig *phbc = NewBar(phealth);
  SetGradient(phbc->hbc_grPhase1, {{0.0f, 0xFFE03020UL}, {0.5f, 0xFFF09030UL}, {1.0f, 0xFFF0D040UL}});
  SetGradient(phbc->hbc_grPhase2, {{0.0f, 0xFF60C0FFUL}, {1.0f, 0xFF60C0FFUL}});
  phed->hed_chepHudElementsParams.Add(phealth);

  // Armour: blue, paler above half the maximum; hidden while the player
  // wears none.
  CArmorSimpleHudElementParams *parmor = NewGauge<CArmorSimpleHudElementParams>(hud_vDefaultArmorPosition, FALSE);
  phbc = NewBar(parmor);
  SetGradient(phbc->hbc_grPhase1, {{0.0f, 0xFF3070E0UL}, {1.0f, 0xFF50A0F0UL}});
  SetGradient(phbc->hbc_grPhase2, {{0.0f, 0xFFA0E0FFUL}, {1.0f, 0xFFA0E0FFUL}});
  phed->hed_chepHudElementsParams.Add(parmor);

  // The held weapon's ammunition, its icon that of the ammunition type; no
  // bar.
  phed->hed_chepHudElementsParams.Add(NewGauge<CCurrentAmmoHudElementParams>(hud_vDefaultAmmoPosition, TRUE));
}
