/*
 * Supplies the default power curves and turns a phase, its fraction and the life fraction into one
 * power. Both effect base classes build four curves of their own through the tfxNew functions,
 * delete them in their destructors and forward GetPower to the shared tfxPowerOf, so text and
 * letter effects are weighed by the same rule.
 */
#include "Game/Hud/TextEffects/TextEffects.h"
#include "Engine/Base/Curves/GraphKinds.h"

CGraph *tfxNewAppearPower(void) { return grNewGraph<CStepUpGraph>(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 1.0f)); }
CGraph *tfxNewStayPower(void) { return grNewGraph<CValueGraph>(1.0f); }
CGraph *tfxNewDisappearPower(void) { return grNewGraph<CStepDownGraph>(); }
CGraph *tfxNewLifePower(void) { return grNewGraph<CValueGraph>(1.0f); }

FLOAT tfxPowerOf(CGraph *pgrAppear, CGraph *pgrStay, CGraph *pgrDisappear, CGraph *pgrLife, INDEX iState,
                 FLOAT fFraction, FLOAT fLife) {
  CGraph *pgr = iState == TFXS_APPEAR ? pgrAppear
                : iState == TFXS_STAY ? pgrStay
                : iState == TFXS_DISAPPEAR ? pgrDisappear
                                           : nullptr;
  // A file may leave a curve out: without its phase curve the effect has no
  // power, without its life curve the phase alone counts.
  if (pgr == nullptr) return 0.0f;
  // The life curve scales the phase curve: a life power of 0.5 and a phase power of 0.8 give 0.4.
  const FLOAT fLifePower = pgrLife != nullptr ? pgrLife->Evaluate(fLife) : 1.0f;
  return fLifePower * pgr->Evaluate(fFraction);
}

CTextEffect::CTextEffect()
  : tfx_pgrAppearPower(tfxNewAppearPower()), tfx_pgrStayPower(tfxNewStayPower()),
    tfx_pgrDisappearPower(tfxNewDisappearPower()), tfx_pgrLifePower(tfxNewLifePower()) {}

// The four curves belong to this object alone. The deleted copy constructor and assignment keep it
// so, because a memberwise copy would have the same curves deleted twice.
CTextEffect::~CTextEffect() {
  grDeleteGraph(tfx_pgrAppearPower);
  grDeleteGraph(tfx_pgrDisappearPower);
  grDeleteGraph(tfx_pgrLifePower);
  grDeleteGraph(tfx_pgrStayPower);
}

FLOAT CTextEffect::GetPower(INDEX iState, FLOAT fFraction, FLOAT fLife) const {
  return tfxPowerOf(tfx_pgrAppearPower, tfx_pgrStayPower, tfx_pgrDisappearPower, tfx_pgrLifePower, iState,
                    fFraction, fLife);
}

CLetterEffect::CLetterEffect()
  : lfx_pgrAppearPower(tfxNewAppearPower()), lfx_pgrStayPower(tfxNewStayPower()),
    lfx_pgrDisappearPower(tfxNewDisappearPower()), lfx_pgrLifePower(tfxNewLifePower()) {}

CLetterEffect::~CLetterEffect() {
  grDeleteGraph(lfx_pgrAppearPower);
  grDeleteGraph(lfx_pgrDisappearPower);
  grDeleteGraph(lfx_pgrLifePower);
  grDeleteGraph(lfx_pgrStayPower);
}

FLOAT CLetterEffect::GetPower(INDEX iState, FLOAT fFraction, FLOAT fLife) const {
  return tfxPowerOf(lfx_pgrAppearPower, lfx_pgrStayPower, lfx_pgrDisappearPower, lfx_pgrLifePower, iState,
                    fFraction, fLife);
}
