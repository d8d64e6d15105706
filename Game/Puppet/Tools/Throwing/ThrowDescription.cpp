// Copies of a throw description (its curves are owned) and its values over
// the distance to the target.
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <array>
#include <utility>

namespace {
// Gives the addresses of the three graph pointers, so that copying, moving and destroying all walk
// the same list. A new owned graph belongs here. Being a template, it serves const and non-const
// descriptions alike.
template<class D> auto ThrowGraphs(D &td) {
  return std::array{&td.td_pgrPitchOverDist, &td.td_pgrUnderhitOverDist, &td.td_pgrPredictionOverDist};
}

FLOAT GraphValue(CGraph *pgr, FLOAT fX, FLOAT fDefault) { return pgr != nullptr ? pgr->Evaluate(fX) : fDefault; }

constexpr FLOAT DEFAULT_PITCH_DEGREES = 45.0f;
}  // namespace

// Both constructors go through assignment, which deletes the graphs already there, so the graph
// pointers have to start out null.
CThrowDescription::CThrowDescription(const CThrowDescription &other) { *this = other; }
CThrowDescription::CThrowDescription(CThrowDescription &&other) noexcept { *this = std::move(other); }

CThrowDescription &CThrowDescription::operator=(const CThrowDescription &other) {
  if (this == &other) return *this;
  auto apgrMine = ThrowGraphs(*this);
  const auto apgrOther = ThrowGraphs(other);
  for (size_t i = 0; i < apgrMine.size(); i++) {
    // The clone is made before the old graph is deleted, so a failing clone leaves this pointer
    // still valid.
    CGraph *pgrClone = *apgrOther[i] != nullptr ? (*apgrOther[i])->Clone() : nullptr;
    grDeleteGraph(*apgrMine[i]);
    *apgrMine[i] = pgrClone;
  }
  td_idName = other.td_idName;
  td_fMinThrowingVelocity = other.td_fMinThrowingVelocity;
  td_fMaxThrowingVelocity = other.td_fMaxThrowingVelocity;
  return *this;
}

CThrowDescription &CThrowDescription::operator=(CThrowDescription &&other) noexcept {
  // Without this test a self-move would delete the graphs it is about to take.
  if (this == &other) return *this;
  auto apgrMine = ThrowGraphs(*this);
  auto apgrOther = ThrowGraphs(other);
  for (size_t i = 0; i < apgrMine.size(); i++) {
    // The old graph is freed, then the pointer is taken and the source set to null, so that only
    // one description deletes it.
    grDeleteGraph(*apgrMine[i]);
    *apgrMine[i] = std::exchange(*apgrOther[i], nullptr);
  }
  td_idName = other.td_idName;
  td_fMinThrowingVelocity = other.td_fMinThrowingVelocity;
  td_fMaxThrowingVelocity = other.td_fMaxThrowingVelocity;
  return *this;
}

CThrowDescription::~CThrowDescription() {
  for (CGraph **ppgr : ThrowGraphs(*this)) {
    grDeleteGraph(*ppgr);
    *ppgr = nullptr;
  }
}

void CThrowDescription::EvaluateThrowDescription(FLOAT fDistance, FLOAT &fPitch, FLOAT &fUnderhit,
                                                 FLOAT &fPrediction) const {
  // The pitch curve is in degrees and the result in radians. Without a curve, 45 becomes about
  // 0.785, the same pitch an aimed throw uses when it has no description at all.
  fPitch = GraphValue(td_pgrPitchOverDist, fDistance, DEFAULT_PITCH_DEGREES) * (MTH_PI / 180.0f);
  fUnderhit = GraphValue(td_pgrUnderhitOverDist, fDistance, 0.0f);
  fPrediction = GraphValue(td_pgrPredictionOverDist, fDistance, 1.0f);
}
