/*
 * Adds a range to the path marker and replaces a non-finite value with 0 both after reading and
 * when the range is taken from the properties. Visual, placement and links are left to the base
 * classes.
 */
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CDataType *CVQ1SummonerMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1SummonerMarkerProperties>();
}
CDataType *CVQ1SummonerMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SummonerMarkerEntity>(); }

// Catches NaN and both infinities and nothing else: -2 stays -2, so a caller that needs a range of
// at least 0 must check that itself.
FLOAT aiFiniteRange(FLOAT fRange) { return std::isfinite(fRange) ? fRange : 0.0f; }

void CVQ1SummonerMarkerProperties::mdPostRead(void) {
  CPathMarkerProperties::mdPostRead();
  ep_fMarkerRange = aiFiniteRange(ep_fMarkerRange);
}

void CVQ1SummonerMarkerEntity::mdPostRead(void) {
  CPathMarkerEntity::mdPostRead();
  en_fMarkerRange = aiFiniteRange(en_fMarkerRange);
}

void CVQ1SummonerMarkerEntity::OnCreate(CEntityProperties *pep) {
  CPathMarkerEntity::OnCreate(pep);
  if (CVQ1SummonerMarkerProperties *psmp = dynamic_cast<CVQ1SummonerMarkerProperties *>(pep)) {
    // Checked again because a range set in code has not passed through mdPostRead. With other
    // properties, or none, the marker keeps the range it had, which is 0 for a new one.
    en_fMarkerRange = aiFiniteRange(psmp->ep_fMarkerRange);
  }
}

namespace {
constexpr SDeclMember _admSummonerMarkerProperties[] = {
  MD_MEMBER(CVQ1SummonerMarkerProperties, ep_fMarkerRange, "FLOAT").Alias("1").Display("Marker Range"),
};
constexpr SDeclMember _admSummonerMarker[] = {
  MD_MEMBER(CVQ1SummonerMarkerEntity, en_fMarkerRange, "FLOAT").Alias("1"),
};
constexpr SDeclRecord _adrSummonerMarker[] = {
  mdStruct<CVQ1SummonerMarkerProperties>("CVQ1SummonerMarkerProperties").Base("CPathMarkerProperties")
    .Display("VQ1 Summoner marker").Members(_admSummonerMarkerProperties),
  mdStruct<CVQ1SummonerMarkerEntity>("CVQ1SummonerMarkerEntity").Base("CPathMarkerEntity")
    .Display("VQ1 Summoner marker").Members(_admSummonerMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Navigation/Markers/SummonerMarkerEntity", _adrSummonerMarker);
