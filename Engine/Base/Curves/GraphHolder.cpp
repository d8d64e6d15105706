#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include <cmath>

// NaN, the infinities and the curves' own "none" (MTH_INFINITY either way,
// the largest value of a curve without usable points) all become 0.
static FLOAT FiniteOrZero(FLOAT f) { return std::fabs(f) < MTH_INFINITY ? f : 0.0f; }

CGraphHolder::CGraphHolder(const CGraphHolder &other) : gh_fValue(other.gh_fValue) {
  if (other.gh_pgrGraph != nullptr) gh_pgrGraph = other.gh_pgrGraph->Clone();
}

CGraphHolder &CGraphHolder::operator=(const CGraphHolder &other) {
  if (this == &other) return *this;
  gh_fValue = other.gh_fValue;
  SetGraph(other.gh_pgrGraph != nullptr ? other.gh_pgrGraph->Clone() : nullptr);
  return *this;
}

CGraphHolder::~CGraphHolder() { DeleteGraph(); }

FLOAT CGraphHolder::GetValueAt(FLOAT fX) const {
  return gh_pgrGraph != nullptr ? gh_pgrGraph->Evaluate(fX) : gh_fValue;
}

FLOAT CGraphHolder::GetMaxValue(void) const { return gh_pgrGraph != nullptr ? gh_pgrGraph->GetMaxY() : gh_fValue; }

FLOAT CGraphHolder::GetFiniteValueAt(FLOAT fX) const { return FiniteOrZero(GetValueAt(fX)); }
FLOAT CGraphHolder::GetFiniteMaxValue(void) const { return FiniteOrZero(GetMaxValue()); }

BOOL CGraphHolder::IsConstant(void) const {
  if (gh_pgrGraph == nullptr || gh_pgrGraph->IsSingleValue()) return TRUE;
  // Kinds that only join their points give one value when every point has
  // it; a combination of two curves has no points and cannot say.
  return gh_pgrGraph->GetControlPointCount() > 0 && gh_pgrGraph->GetMinY() == gh_pgrGraph->GetMaxY();
}

void CGraphHolder::DeleteGraph(void) {
  grDeleteGraph(gh_pgrGraph);
  gh_pgrGraph = nullptr;
}

void CGraphHolder::SetGraph(CGraph *pgr) {
  if (pgr == gh_pgrGraph) return;
  DeleteGraph();
  gh_pgrGraph = pgr;
}
