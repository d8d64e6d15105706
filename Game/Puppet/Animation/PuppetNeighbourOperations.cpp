// Operations of the puppet's other groups that showing, hiding, sounds and
// animations call. Each does here what a puppet without that feature does;
// the groups that own them give them their full bodies.

#include "Game/Puppet/Entity/PuppetEntity.h"

// A puppet with no speed of its own; the speed queries give the real one.
FLOAT CPuppetEntity::GetMaxSpeed(void) { return 0.0f; }
BOOL CPuppetEntity::MovesIn3D(void) { return FALSE; }
BOOL CPuppetEntity::IsBeingDeleted(void) const { return FALSE; }

void CPuppetEntity::SetState(PuppetState ps) {
  CancelThinks();
  en_psState = ps;
}

void CPuppetEntity::StartSteppingUnlessTemplate(void) {
  if (en_henSpawner.Get() != nullptr || en_bMultiSpawnerTemplate) return;
  if (!IsStepping()) StartStepping(0);
}

void CPuppetEntity::RegisterWithWorldInfo(void) {}
void CPuppetEntity::UnregisterFromWorldInfo(void) {}
void CPuppetEntity::ReSetMechanismUpright(void) {}
void CPuppetEntity::StartAliveEffects(void) {}
void CPuppetEntity::DeleteCurrentMechanism(BOOL) {}
void CPuppetEntity::ReleaseCarriedObject(void) {}
void CPuppetEntity::ClearLookTarget(void) {}
void CPuppetEntity::DoGenericAnimation(const IDENT &) {}
