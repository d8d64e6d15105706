#include "Engine/Graphics/Shader/Decals/DecalExpiry.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Rendering/Domains/DynamicDecals.h"
#include <algorithm>
#include <limits>
#include <vector>

namespace {

BOOL FragmentRangeInside(const CDynamicDecal &dd, INDEX ctFragments) {
  return dd.dd_iFragmentOffset >= 0 && dd.dd_ctFragments >= 0 &&
         (SQUAD)dd.dd_iFragmentOffset + dd.dd_ctFragments <= ctFragments;
}

// The part of a decal's fragment range that lies inside the array.
void FragmentsInside(const CDynamicDecal &dd, INDEX ctFragments, INDEX &iFirst, INDEX &iEnd) {
  const SQUAD sqFirst = std::clamp<SQUAD>(dd.dd_iFragmentOffset, 0, ctFragments);
  const SQUAD sqEnd = std::clamp<SQUAD>((SQUAD)dd.dd_iFragmentOffset + dd.dd_ctFragments, sqFirst, ctFragments);
  iFirst = (INDEX)sqFirst;
  iEnd = (INDEX)sqEnd;
}

INDEX ClampToIndex(SQUAD sq) {
  return (INDEX)std::clamp<SQUAD>(sq, 0, std::numeric_limits<INDEX>::max());
}

}  // namespace

void renRemoveExpiredDecals(CDynamicDecalList &ddl) {
  const INDEX ctDecals = ddl.ddl_addDecals.Count();
  const INDEX ctFragments = ddl.ddl_addfFragments.Count();
  std::vector<bool> abMarked((size_t)ctDecals, false);
  BOOL bAny = FALSE;
  auto Mark = [&](INDEX i) {
    abMarked[(size_t)i] = true;
    bAny = TRUE;
  };

  // A decal that names fragments outside the array cannot be kept in step.
  for (INDEX i = 0; i < ctDecals; i++) {
    if (!FragmentRangeInside(ddl.ddl_addDecals[i], ctFragments)) Mark(i);
  }
  // Count limit: the oldest beyond the maximum. Negative maxima (stored
  // values other than -1 too) are unlimited rather than "remove all".
  const INDEX ctMax = ddl.ddl_ddgGroup.dgc_ctMaxDecals;
  if (ctMax >= 0 && dcl_bAutoRemoveCounterLimitedDecals) {
    const SQUAD sqExcess = (SQUAD)ctDecals - ctMax;
    for (INDEX i = 0; i < ctDecals && i < sqExcess; i++) Mark(i);
  }
  // Triangle budget: the oldest unmarked decals go until the excess is gone.
  if (dcl_bAutoRemoveGeometryLimitedDecals && ddl.ddl_ctDecalTriangles > dcl_ctMaxTrianglesPerGroup) {
    SQUAD sqExcess = (SQUAD)ddl.ddl_ctDecalTriangles - dcl_ctMaxTrianglesPerGroup;
    for (INDEX i = 0; i < ctDecals && sqExcess > 0; i++) {
      if (abMarked[(size_t)i]) continue;
      Mark(i);
      sqExcess -= ddl.ddl_addDecals[i].dd_ctTriangles;
    }
  }
  // Life time: from the oldest on, until the first that is young enough;
  // negative (and NaN) life times are unlimited.
  const FLOAT fLifeTime = ddl.ddl_ddgGroup.dgc_fLifeTime;
  if (fLifeTime >= 0.0f && dcl_bAutoRemoveTimeLimitedDecals) {
    for (INDEX i = 0; i < ctDecals; i++) {
      const FLOAT fAge = timToSeconds(tim_tmCurrentTime - ddl.ddl_addDecals[i].dd_tmCreateTime);
      if (!(fAge > fLifeTime)) break;
      Mark(i);
    }
  }
  if (!bAny) return;

  // Fragments of the marked decals; offsets lowered by those removed before.
  std::vector<bool> abFragmentMarked((size_t)ctFragments, false);
  SQUAD sqTriangles = ddl.ddl_ctDecalTriangles;
  INDEX ctRemovedFragments = 0;
  CStaticStackArray<CDynamicDecal> addKept;
  addKept.SetAllocationStep(16);
  for (INDEX i = 0; i < ctDecals; i++) {
    CDynamicDecal &dd = ddl.ddl_addDecals[i];
    if (!abMarked[(size_t)i]) {
      CDynamicDecal &ddKept = addKept.Push(dd);
      ddKept.dd_iFragmentOffset = std::max<INDEX>(0, dd.dd_iFragmentOffset - ctRemovedFragments);
      continue;
    }
    INDEX iFirst, iEnd;
    FragmentsInside(dd, ctFragments, iFirst, iEnd);
    for (INDEX f = iFirst; f < iEnd; f++) {
      if (!abFragmentMarked[(size_t)f]) ctRemovedFragments++;
      abFragmentMarked[(size_t)f] = true;
    }
    sqTriangles -= dd.dd_ctTriangles;
  }
  ddl.ddl_ctDecalTriangles = ClampToIndex(sqTriangles);

  CStaticStackArray<CDynamicDecalFragment> addfKept;
  addfKept.SetAllocationStep(16);
  for (INDEX f = 0; f < ctFragments; f++) {
    const CDynamicDecalFragment &ddf = ddl.ddl_addfFragments[f];
    if (!abFragmentMarked[(size_t)f]) {
      addfKept.Push(ddf);
    } else if (CModelInstance *pmi = ddf.ddf_hmiTarget.Get()) {
      mdlRemoveInstanceDecal(pmi, ddf.ddf_ulDecalID);
    }
  }
  ddl.ddl_addDecals = addKept;
  ddl.ddl_addfFragments = addfKept;
}
