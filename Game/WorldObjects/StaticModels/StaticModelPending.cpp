// Scaffolding: bodies still to be written, by the file that will hold them.
// Each section moves into its file as that file is written.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

// ==== StaticModelCommands.cpp
void CStaticModelEntity::BeginLatentWait(FLOAT) {}
void CStaticModelEntity::EndLatentWait(void) {}
void CStaticModelEntity::PlayAnim(const IDENT &) {}
void CStaticModelEntity::PlayAnimStay(const IDENT &) {}
void CStaticModelEntity::PlayAnimLoop(const IDENT &) {}
CString CStaticModelEntity::PlayAnimNLoops(const IDENT &, FLOAT) { return CString(MWL_UNSET_LABEL); }
CString CStaticModelEntity::PlayAnimWait(const IDENT &, FLOAT, FLOAT) { return CString(MWL_UNSET_LABEL); }
void CStaticModelEntity::AddAnim(const IDENT &, BOOL, BOOL, FLOAT, FLOAT) {}
void CStaticModelEntity::NewClearState(FLOAT) {}
void CStaticModelEntity::NewClonedState(FLOAT) {}
void CStaticModelEntity::RandomizeAnimations(FLOAT, FLOAT, FLOAT, FLOAT, FLOAT) {}
void CStaticModelEntity::EndLatentAnim(void) {}
void CStaticModelEntity::SetOrvantaModel(CModelConfiguration *, const IDENT &) {}
void CStaticModelEntity::ExecutePlayCommand(void) {}
void CStaticModelEntity::ResetCommand(void) {}
void CStaticModelEntity::CheckMacroControl(const char *) const {}

// ==== StaticModelReplication.cpp
void CStaticModelEntity::CorrectClientAnimation(void) {}
void CStaticModelEntity::PrepareNetSync(void) { SBaseEntity::PrepareNetSync(); }
void CStaticModelEntity::ApplyReceivedState(INDEX iArgument) { SBaseEntity::ApplyReceivedState(iArgument); }
FLOAT CStaticModelEntity::GetAnimOffset(const IDENT &) const { return 0.0f; }
void CStaticModelEntity::ReplayCommand(void) {}

// ==== StaticModelAnimEvents.cpp
void CStaticModelEntity::StopAnim(const IDENT &) {}
void CStaticModelEntity::StopAllAnims(void) {}
void CStaticModelEntity::RemoveAnim(const IDENT &) {}
