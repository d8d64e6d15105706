#include "Game/Hud/TextEffects/TextEffects.h"
#include "Engine/Base/Curves/GraphKinds.h"

// Power graphs start as the constant 1, so a new effect acts at full power.
static CGraph *NewPowerGraph(void) { return grNewGraph<CValueGraph>(1.0f); }

// The phase's graph at the fraction, times the life graph at the life value.
static FLOAT PowerOf(CGraph *pgrAppear, CGraph *pgrStay, CGraph *pgrDisappear, CGraph *pgrLife, INDEX iPhase,
                     FLOAT fFraction, FLOAT fLife) {
  CGraph *pgr = iPhase == 1 ? pgrAppear : iPhase == 2 ? pgrStay : iPhase == 3 ? pgrDisappear : nullptr;
  if (pgr == nullptr) return 0.0f;
  const FLOAT fLifePower = pgrLife != nullptr ? pgrLife->Evaluate(fLife) : 1.0f;
  return pgr->Evaluate(fFraction) * fLifePower;
}

CTextEffect::CTextEffect()
  : tfx_pgrAppearPower(NewPowerGraph()), tfx_pgrStayPower(NewPowerGraph()),
    tfx_pgrDisappearPower(NewPowerGraph()), tfx_pgrLifePower(NewPowerGraph()) {}

CTextEffect::~CTextEffect() {
  grDeleteGraph(tfx_pgrAppearPower);
  grDeleteGraph(tfx_pgrStayPower);
  grDeleteGraph(tfx_pgrDisappearPower);
  grDeleteGraph(tfx_pgrLifePower);
}

FLOAT CTextEffect::GetPower(INDEX iPhase, FLOAT fFraction, FLOAT fLife) const {
  return PowerOf(tfx_pgrAppearPower, tfx_pgrStayPower, tfx_pgrDisappearPower, tfx_pgrLifePower, iPhase, fFraction,
                 fLife);
}

CLetterEffect::CLetterEffect()
  : lfx_pgrAppearPower(NewPowerGraph()), lfx_pgrStayPower(NewPowerGraph()),
    lfx_pgrDisappearPower(NewPowerGraph()), lfx_pgrLifePower(NewPowerGraph()) {}

CLetterEffect::~CLetterEffect() {
  grDeleteGraph(lfx_pgrAppearPower);
  grDeleteGraph(lfx_pgrStayPower);
  grDeleteGraph(lfx_pgrDisappearPower);
  grDeleteGraph(lfx_pgrLifePower);
}

FLOAT CLetterEffect::GetPower(INDEX iPhase, FLOAT fFraction, FLOAT fLife) const {
  return PowerOf(lfx_pgrAppearPower, lfx_pgrStayPower, lfx_pgrDisappearPower, lfx_pgrLifePower, iPhase, fFraction,
                 fLife);
}
