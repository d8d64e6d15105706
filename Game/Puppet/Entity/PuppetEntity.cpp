#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Game/Rules/WorldInfoEntity.h"

void CPuppetEntity::Kill(const Vector3f &vDirection, EDamageType dmt, CPuppetEntity *penInflictor) {
  QuatVect qv;
  GetPlacement(qv);
  CDamage dmg;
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
  CPuppetAnimEventHandler *paeh = en_hpaehAnimEventHandler != nullptr ? en_hpaehAnimEventHandler : &en_paehAnimEvents;
  paeh->saeh_henEntity = Handle<CEntity>(this);
  paeh->EvaluateAnimEvents(&pmi->mi_aqAnimQueue);
}

QuatVect CPuppetEntity::GetLOSPlacement(LOSRequestPurpose lrpPurpose) {
  return GetOriginPlacement(lrpPurpose == LRP_SHOOT ? 1 : 0);
}

Vector3f CPuppetEntity::GetLOSTargetPoint(LOSRequestPurpose lrpPurpose) {
  return GetTargetPoint(lrpPurpose == LRP_SHOOT ? 1 : 0);
}

void CPuppetEntity::FinishCorpse(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveCorpse(this);
  if (CMechanism *pmch = GetMechanism()) pmch->Sleep();
}

void CPuppetEntity::Teleport(const QuatVect &qvPlacement) {
  // A puppet with a model but no mechanism gives the mechanism's teleport
  // nothing to move: its placement is set directly, as for one with
  // neither, or it would stay where it was.
  if (en_pmch != nullptr || en_henRide.Get() != nullptr) {
    Teleport(qvPlacement, FALSE);
    // A teleport keeps the motion; this one arrives at rest.
    if (en_pmch != nullptr) en_pmch->SetLinearVelocity(Vector3f(0, 0, 0));
    if (en_pbo != nullptr) en_pbo->SetAngularVelocity(Vector3f(0, 0, 0));
    return;
  }
  SetPlacement(qvPlacement);
  SetLinearVelocity(0.0f, 0.0f, 0.0f);
}
