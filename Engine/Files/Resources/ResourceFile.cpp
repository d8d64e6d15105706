// Resource files: numbering, look-up, adoption and deletion of their
// resources, and their exposure.

#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Resources/ResourceServices.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <utility>

// The list settings come before the registration, so the file is ready once the stock can hand it
// out. It enters without a name; SetName later moves it to its real one.
CResourceFile::CResourceFile() {
  rf_crsShared.SetAllocationStep(16);
  rf_crsExposed.SetAllocationStep(16);
  resRegisterFile(this);
}

// Works in a fixed order under the stock lock: drop the references among the resources, delete
// them, release the objects tracked meanwhile, then leave the stock. The file thus stays
// registered until its contents are gone.
CResourceFile::~CResourceFile() {
  CSyncLock sl(resGetStockLock());
  // Deleting a file inside another file's deletion would mix the two
  // files' tracked objects: leave this file's resources alone.
  if (CODEGUARD_CHECK(resIsReleaseTrackingOn())) {
    resUnregisterFile(this);
    return;
  }
  // From here on TrackDroppedReference records each object that loses a reference but stays alive.
  // The flag is global, so it has to be off again before the destructor ends.
  resSetReleaseTracking(TRUE);
  // Resources of one file may refer to each other: those references go first,
  // so that no resource's destructor lets go of one already deleted.
  for (INDEX i = 0; i < rf_crsShared.Count(); i++) {
    mdReleaseObjectGraphReferences(rf_crsShared[i]->mdGetDataType(), rf_crsShared[i]);
  }
  // Own and exposed resources may refer to each other, so both loops finish before the first
  // deletion.
  for (INDEX i = 0; i < rf_crsExposed.Count(); i++) {
    mdReleaseObjectGraphReferences(rf_crsExposed[i]->mdGetDataType(), rf_crsExposed[i]);
  }
  // Each resource leaves the list before it is deleted, so that code run by
  // its deletion never meets it in the file.
  while (rf_crsShared.Count() > 0) {
    // The first entry is read afresh on each pass and no index is kept, because a deletion may run
    // code that changes the list.
    CResource *pres = rf_crsShared[0];
    rf_crsShared.RemoveAtKeepOrder(0);
    smoDeleteObject(pres);
  }
  rf_crsShared.Clear();
  while (rf_crsExposed.Count() > 0) {
    CResource *pres = rf_crsExposed[0];
    rf_crsExposed.RemoveAtKeepOrder(0);
    smoDeleteObject(pres);
  }
  rf_crsExposed.Clear();
  // Objects whose last users were the deleted resources may still hold one
  // another in cycles: release what they hold.
  resReleaseTrackedResources();
  resSetReleaseTracking(FALSE);
  resUnregisterFile(this);
}

// The stock files entries by name, so the file leaves under the old name and returns under the new
// one. The stock lock is held throughout, so no other holder of it sees the gap.
void CResourceFile::SetName(const char *strName) {
  CSyncLock sl(resGetStockLock());
  resUnregisterFile(this);
  {
    CSyncLock slName(resGetFileNameLock());
    // The stored time belongs to the file of the old name. A different name resets it to zero;
    // setting the same name again keeps it.
    if (!(rf_strName == strNonNull(strName))) rf_tmFileTime = Time{0};
    rf_strName = strNonNull(strName);
  }
  resRegisterFile(this);
}

// Returns a copy made under the name lock, so a later SetName can't change the text the caller
// holds.
CString CResourceFile::GetName(void) const {
  CSyncLock sl(resGetFileNameLock());
  return rf_strName;
}

BOOL CResourceFile::HasNameNoCase(const char *strName) const {
  CSyncLock sl(resGetFileNameLock());
  return strCompareNoCase(rf_strName, strName) == 0;
}

BOOL CResourceFile::IsUnnamed(void) const { return GetName()[0] == '<'; }

// Scans the own list only and returns the first match. The callers hold the stock lock.
CResource *CResourceFile::FindOwnByID(INDEX iID) const {
  for (INDEX i = 0; i < rf_crsShared.Count(); i++) {
    if (rf_crsShared[i]->rs_iID == iID) return rf_crsShared[i];
  }
  return nullptr;
}

CResource *CResourceFile::FindOwnByName(const IDENT &id) const {
  for (INDEX i = 0; i < rf_crsShared.Count(); i++) {
    if (rf_crsShared[i]->rs_idName == id) return rf_crsShared[i];
  }
  return nullptr;
}

// The ID depends on rf_iNextFreeID. With the counter at 5, -1 gives 5 and moves it to 6; a free 9
// is granted and moves it to 10; a free 3 is granted and leaves it at 5; a taken 3 gives 5 and a
// warning.
void CResourceFile::AssignResourceID(CResource *pres, INDEX iDesiredID) {
  if (CODEGUARD_CHECK(pres == nullptr || pres->IsInFile())) return;
  CSyncLock sl(resGetStockLock());
  // An exposed resource leaves its owner's exposed list first, so it is not held by two lists and
  // deleted twice.
  if (pres->IsExposed()) pres->rs_prfOwner->UnexposeResource(pres);
  rf_crsShared.Add(pres);
  pres->rs_prf = this;
  if (iDesiredID == -1) {
    pres->rs_iID = rf_iNextFreeID++;
  } else if (FindOwnByID(iDesiredID) != nullptr) {
    pres->rs_iID = rf_iNextFreeID++;
    conWarning("Can't assign desired ID '%1' to resource because it is already used.\n", iDesiredID);
  } else {
    pres->rs_iID = iDesiredID;
    if (iDesiredID + 1 > rf_iNextFreeID) rf_iNextFreeID = iDesiredID + 1;
  }
  // Called last, when the list, the file pointer and the ID are all set.
  pres->OnAddedToFile();
}

void CResourceFile::AddResource(INDEX iID, const char *strName, CResource *pres) {
  if (CODEGUARD_CHECK(pres == nullptr)) return;
  CSyncLock sl(resGetStockLock());
  rf_crsShared.Add(pres);
  pres->rs_prf = this;
  pres->rs_iID = iID;
  pres->rs_idName = IDENT(strNonNull(strName));
  // The count is taken after the Add, so 1 means the list was empty before. Later additions leave
  // the default alone.
  if (rf_crsShared.Count() == 1) rf_iDefaultID = iID;
}

// Does nothing, without a warning, for null, for a resource of another file or for one without an
// ID. AdoptAllContents relies on the resource having been moved here first.
void CResourceFile::SetDefaultResource(CResource *pres) {
  CSyncLock sl(resGetStockLock());
  if (pres != nullptr && pres->rs_prf == this && pres->rs_iID != -1) rf_iDefaultID = pres->rs_iID;
}

// The Ptr is built while the lock is still held, so the resource can't be deleted between being
// found and being referenced.
Ptr<CResource> CResourceFile::GetResourceByID(INDEX iID) {
  CSyncLock sl(resGetStockLock());
  return Ptr<CResource>(PeekResourceByID(iID));
}

// The fallback is asked through FindOwnByID, so neither its exposed resources nor its own fallback
// are searched. Exposed resources match by rs_iExposeID, which ExposeResource counts down from -2.
CResource *CResourceFile::PeekResourceByID(INDEX iID) const {
  CResource *pres = FindOwnByID(iID);
  if (pres == nullptr && rf_prfFallback != nullptr) pres = rf_prfFallback->FindOwnByID(iID);
  if (pres == nullptr) {
    for (INDEX i = 0; i < rf_crsExposed.Count(); i++) {
      if (rf_crsExposed[i]->rs_iExposeID == iID) {
        pres = rf_crsExposed[i];
        break;
      }
    }
  }
  return pres;
}

Ptr<CResource> CResourceFile::GetResourceByName(const char *strName) {
  CSyncLock sl(resGetStockLock());
  return Ptr<CResource>(PeekResourceByName(strName));
}

// Exposed resources are not found by name, only by their expose ID.
CResource *CResourceFile::PeekResourceByName(const char *strName) const {
  const IDENT id(strNonNull(strName));
  CResource *pres = FindOwnByName(id);
  if (pres == nullptr && rf_prfFallback != nullptr) pres = rf_prfFallback->FindOwnByName(id);
  return pres;
}

Ptr<CResource> CResourceFile::GetDefaultResource(void) { return GetResourceByID(rf_iDefaultID); }

// Resolves a found resource and checks its class.
static CResource *ResolvedOfType(CDataType *pdt, CResource *pres) {
  if (pres == nullptr) return nullptr;
  // Resolving may yield another object or null, so null is tested again and the class check looks
  // at the resolved object.
  if (pres->NeedsResolving()) pres = static_cast<CResource *>(pres->Resolve());
  if (pres == nullptr || !mdIsDerivedFrom(pres->mdGetDataType(), pdt)) return nullptr;
  return pres;
}

// No reference is taken meanwhile: under the stock lock no resource goes.
CResource *CResourceFile::FindResourceByIDLocked(CDataType *pdt, CResourceFile *prf, INDEX iID) {
  if (prf == nullptr) return nullptr;
  return ResolvedOfType(pdt, prf->PeekResourceByID(iID));
}

CResource *CResourceFile::FindResourceByNameLocked(CDataType *pdt, CResourceFile *prf, const char *strName) {
  if (prf == nullptr) return nullptr;
  // The default is looked up by ID, so an empty name can also reach the fallback file and the
  // exposed resources, which a real name can't fully do.
  return ResolvedOfType(pdt, strIsEmpty(strName) ? prf->PeekResourceByID(prf->rf_iDefaultID) : prf->PeekResourceByName(strName));
}

// The lock covers only the search; the pointer comes back without a reference.
CResource *CResourceFile::FindResourceByID(CDataType *pdt, CResourceFile *prf, INDEX iID) {
  CSyncLock sl(resGetStockLock());
  return FindResourceByIDLocked(pdt, prf, iID);
}

CResource *CResourceFile::FindResourceByName(CDataType *pdt, CResourceFile *prf, const char *strName) {
  CSyncLock sl(resGetStockLock());
  return FindResourceByNameLocked(pdt, prf, strName);
}

// Only an own resource with the default ID counts, not one of the fallback; a file without one is
// referenceable.
BOOL CResourceFile::IsReferenceable(void) {
  CSyncLock sl(resGetStockLock());
  CResource *pres = FindOwnByID(rf_iDefaultID);
  return pres != nullptr ? pres->IsReferenceable() : TRUE;
}

CResource *CResourceFile::RemoveDefaultResource(void) {
  CSyncLock sl(resGetStockLock());
  CResource *presDefault = FindOwnByID(rf_iDefaultID);
  if (presDefault == nullptr) return nullptr;
  // Both file pointers and the ID are cleared so that AssignResourceID can take the resource as
  // one in no file.
  presDefault->rs_iID = -1;
  presDefault->rs_prf = nullptr;
  presDefault->rs_prfOwner = nullptr;
  rf_crsShared.Remove(presDefault);
  return presDefault;
}

// Has two outcomes. If the other file has an own default resource, only that one moves, under this
// file's next free ID, and this file's default ID stays. Otherwise the two own lists are swapped
// whole; the exposed lists are left as they are.
void CResourceFile::AdoptContents(CResourceFile *prfOther) {
  if (CODEGUARD_CHECK(prfOther == nullptr)) return;
  CSyncLock sl(resGetStockLock());
  CResource *presDefault = prfOther->RemoveDefaultResource();
  if (presDefault != nullptr) {
    AssignResourceID(presDefault, -1);
    presDefault->rs_prfOwner = this;
    return;
  }
  CDynamicContainer<CResource> crsMine;
  crsMine = rf_crsShared;
  rf_crsShared = prfOther->rf_crsShared;
  prfOther->rf_crsShared = crsMine;
  // Swapped resources keep their IDs, so the default ID and the counter have to travel with the
  // list they describe.
  std::swap(rf_iDefaultID, prfOther->rf_iDefaultID);
  std::swap(rf_iNextFreeID, prfOther->rf_iNextFreeID);
  for (INDEX i = 0; i < rf_crsShared.Count(); i++) {
    CResource *pres = rf_crsShared[i];
    pres->rs_prf = this;
    // The owner changes only where it named the other file; a null owner or a third file stays.
    if (pres->rs_prfOwner == prfOther) pres->rs_prfOwner = this;
  }
  for (INDEX i = 0; i < prfOther->rf_crsShared.Count(); i++) {
    CResource *pres = prfOther->rf_crsShared[i];
    pres->rs_prf = prfOther;
    if (pres->rs_prfOwner == this) pres->rs_prfOwner = prfOther;
  }
}

// Suppose the other file holds 1, 2 and 3 with default 2, and the next free ID here is 5. Then 2
// becomes 5, 1 becomes 6 and 3 becomes 7, and 5 ends up as the default here.
void CResourceFile::AdoptAllContents(CResourceFile *prfOther) {
  if (CODEGUARD_CHECK(prfOther == nullptr || prfOther == this)) return;
  CSyncLock sl(resGetStockLock());
  CResource *presDefault = prfOther->FindOwnByID(prfOther->rf_iDefaultID);
  // Each adoption takes the other file's default: name the next one so.
  while (prfOther->rf_crsShared.Count() > 0) {
    CResource *presNext = presDefault != nullptr && prfOther->rf_crsShared.Contains(presDefault)
                              ? presDefault
                              : prfOther->rf_crsShared[0];
    // Naming an ID that is in the list makes AdoptContents move one resource instead of swapping
    // the lists, so the loop gets shorter by one each time.
    prfOther->rf_iDefaultID = presNext->rs_iID;
    AdoptContents(prfOther);
  }
  // If the other file had no own default, this file keeps its present one.
  if (presDefault != nullptr) SetDefaultResource(presDefault);
  while (prfOther->rf_crsExposed.Count() > 0) {
    CResource *pres = prfOther->rf_crsExposed[prfOther->rf_crsExposed.Count() - 1];
    prfOther->UnexposeResource(pres);
    // UnexposeResource leaves the owner set, and ExposeResource refuses a resource owned by
    // another file. The expose IDs are new: taken from the end, -2 and -3 become -3 and -2 in a
    // file that has exposed nothing yet.
    pres->rs_prfOwner = nullptr;
    ExposeResource(pres);
  }
}

// ---- Exposure ----

void CResourceFile::ExposeResource(CResource *pres) {
  if (CODEGUARD_CHECK(pres == nullptr)) return;
  CSyncLock sl(resGetStockLock());
  if (CODEGUARD_CHECK(pres->IsInFile())) return;
  if (CODEGUARD_CHECK(pres->rs_iExposeID != -1)) return;
  if (CODEGUARD_CHECK(pres->rs_prfOwner != nullptr && pres->rs_prfOwner != this)) return;
  // The counter starts at -1, which marks an unexposed resource, so the first ID is -2. IDs are
  // not reused after an unexposure.
  pres->rs_iExposeID = --rf_iNextExposeID;
  pres->rs_prfOwner = this;
  rf_crsExposed.Add(pres);
}

void CResourceFile::UnexposeResource(CResource *pres) {
  if (CODEGUARD_CHECK(pres == nullptr)) return;
  CSyncLock sl(resGetStockLock());
  if (CODEGUARD_CHECK(!pres->IsExposed() || pres->rs_prfOwner != this || !rf_crsExposed.Contains(pres))) return;
  rf_crsExposed.RemoveKeepOrder(pres);
  pres->rs_iExposeID = -1;
}

void CResourceFile::UnexposeAll(void) {
  CSyncLock sl(resGetStockLock());
  // Runs backwards, so each removal leaves the indices still to be visited unchanged.
  for (INDEX i = rf_crsExposed.Count() - 1; i >= 0; i--) UnexposeResource(rf_crsExposed[i]);
}

void resExposeResource(CResourceFile *prf, CResource *pres) {
  if (CODEGUARD_CHECK(prf == nullptr || pres == nullptr)) return;
  prf->ExposeResource(pres);
}

void resUnexposeResource(CResource *pres) {
  if (CODEGUARD_CHECK(pres == nullptr || !pres->IsExposed())) return;
  pres->rs_prfOwner->UnexposeResource(pres);
}
