/*
 * Resolves a term to one of its animation names by weighted random choice. GetAnim walks from the
 * given scheme through its bases until FindTerm succeeds, then lets PickVariation draw from that
 * one term. The variations of a base are therefore not mixed with those of a scheme that defines
 * the same term.
 */
#include "Engine/Model/Resources/Schemes/AnimationScheme.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Resources/ModelStatistics.h"
#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include "Engine/Reflection/Declare/Declare.h"

CString CAnimsInScheme::mdGetName(void) { return CString(ais_idName.GetName()); }

IDENT CAnimsInScheme::PickVariation(void) const {
  const INDEX ct = ais_awaisWeightedAnims.Count();
  if (ct == 1) return ais_awaisWeightedAnims[0].wais_idAnim;
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < ct; i++) sqTotal += ais_awaisWeightedAnims[i].wais_iWeight;
  const SQUAD sqPick = mthRandomPick(sqTotal);
  SQUAD sqRunning = 0;
  for (INDEX i = 0; i < ct; i++) {
    sqRunning += ais_awaisWeightedAnims[i].wais_iWeight;
    // With weights 1 and 3 the total is 4: pick 0 takes the first, picks 1 to 3 the second. An
    // entry of weight 0 does not raise the running sum, so it is not chosen here.
    if (sqRunning > sqPick) return ais_awaisWeightedAnims[i].wais_idAnim;
  }
  return IDENT();
}

CAnimationScheme::~CAnimationScheme() {
  mdlReleaseBase(this, as_pasBase);
  as_aaisAnims.Clear();
}

void CAnimationScheme::GetStatistics(CString astrOut[3]) { mdlSetAnimStatistics(astrOut, this, 0); }

const CAnimsInScheme *CAnimationScheme::FindTerm(const IDENT &idTerm) const {
  for (INDEX i = 0; i < as_aaisAnims.Count(); i++) {
    if (as_aaisAnims[i].ais_idName == idTerm) return &as_aaisAnims[i];
  }
  return nullptr;
}

IDENT CAnimationScheme::GetAnim(CAnimationScheme *pas, const IDENT &idTerm) {
  const CAnimsInScheme *pais = mdlSearchSchemeChain(
    pas, idTerm, "CAnimationScheme::GetAnim(): Animation scheme \"%1\" is its own base; term '%2' is not found.\n",
    [&idTerm](CAnimationScheme *p) { return p->FindTerm(idTerm); },
    [](CAnimationScheme *p) { return p->as_pasBase.Get(); });
  // The search is over once a term is found: if its draw comes out empty, the bases are not tried
  // again.
  return pais != nullptr ? pais->PickVariation() : IDENT();
}

CAnimationScheme *mdlNewAnimationScheme(void) { return new (mdTypeOf<CAnimationScheme>()) CAnimationScheme; }
