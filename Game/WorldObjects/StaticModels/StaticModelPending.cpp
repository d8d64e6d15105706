// Scaffolding: bodies still to be written, by the file that will hold them.
// Each section moves into its file as that file is written.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

// ==== StaticModelSetup.cpp / StaticModelEntity.cpp / StaticModelProperties.cpp
CStaticModelEntity::CStaticModelEntity() = default;
void CStaticModelEntity::OnUpdateProperties(CEntityProperties *pep) { SBaseEntity::OnUpdateProperties(pep); }
void CStaticModelEntity::OnBoot(void) { SBaseEntity::OnBoot(); }
void CStaticModelEntity::OnTouch(const SContactNotification &cn) { SBaseEntity::OnTouch(cn); }
BOOL CStaticModelEntity::PlaceAt(const QuatVect &qvPlacement, BOOL) {
  SetPlacement(qvPlacement);
  return TRUE;
}
void CStaticModelEntity::OrderForIteration(void) { SBaseEntity::OrderForIteration(); }
ENetBehavior CStaticModelEntity::GetNetBehavior(void) const { return SBaseEntity::GetNetBehavior(); }
FLOAT CStaticModelEntity::GetRelevantDistance(void) const { return SBaseEntity::GetRelevantDistance(); }
BOOL CStaticModelEntity::IsReplicationParent(void) const { return TRUE; }
INDEX CStaticModelEntity::HandleEvent(const CEntityEvent &ee) { return SBaseEntity::HandleEvent(ee); }
BOOL CStaticModelEntity::HasDestruction(void) { return FALSE; }
void CStaticModelEntity::Appear(void) {}
void CStaticModelEntity::Disappear(void) {}
BOOL CStaticModelEntity::IsDisappeared(void) { return FALSE; }
ULONG CStaticModelEntity::GetUsageFlags(void) const { return SBaseEntity::GetUsageFlags(); }
void CStaticModelEntity::GetUsageMessage(CString &strMessage) const { SBaseEntity::GetUsageMessage(strMessage); }
void CStaticModelEntity::EnableUsage(void) {}
void CStaticModelEntity::DisableUsage(void) {}
void CStaticModelEntity::OnAfterBeingAnalyzed(void) {}
void CStaticModelEntity::SetUsageMessage(const CString &) {}
void CStaticModelEntity::EnableAnalyzing(void) {}
void CStaticModelEntity::EnableAnalyzingWithBlacklight(void) {}
void CStaticModelEntity::DisableAnalyzing(void) {}
void CStaticModelEntity::DisableAnimationEvents(void) {}
void CStaticModelEntity::SetStretch(FLOAT) {}
BOOL CStaticModelEntity::CreateAddons_EDT(void) { return TRUE; }
BOOL CStaticModelEntity::DestroyAddons_EDT(void) { return TRUE; }
void CStaticModelEntity::SetupCollision(CModelConfiguration *) {}
void CStaticModelEntity::ReleaseMechanism(void) {}
void CStaticModelEntity::Reset(void) {}
CSoundSource *CStaticModelEntity::ObtainSoundSource(CSoundSource *&pss) { return pss; }
void CStaticModelEntity::HandOverToRenderingGroup(CStaticModelProperties *) {}
void CStaticModelEntity::HideModel(void) {}
void CStaticModelEntity::ShowModel(void) {}
void CStaticModelProperties::mdPostRead(void) { SBaseProperties::mdPostRead(); }
void CStaticModelProperties::OnPlatformMask(ULONG ulPlatformMask) { SBaseProperties::OnPlatformMask(ulPlatformMask); }
Box3f CStaticModelProperties::GetEditorBox(void) { return SBaseProperties::GetEditorBox(); }
BOOL CStaticModelProperties::SetEditorSize(const Vector3f &) { return FALSE; }
BOOL CStaticModelProperties::GetEditorSize(Vector3f &) const { return FALSE; }
BOOL CStaticModelProperties::IsImportant(void) { return FALSE; }
CModelRenderable *CStaticModelProperties::GetEntityModelRenderable(void) { return nullptr; }
BOOL CStaticModelProperties::IsModelHolder_EDT(void) { return TRUE; }
BOOL CStaticModelProperties::GetContextCommands_EDT(INDEX, CString &, CString &, CVariantList &) { return FALSE; }
BOOL CStaticModelProperties::GetExecutionCommand_EDT(CString &, CVariantList &) { return FALSE; }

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
