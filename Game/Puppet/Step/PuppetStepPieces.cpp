// What the pieces of the step and of the state switch do for a puppet
// without the feature: no operator, no
// healing, no tools, no carried object. The puppet kinds and
// the features' own code give them their bodies.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Joints/Joint.h"

BOOL CPuppetEntity::HasFallingDamage(void) { return TRUE; }
void CPuppetEntity::CheckFallingDamage(void) {}
void CPuppetEntity::StepCarriedObject(void) { UpdateCarriedObject(); }
void CPuppetEntity::StartSpawnEffect(void) {}
FLOAT CPuppetEntity::GetMovingSoundRatio(void) { return 0.0f; }
void CPuppetEntity::StartIdleBehavior(FLOAT) {}
FLOAT CPuppetEntity::GetDesiredHeading(void) { return 0.0f; }
BOOL CPuppetEntity::AcceptsContentDamage(CMaterialAttributes *) { return TRUE; }
BOOL CPuppetEntity::SetupMechanism(const IDENT &, const IDENT &, ULONG) { return FALSE; }

void CPuppetEntity::DeleteCorrectionJoint(void) {
  CJoint *pjo = en_hjoCorrection.Get();
  en_hjoCorrection = nullptr;
  if (pjo != nullptr) memDeleteTypedObject(pjo, pjo->mdGetDataType());
}
