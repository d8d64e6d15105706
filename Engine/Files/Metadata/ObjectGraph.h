#pragma once
// The object-graph context: the set of objects that a value owns or refers
// to, collected by walking values through their data types. It numbers the
// objects met (object 0 is the first root), tells owned (internal) objects
// from referred (external) and editor-only ones, lists the data types and
// identifiers met, maps source objects to their copies while duplicating,
// and holds the writer of the file being written.
//
//   CObjectGraphContext *pogc = mdCreateObjectGraphContext();
//   pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
//   mdAddObjectGraphRoot(pogc, pdtThing, pThing, MDF_OWNS);
//   mdWalkObjectGraph_t(ec, pogc);
//   ...
//   mdFreeObjectGraphContext(pogc);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/HashIndex.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CExceptionContext;
class CDataType;
class CBaseWrite;
class CResourceFile;
struct SMetaWriteState;

// Object flags.
#define OGF_EXTERNAL   0x01UL
#define OGF_SHARED     0x02UL
#define OGF_EDITONLY   0x04UL
#define OGF_HINT20000  0x08UL
#define OGF_HINT40000  0x10UL
#define OGF_HINT400000 0x20UL
#define OGF_VISITED    0x40UL

// Mode bits: objects reached through owning members are owned and the pass
// prepares copying (1); smart pointers keep their objects rather than the
// ones those resolve to (4); free resources stay external (8).
#define OGM_OWNERSHIP  0x1UL
#define OGM_NORESOLVE  0x4UL
#define OGM_FREEEXTERNAL 0x8UL
// Writing while edit data is stripped: editor-only objects are listed but
// never descended into.
#define OGM_STRIPEDIT  0x2UL
// Writing a resource of a file whole: the root is descended into, while the
// other resources of its file stay references into it.
#define OGM_WHOLEROOT  0x10UL

struct SObjectGraphType {
  CDataType *ogt_pdt;
  BOOL ogt_bExternal;  // until a value of the type is collected
};

// Key policies of the context's indexes.
struct SObjectGraphObjectKeys {
  typedef CMetaPointer Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue);
  static ULONG Hash(const Key &key);
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};
struct SObjectGraphTypeKeys {
  typedef const CDataType *Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue);
  static ULONG Hash(const Key &key);
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};
struct SObjectGraphIdentKeys {
  typedef const char *Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue);
  static ULONG Hash(const Key &key);
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

class CObjectGraphContext : public CMetaAllocated {
public:
  CHashIndex<SObjectGraphObjectKeys> ogc_hiObjects;  // over ogc_ampObjects
  CStaticStackArray<CMetaPointer> ogc_ampObjects;
  CStaticStackArray<ULONG> ogc_aulObjectFlags;
  CStaticStackArray<ULONG> ogc_aulMemberFlags;
  CStaticStackArray<INDEX> ogc_actPointers;
  CStaticStackArray<CMetaPointer> ogc_ampCopies;
  CHashIndex<SObjectGraphIdentKeys> ogc_hiIdents;    // over ogc_aidIdents
  CStaticStackArray<IDENT> ogc_aidIdents;
  CStaticStackArray<SObjectGraphType> ogc_aogtTypes;
  // The numbers of the types met, by the type: registration numbers keep
  // growing while a program declares its modules' blocks again, so a table
  // by number would cost every walk the count of all types ever declared.
  mutable CHashIndex<SObjectGraphTypeKeys> ogc_hiTypes;  // over ogc_aogtTypes
  // Walk record.
  CResourceFile *ogc_prfRoot = nullptr;
  ULONG ogc_ulMode = 0;
  CStaticStackArray<INDEX> ogc_aiPending;
  // The collect pass's estimate of the bytes collected.
  ULONG ogc_ulSizeStatistic = 0;
  // Write state: the writer of the file being written, or null.
  CBaseWrite *ogc_pbwWriter = nullptr;
  // The state of the metadata file being written (owned; it owns the
  // writer above), or null.
  SMetaWriteState *ogc_pmwsWrite = nullptr;

  CObjectGraphContext();
  // Empties every list and index (the pool's reset).
  void Reset(void);

  INDEX Count(void) const { return ogc_ampObjects.Count(); }
  // The number of the object (its pair resolved to the most derived type),
  // or -1.
  INDEX FindObject(CDataType *pdt, void *pvObject);
  // The pair that stands for a source object in a copy: the copy of the
  // object's entry; null for a null object or one the context does not hold.
  CMetaPointer MapObject(CDataType *pdt, void *pvObject);
  // Lists a type (once); a collected value's type becomes internal.
  INDEX RegisterType(CDataType *pdt, BOOL bInternal);
  INDEX GetTypeNumber(CDataType *pdt) const;
  // Lists an identifier (once) and gives its number.
  INDEX AddIdent(const IDENT &id);
  INDEX FindIdent(const IDENT &id);

  BOOL IsExternal(INDEX i) const { return (ogc_aulObjectFlags[i] & OGF_EXTERNAL) != 0; }
  BOOL IsEditOnly(INDEX i) const { return (ogc_aulObjectFlags[i] & OGF_EDITONLY) != 0; }
  BOOL IsVisited(INDEX i) const { return (ogc_aulObjectFlags[i] & OGF_VISITED) != 0; }
};

CObjectGraphContext *mdCreateObjectGraphContext(void);
// Deletes the types made from a file and the write state, empties the
// context and returns it to the pool.
void mdFreeObjectGraphContext(CObjectGraphContext *pogc);

// Adds an object (null does nothing); see the walk's rules of ownership.
void mdAddObjectToGraph(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject, ULONG ulMemberFlags,
                        BOOL bResolve, BOOL bFromPointer);
void mdAddObjectGraphRoot(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject, ULONG ulMemberFlags);
// The target of a pointer value, counted as one pointer to it.
void mdAddPointedObject(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject, ULONG ulMemberFlags);
// Objects a file's write leaves out: no pointer brings them into the file,
// and pointers to them are written as null (a reader drops null container
// entries). The hook answers for the object's most derived type; walks that
// copy or free are not affected. One hook at a time; null removes it.
typedef BOOL (*FObjectGraphLeavesOut)(CDataType *pdt, void *pvObject);
void mdSetWriteLeavesOutHook(FObjectGraphLeavesOut pfHook);
// Walks from the roots in two passes, collecting every object it descends
// into.
void mdWalkObjectGraph_t(CExceptionContext &ec, CObjectGraphContext *pogc);

// Copies the graph of an object. A target that names an object receives the
// copy of the root; the copy of the root is returned.
CMetaPointer mdDuplicateObject(const CMetaPointer &mpTarget, CDataType *pdt, void *pvObject);
// Copies the objects of the source list in one walk (links between them
// lead to the copies); entries of the destination that name an object are
// the targets of the sources in the same place. Null and repeated sources
// are skipped; afterwards the destination holds the copies in source order.
// Copy errors are logged.
void mdDuplicateObjectList(CStaticStackArray<CMetaPointer> &ampDestination,
                           const CStaticStackArray<CMetaPointer> &ampSource);
// Sets every smart pointer of the objects an object owns to null and
// releases the references afterwards.
void mdReleaseObjectGraphReferences(CDataType *pdt, void *pvObject);

// Whether an object's type derives from CResource; whether it is a resource
// in a file (or an exposed one, while the thread's exposed-as-file switch is
// on).
BOOL mdIsResourceObject(const CMetaPointer &mp);
BOOL mdIsFileResource(const CMetaPointer &mp);

// Per-thread switches read by the walk and by duplication.
ULONG &mdGetShareNonResourcesFlag(void);
ULONG &mdGetExposedAsFileFlag(void);
// The copy-mode word: non-zero asks duplication for partial copies, which
// leave out the members only whole copies take.
ULONG &mdGetCopyModeFlag(void);
ULONG &mdGetCopyEditOnlyFlag(void);
