/*
 * Writes grid and gravity settings straight into the current world, if there is one.
 */
#include "Engine/World/Worlds/WorldGrid.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

void wldSetWorldGrid(INDEX iSubdivision, FLOAT fWorldSize) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  pwo->wo_iGridSubdivision = iSubdivision;
  pwo->wo_fGridWorldSize = fWorldSize;
  // Regrid reads both fields, so they must be stored first.
  pwo->Regrid();
}

void wldSetGravityAndDamping(const Vector3f &vGravity, FLOAT fDamping) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  pwo->wo_vGravity = vGravity;
  pwo->wo_vDampingCoeff = fDamping;
}
