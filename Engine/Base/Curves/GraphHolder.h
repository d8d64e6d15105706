#pragma once
// CGraphHolder: a parameter that is either one value or a curve. Particle
// lives, emitters and effects keep their settings in holders and evaluate
// them at a life ratio or a distance.
//
//   CGraphHolder gh(1.0f);
//   FLOAT f = gh.GetValueAt(fLifeRatio);   // the curve's value, else 1.0
//
// The holder owns its curve: copies clone it, destruction deletes it.

#include "Engine/Base/Types.h"

class CGraph;

class CGraphHolder {
public:
  FLOAT gh_fValue = 0.0f;
  CGraph *gh_pgrGraph = nullptr;  // owned, or null

  CGraphHolder() = default;
  explicit CGraphHolder(FLOAT fValue) : gh_fValue(fValue) {}
  CGraphHolder(const CGraphHolder &other);
  CGraphHolder &operator=(const CGraphHolder &other);
  ~CGraphHolder();

  // The curve's value at x when a curve is set, else the single value.
  FLOAT GetValueAt(FLOAT fX) const;
  // The curve's largest point value when a curve is set, else the value.
  FLOAT GetMaxValue(void) const;
  // The same two, but 0 where the answer is not a finite number (or is a
  // curve's MTH_INFINITY for "none"): for values that size, count or time
  // something, which outside data must not turn into NaN or infinity.
  FLOAT GetFiniteValueAt(FLOAT fX) const;
  FLOAT GetFiniteMaxValue(void) const;
  // TRUE without a curve; with one, whether it gives one value everywhere
  // (a single-value curve, or points that all have the same value).
  BOOL IsConstant(void) const;
  // Deletes the curve (the single value stays).
  void DeleteGraph(void);
  // Takes a curve to own, deleting the one held before.
  void SetGraph(CGraph *pgr);
};
