#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

namespace {
BOOL en_bAuthorizedClientDeletion = FALSE;
}

void enSetAuthorizedClientDeletion(BOOL bAuthorized) { en_bAuthorizedClientDeletion = bAuthorized; }
BOOL enIsAuthorizedClientDeletion(void) { return en_bAuthorizedClientDeletion; }

CEntity::~CEntity() {
  // However the entity goes (Delete, the end of the step, the reflection),
  // its placed properties must not keep pointing at it.
  wldForgetDeletedEntity(this);
  if (CWorld *pwo = wldGetCurrentWorld()) pwo->wo_cenEntities.Remove(this);
}

// ---- Reflection ----

void CEntity::mdPostCopy(void) {
  // A whole world being copied (a stock operation) lists its copied
  // entities itself; searching its list for each one would cost the square.
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo != nullptr && *thrGetStockOperationFlag() == 0) {
    if (!pwo->wo_cenEntities.Contains(this)) pwo->wo_cenEntities.Add(this);
  }
  // The copied class reference is counted by the copy itself; reading it
  // follows a replaced class to its successor.
  en_pecClassCached = en_pecClass.Get();
}

void CEntity::mdPostRead(void) { en_pecClassCached = en_pecClass.Get(); }

CString CEntity::mdGetName(void) const {
  if (!en_strName.IsEmpty()) return en_strName;
  const CDataType *pdt = mdGetDataType();
  return pdt != nullptr ? CString(pdt->GetNameText()) : CString();
}

// ---- Life ----

void CEntity::OnCreate(CEntityProperties *pep) {
  if (pep != nullptr) en_strName = pep->ep_strName;
}
void CEntity::Reinitialize(CEntityProperties *) {}
void CEntity::OnUpdateProperties(CEntityProperties *pep) {
  if (pep != nullptr) en_strName = pep->ep_strName;
}
void CEntity::OnDelete(void) {}
void CEntity::OnMechanismDeleted(CMechanism *) {}
void CEntity::OnJointOverload(CJoint *, FLOAT) {}
void CEntity::OnTouch(const SContactNotification &) {}
void CEntity::OnBlocked(const SContactNotification &) {}
void CEntity::OnMechanismSleep(CMechanism *) {}
ULONG CEntity::OnContact(const SContactNotification &, ULONG ulSideFlags) { return ulSideFlags; }
void CEntity::OnForceField(CHull *, CHull *, const Vector3f &) {}
void CEntity::OnContentContact(INDEX, CEntity *, FLOAT, FLOAT) {}
void CEntity::CheckSpawnFlags(void) {}
void CEntity::OnCreatedAtRunTime(void) {}
void CEntity::OnWorldStarted(void) {}

void CEntity::OnAfterLoad(void) {}
void CEntity::OnStep(void) {}
void CEntity::OnPostPhysicsStep(void) {}
void CEntity::SetPlacement(const QuatVect &) {}
void CEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = QuatVect::Identity(); }
BOOL CEntity::PrepareForWorldChange(void) { return FALSE; }
void CEntity::PostWorldChange(void) {}
void CEntity::OnAfterRestore(void) {}
void CEntity::OrderForIteration(void) { wldOrderEntityForIteration(this); }

CSMEntry *CEntity::ScheduleThink(FLOAT fDelaySeconds, FFunctionThunk pfThink) {
  return wldScheduleThinkOf(this, mdGetDataType(), fDelaySeconds, pfThink);
}
void CEntity::CancelThinks(void) { wldCancelThink(CMetaHandle(this, mdGetDataType())); }

// ---- Network ----

ENetBehavior CEntity::GetNetBehavior(void) const { return NEB_INVALID; }
BOOL CEntity::IsClientLocal(void) const { return FALSE; }
FLOAT CEntity::GetRelevantDistance(void) const { return 0.0f; }
FLOAT CEntity::GetNetworkPriority(void) const { return 2.0f; }
ULONG CEntity::GetTemplateID(void) const { return en_ulTemplateID; }
void CEntity::SetTemplateID(ULONG ulTemplateID) { en_ulTemplateID = ulTemplateID; }
void CEntity::OnBaselineCreated(CEntity *) {}
void CEntity::OnBeforeBaseline(void) {}
void CEntity::AdjustBaseline(CEntity *, ULONG) {}
void CEntity::PrepareNetSync(void) {}
void CEntity::ApplyReceivedState(INDEX) {}

// ---- Shape and aspects ----

void CEntity::GetBoundingBox(Box3f &boxBounds) const { boxBounds = Box3f(-1, -1, -1, 1, 1, 1); }
void CEntity::GetAbsoluteBoundingBox(Box3f &boxBounds) const { GetBoundingBox(boxBounds); }
CAspect *CEntity::GetAspect(const IDENT &) { return nullptr; }
void CEntity::CollectAspects(CDynamicContainer<CAspect> &) {}
void CEntity::OnRenderableNotify(CRenderable *, INDEX) {}
BOOL CEntity::IsRenderableVisible(CRenderable *) { return TRUE; }
void CEntity::OnRendered(CRenderable *) {}

// ---- Non-virtual ----

void CEntity::Delete(void) {
  en_bBeingDeleted = TRUE;
  OnDelete();
  // A hull or body left behind by whatever made it (one read with the world,
  // one of a mechanism the entity no longer holds) would hand its contacts or
  // its freezing report to a freed entity: none of the entity's stays listed.
  if (!wldIsDeletingWorld()) {
    if (CCollisionDomain *pcd = phyGetCurrentCollisionDomain()) pcd->DropHullsOwnedBy(this);
    if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) ppd->DropBodiesOwnedBy(this);
  }
  if (netIsClient() && GetNetBehavior() == NEB_DYNAMIC && !(en_ulFlags & ENF_ALLOW_CLIENT_DELETE) &&
      !en_bAuthorizedClientDeletion && !IsClientLocal()) {
    const CDataType *pdt = mdGetDataType();
    conWarning("Client is deleting a NEB_DYNAMIC entity %1 of type %2.\n", en_ulEntityID,
               pdt != nullptr ? pdt->GetNameText() : "");
  }
  // The peers drop a deleted world's entities with the world.
  if (netHasAuthority() && !wldIsDeletingWorld()) netAnnounceEntityDeleted(this);
  en_pecClassCached = nullptr;
  CancelThinks();
  obDeleteObject(this);
}

void CEntity::SetClass(CEntityClass *pec) {
  en_pecClass = pec;
  en_pecClassCached = pec;
}

CEntityClass *CEntity::GetClass(void) {
  if (en_pecClassCached == nullptr) en_pecClassCached = en_pecClass.Get();
  return en_pecClassCached;
}

CEntityComponent *CEntity::FindComponent(CDataType *pdtComponent) {
  CEntityClass *pec = GetClass();
  if (pec == nullptr) return nullptr;
  const INDEX iOffset = pec->GetComponentOffset(mdGetComponentTypeIndex(pdtComponent));
  if (iOffset < 0) return nullptr;
  return *reinterpret_cast<CEntityComponent **>(reinterpret_cast<UBYTE *>(this) + iOffset);
}

Handle<CEntity> CEntity::GetHandle(void) { return Handle<CEntity>(this); }
