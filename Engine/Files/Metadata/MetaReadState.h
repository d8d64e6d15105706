#pragma once
// The process-wide state of the metadata file being read: its stream, the
// reader made for it, the file's object and identifier tables, and the
// lenient-loading switch. One file is read at a time; whoever reads holds
// the metadata read lock for the whole file. The per-value readers of the
// reflection reach the reader through the forwarders below.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <utility>
#include <vector>

class CExceptionContext;
class CStream;
class CBaseRead;
class CSyncMutex;
class CDataType;

struct SMetaReadState {
  CStream *mrs_pstrmCurrent = nullptr;
  CBaseRead *mrs_prdCurrent = nullptr;
  // The file's objects {stored type, object} with one referenced mark each.
  CStaticStackArray<CMetaPointer> mrs_ampObjects;
  CStaticStackArray<BOOL> mrs_abReferenced;
  CStaticStackArray<IDENT> mrs_aidIdents;
  // Per object: 1 until the object is created by this file.
  CStaticStackArray<BOOL> mrs_abObjectExternal;
  // Per object: the handle made when this file created it (0 otherwise). An
  // object that reading deleted again (a repair that replaces a broken part)
  // leaves it stale, so that nothing reaches the freed or reused memory.
  CStaticStackArray<ULONG> mrs_aulCreatedHandles;
  // Per object: an owning member holds it (it is deleted with its owner).
  CStaticStackArray<BOOL> mrs_abOwned;
  // The file's types: per index the type (a current declaration for an
  // external type, the stored description for an internal one, null for an
  // unknown name), whether it is not described in this file, and the index
  // it stands for (itself, or the first index of a type registered twice).
  CStaticStackArray<CDataType *> mrs_apdtTypes;
  CStaticStackArray<BOOL> mrs_abTypeNotDescribed;
  CStaticStackArray<INDEX> mrs_aiTypeRemap;
  // Set while the tables have the sizes a whole file's header gave them: an
  // index outside them, or a type index given twice, is a damaged file.
  BOOL mrs_bFixedTables = FALSE;
  // Values read or skipped in this file and the most it may hold for its
  // size: values that take no bytes (empty structures) could otherwise
  // multiply through nesting into a read that never ends. 0: no limit.
  UQUAD mrs_uqValuesVisited = 0;
  UQUAD mrs_uqMaxValuesVisited = 0;
  // The same for values skipped, which every nested skip of the file shares:
  // a skip may consume no bytes at all (a type that reads itself skips as
  // nothing), so only this budget bounds a file's skipping. 0: no limit.
  UQUAD mrs_uqValuesSkipped = 0;
  UQUAD mrs_uqMaxValuesSkipped = 0;
  // The member of a structure that is being read (its current name), for
  // messages; null outside one.
  const char *mrs_strMember = nullptr;
};

SMetaReadState &mdGetReadState(void);

// A read inside a read (a resource obtained while a file's objects are made
// or read) must not disturb the outer file. Before a read the outer file's
// tables, reader and stream are set aside, with the places its types hold in
// its type table and the links of its stored types to the current types
// (the inner file links its own); after the read they come back.
struct SSuspendedMetaRead {
  SMetaReadState smr_mrs;
  std::vector<std::pair<CDataType *, INDEX>> smr_aFileIndices;
  std::vector<std::pair<CDataType *, CDataType *>> smr_aTwins;  // current type, the outer stored one
};
void mdSuspendRead(SSuspendedMetaRead &smr);
void mdResumeRead(SSuspendedMetaRead &smr);
// Guards the current stream, the reader and the load stack; a top-level read
// of a metadata file holds it from start to end (recursive).
CSyncMutex &mdGetCurrentReadLock(void);
// Wrong-typed pointer assignments become warnings while it is on.
extern BOOL md_bLenientLoading;

// Sets the stream that the readers read (null: none).
void mdSetCurrentReadStream(CStream *pstrm);
// The description of the current stream, or the empty string.
CString mdGetCurrentReadStreamName(void);
// Makes the reader for the current stream: binary when its header is ahead,
// else text; neither leaves "This is not a metadata file." Then the reader
// reads its header.
void mdOpenReader_t(CExceptionContext &ec);
// Deletes the current reader and empties the file's tables.
void mdCloseReader(void);
// Bytes left in the current stream (0 without one).
SLONG mdGetReadBytesLeft(void);
// Counts one value read or skipped; FALSE once the file has visited more
// values than its size can hold.
BOOL mdCountReadValue(void);
// Counts one value skipped; FALSE once the file has skipped more values than
// its size allows.
BOOL mdCountSkippedValue(void);

// The stream of the current reader when it reads the binary encoding, else
// null.
CStream *mdGetBinaryReadStream(void);

// Forwarders to the current reader.
void mdReadULONG_t(CExceptionContext &ec, const char *strName, ULONG &ulValue);
void mdReadString_t(CExceptionContext &ec, const char *strName, CString &strValue);
void mdReadBytes_t(CExceptionContext &ec, const char *strName, void *pvData, SLONG slCount);
void mdReadBeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID);
void mdReadEndChunk_t(CExceptionContext &ec);
void mdReadTypeKind_t(CExceptionContext &ec, const char *strName, INDEX &iKind);
void mdReadBeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX &ctElements);
void mdReadEndArray_t(CExceptionContext &ec);
INDEX mdGetReadVersion(void);
BOOL mdIsReadByteSwapped(void);
void mdReadWarning(const char *strMessage);
void mdReadInfo(const char *strMessage);
void mdRaiseReadError(CExceptionContext &ec, const char *strMessage);
template<class... Args> void mdRaiseReadErrorF(CExceptionContext &ec, const char *strTemplate, const Args &...args) {
  mdRaiseReadError(ec, CString::PrintF(strTemplate, args...));
}
template<class... Args> void mdReadWarningF(const char *strTemplate, const Args &...args) {
  mdReadWarning(CString::PrintF(strTemplate, args...));
}
// Fails as a read past the end unless ctElements elements of at least
// slBytesEach stored bytes fit in what is left of the stream (elements whose
// stored form is empty: unless slMemoryEach bytes each fit in one request).
BOOL mdCheckReadCount_t(CExceptionContext &ec, INDEX ctElements, SLONG slBytesEach, SLONG slMemoryEach);

// The file's tables.
CMetaPointer mdGetReadObject(CExceptionContext &ec, INDEX iObject);
void mdMarkReadObjectReferenced(INDEX iObject);
IDENT mdGetReadIdent(CExceptionContext &ec, INDEX iIdent);
void mdReadIdent_t(CExceptionContext &ec, const char *strName, IDENT &id);
// Gives the object at the index to an owning member. An object already
// owned, and in a whole file its root or another file's object, fails with
// a message: its owners would delete it twice, or delete what is not theirs.
BOOL mdClaimReadObject_t(CExceptionContext &ec, INDEX iObject);
// -1 stores a null object and leaves the type word; any other index stores
// the table's entry and marks it referenced.
void mdReadObjectIndex_t(CExceptionContext &ec, const char *strName, CMetaPointer &mp);

// The type at an index (following its remap entry); an index outside the
// table fails with "Type index out of bounds. (%1/%2)" and gives null.
CDataType *mdGetReadType(CExceptionContext &ec, INDEX iType);
// Stores a type (null allowed) at an index, not described in this file; a
// type that already carries an index of this file makes the new index
// stand for the earlier one. The type then carries the new index.
void mdRegisterReadType(CDataType *pdt, INDEX iType);
// Marks an index as holding a description stored in this file.
void mdSetReadTypeDescribed(INDEX iType);
BOOL mdIsReadTypeDescribed(INDEX iType);
// Whether an index is a second name of another index.
BOOL mdIsReadTypeRemapped(INDEX iType);
INDEX mdGetReadTypeCount(void);
// Stores an object at an index, external and not referenced; a resource
// gains a reference. Registering one index twice fails the read.
void mdRegisterReadObject(CExceptionContext &ec, CDataType *pdt, void *pvObject, INDEX iObject);
// The same for a caller that knows whether the type is a resource type (a
// run of objects of one type asks once).
void mdRegisterReadObjectOfKind(CExceptionContext &ec, CDataType *pdt, void *pvObject, INDEX iObject,
                                BOOL bResource);
// Marks the object as created by this file and takes its handle.
void mdSetReadObjectInternal(INDEX iObject);
// Whether this file created the object and it has been deleted since (its
// entry names freed or reused memory).
BOOL mdIsReadObjectGone(INDEX iObject);
// Makes the object tables ctObjects long, every entry null, external and
// not referenced.
void mdGrowObjectTables(INDEX ctObjects);
// Sizes the tables for a whole file: ctTypes types (null, not described,
// standing for themselves), ctObjects objects (null, external, not
// referenced) and ctIdents empty identifiers; the sizes are then fixed.
void mdResetReadTables(INDEX ctTypes, INDEX ctObjects, INDEX ctIdents);
// Whether a type index of a fixed table already holds a type.
BOOL mdIsReadTypeTaken(INDEX iType);
// Ends a file's types: every type forgets its index in this file and the
// stored descriptions are deleted.
void mdClearReadTypes(void);

// ---- The load stack ----
// Every top-level or nested read of a metadata file pushes one record and
// pops it when done, so nested reads of dependent files form a stack; the
// loading progress reads it.
struct SMetaLoadRecord {
  SLONG mlr_slStreamSize = 0;         // at the start
  SLONG mlr_slPosAfterDependencies = 0;
  INDEX mlr_ctDependenciesFinished = 0;
  INDEX mlr_ctDependenciesToLoad = 0;
  BOOL mlr_bDependenciesLoaded = FALSE;
  CString mlr_strDescription;         // the stream's description
};
// Both under the metadata read lock.
SMetaLoadRecord &mdPushLoadRecord(CStream *pstrm);
void mdPopLoadRecord(void);
INDEX mdGetLoadDepth(void);
// The record at a depth (0 the outermost), or null.
SMetaLoadRecord *mdGetLoadRecord(INDEX iDepth);
// How far the metadata read in progress has come, 0 to 1: each file of the
// stack counts its finished dependencies and, once its dependencies are in,
// the part of its own bytes read; a nested file's share is its parent's
// share of one dependency. 0 when nothing is being read.
FLOAT mdGetLoadingProgress(void);
