/*
 * Supplies the default behaviour shared by game entities: mostly empty hooks and neutral answers,
 * with working code for damage, attachments, destruction, stepping and script calls. Damage passes
 * through a preprocessing step that pushes the hit body and then reaches the entity's own
 * reaction, which clients skip. Destruction runs from the children to the entity itself and ends
 * with an event for scripts; the children are found through the aspect tree. The script-callable
 * forms wrap the ordinary methods, returning results by value or converting units.
 */
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Entities/RelatedEntities.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/GlobalGameParams.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"

// Both groups must match independently. Flags that share two difficulties with the filter but no
// game type fail, as do flags with no difficulty set.
BOOL enSpawnFlagsPass(ULONG ulSpawnFlags, ULONG ulFilter) {
  const ULONG ulActive = ulSpawnFlags & ulFilter;
  return (ulActive & SPF_MASK_DIFFICULTY) != 0 && (ulActive & SPF_MASK_GAMETYPE) != 0;
}

QuatVect enMatrixToPlacement(const Matrix34f &m) {
  return QuatVect(mthMatrixToQuaternion(m.Rotation()), m.Translation());
}

// ---- Reflection ----

void CBaseEntity::mdPostCopy(void) {
  // Rendering is brought up to date before the base class finishes the copy, so UpdateRendering
  // must not rely on work done in CEntity::mdPostCopy.
  UpdateRendering();
  CEntity::mdPostCopy();
}

void CBaseEntity::mdPostRead(void) {
  UpdateRendering();
  // The script hook runs after rendering was updated and before the base class's own step.
  mdScriptPostRead();
  CEntity::mdPostRead();
}

// ---- Life ----

void CBaseEntity::OnCreate(CEntityProperties *pep) {
  CEntity::OnCreate(pep);
  // The cast gives null for missing properties or ones of another type; the spawn flags then keep
  // their present value.
  if (CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pep)) en_ulSpawnFlags = pbp->ep_ulSpawnFlags;
}

// Runs the creation code again on an entity that already exists, so OnCreate must cope with state
// left from the first time.
void CBaseEntity::Reinitialize(CEntityProperties *pep) { OnCreate(pep); }

void CBaseEntity::CheckSpawnFlags(void) {
  // The running game's active spawn flags; without a game nothing is
  // filtered.
  const CGameProjectInstance *pgpi = dynamic_cast<const CGameProjectInstance *>(appGetCurrentState());
  if (pgpi == nullptr) return;
  // The deletion comes last on purpose: nothing may use the entity after it, and callers must
  // expect it to be gone.
  if (!enSpawnFlagsPass(en_ulSpawnFlags, pgpi->pi_ulActiveSpawnFlags)) Delete();
}

ENetBehavior CBaseEntity::GetNetBehavior(void) const { return NEB_NONE; }

// ---- Models and attachments ----

CModelRenderable *CBaseEntity::GetModelRenderable(void) { return nullptr; }

BOOL CBaseEntity::GetAttachmentAbsolutePlacement(const IDENT &idAttachment, Matrix34f &mPlacement) {
  const CModelRenderable *pmr = GetModelRenderable();
  // Without a model the result is FALSE and mPlacement keeps what the caller put in it.
  return pmr != nullptr && pmr->GetAttachmentPlacement(idAttachment, mPlacement, TRUE);
}

BOOL CBaseEntity::GetAttachmentRelativePlacement(const IDENT &idAttachment, Matrix34f &mPlacement) {
  const CModelRenderable *pmr = GetModelRenderable();
  return pmr != nullptr && pmr->GetAttachmentPlacement(idAttachment, mPlacement, FALSE);
}

void CBaseEntity::ShowAttachment(const IDENT &idAttachment) {
  CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr) return;
  CModelConfigChild *pmccFound = CModelConfiguration::FindAttachment(pmi->GetConfiguration(), idAttachment);
  if (pmccFound == nullptr) return;
  // A copy is attached and the configuration's own child stays untouched. This matters because
  // HideAttachment deletes the child it takes off.
  CModelConfigChild *pmcc = CModelConfigChild::CreateAttachedCopy(pmccFound);
  // The copy gets the attachment's name so that HideAttachment can look it up by the same name.
  pmcc->SetName(idAttachment);
  pmi->AddChild(pmcc);
}

void CBaseEntity::HideAttachment(const IDENT &idAttachment) {
  CModelInstance *pmi = GetModelInstance();
  if (pmi == nullptr) return;
  CModelConfigChild *pmcc = pmi->FindAttachedChild(idAttachment);
  if (pmcc == nullptr) return;
  // Detached first and deleted second, so the instance is not left holding a deleted child.
  pmi->RemoveChild(pmcc);
  CModelConfigChild::DeleteObject(pmcc);
}

void CBaseEntity::GetThreatSoundOrigin(Vector3f &vOrigin) const {
  QuatVect qv;
  GetPlacement(qv);
  vOrigin = qv.v;
}

BOOL CBaseEntity::IsAimable(void) const { return FALSE; }
BOOL CBaseEntity::IsAutoAimable(void) const { return FALSE; }

// Goes straight to OnReceiveDamage: there is no impulse and no check for a client, unlike in
// ReceiveDamage. The answer is TRUE whatever the entity does with the damage.
BOOL CBaseEntity::InflictDamage_EDT(SLONG slAmount) {
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  dmg.dmg_eType = DMT_IMPACT;
  OnReceiveDamage(dmg);
  return TRUE;
}

void CBaseEntity::mdScriptPostRead(void) {}
void CBaseEntity::OnShutDown(void) {}
void CBaseEntity::OnBoot(void) {}

// ---- Damage ----

void CBaseEntity::ReceiveDamage(CDamage &dmg) {
  // The preprocessing, and with it the impulse, also runs on clients; only the reaction to the
  // damage is kept from them. The damage is passed by reference, so changes made here reach
  // OnReceiveDamage.
  PreprocessDamage(dmg);
  if (!netIsClient()) OnReceiveDamage(dmg);
}

FLOAT CBaseEntity::GetDamageImpulseMultiplier(void) const { return 1.0f; }

void CBaseEntity::PreprocessDamage(CDamage &dmg) {
  const Vector3f vZero(0, 0, 0);
  // Damage without a direction, or with an amount of zero or less, gives no push.
  if (dmg.dmg_slAmount <= 0 || dmg.dmg_vDirection == vZero) return;
  const FLOAT fTypeFactor = dmtGetDescriptor(dmg.dmg_eType).dtd_fImpulseFactor;
  // The push goes to the body of the aspect that was hit, which need not be the entity's main one.
  // If the hit object is gone or has no body, the damage itself still goes on.
  CBody *pbd = phyGetBodyOfAspect(dmg.dmg_hasHitObject.Get());
  if (pbd == nullptr) return;
  // Without the game's parameters damage has no kinetic energy to give.
  const CGlobalGameParams *pggp = ggpGetGlobalGameParams();
  if (pggp == nullptr) return;
  // The lift tilts the push upwards without making it stronger, since the sum is normalized below.
  // Direction (1, 0, 0) with a lift of 0.5 gives (1, 0.5, 0), normalized to about (0.89, 0.45, 0).
  const Vector3f vLift = Vector3f(0, 1, 0) * (pggp->ggp_fDamageKineticEnergyUpRatio * dmg.dmg_fLiftFactor);
  const Vector3f vSum = dmg.dmg_vDirection + vLift;
  // The lift can cancel the direction, as (0, -1, 0) does with a lift of 1. Normalizing that zero
  // vector would divide by zero, so the impulse becomes zero instead.
  const Vector3f vDir = LengthSquared(vSum) > 0.0f ? Normalize(vSum) : vZero;
  // The size is a plain product: a conversion factor of 2, 50 points of damage, a multiplier of 1
  // and a type factor of 0.5 give 50.
  const FLOAT fMagnitude = pggp->ggp_fDamageToKineticEnergyConversionFactor * (FLOAT)dmg.dmg_slAmount *
                           GetDamageImpulseMultiplier() * fTypeFactor;
  ApplyDamageImpulse(pbd, dmg.dmg_vHitPosition, vDir * fMagnitude);
}

void CBaseEntity::ApplyDamageImpulse(CBody *pbd, const Vector3f &vPosition, const Vector3f &vImpulse) {
  if (pbd != nullptr) pbd->ApplyImpulse(vPosition, vImpulse);
}

void CBaseEntity::OnReceiveDamage(CDamage &) {}
CChapterInfoEntity *CBaseEntity::GetChapter(void) { return nullptr; }
void CBaseEntity::UpdateRendering(void) {}

// ---- Usage ----

ULONG CBaseEntity::GetManipulationFlags(void) const { return 0; }

ULONG CBaseEntity::GetUsageFlags(void) const {
  // Keeps just the flags that concern use and analysis. OMF_SHOW_MESSAGE or other bits outside the
  // mask do not make an object count as usable.
  return GetManipulationFlags() & (OMF_MASK_USABLE | OMF_CAN_BE_ANALYZED | OMF_CAN_BE_ANALYZED_WITH_BLACKLIGHT);
}

void CBaseEntity::GetUsageMessage(CString &strMessage) const {
  const ULONG ulFlags = GetManipulationFlags();
  // Cleared before the tests, so a caller's old text does not survive when there is nothing to
  // show.
  strMessage = CString();
  if (!(ulFlags & OMF_SHOW_MESSAGE)) return;
  // Using wins over taking when both flags are set. With neither, the message stays empty even
  // though OMF_SHOW_MESSAGE is set.
  if (ulFlags & OMF_CAN_BE_USED) {
    strMessage = strTranslate("RORUObjectActionMessage.UseButtonToUse=Press {plcmdUse} to use");
  } else if (ulFlags & OMF_CAN_BE_TAKEN) {
    strMessage = strTranslate("RORUObjectActionMessage.UseButtonToTake=Press {plcmdUse} to take");
  }
}

void CBaseEntity::EnableUsage(void) {}
void CBaseEntity::DisableUsage(void) {}

// An entity without a model renderable counts as not visible, the same as one whose model is
// hidden.
BOOL CBaseEntity::HasVisibleModel(void) {
  const CModelRenderable *pmr = GetModelRenderable();
  return pmr != nullptr && !pmr->IsHidden();
}

void CBaseEntity::HideItemToBeUsed(void) {}

CModelInstance *CBaseEntity::GetModelInstance(void) {
  const CModelRenderable *pmr = GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

void CBaseEntity::GetPlacementMatrix(Matrix34f &mPlacement) const {
  QuatVect qv;
  GetPlacement(qv);
  mPlacement = qv.ToMatrix();
}

void CBaseEntity::SetSpawnSource(CEntity *) {}
void CBaseEntity::RequestSpawnSource(CEntity *) {}
void CBaseEntity::RefindCameras(void) {}
BOOL CBaseEntity::Teleport(const QuatVect &, BOOL) { return FALSE; }
void CBaseEntity::ActivateBy(CEntity *) {}
void CBaseEntity::Appear(void) {}
void CBaseEntity::Disappear(void) {}
void CBaseEntity::OnAfterBeingAnalyzed(void) {}
BOOL CBaseEntity::IsReplicationParent(void) const { return FALSE; }
// The entity offers itself only; an entity with others attached to it has to add those itself.
void CBaseEntity::GatherRelatedEntities(CRelatedEntities &re) { re.AddIfOfClass(this); }

// ---- Mechanism and velocities ----

CMechanism *CBaseEntity::GetMechanism(void) { return nullptr; }

void CBaseEntity::GetMechanismBoundingBox(Box3f &boxBounds) const { GetBoundingBox(boxBounds); }

// An entity without a mechanism has mass 0, so callers must not divide by the result unchecked.
FLOAT CBaseEntity::GetMechanismMass(void) {
  const CMechanism *pmech = GetMechanism();
  return pmech != nullptr ? pmech->GetMass() : 0.0f;
}

void CBaseEntity::GetLinearVelocity(Vector3f &vVelocity) {
  const CMechanism *pmech = GetMechanism();
  vVelocity = pmech != nullptr ? pmech->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void CBaseEntity::GetAngularVelocity(Vector3f &vVelocity) { vVelocity = Vector3f(0, 0, 0); }
void CBaseEntity::SetLinearVelocity(FLOAT, FLOAT, FLOAT) {}
void CBaseEntity::SetAngularVelocity(FLOAT, FLOAT, FLOAT) {}
// Only the velocity is used here; the other arguments have no effect.
void CBaseEntity::Launch(const Vector3f &vVelocity, FLOAT, FLOAT, FLOAT, BOOL) {
  SetLinearVelocity(vVelocity.x, vVelocity.y, vVelocity.z);
}

// ---- Placing by a holder ----

Matrix34f CBaseEntity::GetModelOffsetMatrix(void) { return Matrix34f::Identity(); }
BOOL CBaseEntity::PlaceAt(const QuatVect &, BOOL) { return FALSE; }

// ---- Destruction ----

void CBaseEntity::DestroySelf(void) { Destroy(1); }
void CBaseEntity::OnDestroy(INDEX) {}
void CBaseEntity::OnTaken(void) {}
void CBaseEntity::OnThrown(void) {}
void CBaseEntity::OnPickedAsTool(void) {}

void CBaseEntity::StopParticleEffect(CEffectRenderable *per) {
  if (per != nullptr) per->StopEffect();
}
FLOAT CBaseEntity::GetParticleEffectDuration(CEffectRenderable *per) {
  return per != nullptr ? per->GetExistanceTime() : 0.0f;
}
void CBaseEntity::RestartParticleEmission(CEffectRenderable *per, BOOL bStartValue) {
  if (per != nullptr) per->EnableEmitting(bStartValue ? 1 : 0);
}
void CBaseEntity::OnReleasedAsTool(void) {}
BOOL CBaseEntity::ForcesPiercingProjectileToExplode(void) const { return FALSE; }
FLOAT CBaseEntity::GetPiercingProjectileResilience(void) const { return -1.0f; }
void CBaseEntity::BeDestroyedByPeircingProjectile(CEntity *, const Vector3f &, const Vector3f &, FLOAT, INDEX) {}
void CBaseEntity::BeDestroyedByPeircingProjectile(const Vector3f &, const IDENT &, CEntity *) {}
BOOL CBaseEntity::IsDestroyed(void) const { return FALSE; }
void CBaseEntity::KillFromDirection(FLOAT, FLOAT, FLOAT, const IDENT &, CEntity *) {}

// ---- Line of sight ----

QuatVect CBaseEntity::GetLOSPlacement(LOSRequestPurpose) { return QuatVect::Identity(); }
Vector3f CBaseEntity::GetLOSTargetPoint(LOSRequestPurpose) { return Vector3f(0, 0, 0); }
void CBaseEntity::OnLOSClear(CLOSRequest &) {}
void CBaseEntity::OnLOSBlocked(CLOSRequest &) {}

// ---- Non-virtual ----

void CBaseEntity::StartStepping(INDEX iPrecedence) {
  // The stepper is registered with the scripting domain current at the time of the call, and
  // without one nothing happens. StopStepping has to run while the same domain is current, or it
  // asks the wrong one.
  if (CScriptingDomain *psd = wldGetCurrentScriptingDomain()) psd->AddStepper(this, iPrecedence);
}

void CBaseEntity::StopStepping(void) {
  if (CScriptingDomain *psd = wldGetCurrentScriptingDomain()) psd->RemoveStepper(this);
}

BOOL CBaseEntity::IsStepping(void) {
  const CScriptingDomain *psd = wldGetCurrentScriptingDomain();
  return psd != nullptr && psd->IsStepper(this);
}

void CBaseEntity::Destroy(INDEX iReason) {
  // Keeps a second call from repeating the destruction, provided the class reports its state
  // through IsDestroyed; the default there answers FALSE.
  if (IsDestroyed()) return;
  // The children go before the entity's own OnDestroy, while the aspects that lead to them are
  // still in place. They get reason 1 whatever reason this entity was given.
  DestroyChildren(1);
  OnDestroy(iReason);
  // Without a script interface no script can wait for the event.
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT("Destroyed"));
}

void CBaseEntity::DestroyChildren(INDEX iReason) {
  CDynamicContainer<CBaseEntity> cenChildren;
  CollectChildEntities(cenChildren);
  // A child's destruction may delete other children: each is looked up
  // again through its handle.
  CStaticStackArray<Handle<CBaseEntity>> ahenChildren;
  // All handles are taken before the first child is destroyed, while the collected pointers are
  // still valid.
  for (INDEX i = 0; i < cenChildren.Count(); i++) ahenChildren.Push(Handle<CBaseEntity>(cenChildren[i]));
  for (INDEX i = 0; i < ahenChildren.Count(); i++) {
    // A null handle means that an earlier child took this one with it.
    if (CBaseEntity *pen = ahenChildren[i].Get()) pen->Destroy(iReason);
  }
}

namespace {
// Siblings are walked by the loop and deeper levels by recursion, but only through the entity's
// own aspects. If A's aspect has the children a (owned by A, with C's aspect below it) and b
// (owned by B, with D's aspect below it), the result is C and B. D is left to B's own destruction.
void CollectChildEntitiesBelow(CBaseEntity *penSelf, CAspect *pas, CDynamicContainer<CBaseEntity> &cenChildren) {
  for (; pas != nullptr; pas = pas->as_pasNextSibling) {
    CEntity *penOwner = pas->as_penOwner;
    if (penOwner == penSelf) {
      CollectChildEntitiesBelow(penSelf, pas->as_pasFirstChild, cenChildren);
    } else if (CBaseEntity *penChild = dynamic_cast<CBaseEntity *>(penOwner)) {
      // An entity may hang here with several aspects; it is added once, so it is destroyed once.
      if (!cenChildren.Contains(penChild)) cenChildren.Add(penChild);
    }
  }
}
}  // namespace

void CBaseEntity::CollectChildEntities(CDynamicContainer<CBaseEntity> &cenChildren) {
  CDynamicContainer<CAspect> caAspects;
  CollectAspects(caAspects);
  for (INDEX i = 0; i < caAspects.Count(); i++) {
    CAspect *pas = caAspects[i];
    // Aspects that belong to other entities are passed over, so the search starts from this
    // entity's own aspects alone.
    if (pas == nullptr || pas->as_penOwner != this) continue;
    // Starts at the first child, so siblings of a collected aspect are not taken for children. A
    // nested aspect that is itself in the list is walked twice, which the check for duplicates
    // makes harmless.
    CollectChildEntitiesBelow(this, pas->as_pasFirstChild, cenChildren);
  }
}

// ---- Script-callable forms ----

void CBaseEntity::ScriptDelete(void) { Delete(); }

// Returns by value what GetPlacement writes through a reference, for callers in scripts.
QuatVect CBaseEntity::ScriptGetPlacement(void) {
  QuatVect qv;
  GetPlacement(qv);
  return qv;
}

void CBaseEntity::ScriptSetPlacement(const QuatVect &qvPlacement) { SetPlacement(qvPlacement); }

Vector3f CBaseEntity::ScriptGetLinearVelocity(void) {
  Vector3f v;
  GetLinearVelocity(v);
  return v;
}

Vector3f CBaseEntity::ScriptGetAngularVelocity(void) {
  Vector3f v;
  GetAngularVelocity(v);
  return v;
}

void CBaseEntity::ScriptSetLinearVelocity(const Vector3f &vVelocity) {
  SetLinearVelocity(vVelocity.x, vVelocity.y, vVelocity.z);
}

void CBaseEntity::ScriptSetAngularVelocity(const Vector3f &vAngVelocity) {
  // Degrees to radians, in the two factors scripts have always been given.
  const FLOAT fPi = 3.1415927f, fInv180 = 0.0055555557f;
  // 90 degrees per second becomes 90 * 3.1415927 * 0.0055555557, about 1.5708 radians per second.
  // GetAngularVelocity's result is not converted back in ScriptGetAngularVelocity.
  SetAngularVelocity(vAngVelocity.x * fPi * fInv180, vAngVelocity.y * fPi * fInv180, vAngVelocity.z * fPi * fInv180);
}

QuatVect CBaseEntity::ScriptGetAttachmentAbsolutePlacement(const IDENT &idAttachment) {
  // Starts as the identity, because a missing model leaves the matrix untouched. The script then
  // gets the identity placement and no sign that the lookup failed.
  Matrix34f m = Matrix34f::Identity();
  GetAttachmentAbsolutePlacement(idAttachment, m);
  return enMatrixToPlacement(m);
}

QuatVect CBaseEntity::ScriptGetAttachmentRelativePlacement(const IDENT &idAttachment) {
  Matrix34f m = Matrix34f::Identity();
  GetAttachmentRelativePlacement(idAttachment, m);
  return enMatrixToPlacement(m);
}

Handle<CBaseEntity> CBaseEntity::GetParent(const IDENT &idName) {
  const CAspect *pas = GetAspect(idName);
  // An unknown aspect name and an aspect that is a root both give the empty handle.
  if (pas == nullptr || pas->as_pasParent == nullptr) return Handle<CBaseEntity>();
  // The parent is the owner of the aspect directly above. This may be the entity itself, when the
  // named aspect hangs below another of its own; an owner that is no CBaseEntity gives an empty
  // handle.
  return Handle<CBaseEntity>(dynamic_cast<CBaseEntity *>(pas->as_pasParent->as_penOwner));
}

// Sets only the amount and leaves the damage type at the default of CDamage. Like
// InflictDamage_EDT it calls OnReceiveDamage directly, so no impulse is given.
void CBaseEntity::InflictDamage(SLONG slAmount) {
  CDamage dmg;
  dmg.dmg_slAmount = slAmount;
  OnReceiveDamage(dmg);
}

void CBaseEntity::InflictDamageOfType(const CString &strDamageType, SLONG slAmount) {
  // The type names are taken from the reflected enumeration, so the names scripts may use follow
  // its entries.
  const CDataType *pdt = mdFindDataType(IDENT("EDamageType"));
  // The kind has to be checked before the static_cast below, which does no check of its own.
  if (pdt != nullptr && pdt->dt_slKind == DTK_VALUEFIELD) {
    const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(pdt);
    for (INDEX i = 0; i < pdtvf->dtvf_ctEntries; i++) {
      const CDataType_ValueFieldEntry &vfe = pdtvf->dtvf_avfeEntries[i];
      // Upper and lower case are treated alike. Entries without a display text are skipped, so an
      // empty name from a script cannot match one of them.
      if (vfe.vfe_strDisplayText.IsEmpty() || strCompareNoCase(vfe.vfe_strDisplayText.ConstData(), strDamageType.ConstData()) != 0) {
        continue;
      }
      CDamage dmg;
      dmg.dmg_slAmount = slAmount;
      dmg.dmg_eType = (EDamageType)vfe.vfe_slValue;
      OnReceiveDamage(dmg);
      // The first match ends the search, so the damage is dealt once even if two entries share a
      // text.
      return;
    }
  }
  // Reached when no entry matches and also when the enumeration is not registered; no damage is
  // dealt in either case.
  conError("macInflictDamageOfType() error. Uknown damage type: \"%1\"\n", strDamageType);
}

CString CBaseEntity::GetName(void) { return en_strName; }
