#pragma once
// A model's animation remap set: a name maps to one or more variants with
// integer weights, with an optional parent set for names it lacks. Read
// from the model configuration's file with its other parts.
//
//   IDENT idFire = mdlRemapAnimName(pmc, IDENT("Fire"));  // "Fire", "Fire2", ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"

class CModelConfiguration;

// Parents followed at most: a chain that loops (a damaged or hostile file)
// ends there.
#define MDL_MAX_REMAP_DEPTH 256

// One variant: the animation it plays and its weight among its entry's
// variants (a negative weight counts as 0).
class CAnimationRemapVariant {
public:
  IDENT arv_idAnimation;
  INDEX arv_iWeight = 1;
};

// A name and the variants it maps to.
class CAnimationRemapEntry {
public:
  IDENT are_idName;
  CStaticStackArray<CAnimationRemapVariant> are_aarvVariants;
};

class CAnimationRemapSet : public CResource {
public:
  CStaticStackArray<CAnimationRemapEntry> ars_aareEntries;
  // Asked for the names this set has no entry for; may be null.
  Ptr<CAnimationRemapSet> ars_parsParent;
  CAnimationRemapSet() = default;
  CAnimationRemapSet(const CAnimationRemapSet &) = default;
  CAnimationRemapSet &operator=(const CAnimationRemapSet &) = default;
  ~CAnimationRemapSet() override;
  CDataType *mdGetDataType(void) const override;
};

// The name through the set: the first entry of the name in the set or,
// without one, in its parents (at most MDL_MAX_REMAP_DEPTH sets). One
// variant is taken as it is; of several, one by weight with a draw of the
// engine's shared generator (a total weight of 0: the first). An entry
// without variants, or a name no set maps, gives the name itself.
IDENT mdlRemapAnimNameInSet(CAnimationRemapSet *pars, const IDENT &idName);
// The same through the configuration's remap set; the name itself for a
// null configuration or one without a set.
IDENT mdlRemapAnimName(const CModelConfiguration *pmc, const IDENT &idName);
