#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"

IDENT CLeggedPuppetEntity::GetRagdollMechanismName(void) { return IDENT("Ragdoll"); }
void CLeggedPuppetEntity::SetRagdollMechanism(void) {}
void CLeggedPuppetEntity::KnockOut_End(void) {}
void CLeggedPuppetEntity::EndKnockOut(void) {}
void CLeggedPuppetEntity::StartKnockOut(void) {}
void CLeggedPuppetEntity::StepFluid(void) {}
void CLeggedPuppetEntity::PlayDiveInSounds(void) {}
void CLeggedPuppetEntity::PlayDiveOutSounds(FLOAT) {}
