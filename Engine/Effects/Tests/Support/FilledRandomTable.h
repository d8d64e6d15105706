#pragma once
// The shared random table filled for a test (from its fixed seeds, the
// same every time), and on destruction the table and the global generator
// put back as they were. Made before the objects under test, it also undoes
// what their constructors draw from the generator.
#include "Engine/Base/Math/Numeric/Random.h"

class CFilledRandomTable {
public:
  CFilledRandomTable() {
    mthInitRandomVectorTable();
    mth_rsRandom = frt_rs;
  }
  ~CFilledRandomTable() {
    if (!frt_bWasFilled) mthClearRandomVectorTable();
    mth_rsRandom = frt_rs;
  }
  CFilledRandomTable(const CFilledRandomTable &) = delete;
  CFilledRandomTable &operator=(const CFilledRandomTable &) = delete;

private:
  const SRandomState frt_rs = mth_rsRandom;
  const bool frt_bWasFilled = mthIsRandomVectorTableFilled();
};
