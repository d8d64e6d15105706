// Remapping animation names by a model's remap set, and the set's records
// as reflected types.

#include "Engine/Model/Resources/Configurations/AnimationRemap.h"
#include <utility>
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

namespace {

// With weights 1 and 3 the total is 4: a pick of 0 takes the first variant, as 1 > 0, and picks 1
// to 3 take the second, as the running sum reaches 4.
IDENT PickVariant(const CAnimationRemapEntry &are, const IDENT &idName) {
  const CStaticStackArray<CAnimationRemapVariant> &aarv = are.are_aarvVariants;
  if (aarv.Count() == 0) return idName;
  // A single variant is taken whatever its weight, even 0, and the shared generator is not
  // advanced.
  if (aarv.Count() == 1) return aarv[0].arv_idAnimation;
  SQUAD sqTotal = 0;
  // Summed in SQUAD, so that large weights do not overflow an INDEX. Negative weights must be
  // raised to 0 here and in the loop below alike, or the running sum would not end at the total.
  for (INDEX i = 0; i < aarv.Count(); i++) sqTotal += std::max<INDEX>(aarv[i].arv_iWeight, 0);
  // Nothing to weigh by: no draw is made.
  if (sqTotal <= 0) return aarv[0].arv_idAnimation;
  const SQUAD sqPick = mthRandomPick(sqTotal);
  SQUAD sqRunning = 0;
  for (INDEX i = 0; i < aarv.Count(); i++) {
    sqRunning += std::max<INDEX>(aarv[i].arv_iWeight, 0);
    // The strict comparison keeps a variant of weight 0 from being chosen: with weights 0 and 2, a
    // pick of 0 passes the first (0 > 0 fails) and takes the second.
    if (sqRunning > sqPick) return aarv[i].arv_idAnimation;
  }
  // Reached only by a pick not below the total.
  return aarv[aarv.Count() - 1].arv_idAnimation;
}

}  // namespace

IDENT mdlRemapAnimNameInSet(CAnimationRemapSet *pars, const IDENT &idName) {
  for (INDEX iDepth = 0; pars != nullptr && iDepth < MDL_MAX_REMAP_DEPTH; iDepth++) {
    for (INDEX i = 0; i < pars->ars_aareEntries.Count(); i++) {
      const CAnimationRemapEntry &are = pars->ars_aareEntries[i];
      // A match ends the search even if the entry has no variants, so such an entry shields the
      // name from the parents' mappings. The result is not remapped again.
      if (are.are_idName == idName) return PickVariant(are, idName);
    }
    pars = pars->ars_parsParent.Get();
  }
  return idName;
}

IDENT mdlRemapAnimName(const CModelConfiguration *pmc, const IDENT &idName) {
  if (pmc == nullptr) return idName;
  return mdlRemapAnimNameInSet(pmc->mc_parsAnimRemapSet.Get(), idName);
}

CAnimationRemapSet::~CAnimationRemapSet() {
  // A chain of parents from a file may be thousands long: the parents that
  // only this chain holds go one after another, not by nested destruction.
  Ptr<CAnimationRemapSet> pars = std::move(ars_parsParent);
  // A count of 1 means that only pars holds this parent. A parent shared with others ends the loop
  // and merely loses this one reference.
  while (pars.Get() != nullptr && pars.Get()->so_ctReferences == 1) {
    // The next parent is taken out first, so that the set let go by the assignment below has no
    // chain left to destroy in turn.
    Ptr<CAnimationRemapSet> parsNext = std::move(pars.Get()->ars_parsParent);
    pars = std::move(parsNext);
  }
}

CDataType *CAnimationRemapSet::mdGetDataType(void) const { return mdTypeOf<CAnimationRemapSet>(); }

namespace {

constexpr SDeclMember _admAnimationRemapVariant[] = {
  MD_MEMBER(CAnimationRemapVariant, arv_idAnimation, "IDENT").Display("Animation").Alias("1"),
  MD_MEMBER(CAnimationRemapVariant, arv_iWeight, "INDEX").Display("Weight").Alias("2"),
};
constexpr SDeclMember _admAnimationRemapEntry[] = {
  MD_MEMBER(CAnimationRemapEntry, are_idName, "IDENT").Display("Name").Alias("1"),
  MD_MEMBER(CAnimationRemapEntry, are_aarvVariants, mdByIndex(0)).Display("Variants").Alias("2"),
};
constexpr SDeclMember _admAnimationRemapSet[] = {
  MD_MEMBER(CAnimationRemapSet, ars_aareEntries, mdByIndex(1)).Display("Entries").Alias("1"),
  MD_MEMBER(CAnimationRemapSet, ars_parsParent, mdByIndex(2)).Display("Parent").Alias("2"),
};

// The members above name these container and pointer types by number through mdByIndex: 0 the
// variants, 1 the entries, 2 the parent. Renumbering one here means changing its member too.
constexpr SDeclRecord _adrAnimationRemap[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CAnimationRemapVariant>", "CAnimationRemapVariant"),
  mdStaticStackArrayType(1, "CStaticStackArray<CAnimationRemapEntry>", "CAnimationRemapEntry"),
  mdSmartPointerType(2, "Ptr<CAnimationRemapSet>", "CAnimationRemapSet"),
  mdStruct<CAnimationRemapVariant>("CAnimationRemapVariant").Format(1).Members(_admAnimationRemapVariant),
  mdStruct<CAnimationRemapEntry>("CAnimationRemapEntry").Format(1).Members(_admAnimationRemapEntry),
  mdStruct<CAnimationRemapSet>("CAnimationRemapSet").Base("CResource").Format(1).Members(_admAnimationRemapSet),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Resources/AnimationRemap", _adrAnimationRemap);
