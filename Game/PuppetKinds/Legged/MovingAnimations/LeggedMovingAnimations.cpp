#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"

void CLeggedPuppetEntity::SpawnStepEffects(const IDENT &, INDEX) {}
INDEX CLeggedPuppetEntity::ResetMovingAnimations(void) { return 0; }
void CLeggedPuppetEntity::UpdateMovingAnimData(FLOAT) {}
void CLeggedPuppetEntity::SelectMovingAnimation(FLOAT) {}
BOOL CLeggedPuppetEntity::PlayPoseChangeAnimation(FLOAT, EPuppetPose, EPuppetPose, BOOL) { return FALSE; }
void CLeggedPuppetEntity::EnableAutoAnimations(void) { en_bAutoAnimations = TRUE; }
void CLeggedPuppetEntity::DisableAutoAnimations(void) { en_bAutoAnimations = FALSE; }
void CLeggedPuppetEntity::PlayIdleAnimations(void) {}
