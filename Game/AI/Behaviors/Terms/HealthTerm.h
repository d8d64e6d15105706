#pragma once
// The health term: the puppet's health against a value, as it is or as the
// last damage changed it. Health and damage are SLONG, and health plus the
// last damage can leave their range: the term computes in 64 bits.

#include "Game/AI/Behaviors/ValidityTerm.h"

enum HealthObservation : INDEX {
  HO_BELOW = 0,
  HO_ABOVE = 1,
  HO_DROPPED_BELOW = 2,
  HO_HEALED_ABOVE = 3,
  HO_DROPPED_EVERY = 4,
  HO_HEALED_EVERY = 5,
};

class CBAVTHealth : public CBAValidityTerm {
public:
  HealthObservation vth_hoObservation = HO_BELOW;
  SLONG vth_slValue = 0;
  BOOL vth_bAccumulative = FALSE;

  CDataType *mdGetDataType(void) const override;
  // With h the health and e = h + the last damage (the health before it),
  // against the value v: below, above, dropped below v in this very step,
  // healed above v, passed another multiple of v below the maximum (or the
  // accumulated damage above v), passed another multiple of v upwards.
  // Multiples of 0 never count.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  // The observation's text and the value: "Is below 50".
  CString mdGetName(void) override;
  // An observation outside the values is HO_BELOW.
  void mdPostRead(void);
};
