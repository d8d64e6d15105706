#pragma once
// Animation schemes (".sca"): terms that game code asks for, each with
// weighted variations among animation names. A term missing from a scheme
// is looked up in its base scheme, and in that one's base.
//
//   IDENT idAnim = CAnimationScheme::GetAnim(pas, IDENT("Idle"));  // empty: none

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"

class CWeightedAnimInScheme {
public:
  INDEX wais_iWeight = 0;
  IDENT wais_idAnim;

  CDataType *mdGetDataType(void) const;
};

class CAnimsInScheme {
public:
  IDENT ais_idName;  // the term
  CStaticStackArray<CWeightedAnimInScheme> ais_awaisWeightedAnims;

  CAnimsInScheme() { ais_awaisWeightedAnims.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const;
  CString mdGetName(void);

  // One variation drawn by weight from the global generator; a single one
  // whatever its weight; empty when no weight is above 0. The sum is formed
  // in 64 bits so that large weights cannot wrap.
  IDENT PickVariation(void) const;
};

class CAnimationScheme : public CResource {
public:
  CStaticStackArray<CAnimsInScheme> as_aaisAnims;
  Ptr<CAnimationScheme> as_pasBase;  // may be null

  CAnimationScheme() { as_aaisAnims.SetAllocationStep(16); }
  CAnimationScheme(const CAnimationScheme &) = delete;
  CAnimationScheme &operator=(const CAnimationScheme &) = delete;
  ~CAnimationScheme() override;
  CDataType *mdGetDataType(void) const override;
  // The anim set's size row of "ModelRelated.csv", with no sets.
  void GetStatistics(CString astrOut[3]) override;

  // The first term of the name here, or null.
  const CAnimsInScheme *FindTerm(const IDENT &idTerm) const;
  // A variation of the first term of the name in the scheme or its bases;
  // empty when none has it, for a null scheme, and (after one warning) when
  // a scheme comes back in its own base chain.
  static IDENT GetAnim(CAnimationScheme *pas, const IDENT &idTerm);
};

CAnimationScheme *mdlNewAnimationScheme(void);
