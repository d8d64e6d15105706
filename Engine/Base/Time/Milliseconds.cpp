/*
 * Converts milliseconds to 32.32 times, clamped to their range, and back.
 */
#include "Engine/Base/Time/Milliseconds.h"
#include <algorithm>

Time timFromMilliseconds(SQUAD sqMilliseconds) {
  // Within these the products stay inside 64 bits.
  constexpr SQUAD sqMost = ((SQUAD)1 << 31) * 1000 - 1;
  constexpr SQUAD sqLeast = -((SQUAD)1 << 31) * 1000;
  const SQUAD sqMs = std::clamp(sqMilliseconds, sqLeast, sqMost);
  return Time{(SQUAD)((UQUAD)(sqMs * 65536 / 1000) << 16)};
}

// Dividing by 65536 first keeps the product within 64 bits.
SQUAD timToMilliseconds(const Time &tm) { return tm.value / 65536 * 1000 / 65536; }
