/*
 * Does the per-entity work of the world passes and runs the closest-entity searches for scripts. A
 * caller fills in the fields of an iterator, a pass hands it the entities one by one through
 * Visit, and the results are read from its fields afterwards. The shut-down and boot passes are
 * linked by BEF_SHUTEDDOWN: the first sets it, the second boots just the entities that carry it
 * and then clears it. The searches build a new iterator for each call, because the best distance
 * and the result build up during a pass.
 */
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Passes/BootSelection.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "ScriptLua/Entities/ScriptEntity.h"

// The position of the entity's placement.
static Vector3f EntityPosition(CEntity *pen) {
  QuatVect qv;
  pen->GetPlacement(qv);
  return qv.v;
}

// Whether the entity's class is the named one or derives from it; a name no
// class has matches nothing.
static BOOL IsOfClass(CEntity *pen, const IDENT &idClassName) {
  // An empty name is turned away before the registry is asked. An unknown name gives a null type
  // and also matches nothing, without an error line.
  if (idClassName.IsEmpty()) return FALSE;
  CDataType *pdtClass = mdFindDataType(idClassName);
  return pdtClass != nullptr && mdIsDerivedFrom(pen->mdGetDataType(), pdtClass);
}

void COnShutDownIterator::Visit(CEntity *pen) {
  CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(pen);
  if (pbe == nullptr) return;
  // The handle is taken before OnShutDown because pbe may point at a deleted entity afterwards;
  // the handle tells whether it is still there.
  const Handle<CEntity> hen(pen);
  pbe->OnShutDown();
  // A shut-down that deleted the entity leaves nothing to mark.
  if (hen.Get() != nullptr) pbe->en_ulBaseFlags |= BEF_SHUTEDDOWN;
}

// An entity is booted when it is not on the keep list, its chapter is not excluded and it was shut
// down before. Without the flag test, entities that are already running would get OnBoot again.
void COnBootIterator::Visit(CEntity *pen) {
  CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(pen);
  if (pbe == nullptr) return;
  CChapterInfoEntity *penBooted = dynamic_cast<CChapterInfoEntity *>(obi_henChapter.Get());
  CChapterInfoEntity *penChapter = pbe->GetChapter();
  // A kept entity leaves here with its flags untouched, so one marked as shut down stays marked.
  if (bootKeepsEntity(obi_pwieWorldInfo, obi_pbklKeepList, pen)) return;
  // With no chapter being booted, or for an entity without a chapter, there is nothing to exclude
  // and the entity counts as booted. The order of the tests also keeps null chapters away from
  // bootIsChapterExcluded.
  const BOOL bBooted = penBooted == nullptr || penChapter == nullptr ||
                       !bootIsChapterExcluded(obi_pwieWorldInfo, penChapter, penBooted);
  if (!bBooted || !(pbe->en_ulBaseFlags & BEF_SHUTEDDOWN)) return;
  const Handle<CEntity> hen(pen);
  pbe->OnBoot();
  // Clearing the mark keeps a second boot pass from calling OnBoot again until the entity has been
  // shut down once more.
  if (hen.Get() != nullptr) pbe->en_ulBaseFlags &= ~BEF_SHUTEDDOWN;
}

void CDeleteDynamicEntitiesIterator::Visit(CEntity *pen) {
  if (pen == nullptr) return;
  const ENetBehavior neb = pen->GetNetBehavior();
  if (neb == NEB_DYNAMIC || neb == NEB_PREDICTED) pen->Delete();
}

void CInitializeEntitiesIterator::Visit(CEntity *pen) {
  // Entities without network behavior, or whose template ID is 0xFFFFFFFF, get no baseline.
  if (pen == nullptr || pen->GetNetBehavior() == NEB_NONE || pen->GetTemplateID() == 0xFFFFFFFFUL) return;
  CDataType *pdtEntity = pen->mdGetDataType();
  CMetaPointer mpTemplate;
  mdCreateObjectOfType(mpTemplate, pdtEntity);
  CEntity *penTemplate = static_cast<CEntity *>(mpTemplate.mp_pvObject);
  if (penTemplate == nullptr) return;
  penTemplate->en_ulFlags |= ENF_BASELINE;
  // Called on the live entity before the copy, so that what it changes in the copied members is
  // part of the baseline too.
  pen->OnBeforeBaseline();
  mdDuplicateObject(mpTemplate, pdtEntity, pen);
  // The copy brought the entity's flags; the template stays a baseline.
  penTemplate->en_ulFlags |= ENF_BASELINE;
  // A copy joins the current world as a live entity would; the template
  // never lives (no boot, no step, not drawn, never replicated).
  if (CWorld *pwo = wldGetCurrentWorld()) pwo->wo_cenEntities.Remove(penTemplate);
  pen->OnBaselineCreated(penTemplate);
  // Template and entity end up sharing one number: for entity 42 the template's entity ID and the
  // entity's template ID both become 42. Registration comes last, when the template already has
  // its ID.
  penTemplate->en_ulEntityID = pen->en_ulEntityID;
  pen->SetTemplateID(pen->en_ulEntityID);
  netRegisterTemplate(penTemplate);
}

// The pass is not stopped at a match; later visits return at once because the result is set. An
// iterator used again must have its result cleared first, or it keeps the old one.
void CFindFirstEntityOfTypeIterator::Visit(CEntity *pen) {
  if (!ffe_henResult.IsNull() || dynamic_cast<CBaseEntity *>(pen) == nullptr) return;
  if (pen->mdGetDataType()->GetName() == ffe_idClassName) ffe_henResult = Handle<CEntity>(pen);
}

void CGetClosestPuppet::Visit(CEntity *pen) {
  CPuppetEntity *ppu = dynamic_cast<CPuppetEntity *>(pen);
  // Comparing with FALSE first turns any nonzero BOOL into true, so the flag test matches however
  // the caller wrote it. A set flag 16 counts as living here, a clear one as dead.
  if (ppu == nullptr || ppu->TestFlag16() != (gcp_bLiving != FALSE)) return;
  if (ppu->IsRemovedAfterDeath() || ppu->IsHiddenAfterDeath()) return;
  // A spawner's template never lives, whatever its flags say.
  if (gcp_bLiving && ppu->IsTemplate()) return;
  const FLOAT fDistance = Length(EntityPosition(pen) - gcp_vOrigin);
  // Both comparisons are strict, so of two equally near puppets the first visited wins. With a
  // maximum of 10 and distances 12, 7, 7 and 4 in pass order, 12 is refused, the first 7 is taken,
  // the second 7 changes nothing and 4 is the result.
  if (fDistance < gcp_fBestDistance && fDistance < gcp_fMaxDistance) {
    gcp_fBestDistance = fDistance;
    gcp_henResult = Handle<CEntity>(pen);
  }
}

void CGetClosestEntityOfClass::Visit(CEntity *pen) {
  if (dynamic_cast<CBaseEntity *>(pen) == nullptr || !IsOfClass(pen, gce_idClassName)) return;
  const FLOAT fDistance = Length(EntityPosition(pen) - gce_vOrigin);
  // Same rule as for puppets: strictly nearer than the best so far and than the maximum, so ties
  // keep the earlier entity.
  if (fDistance < gce_fBestDistance && fDistance < gce_fMaxDistance) {
    gce_fBestDistance = fDistance;
    gce_henResult = Handle<CEntity>(pen);
  }
}

CGetAllEntitiesOfClass::CGetAllEntitiesOfClass() { gae_cenResult.SetAllocationStep(16); }

void CGetAllEntitiesOfClass::Visit(CEntity *pen) {
  if (dynamic_cast<CBaseEntity *>(pen) != nullptr && IsOfClass(pen, gae_idClassName)) gae_cenResult.Add(pen);
}

// The class is looked up by name just for entities already inside the box. Both bounds count: with
// x from 0 to 10, an entity at 10 is inside and one at 10.5 is not.
BOOL CGetEntitiesOfClassInBox::IsInBox(CEntity *pen) const {
  if (dynamic_cast<CBaseEntity *>(pen) == nullptr) return FALSE;
  const Vector3f v = EntityPosition(pen);
  const BOOL bInside = v.x >= geb_vBoxMin.x && v.x <= geb_vBoxMax.x && v.y >= geb_vBoxMin.y &&
                       v.y <= geb_vBoxMax.y && v.z >= geb_vBoxMin.z && v.z <= geb_vBoxMax.z;
  return bInside && IsOfClass(pen, geb_idClassName);
}

void CCallFunctionInRange::Visit(CEntity *pen) {
  if (!IsInBox(pen)) return;
  // The context is new for each entity, so a failed call is logged and does not mark the calls on
  // later entities as failed.
  CExceptionContext ec;
  const CStaticStackArray<CVariant> avntNone;
  // The pointer carries the entity's concrete type, so functions declared by a derived class can
  // be named as well.
  vmGenericFunctionCall(ec, CMetaPointer(pen->mdGetDataType(), pen), cfr_strFunction.ConstData(), &avntNone, TRUE,
                        cfr_pfFilter);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CStartScriptsIterator::Visit(CEntity *pen) {
  if (CScriptEntity *pense = dynamic_cast<CScriptEntity *>(pen)) pense->StartIfAutoRun();
}

// ---- the closest-entity searches of scripts

// The entity a search starts from, or none with the error line.
static CEntity *SearchOrigin(const Handle<CEntity> &hen, const char *strInvalidEntity) {
  CEntity *pen = hen.Get();
  if (pen == nullptr) conError(strInvalidEntity);
  return pen;
}

// The entity is checked before the class name, so a call with both wrong logs one line. A name
// that is not empty but unknown logs nothing and gives the empty handle.
Handle<CEntity> GetClosestEntity(const Handle<CEntity> &hen, const IDENT &idClassName, FLOAT fDistance) {
  CEntity *pen = SearchOrigin(hen, "Calling GetClosestEntity with invalid entity!\n");
  if (pen == nullptr) return Handle<CEntity>();
  if (idClassName.IsEmpty()) {
    conError("Calling GetClosestEntity with invalid class name!\n");
    return Handle<CEntity>();
  }
  CGetClosestEntityOfClass it;
  it.gce_vOrigin = EntityPosition(pen);
  it.gce_idClassName = idClassName;
  it.gce_fMaxDistance = fDistance;
  wldIterateEntities(it);
  return it.gce_henResult;
}

// Common body of the two puppet searches, which differ in the living switch and in the error line.
// The empty handle means either a missing start entity or no puppet within the distance.
static Handle<CEntity> GetClosestPuppet(const Handle<CEntity> &hen, FLOAT fDistance, BOOL bLiving,
                                        const char *strInvalidEntity) {
  CEntity *pen = SearchOrigin(hen, strInvalidEntity);
  if (pen == nullptr) return Handle<CEntity>();
  CGetClosestPuppet it;
  it.gcp_vOrigin = EntityPosition(pen);
  it.gcp_bLiving = bLiving;
  it.gcp_fMaxDistance = fDistance;
  wldIterateEntities(it);
  return it.gcp_henResult;
}

Handle<CEntity> GetClosestDeadPuppet(const Handle<CEntity> &hen, FLOAT fDistance) {
  return GetClosestPuppet(hen, fDistance, FALSE, "Calling GetClosestDeadPuppet with invalid entity!\n");
}

Handle<CEntity> GetClosestLivingPuppet(const Handle<CEntity> &hen, FLOAT fDistance) {
  return GetClosestPuppet(hen, fDistance, TRUE, "Calling GetClosestLivingPuppet with invalid entity!\n");
}
