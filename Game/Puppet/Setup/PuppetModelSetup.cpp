// The puppet's model: which one it shows, how large, and the renderable
// that shows it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"

CString CPuppetEntity::GetDefaultEditorModel(void) {
  return CString("VEDOContent/BrovikEditor/Models/Default/Box.mdl");
}

Ptr<CModelConfiguration> CPuppetEntity::GetModel(void) {
  if (en_pmcInstanceModel.Get() != nullptr) return en_pmcInstanceModel;
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) {
    if (ppp->pp_pbpBody.pbp_pmcModel.Get() != nullptr) return ppp->pp_pbpBody.pbp_pmcModel;
  }
  const CString strEditorModel = GetDefaultEditorModel();
  return resObtainModelConfiguration(strSkipFileNameMarker(strEditorModel.ConstData()), 0);
}

IDENT CPuppetEntity::GetCollisionCategoryName(void) {
  switch (en_bcBarrierCollision) {
    case BC_PASS_THROUGH_BARRIER: return IDENT("character_through_barrier");
    case BC_BLOCKED_BY_CUSTOM_BARRIER: return IDENT("character_blocked_by_custom_barrier");
    default: return IDENT("character");
  }
}

void CPuppetEntity::SetCollisionCategory(const IDENT &idCategory) {
  if (en_pmch == nullptr) return;
  en_pmch->SetCollisionType(idCategory);
  en_idLastSetCollisionCategory = idCategory;
}

void CPuppetEntity::SetupModel(const QuatVect &qvPlacement) {
  ResetTouchState();
  en_vDesiredTempoAbs = Vector3f(0, 0, 0);
  en_vLastDesiredTempoAbs = Vector3f(0, 0, 0);
  en_vDesiredLookDirEul = Vector3f(0, 0, 0);
  en_fPitchAddedToDesiredLookDirEul = 0.0f;
  en_tmLastFloorTouch = Time{0};
  ReleaseMechanismAndModel();

  en_pre = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  // A template shows its model only while editing.
  if (IsTemplate()) en_pre->as_ulFlags |= ASF_EDITOR_RENDERABLE;
  Ptr<CModelConfiguration> pmc = GetModel();
  en_pre->SetModelConfiguration(pmc.Get());
  const FLOAT fStretch = GetEffectStretch();
  en_pre->SetStretch(Vector3f(fStretch, fStretch, fStretch));
  en_pre->as_penOwner = this;
  en_pre->Activate();
  en_pre->SetAbsolutePlacement(qvPlacement);
  // Asked in every view, so that the puppet's own view can leave it out
  // (IsRenderableVisible); its shadow there is left out by the shadow pass.
  en_pre->as_ulFlags |= ASF_CAST_SHADOW | ASF_AMBIENT_SHADOW | ASF_VIS_CONDITIONAL;
  en_pre->mr_vAmbientBias = Vector3f(en_vAmbientBias.r, en_vAmbientBias.g, en_vAmbientBias.b);

  if (!IsTemplate()) {
    ReSetMechanism();
    Teleport(qvPlacement, FALSE);
    StopMoving();
  }
}

void CPuppetEntity::ReleaseMechanismAndModel(void) {
  DeleteCurrentMechanism(TRUE);
  if (CEffectRenderable *per = en_hfxAlive) {
    // Under the model renderable it goes with it; a loose one goes alone.
    if (per->as_pasParent == nullptr) per->DeleteSubtree();
  }
  en_hfxAlive = nullptr;
  // The light hangs under the model renderable: it goes now, not behind
  // the component's back.
  RemoveFastLight();
  if (en_pre != nullptr) {
    CModelRenderable *pre = en_pre;
    en_pre = nullptr;
    pre->DeleteSubtree();
  }
}

// Seen from its own eyes the body would fill the view (the eyes sit inside
// the head); mirrors clear the viewer and still show it.
BOOL CPuppetEntity::IsRenderableVisible(CRenderable *pre) {
  if (pre != nullptr && pre == en_pre && renGetViewerEntity() == this) return FALSE;
  return SBaseEntity::IsRenderableVisible(pre);
}
