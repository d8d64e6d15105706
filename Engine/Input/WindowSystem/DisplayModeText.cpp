/*
 * Orders display-mode texts by the numbers scanned from them rather than by their characters, so
 * "800x600" comes before "1280x720".
 */
#include "Engine/Input/WindowSystem/DisplayModeText.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstdio>

// Reads "%1:%2" after the "(" of an aspect part; numbers that do not scan stay 0.
static void ScanPair(const char *str, char chSeparator, SLONG &sl1, SLONG &sl2) {
  sl1 = sl2 = 0;
  // With 'x' this is "%dx%d". Scanning stops at the first mismatch, so "1280" alone gives 1280 and
  // 0.
  const char achFormat[] = {'%', 'd', chSeparator, '%', 'd', 0};
  int i1 = 0, i2 = 0;
  const int ct = sscanf(str, achFormat, &i1, &i2);
  if (ct >= 1) sl1 = i1;
  if (ct >= 2) sl2 = i2;
}

INDEX wndCompareDisplayModeTexts(const char *strA, const char *strB) {
  if (CODEGUARD_CHECK(strA == nullptr || strB == nullptr)) return 0;
  const INDEX iAspectA = strFindChar(strA, '(');
  const INDEX iAspectB = strFindChar(strB, '(');
  if (iAspectA >= 0 && iAspectB < 0) return -1;
  if (iAspectB >= 0 && iAspectA < 0) return 1;
  if (iAspectA >= 0 && iAspectB >= 0) {
    SLONG slA1, slA2, slB1, slB2;
    ScanPair(strA + iAspectA + 1, ':', slA1, slA2);
    ScanPair(strB + iAspectB + 1, ':', slB1, slB2);
    // A zero divisor, as from a part that does not scan, counts as ratio 0 and sorts ahead of
    // positive ratios; 4:3 (1.33) comes before 16:9 (1.78).
    const FLOAT fRatioA = slA2 != 0 ? (FLOAT)slA1 / (FLOAT)slA2 : 0.0f;
    const FLOAT fRatioB = slB2 != 0 ? (FLOAT)slB1 / (FLOAT)slB2 : 0.0f;
    if (fRatioA > fRatioB) return 1;
    if (fRatioA < fRatioB) return -1;
  }
  SLONG slWA, slHA, slWB, slHB;
  ScanPair(strA, 'x', slWA, slHA);
  ScanPair(strB, 'x', slWB, slHB);
  if (slWA != slWB) return slWA - slWB;
  return slHA - slHB;
}
