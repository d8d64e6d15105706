/*
 * Hands the body back and forth between action animations and the legged locomotion through one
 * flag, passes a given velocity on to the mechanism, and builds the moving-animation key with each
 * field at its invalid value.
 */
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"

CDataType *CLeggedPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CLeggedPuppetEntity>(); }

void CLeggedPuppetEntity::OnActionAnimationBegin(void) { en_bLeggedLocomotionActive = FALSE; }

void CLeggedPuppetEntity::OnActionAnimationEnd(void) {
  // A second end, or an end without a begin, finds the flag TRUE and restarts nothing.
  if (en_bLeggedLocomotionActive) return;
  StartLeggedLocomotion();
  en_bLeggedLocomotionActive = TRUE;
}

// The locomotion reads the desired tempo afresh at every step and keeps no
// state of its own beyond the flag.
void CLeggedPuppetEntity::StartLeggedLocomotion(void) {}

void CLeggedPuppetEntity::SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) {
  // Without a mechanism the velocity is dropped.
  if (CMechanism *pmch = GetMechanism()) pmch->SetLinearVelocity(Vector3f(fX, fY, fZ));
}


CMovingAnimData CLeggedPuppetEntity::InvalidMovingAnimData(void) {
  CMovingAnimData mad;
  mad.mad_mapPose = MAP_INVALID;
  mad.mad_masSpeed = MAS_INVALID;
  mad.mad_madDirection = MAD_INVALID;
  mad.mad_marReadiness = MAR_INVALID;
  mad.mad_cssShieldStatus = CSS_INVALID;
  mad.mad_ceCharacterEmotion = CE_INVALID;
  return mad;
}
