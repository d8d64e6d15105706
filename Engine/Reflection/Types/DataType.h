#pragma once
// CDataType: the description of one reflected type, and the account the
// memory manager charges the blocks of that type's objects to. The kind
// classes (DataTypeKinds.h) add the fields of each kind.
//
// Sizes: dt_slSize is the size as declared and as written into type
// descriptions of files (a pointer, a smart pointer and a handle are 4, a
// CString 4, a CStaticStackArray 16). GetMemorySize() is what one value
// takes in this process, which walking values in memory needs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Reflection/Types/DataTypeLink.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include <atomic>

class CModule;

// Kinds.
#define DTK_NONE                -1  // a bare CDataType (memory statistics only)
#define DTK_SIMPLE               0
#define DTK_VALUEFIELD           1
#define DTK_POINTER              2
#define DTK_REFERENCE            3
#define DTK_ARRAY                4
#define DTK_STRUCT               5
#define DTK_CSTATICARRAY         6
#define DTK_CSTATICSTACKARRAY    7
#define DTK_CDYNAMICCONTAINER    8
#define DTK_FUNCTION             9
#define DTK_VOID                10
#define DTK_SMARTPOINTER        11
#define DTK_HANDLE              12
#define DTK_TYPEDEF             13
#define DTK_RESERVED            14  // no class, never created
#define DTK_SCRIPTSTATE         15  // no class, never created
#define DTK_SCRIPTLATENT        16  // no class, never created
#define DTK_UNKNOWN             17

// Type flags.
#define DTF_PLAIN          0x1UL      // copied and stored byte for byte
#define DTF_ABSTRACT       0x40UL     // no new, no construct: cannot be created
// Built from a file's type descriptions; the object-graph context that read
// them deletes them when it is freed.
#define DTF_FROMFILE       0x80UL
#define DTF_CHECKED        0x100UL    // has passed through checking
#define DTF_RUNTIMEMARK    0x200UL    // second run-time mark
#define DTF_RUNTIMEMARKS   (DTF_CHECKED | DTF_RUNTIMEMARK)  // left out of the layout CRC
#define DTF_CORELIBRARY    0x20000UL  // the core library's own classes
#define DTF_WALKMARK       0x80000UL  // read by the metadata writer's object walk
// Function type flags, read by the call-by-name and network parts.
#define DTF_REMOTECALL     0x400UL
#define DTF_RELIABLE       0x800UL
#define DTF_SERVERSIDE     0x1000UL
// Level content may call the function (Engine/Reflection/Calls/LevelContent.h);
// a latent one gives an event its caller can wait on.
#define DTF_WORLDDATA      0x4000UL
#define DTF_LATENT         0x8000UL

// Member flags.
#define MDF_KEEPNULLS      0x2UL       // keep null entries when a container is read
#define MDF_EDITONLY       0x100UL     // not checked with its class, not written
#define MDF_NOTSAVED       0x400UL
#define MDF_NOTCOPIED      0x800UL
#define MDF_NOTSAVEDORCOPIED 0x1000UL
#define MDF_OWNS           0x2000UL    // owns the objects it points to
#define MDF_COPYINHERITED  0x4000UL
#define MDF_NOTPARTIALCOPY 0x8000UL
#define MDF_ENDPARTIALCOPY 0x100000UL
#define MDF_PARTIALCOPY    0x80000000UL

// Special values of dt_slMemorySize.
#define DTMS_FROMELEMENT  (-1)
#define DTMS_ASDECLARED   (-2)

class CDataType : public CMetaAllocated {
public:
  // Allocation statistics, kept by the memory manager: its account of this
  // type, first of all members (MEM_TYPEACCOUNTOFFSET).
  SMemoryCounters dt_mcMemory = {0, 0, 0, 0};
  SLONG dt_slKind = DTK_NONE;
  IDENT dt_idName;                              // unique among registered types
  SLONG dt_slFormat = 0;                        // layout format number ("Format")
  SLONG dt_slSize = 0;                          // declared size of one value
  ULONG dt_ulFlags = 0;                         // DTF_...
  ULONG dt_ulLayoutCRC = 0;                     // 0 until computed
  ULONG dt_ulOperationBits = 0;                 // own and contained operations
  CDataTypeFunctions *dt_pdtfOperations = nullptr;  // not owned
  CModule *dt_pmodModule = nullptr;             // current module at creation
  INDEX dt_iIndex = -1;                         // registration number
  INDEX dt_iFileIndex = -1;                     // place in a file's type table
  CDataType *dt_pdtTwin;                        // linked stored/current type, or itself
  // Bytes of one value in this process, or DTMS_ASDECLARED (dt_slSize) or
  // DTMS_FROMELEMENT (references, fixed arrays, typedefs). See GetMemorySize.
  SLONG dt_slMemorySize = DTMS_ASDECLARED;
  // The plans of the default read and write of struct values
  // (Values/ValuePlan.h); owned, made on first use by any thread.
  std::atomic<class CValuePlan *> dt_pvpRead{nullptr};
  std::atomic<class CValuePlan *> dt_pvpWrite{nullptr};

  // A bare type (kind DTK_NONE) that only keeps memory statistics.
  CDataType();
  CDataType(const CDataType &) = delete;
  CDataType &operator=(const CDataType &) = delete;

  // Slot 1: the statistics type of the record's own class.
  virtual CDataType *mdGetDataType(void) const;
  // Slot 2: unlinks the twin and frees the owned arrays.
  virtual ~CDataType();

  IDENT GetName(void) const { return dt_idName; }
  const char *GetNameText(void) const { return dt_idName.GetName(); }
  BOOL IsPlain(void) const { return (dt_ulFlags & DTF_PLAIN) != 0; }
  BOOL IsStruct(void) const { return dt_slKind == DTK_STRUCT; }

  // The function of an operation for values of this type, or null. A class
  // without its own entry continues with its base chain; other kinds look
  // only at their own table.
  FDataTypeOperation FindOperation(INDEX iOperation) const;
  // Computes the operation bits of this type and the values it contains;
  // returns them without storing them for this type (the caller ORs them
  // in). A type met again while its bits are computed adds nothing.
  ULONG UpdateOperationFlags(void);

  // The link to the element, pointee or target: for pointers, references,
  // fixed arrays, the three containers, smart pointers, handles and
  // typedefs; null for the other kinds.
  SDataTypeLink *GetElementLink(void);
  const SDataTypeLink *GetElementLink(void) const;
  // Bytes of one value in this process's memory; 0 when unknown (an unbound
  // element).
  SLONG GetMemorySize(void) const;
  // The format number the values being read were written with: while a
  // file's description of the type is linked to it (an after-read hook
  // runs inside the read), the stored description's; else the type's own.
  SLONG GetStoredVersion(void) const;
  // The member record at an index of a struct type; null for other kinds
  // and indices outside the members.
  class CDataType_StructMember *GetMemberRecord(INDEX iMember) const;

protected:
  // Kind classes set their kind and the declared values.
  CDataType(SLONG slKind, const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
            SLONG slSize, ULONG ulFlags);
};

// Uncounts a type record with the statistics type of its class, then
// deletes it. Null is ignored.
void mdDeleteDataType(CDataType *pdt);

// The type that charges without a data type go to once the reflection core
// has declared its own types; null before that. Set by the bootstrap to the
// one "Unknown" type, which it registers with the memory manager too
// (mem_pdtUnknownType).
extern CDataType *md_pdtUnknown;
// The one "void" type, set by the bootstrap.
extern CDataType *md_pdtVoid;

// The statistics types, one per record class, set by the bootstrap; the
// records of each class are charged to its type (null before: unknown).
extern CDataType *md_pdtCDataType;
extern CDataType *md_pdtCDataType_Simple;
extern CDataType *md_pdtCDataType_ValueField;
extern CDataType *md_pdtCDataType_Pointer;
extern CDataType *md_pdtCDataType_Reference;
extern CDataType *md_pdtCDataType_Array;
extern CDataType *md_pdtCDataType_Function;
extern CDataType *md_pdtCDataType_Struct;
extern CDataType *md_pdtCDataType_CStaticArray;
extern CDataType *md_pdtCDataType_CStaticStackArray;
extern CDataType *md_pdtCDataType_CDynamicContainer;
extern CDataType *md_pdtCDataType_Void;
extern CDataType *md_pdtCDataType_Unknown;
extern CDataType *md_pdtCDataType_SmartPointer;
extern CDataType *md_pdtCDataType_Handle;
extern CDataType *md_pdtCDataType_Typedef;
extern CDataType *md_pdtCDataType_ScriptState;
extern CDataType *md_pdtCDataType_ScriptLatent;
extern CDataType *md_pdtCDataTypeFunctions;
extern CDataType *md_pdtCDataType_ValueFieldEntry;
extern CDataType *md_pdtCDataType_FunctionArgument;
extern CDataType *md_pdtCDataType_Hint;
extern CDataType *md_pdtCDataType_StructMember;

// The module that types created now belong to (null before any module).
// The module code sets it around each module's declarations.
CModule *mdGetCurrentModule(void);
void mdSetCurrentModule(CModule *pmod);
