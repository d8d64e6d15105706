// Scaffolding: bodies still to be written, by the file that will hold them.
// Each section moves into its file as that file is written.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

// ==== StaticModelReplication.cpp
void CStaticModelEntity::CorrectClientAnimation(void) {}
void CStaticModelEntity::PrepareNetSync(void) { SBaseEntity::PrepareNetSync(); }
void CStaticModelEntity::ApplyReceivedState(INDEX iArgument) { SBaseEntity::ApplyReceivedState(iArgument); }
FLOAT CStaticModelEntity::GetAnimOffset(const IDENT &) const { return 0.0f; }
void CStaticModelEntity::ReplayCommand(void) {}

// ==== StaticModelAnimEvents.cpp
BOOL CStaticModelEntity::PlayEffectEvent(CJorrEffectAnimEvent *, ULONG) { return FALSE; }
BOOL CStaticModelEntity::PlayShakeEvent(CJorrShakeEffectAnimEvent *) { return FALSE; }
void CStaticModelEntity::TerminateEffectEvent(ULONG) {}
BOOL CStaticModelEntity::PlayingAnimsHaveEvents(void) const { return FALSE; }
