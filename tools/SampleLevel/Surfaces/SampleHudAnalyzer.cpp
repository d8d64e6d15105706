#include "tools/SampleLevel/Surfaces/SampleHudElements.h"

void smpDressHudAnalyzer(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  (void)prf;
  (void)phed;
}
