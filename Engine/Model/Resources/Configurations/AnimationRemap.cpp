#include "Engine/Model/Resources/Configurations/AnimationRemap.h"

IDENT mdlRemapAnimName(const CModelConfiguration *pmc, const IDENT &idName) {
  (void)pmc;
  return idName;
}
