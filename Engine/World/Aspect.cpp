/*
 * Stores the new placement before calling the hook, so an override already sees it.
 */
#include "Engine/World/Aspect.h"

void CAspect::Activate(CEntity *penOwner, const QuatVect &qvPlacement) {
  asp_penOwner = penOwner;
  asp_qvPlacement = qvPlacement;
  OnActivate();
}

void CAspect::Move(const QuatVect &qvPlacement) {
  asp_qvPlacement = qvPlacement;
  OnMove(qvPlacement);
}
