#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage.h"
#include "Game/Puppet/CharacterTool.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Game/Rules/WorldInfoEntity.h"

void CPuppetEntity::RenderView(void) {
  renSetViewerEntity(this);
  renRenderView();
}

void CPuppetEntity::OnStep(void) { EvaluateAnimEvents(); }

void CPuppetEntity::Kill(const Vector3f &vDirection, EDamageType dmt, CPuppetEntity *penInflictor) {
  QuatVect qv;
  GetPlacement(qv);
  SDamage dmg;
  dmg.dmg_vDirection = vDirection;
  dmg.dmg_vHitPosition = qv.v;
  dmg.dmg_slAmount = 0x7FFFFFFF;
  dmg.dmg_eType = dmt;
  dmg.dmg_henInflictor = penInflictor != nullptr ? penInflictor : this;
  ReceiveDamage(dmg);
}

void CPuppetEntity::EvaluateAnimEvents(void) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelInstance *pmi = pmr != nullptr ? pmr->GetModelInstance() : nullptr;
  if (pmi == nullptr) return;
  // A copied puppet carries its original's handle; the handler acts for this one.
  en_paehAnimEvents.saeh_henEntity = Handle<CEntity>(this);
  en_paehAnimEvents.EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
}

QuatVect CPuppetEntity::GetLOSPlacement(LOSRequestPurpose) {
  QuatVect qv;
  GetPlacement(qv);
  return qv;
}

Vector3f CPuppetEntity::GetLOSTargetPoint(LOSRequestPurpose) {
  if (CModelRenderable *pmr = GetModelRenderable()) return pmr->as_qvAbsPlacement.v;
  QuatVect qv;
  GetPlacement(qv);
  return qv.v;
}

void CPuppetEntity::Blast(const IDENT &, const IDENT &) {}
void CPuppetEntity::MaterialEffect(const IDENT &, const IDENT &) {}
void CPuppetEntity::MeleeBlast(const IDENT &) {}
void CPuppetEntity::ReleaseSpawnee(const IDENT &) {}
void CPuppetEntity::DrawTool(FLOAT, ULONG, CCharacterTool *) {}
void CPuppetEntity::StoreTool(FLOAT, ULONG) {}
void CPuppetEntity::AttachTool(FLOAT, ULONG) {}
void CPuppetEntity::DetachTool(ULONG) {}
void CPuppetEntity::ThrowToolsUponDeath(void) {}
void CPuppetEntity::Explode(void) {}

void SPuppet::Appear(CPuppetEntity *penPuppet) {
  CModelRenderable *pmr = penPuppet != nullptr ? penPuppet->GetModelRenderable() : nullptr;
  if (pmr != nullptr) pmr->Show();
}

void SPuppet::Disappear(CPuppetEntity *penPuppet) {
  CModelRenderable *pmr = penPuppet != nullptr ? penPuppet->GetModelRenderable() : nullptr;
  if (pmr != nullptr) pmr->Hide();
}

FLOAT CPuppetEntity::GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return 1.0f;
  FLOAT fStretch = ppp->pfx_fMaterialEffectStretch;
  for (INDEX i = 0; i < ppp->pfx_amesCustomMaterialStretches.Count(); i++) {
    if (ppp->pfx_amesCustomMaterialStretches[i].mes_idMaterialEffectType == idMaterialEffectType) {
      fStretch = ppp->pfx_amesCustomMaterialStretches[i].mes_fStretch;
      break;
    }
  }
  return fStretch * en_fStretch;
}

CDataType *CPuppetParams::mdGetDataType(void) const { return mdTypeOf<CPuppetParams>(); }
CDataType *CCharacterTool::mdGetDataType(void) const { return mdTypeOf<CCharacterTool>(); }

static constexpr SDeclMember _admPuppetParams[] = {
  MD_MEMBER(CPuppetParams, php_fHealthBarSize, "FLOAT").Display("Health bar size"),
  MD_MEMBER(CPuppetParams, php_fHealthBarCullingDistance, "FLOAT").Display("Health bar culling distance"),
  MD_MEMBER(CPuppetParams, pfx_fMaterialEffectStretch, "FLOAT").Display("Material effects stretch"),
  MD_MEMBER(CPuppetParams, pfx_amesCustomMaterialStretches, mdByIndex(0))
    .Display("Custom material effects stretch override"),
  MD_MEMBER(CPuppetParams, pp_mppMiscPuppetParams, "CMiscPuppetParams").Display("Misc puppet params"),
  MD_MEMBER(CPuppetParams, pp_faaFoeAssigning, "CFoeAssigning").Display("Foe assigning"),
};
static constexpr SDeclEnumEntry _adeeFoeTableInterpreter[] = {
  {FTI_EXCLUDE, "FTI_EXCLUDE", "Can't attack foe table entries"},
  {FTI_INCLUDE, "FTI_INCLUDE", "Can attack foe table entries"},
};
static constexpr SDeclMember _admFoeAssigning[] = {
  MD_MEMBER(CFoeAssigning, fa_ftiFoeTableInterpreter, "FoeTableInterpreter").Display("Foe table interpreter"),
  MD_MEMBER(CFoeAssigning, fa_aidFoeTable, mdByIndex(2)).Display("Foe table"),
};
static constexpr SDeclMember _admMiscPuppetParams[] = {
  MD_MEMBER(CMiscPuppetParams, mpp_slScore, "SLONG").Display("Score"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxRideIcon, mdByIndex(1)).Display("Ride icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxRideAmmoIcon, mdByIndex(1)).Display("Ride ammo icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxBossIcon, mdByIndex(1)).Display("Boss icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_strBossName, "CString").Display("Boss name"),
  MD_MEMBER(CMiscPuppetParams, mpp_fSniperDamageMultiplier, "FLOAT").Display("Sniper damage multiplier"),
  MD_MEMBER(CMiscPuppetParams, mpp_bCountsAsKill, "BOOL").Display("Counts as kill"),
};
static constexpr SDeclMember _admMaterialEffectStretch[] = {
  MD_MEMBER(CMaterialEffectStretch, mes_idMaterialEffectType, "IDENT").Display("Effect type"),
  MD_MEMBER(CMaterialEffectStretch, mes_fStretch, "FLOAT").Display("Stretch"),
};
static constexpr SDeclRecord _adrPuppetParams[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CMaterialEffectStretch>", "CMaterialEffectStretch"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(2, "CStaticStackArray<IDENT>", "IDENT"),
  mdEnum<FoeTableInterpreter>("FoeTableInterpreter", _adeeFoeTableInterpreter),
  mdStruct<CFoeAssigning>("CFoeAssigning").Members(_admFoeAssigning),
  mdStruct<CMaterialEffectStretch>("CMaterialEffectStretch").Members(_admMaterialEffectStretch),
  mdStruct<CMiscPuppetParams>("CMiscPuppetParams").Members(_admMiscPuppetParams),
  mdStruct<CPuppetParams>("CPuppetParams").Base("CResource").Members(_admPuppetParams),
  mdStruct<CCharacterTool>("CCharacterTool").Base("CResource"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetParams", _adrPuppetParams);

void CPuppetEntity::FinishCorpse(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveCorpse(this);
  if (CMechanism *pmch = GetMechanism()) pmch->Sleep();
}

BOOL CFoeAssigning::AllowsAttacking(const IDENT &idPuppet) const {
  BOOL bListed = FALSE;
  for (INDEX i = 0; i < fa_aidFoeTable.Count() && !bListed; i++) bListed = fa_aidFoeTable[i] == idPuppet;
  return fa_ftiFoeTableInterpreter == FTI_INCLUDE ? bListed : !bListed;
}

void CPuppetEntity::SetBrain(CEntity *penBrain) { en_henBrain = penBrain; }

void CPuppetEntity::Teleport(const QuatVect &qvPlacement) {
  SetPlacement(qvPlacement);
  SetLinearVelocity(0.0f, 0.0f, 0.0f);
}
