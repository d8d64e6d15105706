#include "tools/SampleLevel/Surfaces/SampleHudElements.h"

void smpDressHudBars(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  (void)prf;
  (void)phed;
}
