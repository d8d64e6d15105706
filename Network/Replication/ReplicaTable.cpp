/*
 * Mirrors a server's entities on a client: an entry ties a server handle to a local handle and to
 * a baseline object with the state received so far. Two hash tables hold entry indexes and read
 * their keys from the entries, so an entry leaves them before its handles change and returns
 * afterwards. Creations and updates write into the baseline, which is then copied to the live
 * entity with handles translated. A reference that precedes its entity reserves a local handle for
 * the creation to bind. Updates that precede their entity wait in a list, retried after creations
 * and deletions.
 */
#include "Network/Replication/ReplicaTable.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateReader.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {

// The table whose state is being applied, for the handle mappings.
CReplicaTable *_prtMapping = nullptr;

// The top 8 bits and the low 24 are scaled by different factors before they are mixed, so both
// parts count. For 0x01000002 this gives (107 ^ 66) * 137 = 41 * 137 = 5617.
ULONG HashHandle(ULONG ulHandle) { return (((ulHandle >> 24) * 107u) ^ ((ulHandle & 0xFFFFFFu) * 33u)) * 137u; }

// The hash table stores only an entry's index and reads the key back through the context pointer.
// Changing rpe_ulServer while the index is in the table would leave it filed under the old hash.
struct SServerKeys {
  typedef ULONG Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    return static_cast<const CReplicaTable *>(ht.ht_pvContext)->rt_areEntries[(size_t)uqValue].rpe_ulServer;
  }
  static ULONG Hash(const Key &key) { return HashHandle(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};
struct SLocalKeys {
  typedef ULONG Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    return static_cast<const CReplicaTable *>(ht.ht_pvContext)->rt_areEntries[(size_t)uqValue].rpe_ulLocal;
  }
  static ULONG Hash(const Key &key) { return HashHandle(key); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

CEntity *EntityOf(ULONG ulHandle) { return Handle<CEntity>::FromValue(ulHandle).Get(); }

// Sets the table the mappings use for its lifetime.
class CMappingTableScope {
public:
  // The previous table comes back at the end, so scopes can nest, even those of different tables.
  explicit CMappingTableScope(CReplicaTable *prt) : mts_prtPrevious(CReplicaTable::SetMappingTable(prt)) {}
  ~CMappingTableScope() { CReplicaTable::SetMappingTable(mts_prtPrevious); }

private:
  CReplicaTable *mts_prtPrevious;
};

// A deletion the server ordered, for the span of the call.
class CAuthorizedDeletion {
public:
  // The earlier value is restored rather than FALSE, so a deletion ordered inside another does not
  // end the outer one's authorization.
  CAuthorizedDeletion() : ad_bPrevious(enIsAuthorizedClientDeletion()) { enSetAuthorizedClientDeletion(TRUE); }
  ~CAuthorizedDeletion() { enSetAuthorizedClientDeletion(ad_bPrevious); }

private:
  BOOL ad_bPrevious;
};

// The entity class a server names: a resource of a module file whose name
// is a content path, and of a class derived from CEntityClass. Null with the
// reason otherwise.
CEntityClass *ObtainEntityClass(const CString &strModule, INDEX iClass, CString &strReason) {
  // GetModuleName gives an empty name for an index the server has not announced.
  if (strModule.IsEmpty()) {
    strReason = "unknown module index";
    return nullptr;
  }
  // The name comes from the server, so it is checked before any file is opened by it.
  if (!filIsContentPath(strModule.ConstData())) {
    strReason = CString::PrintF("module name '%1' is not a content path", strModule);
    return nullptr;
  }
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, strModule.ConstData(), 3);
  if (ec.HasException() || prf == nullptr) {
    strReason = ec.HasException() ? CString(ec.GetText()) : CString::PrintF("cannot open '%1'", strModule);
    return nullptr;
  }
  Ptr<CResource> pres = prf->GetResourceByID(iClass);
  CDataType *pdt = pres != nullptr ? pres->mdGetDataType() : nullptr;
  CDataType *pdtClass = mdFindDataTypeByName("CEntityClass");
  // The cast below relies on this test; a missing resource ends here too, as its type is null.
  if (pdt == nullptr || pdtClass == nullptr || !mdIsDerivedFrom(pdt, pdtClass)) {
    strReason = CString::PrintF("resource %1 of '%2' is no entity class", iClass, strModule);
    return nullptr;
  }
  return static_cast<CEntityClass *>(pres.Get());
}

}  // namespace

CReplicaTable::CReplicaTable(IReplicaHost &rh) : rt_prh(&rh) {
  // The key functions reach the entries through this pointer, so it must be set before anything is
  // added.
  rt_htServer.ht_pvContext = this;
  rt_htLocal.ht_pvContext = this;
  rt_htServer.Init(500, 10, 10);
  rt_htLocal.Init(500, 10, 10);
}

CReplicaTable::~CReplicaTable() {
  Clear();
  if (_prtMapping == this) _prtMapping = nullptr;
  rt_htServer.Clear();
  rt_htLocal.Clear();
}

// Baselines and waiting messages belong to the table and are deleted with it. The live entities
// are not touched, and the module names stay.
void CReplicaTable::Clear(void) {
  for (SReplicaEntry &rpe : rt_areEntries) DeleteBaseline(rpe);
  rt_areEntries.clear();
  rt_aiFree.clear();
  rt_htServer.Reset();
  rt_htLocal.Reset();
  for (SDeferred &df : rt_adfDeferred) delete df.dm_pnm;
  rt_adfDeferred.clear();
  rt_bReportedFull = FALSE;
}

// Freed entries stay in the vector for reuse and are subtracted: 10 entries of which 3 are free
// count as 7.
INDEX CReplicaTable::Count(void) const { return (INDEX)(rt_areEntries.size() - rt_aiFree.size()); }

void CReplicaTable::AddToTables(INDEX iEntry) {
  const SReplicaEntry &rpe = rt_areEntries[(size_t)iEntry];
  rt_htServer.Add<SServerKeys>((UQUAD)iEntry);
  // Handle 0 stands for no entity: never looked up.
  if (rpe.rpe_ulLocal != 0) rt_htLocal.Add<SLocalKeys>((UQUAD)iEntry);
}

void CReplicaTable::RemoveFromTables(INDEX iEntry) {
  rt_htServer.Remove<SServerKeys>((UQUAD)iEntry);
  // This mirrors the test in AddToTables, so the entry must still hold the local handle it was
  // added with.
  if (rt_areEntries[(size_t)iEntry].rpe_ulLocal != 0) rt_htLocal.Remove<SLocalKeys>((UQUAD)iEntry);
}

INDEX CReplicaTable::FindReplica(ULONG ulServer, SReplicaEntry *prpe) {
  if (ulServer == 0) return -1;
  UQUAD uq = 0;
  if (!rt_htServer.Find<SServerKeys>(ulServer, uq)) return -1;
  // The caller gets a copy, which stays valid when the vector grows. Changes to it do not reach
  // the table; they must go through the returned index.
  if (prpe != nullptr) *prpe = rt_areEntries[(size_t)uq];
  return (INDEX)uq;
}

// Takes a freed entry first and grows the vector only without one; -1 means the limit is reached.
// Growing can move the entries, so references to them must not be kept across this call, while
// indexes stay valid.
INDEX CReplicaTable::AllocateEntry(void) {
  if (!rt_aiFree.empty()) {
    const INDEX i = rt_aiFree.back();
    rt_aiFree.pop_back();
    rt_areEntries[(size_t)i] = SReplicaEntry();
    return i;
  }
  if (rt_areEntries.size() >= RT_MAX_ENTRIES) return -1;
  rt_areEntries.push_back(SReplicaEntry());
  return (INDEX)rt_areEntries.size() - 1;
}

// A lookup that also inserts: an unknown server handle gets an entry with a reserved local handle
// and no baseline, and later references get the same local handle. The result is 0 for handle 0,
// for a full table and for an entry whose local handle is 0.
ULONG CReplicaTable::RemapServerHandle(ULONG ulServer) {
  if (ulServer == 0) return 0;
  SReplicaEntry rpe;
  if (FindReplica(ulServer, &rpe) >= 0) return rpe.rpe_ulLocal;
  const INDEX iEntry = AllocateEntry();
  if (iEntry < 0) {
    conError("The replica table is full: server handle %1 is not mapped.\n", ulServer);
    return 0;
  }
  // The entity's creation binds its object to this handle.
  const ULONG ulLocal = hndReserveHandle();
  SReplicaEntry &rpeNew = rt_areEntries[(size_t)iEntry];
  rpeNew.rpe_ulServer = ulServer;
  rpeNew.rpe_ulLocal = ulLocal;
  AddToTables(iEntry);
  return ulLocal;
}

// Unlike RemapServerHandle this adds nothing: an unknown handle gives 0 and reserves none.
ULONG CReplicaTable::GetLocalHandle(ULONG ulServer) {
  SReplicaEntry rpe;
  return FindReplica(ulServer, &rpe) >= 0 ? rpe.rpe_ulLocal : 0;
}

ULONG CReplicaTable::GetServerHandle(ULONG ulLocal) {
  if (ulLocal == 0) return 0;
  UQUAD uq = 0;
  if (!rt_htLocal.Find<SLocalKeys>(ulLocal, uq)) return 0;
  return rt_areEntries[(size_t)uq].rpe_ulServer;
}

CEntity *CReplicaTable::GetLocalEntity(ULONG ulServer) { return EntityOf(GetLocalHandle(ulServer)); }

CEntity *CReplicaTable::GetBaseline(ULONG ulServer) {
  SReplicaEntry rpe;
  return FindReplica(ulServer, &rpe) >= 0 ? EntityOf(rpe.rpe_ulBaseline) : nullptr;
}

CReplicaTable *CReplicaTable::SetMappingTable(CReplicaTable *prt) {
  CReplicaTable *prtPrevious = _prtMapping;
  _prtMapping = prt;
  return prtPrevious;
}

// The installed mapping is a plain function pointer and cannot carry a table, so the table comes
// from _prtMapping. Without one the result is 0, not the unchanged handle.
ULONG CReplicaTable::MapServerToLocal(ULONG ulServer) {
  return _prtMapping != nullptr ? _prtMapping->RemapServerHandle(ulServer) : 0;
}

ULONG CReplicaTable::MapLocalToServer(ULONG ulLocal) {
  return _prtMapping != nullptr ? _prtMapping->GetServerHandle(ulLocal) : 0;
}

void CReplicaTable::OnModuleIndex(const CNMModuleIndex &nmmi) {
  if (nmmi.nmmi_iModule < 0 || nmmi.nmmi_iModule >= RT_MAX_MODULES) {
    conError("Module index %1 from the server is out of range.\n", nmmi.nmmi_iModule);
    return;
  }
  // Indexes may arrive in any order. Index 5 into an empty list makes six names, the first five
  // empty until their own messages come.
  if ((INDEX)rt_astrModules.size() <= nmmi.nmmi_iModule) rt_astrModules.resize((size_t)nmmi.nmmi_iModule + 1);
  rt_astrModules[(size_t)nmmi.nmmi_iModule] = nmmi.nmmi_strModule;
}

CString CReplicaTable::GetModuleName(INDEX iModule) const {
  if (iModule < 0 || iModule >= (INDEX)rt_astrModules.size()) return CString();
  return rt_astrModules[(size_t)iModule];
}

CEntity *CReplicaTable::FindTemplateOfType(ULONG ulTemplateID, CDataType *pdtEntity) {
  CEntity *penTemplate = ulTemplateID != 0xFFFFFFFFUL ? rt_prh->FindTemplate(ulTemplateID) : nullptr;
  // The types must be identical, not merely related, because callers copy the template by the
  // member list or layout of pdtEntity.
  return penTemplate != nullptr && penTemplate->mdGetDataType() == pdtEntity ? penTemplate : nullptr;
}

ULONG CReplicaTable::NewBaseline(CEntityClass *pec, CDataType *pdtEntity, ULONG ulTemplateID) {
  (void)pec;
  if (pdtEntity == nullptr || !mdIsDerivedFrom(pdtEntity, mdFindDataTypeByName("CEntity"))) return 0;
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdtEntity);
  CEntity *penBaseline = static_cast<CEntity *>(mp.mp_pvObject);
  if (penBaseline == nullptr) return 0;
  penBaseline->en_ulFlags |= ENF_BASELINE;
  if (CEntity *penTemplate = FindTemplateOfType(ulTemplateID, pdtEntity)) {
    // The template's values are the starting state that received updates are applied over. No
    // server-to-local mapping is installed for this copy, unlike in ApplyBaseline.
    netCopyMembers(penBaseline, penTemplate, netGetReplicatedMembers(pdtEntity));
  }
  return Handle<CEntity>(penBaseline).GetValue();
}

void CReplicaTable::DeleteBaseline(SReplicaEntry &rpe) {
  CEntity *penBaseline = EntityOf(rpe.rpe_ulBaseline);
  // Cleared before the deletion, so the entry does not name an object that is going away.
  rpe.rpe_ulBaseline = 0;
  if (penBaseline != nullptr) obDeleteObject(penBaseline);
}

// The baseline keeps the server's handles, and they become local ones only during this copy, which
// needs both scopes: one names the table, the other installs the function. The mapping can add
// entries for unknown handles and so move the vector; callers must not hold a reference to an
// entry across this call.
void CReplicaTable::ApplyBaseline(CEntity *penBaseline, CEntity *pen) {
  if (penBaseline == nullptr || pen == nullptr || penBaseline->mdGetDataType() != pen->mdGetDataType()) return;
  CMappingTableScope mts(this);
  CNetHandleMappingScope hms(&CReplicaTable::MapServerToLocal);
  netCopyMembers(pen, penBaseline, netGetReplicatedMembers(pen->mdGetDataType()));
}

void CReplicaTable::OnCreateEntity(CNMCreateEntity &nmce) {
  CString strReason;
  CEntityClass *pec = ObtainEntityClass(GetModuleName(nmce.nmce_iModule), nmce.nmce_iClass, strReason);
  if (pec == nullptr) {
    // The reason reads as one sentence whether or not its text ends in a period.
    if (strReason.Length() > 0 && strReason.ConstData()[strReason.Length() - 1] == '.') strReason.RemoveRight(1);
    conError("Failed to create an entity. Reason: %1.\n", strReason);
    return;
  }
  CDataType *pdtEntity = pec->ec_pdtEntity;
  if (pdtEntity == nullptr || !mdIsDerivedFrom(pdtEntity, mdFindDataTypeByName("CEntity"))) {
    conError("Failed to create an entity. Reason: %1.\n", "the class makes no entities");
    return;
  }
  // Made before the entry is touched, so a class without properties leaves the table unchanged.
  // From here on, every way out has to delete this object.
  CEntityProperties *pep = pec->CreateProperties();
  if (pep == nullptr) {
    conError("Failed to create an entity. Reason: %1.\n", "the class makes no properties");
    return;
  }
  // An entry without an entity is normal here: an earlier reference reserved its local handle.
  // Such an entry is reused, so that those references reach the new entity.
  INDEX iEntry = FindReplica(nmce.nmce_ulEntity);
  if (iEntry >= 0 && EntityOf(rt_areEntries[(size_t)iEntry].rpe_ulLocal) != nullptr) {
    // Made already: a second creation would leave the first entity behind.
    conError("Failed to create an entity. Reason: %1.\n", CString::PrintF("server handle %1 has an entity already", nmce.nmce_ulEntity));
    obDeleteObject(pep);
    return;
  }
  if (iEntry < 0) {
    iEntry = AllocateEntry();
    if (iEntry < 0) {
      conError("The replica table is full: server handle %1 is not mapped.\n", nmce.nmce_ulEntity);
      obDeleteObject(pep);
      return;
    }
    rt_areEntries[(size_t)iEntry].rpe_ulServer = nmce.nmce_ulEntity;
  } else {
    // AddToTables below serves both branches; a reused entry left in place would be in the tables
    // twice.
    RemoveFromTables(iEntry);
  }
  {
    SReplicaEntry &rpe = rt_areEntries[(size_t)iEntry];
    DeleteBaseline(rpe);
    rpe.rpe_ulBaseline = NewBaseline(pec, pdtEntity, (ULONG)nmce.nmce_iTemplate);
  }
  // In the tables before the state is applied: references to itself resolve.
  AddToTables(iEntry);

  CNetUpdateWriter &nuw = netGetUpdateWriter();
  // A failed load does not stop the creation: the entity then starts from the baseline as
  // NewBaseline left it.
  const BOOL bLoaded = nuw.Load(nmce.nmce_aubUpdate.data(), (INDEX)nmce.nmce_aubUpdate.size());
  CEntity *penBaseline = EntityOf(rt_areEntries[(size_t)iEntry].rpe_ulBaseline);

  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdtEntity);
  CEntity *pen = static_cast<CEntity *>(mp.mp_pvObject);
  if (ec.HasException() || pen == nullptr) {
    conError("%1\n", ec.HasException() ? ec.GetText() : "Cannot create the entity.");
    obDeleteObject(pep);
    return;
  }
  pen->SetClass(pec);
  // The reserved handle of earlier references, when there is one.
  const ULONG ulPlaceholder = rt_areEntries[(size_t)iEntry].rpe_ulLocal;
  BOOL bBound = FALSE;
  // Only a handle that names no object yet can be bound. Without one, or when the binding fails,
  // the entity gets a handle of its own.
  if (ulPlaceholder != 0 && hndObjectFromHandle(ulPlaceholder) == nullptr) {
    bBound = hndBindReservedHandle(ulPlaceholder, hndGetObjectStart(pen));
  }
  const ULONG ulLocal = bBound ? ulPlaceholder : Handle<CEntity>(pen).GetValue();
  // The local handle is a key of rt_htLocal, so the entry is taken out under the old value and put
  // back under the new one.
  RemoveFromTables(iEntry);
  rt_areEntries[(size_t)iEntry].rpe_ulLocal = ulLocal;
  AddToTables(iEntry);

  // A placed entity of the level is made from its template: this client's
  // copy of it as the level's file made it (what the server never sends:
  // its model, its joint, its parameters...), under the server's state.
  CEntity *penTemplate = FindTemplateOfType((ULONG)nmce.nmce_iTemplate, pdtEntity);
  if (penTemplate != nullptr) {
    mdDuplicateObject(CMetaPointer(pdtEntity, pen), pdtEntity, penTemplate);
    // The copy is no template, and no placed entity of this world.
    pen->en_ulFlags &= ~(ULONG)ENF_BASELINE;
    pen->en_ulEntityID = 0xFFFFFFFFUL;
    pen->SetClass(pec);
  }
  // The update goes into the baseline, not the entity, so that later updates build on the same
  // state.
  if (bLoaded && penBaseline != nullptr) netApplyLoadedUpdate(penBaseline);
  wldAddEntity(pen);
  ApplyBaseline(penBaseline, pen);
  pen->en_ulTemplateID = (ULONG)nmce.nmce_iTemplate;
  // Gives OnUpdate its starting point: updates from this batch or an earlier one are then ignored.
  pen->en_slLastUpdate = nmce.nm_slGeneralSequence;
  // Made from its template, the entity has its state already: no
  // properties step in (the class's defaults would undo it). Any other
  // entity is made from the class's default properties, as any new entity
  // of the class.
  CEntityProperties *pepCreation = penTemplate != nullptr ? nullptr : pep;
  pen->OnCreate(pepCreation);
  pen->OnUpdateProperties(pepCreation);
  // What the creation steps set from defaults, the server's state sets again.
  ApplyBaseline(penBaseline, pen);
  // The handle is taken before the call because the step may delete the entity; afterwards only
  // the handle can tell whether pen still exists.
  const Handle<CEntity> hen(pen);
  pen->OnCreatedAtRunTime();
  if (hen.Get() != nullptr) pen->ApplyReceivedState(TRUE);
  obDeleteObject(pep);
  // Updates that were waiting for this entity can be applied now.
  RetryDeferred();
}

void CReplicaTable::OnUpdate(CNMUpdateEntity *pnmue) {
  if (pnmue == nullptr) return;
  SReplicaEntry rpe;
  const BOOL bFound = FindReplica(pnmue->nmue_ulEntity, &rpe) >= 0;
  CEntity *pen = bFound ? EntityOf(rpe.rpe_ulLocal) : nullptr;
  if (pen == nullptr) {
    // An update is worth keeping only while the reliable messages it refers to are still on their
    // way. Once they are here and the entity is still missing, its creation will not follow. A
    // demo being played keeps nothing.
    if (rt_prh->IsPlayingDemo() || rt_prh->HasDeliveredReliable(pnmue->nm_slReliableSequence)) return;
    Defer(pnmue, bFound ? rpe.rpe_ulLocal : 0);
    return;
  }
  // Updates are unreliable: an older one arriving late has nothing to add.
  if (!rt_prh->IsPlayingDemo() && pen->en_slLastUpdate >= pnmue->nm_slGeneralSequence) return;
  CEntity *penBaseline = EntityOf(rpe.rpe_ulBaseline);
  // An update without data leaves the baseline alone, yet the state is still applied and the
  // sequence still advances.
  if (!pnmue->nmue_aubUpdate.empty() && penBaseline != nullptr) {
    CNetUpdateWriter &nuw = netGetUpdateWriter();
    if (nuw.Load(pnmue->nmue_aubUpdate.data(), (INDEX)pnmue->nmue_aubUpdate.size())) netApplyLoadedUpdate(penBaseline);
  }
  const Handle<CEntity> hen(pen);
  ApplyBaseline(penBaseline, pen);
  pen->ApplyReceivedState(FALSE);
  // Applying the state may delete the entity, so the handle is asked before pen is written to.
  if (hen.Get() != nullptr) pen->en_slLastUpdate = pnmue->nm_slGeneralSequence;
}

// Initial updates are sent reliably, so there is no sequence test and no waiting: a missing entry
// or entity is reported as an error. The entity's last-update sequence stays as it was.
void CReplicaTable::OnInitialUpdate(CNMInitialUpdate &nmiu) {
  SReplicaEntry rpe;
  if (FindReplica(nmiu.nmue_ulEntity, &rpe) < 0) {
    conError("Initial update failed because entity (server handle %1) does not exist.\n", nmiu.nmue_ulEntity);
    return;
  }
  CEntity *pen = EntityOf(rpe.rpe_ulLocal);
  if (pen == nullptr) {
    conError("Initial update failed because client handle is null for server handle %1.\n", nmiu.nmue_ulEntity);
    return;
  }
  CEntity *penBaseline = EntityOf(rpe.rpe_ulBaseline);
  if (!nmiu.nmue_aubUpdate.empty() && penBaseline != nullptr) {
    CNetUpdateWriter &nuw = netGetUpdateWriter();
    if (nuw.Load(nmiu.nmue_aubUpdate.data(), (INDEX)nmiu.nmue_aubUpdate.size())) netApplyLoadedUpdate(penBaseline);
  }
  ApplyBaseline(penBaseline, pen);
  pen->ApplyReceivedState(TRUE);
}

void CReplicaTable::OnDeleteEntity(const CNMDeleteEntity &nmde) {
  const INDEX iEntry = FindReplica(nmde.nmde_ulEntity);
  if (iEntry < 0) return;
  DeleteBaseline(rt_areEntries[(size_t)iEntry]);
  CEntity *pen = EntityOf(rt_areEntries[(size_t)iEntry].rpe_ulLocal);
  // An entity already on its way out is not deleted a second time; its entry is still freed below.
  if (pen != nullptr && !pen->IsBeingDeleted()) {
    CAuthorizedDeletion ad;
    pen->Delete();
  }
  // Removal needs the keys, so it comes before the entry is blanked; in the other order it would
  // search for handle 0. The index is offered for reuse only after both.
  RemoveFromTables(iEntry);
  rt_areEntries[(size_t)iEntry] = SReplicaEntry();
  rt_aiFree.push_back(iEntry);
  RetryDeferred();
}

void CReplicaTable::OnRemapList(const CNMRemapList &nmrl) {
  CWorld *pwo = wldGetCurrentWorld();
  // The count comes from the message and is limited to the array's range: -3 becomes 0, and 70
  // becomes 50.
  const INDEX ctEntries = nmrl.nmrl_ctEntries < 0 ? 0 : nmrl.nmrl_ctEntries > NMRL_MAX_ENTRIES ? NMRL_MAX_ENTRIES
                                                                                                : nmrl.nmrl_ctEntries;
  for (INDEX i = 0; i < ctEntries; i++) {
    const SRemapEntry &re = nmrl.nmrl_areEntries[i];
    if (re.re_ulServerHandle == 0) continue;
    // A server handle already named (by a reference, or an earlier list)
    // keeps its entry: one entry per server handle.
    INDEX iEntry = FindReplica(re.re_ulServerHandle);
    if (iEntry >= 0) {
      // Both handles are about to be written, so the entry leaves the tables while its old keys
      // are intact. AddToTables at the end of the loop puts it back.
      RemoveFromTables(iEntry);
      DeleteBaseline(rt_areEntries[(size_t)iEntry]);
    } else {
      iEntry = AllocateEntry();
      if (iEntry < 0) {
        conError("The replica table is full: server handle %1 is not mapped.\n", re.re_ulServerHandle);
        continue;
      }
    }
    SReplicaEntry &rpe = rt_areEntries[(size_t)iEntry];
    rpe.rpe_ulServer = re.re_ulServerHandle;
    CEntity *pen = CWorld::FindEntityByID(pwo, (ULONG)re.re_iStaticID);
    // For an entity missing here the entry is kept with local handle 0. RemapServerHandle then
    // answers 0 for it instead of reserving a handle.
    rpe.rpe_ulLocal = pen != nullptr ? Handle<CEntity>(pen).GetValue() : 0;
    rpe.rpe_ulBaseline = 0;
    if (pen != nullptr) {
      // 0xFFFFFFFF names no template, so the baseline of a NEB_NONE entity starts without template
      // values.
      const ULONG ulTemplate = pen->GetNetBehavior() != NEB_NONE ? pen->GetTemplateID() : 0xFFFFFFFFUL;
      rt_areEntries[(size_t)iEntry].rpe_ulBaseline = NewBaseline(pen->GetClass(), pen->mdGetDataType(), ulTemplate);
    } else {
      conError("Entity with id %1 is specified in remap list received from server, but does not exist on client.\n",
               re.re_iStaticID);
    }
    AddToTables(iEntry);
  }
}

// nm_iRetained carries the ownership: 1 means the table keeps the message, 2 that it is being
// tried again. A retried message that still finds no entity goes from 2 back to 1 and is not
// appended, since it is in the list already.
void CReplicaTable::Defer(CNetworkMessage *pnm, ULONG ulLocal) {
  if (pnm == nullptr) return;
  const BOOL bRetried = pnm->nm_iRetained == 2;
  // The limit holds for new messages only; a retried one already has its place. A dropped message
  // is not marked as kept.
  if (!bRetried && rt_adfDeferred.size() >= RT_MAX_DEFERRED) {
    // A server that names entities it never makes cannot fill the memory.
    if (!rt_bReportedFull) conError("Too many messages wait for their entities; dropping the newest.\n");
    rt_bReportedFull = TRUE;
    return;
  }
  pnm->nm_iRetained = 1;
  if (!bRetried) rt_adfDeferred.push_back({pnm, ulLocal});
}

BOOL CReplicaTable::CanNeverArrive(const CNetworkMessage &nm) const {
  return rt_prh->IsPlayingDemo() || rt_prh->HasDeliveredReliable(nm.nm_slReliableSequence);
}

void CReplicaTable::Dispatch(CNetworkMessage *pnm) {
  // Set before handling, so that Defer can recognize a retry. If the mark is still 2 afterwards,
  // the message is finished with.
  pnm->nm_iRetained = 2;
  if (pnm->nm_ulType == NMT_UPDATE) {
    OnUpdate(static_cast<CNMUpdateEntity *>(pnm));
  } else {
    rt_prh->HandleMessage(pnm);
  }
}

void CReplicaTable::RetryDeferred(void) {
  // Creations and deletions retry from inside a retry: run once at a time.
  static BOOL bRetrying = FALSE;
  if (bRetrying) return;
  bRetrying = TRUE;
  // Walks by index, because a dispatched message may lead to additions to the list; the copy of
  // the element stays valid if the list moves.
  for (size_t i = 0; i < rt_adfDeferred.size();) {
    SDeferred df = rt_adfDeferred[i];
    // The stored local handle is the quick test. It is 0 when the server handle was unknown at the
    // time of waiting, so the entry is then looked up again by the message's own entity.
    if (hndObjectFromHandle(df.dm_ulLocal) == nullptr) {
      SReplicaEntry rpe;
      const BOOL bKnown = FindReplica(df.dm_pnm->GetEntity().GetValue(), &rpe) >= 0 && EntityOf(rpe.rpe_ulLocal) != nullptr;
      if (!bKnown) {
        if (CanNeverArrive(*df.dm_pnm)) {
          rt_adfDeferred.erase(rt_adfDeferred.begin() + (ptrdiff_t)i);
          delete df.dm_pnm;
        } else {
          i++;
        }
        continue;
      }
      rt_adfDeferred[i].dm_ulLocal = rpe.rpe_ulLocal;
    }
    Dispatch(df.dm_pnm);
    // The message found no entity again and was kept, so it stays in place and the walk moves on.
    if (df.dm_pnm->nm_iRetained == 1) {
      i++;
      continue;
    }
    // After an erase the next message slides into position i, so the index is not advanced.
    rt_adfDeferred.erase(rt_adfDeferred.begin() + (ptrdiff_t)i);
    delete df.dm_pnm;
  }
  bRetrying = FALSE;
}
