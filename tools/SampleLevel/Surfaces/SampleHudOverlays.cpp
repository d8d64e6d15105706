#include "tools/SampleLevel/Surfaces/SampleHudElements.h"

void smpDressHudAmmoAndOverlays(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  (void)prf;
  (void)phed;
}
