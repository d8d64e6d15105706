#include "tools/SampleLevel/Menus/SampleConnectionQuality.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

void smpDressConnectionQuality(CResourceFile *prf, CConnectionQualityParams *pcqp) {
  // Tall and narrow as the bars themselves, so it stretches little.
  CStaticTexture *ptx = smpPaintIcon({{{smpRect(1, 4, 7, 28), smpDisc(4, 4, 3), smpDisc(4, 28, 3)}}}, 8, 32);
  prf->AssignResourceID(ptx, -1);
  pcqp->cqp_ptxStarFull = ptx;
}
