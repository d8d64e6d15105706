/*
 * Applies wake-ups, stops and gravity settings across the parts of a mechanism, passing over the
 * bodies or hulls a part lacks.
 */
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"

void CMechanism::WakeUpPartSurroundings(void) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    const CMechanismPart &mp = mch_aptMechanismParts[i];
    if (mp.mp_pboBody != nullptr) mp.mp_pboBody->WakeUpSurroundings();
    if (mp.mp_phuHull != nullptr) mp.mp_phuHull->WakeUpSurroundings();
  }
}

void CMechanism::ClearPartVelocities(void) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    CBody *pbo = mch_aptMechanismParts[i].mp_pboBody;
    // Bodies without ASF_KINEMATIC keep their velocities.
    if (pbo == nullptr || (pbo->as_ulFlags & ASF_KINEMATIC) == 0) continue;
    pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    pbo->SetAngularVelocity(Vector3f(0, 0, 0));
  }
}

void CMechanism::SetGravityMultiplier(FLOAT fMultiplier) {
  for (INDEX i = 0; i < mch_aptMechanismParts.Count(); i++) {
    // Replaces the body's former multiplier: setting 0.5 twice leaves 0.5, not 0.25. Parts without
    // a body are passed over.
    if (CBody *pbo = mch_aptMechanismParts[i].mp_pboBody) pbo->bo_fGravityMultiplier = fMultiplier;
  }
}
