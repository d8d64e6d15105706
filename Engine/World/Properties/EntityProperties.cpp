/*
 * Makes live entities from stored properties, remakes them after edits, and keeps the placement
 * forest consistent. An edit passes through mdPreChange and mdPostChange, which end in SetParent
 * or RecreateEntity; SetParent itself finishes with RecreateEntity, which deletes the entity and
 * runs CreateEntity again. The functions share the current world's reference table, whose pairs
 * run from the referring properties to the referred ones: CreateEntity enters them, RecreateEntity
 * and the destructor remove them. Parent changes follow one order: take the absolute placement,
 * unlink, then clear the pointers, since the first two steps read ep_pepParent.
 */
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/Files/Metadata/MetadataOperations.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"

namespace {

// Far deeper than any placement hierarchy; a chain this long is a loop that
// escaped the checks, and the walk stops rather than hang.
constexpr INDEX _ctMaxAncestors = 1 << 20;

// The placement that undoes a placement with a unit rotation.
QuatVect InversePlacement(const QuatVect &qv) {
  // A placement maps p to q*p + v, so its inverse rotates by the conjugate and moves by minus the
  // rotated-back offset. A half turn about Y with offset (2, 0, 0) inverts to the same half turn
  // with offset (2, 0, 0).
  const Quaternion qInverse = qv.q.Conjugate();
  return QuatVect(qInverse, -qInverse.Rotate(qv.v));
}

// Evaluation inside entity creation happens at time 0; the previous time
// comes back on every way out.
class CCurrentTimeAtZero {
public:
  Time ctz_tmSaved;
  // The old time is saved in the initialiser, before the body overwrites it; at time 12.5 the
  // guard keeps 12.5 and sets 0.
  CCurrentTimeAtZero() : ctz_tmSaved(tim_tmCurrentTime) { timSetCurrentTime(Time{0}); }
  ~CCurrentTimeAtZero() { timSetCurrentTime(ctz_tmSaved); }
};

// A new live entity of the class; null with the error logged.
CEntity *CreateEntityOfClass(CEntityClass *pec) {
  CExceptionContext ec;
  CMetaPointer mp;
  CDataType *pdtEntity = pec != nullptr ? pec->ec_pdtEntity : nullptr;
  // The result is cast to CEntity without a further check, so a type that does not derive from it
  // must be refused before anything is created.
  if (pdtEntity == nullptr || !mdIsDerivedFrom(pdtEntity, mdTypeOf<CEntity>())) {
    ec.SetErrorF("Cannot create objects of type %1.", pdtEntity != nullptr ? pdtEntity->GetNameText() : "NULL");
  } else {
    mdCreateObject_t(mp, ec, pdtEntity);
  }
  // A creation that yields no object without raising an exception is also a failure, and gets a
  // message of its own.
  if (ec.HasException() || mp.mp_pvObject == nullptr) {
    conError("%1\n", ec.HasException() ? ec.GetText() : "Cannot create the entity.");
    return nullptr;
  }
  return static_cast<CEntity *>(mp.mp_pvObject);
}

// A pointer that arrived by copying or reading does not name an entity made for these properties.
// It is cleared because RecreateEntity and DeleteEntity take any non-null pointer for a live
// entity.
void ReportLiveEntityPointer(CEntityProperties &ep) {
  if (ep.ep_penEntity == nullptr) return;
  conError("Entity properties (ID: %1) should have a NULL pointer to the entity.\n", ep.ep_ulEntityID);
  ep.ep_penEntity = nullptr;
}

}  // namespace

// ---- Construction and destruction ----

CEntityProperties::CEntityProperties() {
  hndHandleFromObject(this);
}

CEntityProperties::~CEntityProperties() {
  // Leave the parent at the absolute placement. The entity is not refreshed:
  // it must not be made again from properties that are going away.
  if (ep_pepParent != nullptr) {
    // This has to come before the parent is cleared, and before the children are handled: they are
    // multiplied by this value and need it absolute. With a parent at x = 10, this object at 5 and
    // a child at 2, all unrotated, this becomes 15 and the child 17.
    ep_qvPlacement = GetAbsolutePlacement();
    UnlinkFromParentChain();
    ep_pepParent = nullptr;
    ep_pepNextSibling = nullptr;
  }
  // Every child becomes a root where it is now.
  CEntityProperties *pepChild = ep_pepFirstChild;
  ep_pepFirstChild = nullptr;
  for (INDEX ct = 0; pepChild != nullptr && ct < _ctMaxAncestors; ct++) {
    // The next sibling is read first because the block below clears the link that leads to it.
    CEntityProperties *pepNext = pepChild->ep_pepNextSibling;
    if (pepChild->ep_pepParent == this) {
      pepChild->ep_qvPlacement = ep_qvPlacement * pepChild->ep_qvPlacement;
      pepChild->ep_pepParent = nullptr;
      pepChild->ep_pepNextSibling = nullptr;
    }
    pepChild = pepNext;
  }
  wldRemoveEntityProperties(this);
  // No pair may keep naming an object that is gone.
  if (SWorldIndexTables *prt = wldGetPropertiesReferences()) {
    prt->RemovePairsByFirst(this);
    prt->RemovePairsBySecond(this);
  }
}

// ---- Reflection hooks ----

CString CEntityProperties::mdGetName(void) {
  return CString::PrintF("%1 (%2)", ep_strName, mdGetDataType()->GetNameText());
}

INDEX CEntityProperties::mdPreChange(CMetaPointer, CMetaPointer mpChanged, INDEX) {
  // The member is recognised by its address. Detaching must happen before the new value is
  // written, because the old parent's chain can be found only through the old pointer.
  if (mpChanged.mp_pvObject == &ep_pepParent) SetParent(nullptr);
  return 0;
}

INDEX CEntityProperties::mdPostChange(CMetaPointer, CMetaPointer mpChanged, INDEX) {
  if (mpChanged.mp_pvObject == &ep_pepParent) {
    // The edit wrote the pointer without linking anything. Clearing it first makes SetParent treat
    // the object as a root; otherwise it would read ep_qvPlacement, absolute since mdPreChange, as
    // relative to the new parent.
    CEntityProperties *pepNew = ep_pepParent;
    ep_pepParent = nullptr;
    SetParent(pepNew);
  } else {
    RecreateEntity();
  }
  return 1;
}

void CEntityProperties::mdPostCopy(void) {
  ReferenceLinkedClass();
  if (ep_pepParent != nullptr) {
    // The copy carries the parent pointer, but the parent's chain does not hold the copy yet.
    // Linking also replaces the copied sibling pointer, which a root has to clear instead.
    LinkIntoParentChain();
  } else {
    ep_pepNextSibling = nullptr;
  }
  ReportLiveEntityPointer(*this);
}

void CEntityProperties::mdPostRead(void) {
  ReferenceLinkedClass();
  ReportLiveEntityPointer(*this);
}

void CEntityProperties::mdCollect_t(CExceptionContext &ec, CMetaValue &mv) {
  // The collection's own records of the object are marked; its members are
  // still walked, so that what it refers to is found.
  CObjectGraphContext *pogc = mv.mv_pogc;
  if (ep_penEntity != nullptr && pogc != nullptr) {
    const INDEX iObject = pogc->FindObject(mv.mv_pdtStored, mv.mv_pvValue);
    // A negative index means the graph has no record of this object, so there is nothing to mark.
    if (iObject >= 0) {
      pogc->ogc_aulObjectFlags[iObject] |= OGF_EDITONLY;
      pogc->ogc_aulMemberFlags[iObject] |= MDF_EDITONLY;
    }
  }
  mdCollectDefault_t(ec, mv);
}

void CEntityProperties::OnPlatformMask(ULONG) {}

CEntity *CEntityProperties::GetEntity(void) { return ep_penEntity; }

Box3f CEntityProperties::GetEditorBox(void) { return Box3f(-1, -1, -1, 1, 1, 1); }

BOOL CEntityProperties::IsImportant(void) { return FALSE; }

BOOL CEntityProperties::SetEditorSize(const Vector3f &) { return FALSE; }

BOOL CEntityProperties::GetEditorSize(Vector3f &) const { return FALSE; }

void CEntityProperties::CheckProperties(void) {}

void CEntityProperties::ListReferredProperties(CDynamicContainer<CEntityProperties> &) {}

CString CEntityProperties::GetName(void) { return ep_strName; }

// ---- The class link ----

CEntityClass *CEntityProperties::GetLinkedClass(void) const {
  return CEntityClass::GetClassOfType(mdGetDataType());
}

void CEntityProperties::ReferenceLinkedClass(void) const {
  CSmartObject::AddReference(GetLinkedClass());
}

// ---- Entity creation ----

void CEntityProperties::CreateEntity(void) {
  // The guard lasts until the function returns, so the entity's events and the collection of
  // references below run at time 0 too.
  CCurrentTimeAtZero ctz;
  CEntityClass *pec = ep_pecClass.Get();
  if (pec == nullptr) {
    pec = GetLinkedClass();
    // The repaired class is stored, so the next creation finds it. If no class is linked either,
    // CreateEntityOfClass logs the failure and ep_penEntity stays as it was.
    ep_pecClass = pec;
    conWarning("Invaild ep_pecClass pointer saved. Please report.\n");
  }
  CEntity *pen = CreateEntityOfClass(pec);
  if (pen == nullptr) return;
  pen->SetClass(pec);
  ReferenceLinkedClass();
  // Set before the events are sent, so that GetEntity already answers the new entity during
  // OnCreate.
  ep_penEntity = pen;
  wldAddEntity(pen);
  wldRegisterEntityProperties(this, TRUE);
  // The ID is copied only after registration, because properties placed for the first time get
  // theirs there.
  pen->en_ulEntityID = ep_ulEntityID;
  pen->OnCreate(this);
  pen->OnUpdateProperties(this);
  pen->SetTemplateID(ep_ulEntityID);

  // Record the properties these point to without owning them.
  SWorldIndexTables *prt = wldGetPropertiesReferences();
  if (prt == nullptr) return;
  CStaticStackArray<CMetaPointer> ampRoots, ampOwned, ampReferred;
  ampRoots.Push(CMetaPointer(mdGetDataType(), this));
  mdCollectObjectsFromRoots(ampRoots, ampOwned, ampReferred, nullptr, TRUE);
  CDataType *pdtProperties = mdTypeOf<CEntityProperties>();
  for (INDEX i = 0; i < ampReferred.Count(); i++) {
    const CMetaPointer &mp = ampReferred[i];
    // A reference to itself is left out, as is any object that is not properties. The readers of
    // the table cast its untyped pointers back to CEntityProperties and rely on this test.
    if (mp.mp_pvObject == this || !mdIsDerivedFrom(mp.mp_pdtDataType, pdtProperties)) continue;
    prt->AddPair(this, mp.mp_pvObject);
  }
}

void CEntityProperties::DeleteEntity(void) {
  CEntity *pen = ep_penEntity;
  if (pen == nullptr) return;
  // The pointer is cleared before the deletion, so code that runs during it already sees
  // properties without an entity.
  ep_penEntity = nullptr;
  pen->Delete();
}

void CEntityProperties::RecreateEntity(void) {
  if (ep_penEntity == nullptr) return;
  // CreateEntity records the references afresh, so the old pairs must go first or a reference
  // dropped by the edit would remain. Pairs in which these properties are the second stay, and the
  // notification at the end can still find the referrers.
  if (SWorldIndexTables *prt = wldGetPropertiesReferences()) prt->RemovePairsByFirst(this);
  DeleteEntity();
  CreateEntity();
  wldNotifyPropertiesReferrers(this);
}

// ---- Placement hierarchy ----

void CEntityProperties::UnlinkFromParentChain(void) {
  if (ep_pepParent == nullptr) return;
  // Walking by the address of each link treats the head and the later entries alike. To remove B
  // from A, B, C, ppep stops at A's sibling field, which then receives C.
  CEntityProperties **ppep = &ep_pepParent->ep_pepFirstChild;
  for (INDEX ct = 0; *ppep != nullptr && ct < _ctMaxAncestors; ct++) {
    if (*ppep == this) {
      *ppep = ep_pepNextSibling;
      return;
    }
    ppep = &(*ppep)->ep_pepNextSibling;
  }
}

void CEntityProperties::LinkIntoParentChain(void) {
  if (ep_pepParent == nullptr) return;
  CEntityProperties *pep = ep_pepParent->ep_pepFirstChild;
  for (INDEX ct = 0; pep != nullptr && ct < _ctMaxAncestors; ct++) {
    // Linking twice must be avoided: if this object were already the head, it would become its own
    // next sibling and the chain would never end.
    if (pep == this) return;
    pep = pep->ep_pepNextSibling;
  }
  ep_pepNextSibling = ep_pepParent->ep_pepFirstChild;
  ep_pepParent->ep_pepFirstChild = this;
}

QuatVect CEntityProperties::GetAbsolutePlacement(void) const {
  QuatVect qv = ep_qvPlacement;
  const CEntityProperties *pep = ep_pepParent;
  for (INDEX ct = 0; pep != nullptr; ct++) {
    if (CODEGUARD_CHECK(ct >= _ctMaxAncestors)) break;
    // Each ancestor is applied from the left, nearest first. Unrotated offsets of 1, parent 10 and
    // grandparent 100 give 11 and then 111; a root returns its own placement.
    qv = pep->ep_qvPlacement * qv;
    pep = pep->ep_pepParent;
  }
  return qv;
}

BOOL CEntityProperties::IsDescendantOf(const CEntityProperties *pepOther) const {
  if (pepOther == nullptr) return FALSE;
  // The walk starts at the parent, so an object is not its own descendant; SetParent tests that
  // case separately.
  const CEntityProperties *pep = ep_pepParent;
  for (INDEX ct = 0; pep != nullptr; ct++) {
    if (CODEGUARD_CHECK(ct >= _ctMaxAncestors)) break;
    if (pep == pepOther) return TRUE;
    pep = pep->ep_pepParent;
  }
  return FALSE;
}

void CEntityProperties::SetParent(CEntityProperties *pepNewParent) {
  if (ep_pepParent != nullptr) {
    // Once detached, the object is a root whose stored placement is absolute. The conversion for
    // the new parent starts from that value, and a refused parent leaves it in place.
    ep_qvPlacement = GetAbsolutePlacement();
    UnlinkFromParentChain();
    ep_pepParent = nullptr;
    ep_pepNextSibling = nullptr;
  }
  if (pepNewParent != nullptr && pepNewParent != this && pepNewParent->ep_pepParent != this &&
      !pepNewParent->IsDescendantOf(this)) {
    ep_pepNextSibling = pepNewParent->ep_pepFirstChild;
    pepNewParent->ep_pepFirstChild = this;
    ep_pepParent = pepNewParent;
    // The absolute placement becomes relative to the new parent: unrotated, 15 under a parent at
    // 10 is stored as 5.
    ep_qvPlacement = InversePlacement(pepNewParent->GetAbsolutePlacement()) * ep_qvPlacement;
  }
  // Runs for a refused parent too, since the object may have just left its old one.
  RecreateEntity();
}

void CEntityProperties::CollectReferencedProperties(CDynamicContainer<CEntityProperties> &cepOut) {
  SWorldIndexTables *prt = wldGetPropertiesReferences();
  if (prt == nullptr) return;
  CStaticStackArray<void *> apv;
  prt->CollectSeconds(this, apv);
  for (INDEX i = 0; i < apv.Count(); i++) cepOut.Add(static_cast<CEntityProperties *>(apv[i]));
}

void CEntityProperties::GetReferrers(const CEntityProperties *pepReferred, CDynamicContainer<CEntityProperties> &cepOut) {
  SWorldIndexTables *prt = wldGetPropertiesReferences();
  if (prt == nullptr || pepReferred == nullptr) return;
  CStaticStackArray<void *> apv;
  prt->CollectFirsts(const_cast<CEntityProperties *>(pepReferred), apv);
  for (INDEX i = 0; i < apv.Count(); i++) cepOut.Add(static_cast<CEntityProperties *>(apv[i]));
}

// ---- CBaseProperties ----

void CBaseProperties::mdPostRead(void) {
  mdScriptPostRead();
  CEntityProperties::mdPostRead();
}

Box3f CBaseProperties::GetEditorBox(void) { return Box3f(-0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 0.5f); }

void CBaseProperties::mdScriptPostRead(void) {}

Handle<CEntityProperties> CBaseProperties::GetHandle(void) { return Handle<CEntityProperties>(this); }

CEntity *CBaseProperties::CreateEntity(void) {
  CEntityClass *pec = ep_pecClass.Get();
  if (pec == nullptr) {
    pec = CEntityClass::FindClassOfProperties(this);
    ep_pecClass = pec;
  }
  if (pec == nullptr) return nullptr;
  CEntity *pen = CreateEntityOfClass(pec);
  if (pen == nullptr) return nullptr;
  pen->SetClass(pec);
  // The template keeps no pointer to what it spawned, so it can spawn repeatedly and a later edit
  // does not remake a spawned entity.
  ep_penEntity = nullptr;
  wldAddEntity(pen);
  pen->OnCreate(this);
  pen->OnUpdateProperties(this);
  pen->OnCreatedAtRunTime();
  const ENetBehavior neb = pen->GetNetBehavior();
  // Only the side with authority announces, and only for these two behaviours. It happens after
  // the creation events, when the entity has already been set up.
  if (netHasAuthority() && (neb == NEB_DYNAMIC || neb == NEB_PREDICTED)) netAnnounceEntityCreated(pen);
  ReferenceLinkedClass();
  return pen;
}

void CBaseProperties::SetPlacement(const QuatVect &qvAbsolute) {
  QuatVect qv = qvAbsolute;
  if (ep_pepParent != nullptr) qv = InversePlacement(ep_pepParent->GetAbsolutePlacement()) * qv;
  wldStorePlacement(ep_qvPlacement, qv);
}

CEntity *SBaseProperties::GetTargetEntity(void) { return GetEntity(); }
CModelRenderable *SBaseProperties::GetEntityModelRenderable(void) { return nullptr; }
// Works on the fields rather than through SetParent, so the placement numbers stay and no entity
// is remade. The unlink comes first because it finds the chain through ep_pepParent.
void SBaseProperties::PrepareAsSpawnTemplate(void) {
  // A template stands alone: no parent, no chapter of its own.
  UnlinkFromParentChain();
  ep_pepParent = nullptr;
  ep_hepChapter = Handle<CEntityProperties>();
}
void SBaseProperties::ClearMultiSpawnerTemplateFlag(void) {}
BOOL SBaseProperties::IsMultiSpawnerTemplate(void) { return FALSE; }
Handle<CEntityProperties> SBaseProperties::PickSpawnTemplate(INDEX, INDEX) { return Handle<CEntityProperties>(); }
void SBaseProperties::MarkAsSpawned(BOOL) {}
INDEX SBaseProperties::GetSpawneeCountLimitType(void) { return 1; }
void SBaseProperties::SetSpawnerWhoSpawnedMe(CEntity *) {}
