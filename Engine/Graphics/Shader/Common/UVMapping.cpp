#include "Engine/Graphics/Shader/Common/UVMapping.h"

void shaMakeUVTransform(FLOAT, FLOAT, FLOAT, FLOAT fStretchU, FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV,
                        FLOAT afTransform[8]) {
  const FLOAT af[8] = {fStretchU, 0, 0, fOffsetU, 0, fStretchV, 0, fOffsetV};
  for (INDEX i = 0; i < 8; i++) afTransform[i] = af[i];
}
void shaGetPlanarMapping(const IDENT &, FLOAT afMapping[4]) { for (INDEX i = 0; i < 4; i++) afMapping[i] = 0; }
