/*
 * Holds the single state of the metadata file being read and gives the reflection code its access
 * to it. A read sets the stream first and then opens a reader, because the reader is chosen from
 * the header ahead and the value budgets come from the bytes left. Values then pass through
 * forwarders that act on that reader, while the type, object and identifier tables turn stored
 * indices into pointers. Closing deletes the reader and the stored type descriptions and empties
 * the tables. A nested read swaps the whole state out and back in, but the load stack lies outside
 * that state, so outer and inner files both stay on it.
 */
#include "Engine/Files/Metadata/MetaReadState.h"
#include <cstring>
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Types/DataType.h"
#include <unordered_set>
#include <memory>
#include <type_traits>

BOOL md_bLenientLoading = FALSE;

// Generous for real files (at most a few values per stored byte), small
// enough that a hostile one ends within a fraction of a second.
#define MD_VALUES_PER_BYTE 64
// The flat allowance is added to the part that depends on size: with 1000 bytes left the limit is
// 4194304 + 64 * 1000 = 4258304 values.
#define MD_VALUES_ALWAYS_ALLOWED (4 * 1024 * 1024)
// Skipping a real file's value consumes its bytes, so a few skips per byte
// are plenty; a skip may consume nothing, and each costs a type lookup.
#define MD_SKIPS_PER_BYTE 16
// Built the same way: with 1000 bytes left the limit is 65536 + 16 * 1000 = 81536 skips.
#define MD_SKIPS_ALWAYS_ALLOWED (64 * 1024)

// Empties a table and makes it ct entries of one value, in one block: files
// hold hundreds of thousands of objects, and pushing entry by entry checks
// the capacity each time.
template<class T> static void FillTable(CStaticStackArray<T> &a, INDEX ct, const T &value) {
  // Entries are written straight into the array's storage and its count is set by hand, so the
  // type must need no destructor or special copying.
  static_assert(std::is_trivially_copyable_v<T>, "tables hold plain entries");
  a.PopAll();
  a.Reserve(ct);
  if (ct > 0) std::uninitialized_fill_n(a.sa_pItems, ct, value);
  // A count of zero or less leaves the table empty.
  a.sa_ctCount = ct > 0 ? ct : 0;
}

// The state is made on the first call and never destroyed, so code that runs during program exit
// can still reach it. The reference comes back without a lock; the caller's hold on the read lock
// is what protects its use.
SMetaReadState &mdGetReadState(void) {
  static SMetaReadState *pmrs = new (memAllocateRaw(sizeof(SMetaReadState))) SMetaReadState;
  return *pmrs;
}

namespace {

// The four fields must move together: a block paired with the other array's capacity would be
// written past its end. The entries stay where they are in memory, so pointers to them remain
// valid and follow the block.
template<class T> void SwapArrays(CStaticStackArray<T> &a, CStaticStackArray<T> &b) {
  std::swap(a.sa_pItems, b.sa_pItems);
  std::swap(a.sa_ctCount, b.sa_ctCount);
  std::swap(a.sa_ctCapacity, b.sa_ctCapacity);
  std::swap(a.sa_ctAllocationStep, b.sa_ctAllocationStep);
}

// Exchanges two states without copying their tables.
void SwapStates(SMetaReadState &a, SMetaReadState &b) {
  // Each field of SMetaReadState needs its exchange here. A field added to the struct but not to
  // this list would carry the outer file's value into the inner read and the inner one's back.
  std::swap(a.mrs_pstrmCurrent, b.mrs_pstrmCurrent);
  std::swap(a.mrs_prdCurrent, b.mrs_prdCurrent);
  SwapArrays(a.mrs_ampObjects, b.mrs_ampObjects);
  SwapArrays(a.mrs_abReferenced, b.mrs_abReferenced);
  SwapArrays(a.mrs_aidIdents, b.mrs_aidIdents);
  SwapArrays(a.mrs_abObjectExternal, b.mrs_abObjectExternal);
  SwapArrays(a.mrs_aulCreatedHandles, b.mrs_aulCreatedHandles);
  SwapArrays(a.mrs_abOwned, b.mrs_abOwned);
  SwapArrays(a.mrs_apdtTypes, b.mrs_apdtTypes);
  SwapArrays(a.mrs_abTypeNotDescribed, b.mrs_abTypeNotDescribed);
  SwapArrays(a.mrs_aiTypeRemap, b.mrs_aiTypeRemap);
  std::swap(a.mrs_bFixedTables, b.mrs_bFixedTables);
  std::swap(a.mrs_uqValuesVisited, b.mrs_uqValuesVisited);
  std::swap(a.mrs_uqMaxValuesVisited, b.mrs_uqMaxValuesVisited);
  std::swap(a.mrs_uqValuesSkipped, b.mrs_uqValuesSkipped);
  std::swap(a.mrs_uqMaxValuesSkipped, b.mrs_uqMaxValuesSkipped);
  std::swap(a.mrs_strMember, b.mrs_strMember);
}

}  // namespace

// The swap makes the contents of smr the state of the inner read, so smr should come in freshly
// constructed. The outer types are then found through smr, no longer through the current state.
void mdSuspendRead(SSuspendedMetaRead &smr) {
  SMetaReadState &mrs = mdGetReadState();
  SwapStates(mrs, smr.smr_mrs);
  smr.smr_aFileIndices.clear();
  smr.smr_aTwins.clear();
  const CStaticStackArray<CDataType *> &apdt = smr.smr_mrs.mrs_apdtTypes;
  for (INDEX i = 0; i < apdt.Count(); i++) {
    CDataType *pdt = apdt[i];
    if (pdt == nullptr) continue;
    // The file index lives in the type itself, which the inner file may register as well.
    // Resetting it at once also means that a type standing at several indices is saved a single
    // time.
    if (pdt->dt_iFileIndex >= 0) {
      smr.smr_aFileIndices.push_back({pdt, pdt->dt_iFileIndex});
      pdt->dt_iFileIndex = -1;
    }
    // The current type answers to the inner file's description meanwhile.
    CDataType *pdtCurrent = pdt->dt_pdtTwin;
    // Only a link that leads back to this very type is set aside. A type that is its own twin
    // counts as unlinked, which is the state the inner read gets to start from.
    if (pdtCurrent != nullptr && pdtCurrent != pdt && pdtCurrent->dt_pdtTwin == pdt) {
      smr.smr_aTwins.push_back({pdtCurrent, pdt});
      pdtCurrent->dt_pdtTwin = pdtCurrent;
    }
  }
}

void mdResumeRead(SSuspendedMetaRead &smr) {
  SMetaReadState &mrs = mdGetReadState();
  // The inner read closes its reader; whatever it left goes.
  if (mrs.mrs_prdCurrent != nullptr || mrs.mrs_apdtTypes.Count() > 0) mdCloseReader();
  // The inner tables have to be closed before this swap, since mdCloseReader works on whatever
  // state is current and would otherwise destroy the outer file's.
  SwapStates(mrs, smr.smr_mrs);
  // Links and indices come back last: closing the inner read resets the index of every type in its
  // table, including types the outer file shares, and would wipe values restored earlier.
  for (const auto &pr : smr.smr_aTwins) pr.first->dt_pdtTwin = pr.second;
  for (const auto &pr : smr.smr_aFileIndices) pr.first->dt_iFileIndex = pr.second;
  smr.smr_aFileIndices.clear();
  smr.smr_aTwins.clear();
}

// A lock of its own rather than the type registry's: a top-level read holds
// it while it obtains dependent files through the stock, and the stock takes
// the registry's lock under its own.
static constinit CSyncMutex _smCurrentRead;
// The lock has to be recursive because functions here take it again while a top-level read already
// holds it, as mdGetCurrentReadStreamName does when mdOpenReader_t reports an unknown header.
CSyncMutex &mdGetCurrentReadLock(void) { return _smCurrentRead; }

void mdSetCurrentReadStream(CStream *pstrm) {
  CSyncLock sl(mdGetCurrentReadLock());
  mdGetReadState().mrs_pstrmCurrent = pstrm;
}

CString mdGetCurrentReadStreamName(void) {
  CSyncLock sl(mdGetCurrentReadLock());
  CStream *pstrm = mdGetReadState().mrs_pstrmCurrent;
  return pstrm != nullptr ? pstrm->GetDescription() : CString();
}

// The stream pointer stays set, as the state only borrows the stream. The object table holds plain
// entries, so clearing it deletes no objects, whereas mdClearReadTypes does delete the
// descriptions that came from the file.
void mdCloseReader(void) {
  SMetaReadState &mrs = mdGetReadState();
  mdDeleteReadWrite(mrs.mrs_prdCurrent);
  mrs.mrs_prdCurrent = nullptr;
  mrs.mrs_ampObjects.Clear();
  mrs.mrs_abReferenced.Clear();
  mrs.mrs_abObjectExternal.Clear();
  mrs.mrs_aulCreatedHandles.Clear();
  mrs.mrs_abOwned.Clear();
  mrs.mrs_aidIdents.Clear();
  mdClearReadTypes();
  mrs.mrs_bFixedTables = FALSE;
  // A limit of zero means no limit, so values counted while no file is open are not refused.
  mrs.mrs_uqValuesVisited = 0;
  mrs.mrs_uqMaxValuesVisited = 0;
  mrs.mrs_uqValuesSkipped = 0;
  mrs.mrs_uqMaxValuesSkipped = 0;
}

void mdResetReadTables(INDEX ctTypes, INDEX ctObjects, INDEX ctIdents) {
  SMetaReadState &mrs = mdGetReadState();
  // The old types go while their tables are still intact, because the clearing walks those tables
  // to find what to delete.
  mdClearReadTypes();
  FillTable(mrs.mrs_apdtTypes, ctTypes, (CDataType *)nullptr);
  FillTable(mrs.mrs_abTypeNotDescribed, ctTypes, (BOOL)TRUE);
  FillTable(mrs.mrs_aiTypeRemap, ctTypes, (INDEX)0);
  // Every index first stands for itself; mdRegisterReadType changes that when a type turns up a
  // second time.
  for (INDEX i = 0; i < ctTypes; i++) mrs.mrs_aiTypeRemap[i] = i;
  mdGrowObjectTables(ctObjects);
  mrs.mrs_aidIdents.Clear();
  mrs.mrs_aidIdents.Reserve(ctIdents);
  for (INDEX i = 0; i < ctIdents; i++) mrs.mrs_aidIdents.Push(IDENT());
  // From here on mdClaimReadObject_t also protects the root at index 0 and the external objects.
  mrs.mrs_bFixedTables = TRUE;
}

// A null entry counts as taken only once mdSetReadTypeDescribed has marked it.
BOOL mdIsReadTypeTaken(INDEX iType) {
  SMetaReadState &mrs = mdGetReadState();
  return iType >= 0 && iType < mrs.mrs_apdtTypes.Count() &&
         (mrs.mrs_apdtTypes[iType] != nullptr || !mrs.mrs_abTypeNotDescribed[iType]);
}

// The stream must already be set and stand at the header. On failure the last reader tried stays
// in the state until mdCloseReader or the next open deletes it.
void mdOpenReader_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  SMetaReadState &mrs = mdGetReadState();
  mdDeleteReadWrite(mrs.mrs_prdCurrent);
  mrs.mrs_uqValuesVisited = 0;
  // The budget is fixed once, from the bytes left before the header is read; later movement in the
  // stream does not change it.
  mrs.mrs_uqMaxValuesVisited = MD_VALUES_ALWAYS_ALLOWED + (UQUAD)MD_VALUES_PER_BYTE * (UQUAD)mdGetReadBytesLeft();
  mrs.mrs_uqValuesSkipped = 0;
  mrs.mrs_uqMaxValuesSkipped = MD_SKIPS_ALWAYS_ALLOWED + (UQUAD)MD_SKIPS_PER_BYTE * (UQUAD)mdGetReadBytesLeft();
  mrs.mrs_prdCurrent = new (nullptr) CBinRead;
  BOOL bAhead = mrs.mrs_prdCurrent->IsHeaderAhead(ec);
  if (ec.HasException()) return;
  // Binary is tried first, and text only when the binary reader does not recognise the header. An
  // error raised during either probe ends the opening at once.
  if (!bAhead) {
    mdDeleteReadWrite(mrs.mrs_prdCurrent);
    mrs.mrs_prdCurrent = new (nullptr) CTextRead;
    bAhead = mrs.mrs_prdCurrent->IsHeaderAhead(ec);
    if (ec.HasException()) return;
  }
  if (!bAhead) {
    ec.SetFileError("This is not a metadata file.", mdGetCurrentReadStreamName());
    return;
  }
  mrs.mrs_prdCurrent->ReadHeader_t(ec);
}

BOOL mdCountReadValue(void) {
  SMetaReadState &mrs = mdGetReadState();
  if (mrs.mrs_uqMaxValuesVisited == 0) return TRUE;
  // The count rises before the comparison, so with a limit of 10 the tenth value still passes and
  // the eleventh gives FALSE.
  return ++mrs.mrs_uqValuesVisited <= mrs.mrs_uqMaxValuesVisited;
}

BOOL mdCountSkippedValue(void) {
  SMetaReadState &mrs = mdGetReadState();
  if (mrs.mrs_uqMaxValuesSkipped == 0) return TRUE;
  // Skips have their own counter; a caller that wants a skipped value to count as visited too must
  // also call mdCountReadValue.
  return ++mrs.mrs_uqValuesSkipped <= mrs.mrs_uqMaxValuesSkipped;
}

SLONG mdGetReadBytesLeft(void) {
  CStream *pstrm = mdGetReadState().mrs_pstrmCurrent;
  if (pstrm == nullptr) return 0;
  const SLONG slLeft = pstrm->GetSize() - pstrm->GetPos();
  // A position beyond the end gives 0. A negative result would turn into an enormous budget when
  // mdOpenReader_t converts it to unsigned.
  return slLeft > 0 ? slLeft : 0;
}

// The stream of a binary reader.
static CStream *BinaryStream(const SMetaReadState &mrs) {
  // A non-null result also promises that a reader exists and that it is a CBinRead: the forwarders
  // cast to that class on the strength of it. A text reader must therefore never set rd_bBinary.
  return mrs.mrs_prdCurrent != nullptr && mrs.mrs_prdCurrent->rd_bBinary ? mrs.mrs_pstrmCurrent : nullptr;
}

CStream *mdGetBinaryReadStream(void) { return BinaryStream(mdGetReadState()); }

// A forwarder with no reader fails like a stream at its end.
static CBaseRead *CurrentReader_t(CExceptionContext &ec) {
  // With an error already pending this returns null and leaves the first error in place, so a
  // chain of reads can run on without effect and be checked once at the end.
  if (ec.HasException()) return nullptr;
  CBaseRead *prd = mdGetReadState().mrs_prdCurrent;
  if (prd == nullptr) ec.SetErrorF("No metadata reader is open.");
  return prd;
}

// Items of a binary stream that are at hand in memory are taken here, without
// the reader's virtual calls; the reader takes the rest.
void mdReadULONG_t(CExceptionContext &ec, const char *strName, ULONG &ulValue) {
  const SMetaReadState &mrs = mdGetReadState();
  CStream *pstrm = BinaryStream(mrs);
  // When TakeSpan gives null, or an error is pending, control falls through to the reader below,
  // and a pending error leaves ulValue unchanged.
  if (const UBYTE *pub = pstrm != nullptr && !ec.HasException() ? pstrm->TakeSpan(4) : nullptr) {
    ULONG ul;
    // The span may start at any address, so the bytes are copied out rather than read through a
    // ULONG pointer.
    memcpy(&ul, pub, 4);
    // For example, stored bytes 00 00 00 05 load as 0x05000000 on a little-endian machine, and
    // swapping gives 5.
    ulValue = static_cast<const CBinRead *>(mrs.mrs_prdCurrent)->br_bByteSwapping ? __builtin_bswap32(ul) : ul;
    return;
  }
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->ReadULONG_t(ec, strName, ulValue);
}
void mdReadString_t(CExceptionContext &ec, const char *strName, CString &strValue) {
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->ReadString_t(ec, strName, strValue);
}
void mdReadBytes_t(CExceptionContext &ec, const char *strName, void *pvData, SLONG slCount) {
  CStream *pstrm = BinaryStream(mdGetReadState());
  // Zero and negative counts go to the reader, so the conversion to size_t never sees a negative
  // number. The bytes are copied as stored; any swapping is left to the caller.
  if (const UBYTE *pub = pstrm != nullptr && slCount > 0 && !ec.HasException() ? pstrm->TakeSpan(slCount) : nullptr) {
    memcpy(pvData, pub, (size_t)slCount);
    return;
  }
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->ReadBytes_t(ec, strName, pvData, slCount);
}
void mdReadBeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) {
  // A binary chunk without an id has nothing in the stream.
  if ((strID == nullptr || strID[0] == 0) && BinaryStream(mdGetReadState()) != nullptr) return;
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->BeginChunk_t(ec, strName, strID);
}
void mdReadTypeKind_t(CExceptionContext &ec, const char *strName, INDEX &iKind) {
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->ReadTypeKind_t(ec, strName, iKind);
}
void mdReadEndChunk_t(CExceptionContext &ec) {
  // The binary encoding needs no work at the end of a chunk, but callers still pair begin and end
  // because the same calls also serve text files.
  if (BinaryStream(mdGetReadState()) != nullptr) return;
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->EndChunk_t(ec);
}
void mdReadBeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX &ctElements) {
  // Zeroed before anything can fail, so a loop over the elements after a failed read runs no
  // times.
  ctElements = 0;
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->BeginArray_t(ec, strName, strID, ctElements);
}
void mdReadEndArray_t(CExceptionContext &ec) {
  if (CBaseRead *prd = CurrentReader_t(ec)) prd->EndArray_t(ec);
}
INDEX mdGetReadVersion(void) {
  CBaseRead *prd = mdGetReadState().mrs_prdCurrent;
  return prd != nullptr ? prd->GetVersion() : MD_FORMATVERSION;
}
BOOL mdIsReadByteSwapped(void) {
  CBaseRead *prd = mdGetReadState().mrs_prdCurrent;
  if (prd != nullptr && prd->rd_bBinary) return static_cast<const CBinRead *>(prd)->br_bByteSwapping;
  return prd != nullptr && prd->IsByteSwapped();
}
void mdReadWarning(const char *strMessage) {
  if (CBaseRead *prd = mdGetReadState().mrs_prdCurrent) prd->Warning(strMessage);
}
void mdReadInfo(const char *strMessage) {
  if (CBaseRead *prd = mdGetReadState().mrs_prdCurrent) prd->Info(strMessage);
}
// The first error wins: a later one does not replace it.
void mdRaiseReadError(CExceptionContext &ec, const char *strMessage) {
  if (ec.HasException()) return;
  CBaseRead *prd = mdGetReadState().mrs_prdCurrent;
  if (prd != nullptr) {
    prd->MakeException(ec, strMessage);
  } else {
    // The message goes in as an argument and not as the template, so a percent sign inside it is
    // not taken for a placeholder.
    ec.SetErrorF("%1", strMessage);
  }
}

// Call this before allocating for a count taken from the file: the count is refused while it is
// still just a number.
BOOL mdCheckReadCount_t(CExceptionContext &ec, INDEX ctElements, SLONG slBytesEach, SLONG slMemoryEach) {
  if (ec.HasException()) return FALSE;
  BOOL bFits = ctElements >= 0;
  if (bFits && slBytesEach > 0) {
    // The product is formed in 64 bits. With 4 bytes each, 100 elements need 400 bytes left, while
    // 2000000000 elements need 8000000000, which 32 bits could not hold.
    bFits = (SQUAD)ctElements * slBytesEach <= (SQUAD)mdGetReadBytesLeft();
  } else if (bFits) {
    // Elements that store nothing cannot be checked against the stream, so memory bounds them: the
    // total may reach half of MEM_MAXREQUEST, with at least one byte counted per element.
    bFits = (UQUAD)ctElements * (UQUAD)(slMemoryEach > 0 ? slMemoryEach : 1) <= MEM_MAXREQUEST / 2;
  }
  if (!bFits) mdRaiseReadError(ec, "EOF reached!");
  return bFits;
}

CMetaPointer mdGetReadObject(CExceptionContext &ec, INDEX iObject) {
  // A null result has three causes: index -1 and an object deleted since its creation give it
  // silently, while an index out of bounds also raises an error. Callers tell them apart by the
  // exception context.
  if (iObject == -1) return CMetaPointer();
  SMetaReadState &mrs = mdGetReadState();
  const INDEX ct = mrs.mrs_ampObjects.Count();
  if (iObject < 0 || iObject >= ct) {
    mdRaiseReadErrorF(ec, "Object index out of bounds. (%1/%2)", iObject, ct);
    return CMetaPointer();
  }
  if (mdIsReadObjectGone(iObject)) return CMetaPointer();
  return mrs.mrs_ampObjects[iObject];
}

BOOL mdClaimReadObject_t(CExceptionContext &ec, INDEX iObject) {
  if (ec.HasException()) return FALSE;
  SMetaReadState &mrs = mdGetReadState();
  // An index outside the table passes, so the null index -1 can be claimed without a special case;
  // the range error is raised where the object is looked up.
  if (iObject < 0 || iObject >= mrs.mrs_abOwned.Count()) return TRUE;
  const BOOL bWholeFile = mrs.mrs_bFixedTables;
  // Entries start out external, so in a whole file an object can be claimed only after
  // mdSetReadObjectInternal has run for it. Outside a whole file only the double claim is refused.
  if (mrs.mrs_abOwned[iObject] || (bWholeFile && (iObject == 0 || mrs.mrs_abObjectExternal[iObject]))) {
    mdRaiseReadErrorF(ec, "Object %1 cannot be owned here.", iObject);
    return FALSE;
  }
  mrs.mrs_abOwned[iObject] = TRUE;
  return TRUE;
}

void mdMarkReadObjectReferenced(INDEX iObject) {
  SMetaReadState &mrs = mdGetReadState();
  if (iObject >= 0 && iObject < mrs.mrs_abReferenced.Count()) mrs.mrs_abReferenced[iObject] = TRUE;
}

IDENT mdGetReadIdent(CExceptionContext &ec, INDEX iIdent) {
  SMetaReadState &mrs = mdGetReadState();
  const INDEX ct = mrs.mrs_aidIdents.Count();
  if (iIdent < 0 || iIdent >= ct) {
    mdRaiseReadErrorF(ec, "Ident index out of bounds. (%1/%2)", iIdent, ct);
    return IDENT();
  }
  return mrs.mrs_aidIdents[iIdent];
}

void mdReadIdent_t(CExceptionContext &ec, const char *strName, IDENT &id) {
  ULONG ulIndex = 0;
  mdReadULONG_t(ec, strName, ulIndex);
  if (ec.HasException()) return;
  IDENT idRead = mdGetReadIdent(ec, (INDEX)ulIndex);
  // The caller's identifier changes only on success.
  if (!ec.HasException()) id = idRead;
}

void mdReadObjectIndex_t(CExceptionContext &ec, const char *strName, CMetaPointer &mp) {
  ULONG ulIndex = 0;
  mdReadULONG_t(ec, strName, ulIndex);
  if (ec.HasException()) return;
  // The stored word 0xFFFFFFFF is the null index. Other words with the top bit set also become
  // negative here and are refused by the bounds check in mdGetReadObject.
  if ((INDEX)ulIndex == -1) {
    mp.mp_pvObject = nullptr;
    return;
  }
  CMetaPointer mpRead = mdGetReadObject(ec, (INDEX)ulIndex);
  if (ec.HasException()) return;
  mp = mpRead;
  mdMarkReadObjectReferenced((INDEX)ulIndex);
}

// ---- The type and object tables ----

CDataType *mdGetReadType(CExceptionContext &ec, INDEX iType) {
  if (ec.HasException()) return nullptr;
  SMetaReadState &mrs = mdGetReadState();
  const INDEX ct = mrs.mrs_apdtTypes.Count();
  if (iType < 0 || iType >= ct) {
    mdRaiseReadErrorF(ec, "Type index out of bounds. (%1/%2)", iType, ct);
    return nullptr;
  }
  // One step is enough, because mdRegisterReadType stores the final index in the remap entry and
  // never a link to another remapped one.
  return mrs.mrs_apdtTypes[mrs.mrs_aiTypeRemap[iType]];
}

void mdRegisterReadType(CDataType *pdt, INDEX iType) {
  if (iType < 0) return;
  SMetaReadState &mrs = mdGetReadState();
  // The three type tables grow in step. Registering index 4 in a table of 2 adds entries 2, 3 and
  // 4, each null and standing for itself.
  while (mrs.mrs_apdtTypes.Count() <= iType) {
    mrs.mrs_aiTypeRemap.Push(mrs.mrs_apdtTypes.Count());
    mrs.mrs_apdtTypes.Push(nullptr);
    mrs.mrs_abTypeNotDescribed.Push(TRUE);
  }
  mrs.mrs_apdtTypes[iType] = pdt;
  // Registering clears the described mark, so mdSetReadTypeDescribed must come after it.
  mrs.mrs_abTypeNotDescribed[iType] = TRUE;
  mrs.mrs_aiTypeRemap[iType] = iType;
  if (pdt == nullptr) return;
  // The index a type carries counts only if that slot of this table really holds the same type;
  // otherwise it is left over from elsewhere and is ignored.
  const INDEX iEarlier = pdt->dt_iFileIndex;
  if (iEarlier >= 0 && iEarlier < mrs.mrs_apdtTypes.Count() && iEarlier != iType &&
      mrs.mrs_apdtTypes[iEarlier] == pdt) {
    // Copying the earlier entry's target keeps chains flat: a type registered at 2, 5 and 7 gives
    // 5 the target 2, and 7 finds 5 and copies its 2.
    mrs.mrs_aiTypeRemap[iType] = mrs.mrs_aiTypeRemap[iEarlier];
  }
  pdt->dt_iFileIndex = iType;
}

void mdSetReadTypeDescribed(INDEX iType) {
  SMetaReadState &mrs = mdGetReadState();
  if (iType >= 0 && iType < mrs.mrs_abTypeNotDescribed.Count()) mrs.mrs_abTypeNotDescribed[iType] = FALSE;
}

BOOL mdIsReadTypeDescribed(INDEX iType) {
  SMetaReadState &mrs = mdGetReadState();
  return iType >= 0 && iType < mrs.mrs_abTypeNotDescribed.Count() && !mrs.mrs_abTypeNotDescribed[iType];
}

BOOL mdIsReadTypeRemapped(INDEX iType) {
  SMetaReadState &mrs = mdGetReadState();
  return iType >= 0 && iType < mrs.mrs_aiTypeRemap.Count() && mrs.mrs_aiTypeRemap[iType] != iType;
}

INDEX mdGetReadTypeCount(void) { return mdGetReadState().mrs_apdtTypes.Count(); }

void mdClearReadTypes(void) {
  SMetaReadState &mrs = mdGetReadState();
  // Indices first: deleting a description unlinks its counterpart, which
  // must not point at a deleted type's index afterwards.
  for (INDEX i = 0; i < mrs.mrs_apdtTypes.Count(); i++) {
    if (mrs.mrs_apdtTypes[i] != nullptr) mrs.mrs_apdtTypes[i]->dt_iFileIndex = -1;
  }
  // A description may stand at several indices (a type described twice
  // names the first description at the second index): each goes once.
  std::unordered_set<CDataType *> setDeleted;
  for (INDEX i = 0; i < mrs.mrs_apdtTypes.Count(); i++) {
    CDataType *pdt = mrs.mrs_apdtTypes[i];
    // The set is consulted before the flags are read, since a type already deleted through another
    // index must not be touched again.
    if (pdt == nullptr || mrs.mrs_aiTypeRemap[i] != i || setDeleted.count(pdt) > 0) continue;
    // Types that did not come from the file outlive it; they have merely lost their index.
    if (!(pdt->dt_ulFlags & DTF_FROMFILE)) continue;
    setDeleted.insert(pdt);
    mdDeleteDataType(pdt);
  }
  mdForgetTypeLinks();
  mrs.mrs_apdtTypes.Clear();
  mrs.mrs_abTypeNotDescribed.Clear();
  mrs.mrs_aiTypeRemap.Clear();
}

void mdRegisterReadObject(CExceptionContext &ec, CDataType *pdt, void *pvObject, INDEX iObject) {
  if (ec.HasException()) return;
  // The type is asked about only when there is an object, since a null object gains no reference.
  mdRegisterReadObjectOfKind(ec, pdt, pvObject, iObject, pvObject != nullptr && resIsResourceType(pdt));
}

void mdRegisterReadObjectOfKind(CExceptionContext &ec, CDataType *pdt, void *pvObject, INDEX iObject,
                                BOOL bResource) {
  if (ec.HasException()) return;
  SMetaReadState &mrs = mdGetReadState();
  const INDEX ct = mrs.mrs_ampObjects.Count();
  if (iObject < 0 || iObject >= ct) {
    mdRaiseReadErrorF(ec, "Object index out of bounds. (%1/%2)", iObject, ct);
    return;
  }
  // A hostile file naming one object twice would leak or double-count the
  // first: refuse it.
  if (mrs.mrs_ampObjects[iObject].mp_pvObject != nullptr) {
    // Only a non-null entry counts as registered, so an index first given a null object can still
    // receive a real one.
    mdRaiseReadErrorF(ec, "Object %1 registered twice.", iObject);
    return;
  }
  mrs.mrs_ampObjects[iObject] = CMetaPointer(pdt, pvObject);
  mrs.mrs_abObjectExternal[iObject] = TRUE;
  mrs.mrs_abReferenced[iObject] = FALSE;
  // The cast relies on bResource alone, so a caller must pass TRUE only for types that really are
  // resources.
  if (pvObject != nullptr && bResource) CSmartObject::AddReference(static_cast<CResource *>(pvObject));
}

void mdSetReadObjectInternal(INDEX iObject) {
  SMetaReadState &mrs = mdGetReadState();
  if (iObject < 0 || iObject >= mrs.mrs_abObjectExternal.Count()) return;
  mrs.mrs_abObjectExternal[iObject] = FALSE;
  // The handle is taken from the pointer in the table, so the object has to be registered before
  // this call.
  mrs.mrs_aulCreatedHandles[iObject] = hndHandleFromObject(mrs.mrs_ampObjects[iObject].mp_pvObject);
}

BOOL mdIsReadObjectGone(INDEX iObject) {
  SMetaReadState &mrs = mdGetReadState();
  if (iObject < 0 || iObject >= mrs.mrs_aulCreatedHandles.Count()) return FALSE;
  const ULONG ulHandle = mrs.mrs_aulCreatedHandles[iObject];
  // Handle 0 means that this file did not create the object, which then never counts as gone.
  // Otherwise the object is gone once its handle no longer leads to the pointer in the table.
  return ulHandle != 0 && hndObjectFromHandle(ulHandle) != mrs.mrs_ampObjects[iObject].mp_pvObject;
}

// Nothing carries over from the old tables. All five must keep the same length, because callers
// check an index against one of them and then use it in the others.
void mdGrowObjectTables(INDEX ctObjects) {
  SMetaReadState &mrs = mdGetReadState();
  mrs.mrs_ampObjects.Clear();
  mrs.mrs_abObjectExternal.Clear();
  mrs.mrs_aulCreatedHandles.Clear();
  mrs.mrs_abReferenced.Clear();
  mrs.mrs_abOwned.Clear();
  FillTable(mrs.mrs_ampObjects, ctObjects, CMetaPointer());
  FillTable(mrs.mrs_abObjectExternal, ctObjects, (BOOL)TRUE);
  FillTable(mrs.mrs_aulCreatedHandles, ctObjects, (ULONG)0);
  FillTable(mrs.mrs_abReferenced, ctObjects, (BOOL)FALSE);
  FillTable(mrs.mrs_abOwned, ctObjects, (BOOL)FALSE);
}

// ---- The load stack ----

static CStaticStackArray<SMetaLoadRecord> &LoadStack(void) {
  static CStaticStackArray<SMetaLoadRecord> *pa = new (memAllocateRaw(sizeof(CStaticStackArray<SMetaLoadRecord>)))
    CStaticStackArray<SMetaLoadRecord>;
  return *pa;
}

// Use the reference only until the next push, since the stack may have to move its records to a
// larger block.
SMetaLoadRecord &mdPushLoadRecord(CStream *pstrm) {
  CSyncLock sl(mdGetCurrentReadLock());
  SMetaLoadRecord &mlr = LoadStack().Push();
  // Assigning a fresh record gives every field its default, whatever the slot held before.
  mlr = SMetaLoadRecord();
  if (pstrm != nullptr) {
    mlr.mlr_slStreamSize = pstrm->GetSize();
    mlr.mlr_strDescription = pstrm->GetDescription();
  }
  return mlr;
}

void mdPopLoadRecord(void) {
  CSyncLock sl(mdGetCurrentReadLock());
  // A pop on an empty stack does nothing.
  if (LoadStack().Count() > 0) LoadStack().Pop();
}

INDEX mdGetLoadDepth(void) {
  CSyncLock sl(mdGetCurrentReadLock());
  return LoadStack().Count();
}

// The lock is released on return, so the caller must hold it for as long as it uses the pointer; a
// push or pop in between may invalidate it.
SMetaLoadRecord *mdGetLoadRecord(INDEX iDepth) {
  CSyncLock sl(mdGetCurrentReadLock());
  if (iDepth < 0 || iDepth >= LoadStack().Count()) return nullptr;
  return &LoadStack()[iDepth];
}
