#include "Engine/Model/Resources/Schemes/AnimationScheme.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Model/Resources/ModelStatistics.h"
#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include "Engine/Reflection/Declare/Declare.h"

CString CAnimsInScheme::mdGetName(void) { return CString(ais_idName.GetName()); }

IDENT CAnimsInScheme::PickVariation(void) const {
  const INDEX ct = ais_awaisWeightedAnims.Count();
  if (ct == 1) return ais_awaisWeightedAnims[0].wais_idAnim;
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < ct; i++) sqTotal += ais_awaisWeightedAnims[i].wais_iWeight;
  // r = trunc(u * total) with u = draw / 2^32, exact in 128 bits.
  const ULONG ulDraw = mthRandomStep();
  const SQUAD sqPick = (SQUAD)(((__int128)ulDraw * (__int128)sqTotal) / ((__int128)1 << 32));
  SQUAD sqRunning = 0;
  for (INDEX i = 0; i < ct; i++) {
    sqRunning += ais_awaisWeightedAnims[i].wais_iWeight;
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
  // A chain that comes back to a scheme would never end. The walk keeps one
  // scheme as a mark, moved ahead at every power of two steps: once in a
  // loop, it meets the mark again within twice the loop's length, by then
  // having searched every scheme of it.
  const CAnimationScheme *pasMark = pas;
  INDEX ctSteps = 0, ctNextMark = 1;
  while (pas != nullptr) {
    const CAnimsInScheme *pais = pas->FindTerm(idTerm);
    if (pais != nullptr) return pais->PickVariation();
    // Reading the reference follows a reload to the new scheme.
    pas = pas->as_pasBase.Get();
    if (pas != nullptr && pas == pasMark) {
      conWarning("CAnimationScheme::GetAnim(): Animation scheme \"%1\" is its own base; term '%2' is not found.\n",
                 pas->GetFileName(), idTerm.GetName());
      return IDENT();
    }
    if (++ctSteps == ctNextMark) {
      pasMark = pas;
      ctSteps = 0;
      ctNextMark *= 2;
    }
  }
  return IDENT();
}

CAnimationScheme *mdlNewAnimationScheme(void) { return new (mdTypeOf<CAnimationScheme>()) CAnimationScheme; }
