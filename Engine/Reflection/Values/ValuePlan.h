#pragma once
// Plans of the default read and write of struct values in the binary
// encoding, made once per type and kept with it. A plan lays the struct out
// flat, its plain base parts and plain struct members included: runs of
// plain scalars become one block of the stream copied to their places (and
// byte-reversed in place when the stream has the other byte order), a
// CString is read or written in place, and every other part goes through
// the dispatching entries as before. The bytes are those of the per-value
// path, item for item; the per-value path stays for the text encoding and
// for whatever a plan cannot take.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;
class CExceptionContext;
class CObjectGraphContext;
class CStream;
struct CMetaValue;

// Off, the default operations take the per-value path throughout; kept so
// the two paths can be checked against each other.
extern BOOL md_bUseValuePlans;

// A plain scalar of a run: where it lies, its size; in stream order.
struct SValuePlanAtom {
  SLONG pa_slMemory;
  SLONG pa_slSize;
};
// Atoms next to each other both in memory and in the stream, copied at once.
struct SValuePlanCopy {
  SLONG pc_slMemory;
  SLONG pc_slStream;
  SLONG pc_slSize;
};

#define VPS_BYTES  0  // a run of atoms, vps_slBytes long in the stream
#define VPS_STRING 1  // a CString stored and held as a CString
#define VPS_VALUE  2  // any other part, through mdReadValue_t / mdWriteValue_t
#define VPS_SKIP   3  // a stored member the current type has lost (reading)
#define VPS_BASE   4  // a base part read by the full rules of changed bases

struct SValuePlanStep {
  INDEX vps_iKind;
  SLONG vps_slMemory;            // offset of the part in the value
  SLONG vps_slBytes;             // VPS_BYTES
  INDEX vps_iFirstAtom, vps_ctAtoms, vps_iFirstCopy, vps_ctCopies;  // VPS_BYTES
  CDataType *vps_pdtStored;      // VPS_VALUE, VPS_SKIP, VPS_BASE
  CDataType *vps_pdtDeclared;
  ULONG vps_ulFlags;
  BOOL vps_bValueFlags;          // takes the flags of the value the plan runs for
  const char *vps_strMember;     // VPS_VALUE: the member it reads, for messages; null for none
};

class CValuePlan : public CMetaAllocated {
public:
  CDataType *vp_pdtDeclared = nullptr;  // reading: the type in memory it lays out
  // Reading: neither type has an operation of its own, so mdReadValue_t
  // comes to the default read of the struct.
  BOOL vp_bDefault = FALSE;
  CStaticStackArray<SValuePlanStep> vp_asteps;
  CStaticStackArray<SValuePlanAtom> vp_aatoms;
  CStaticStackArray<SValuePlanCopy> vp_acopies;
};

// The read plan of a stored struct type into the declared one, made on
// first use; null when the value takes the per-value path (a type link that
// does not resolve, a plan made for another declared type).
const CValuePlan *mdGetReadPlan(CDataType *pdtStored, CDataType *pdtDeclared);
// Reads a value with the plan from the stream of the binary reader; the
// flags are those of the value, as mdReadValue_t would get them.
void mdReadWithPlan_t(CExceptionContext &ec, const CValuePlan &vp, UBYTE *pubValue, ULONG ulFlags,
                      CObjectGraphContext *pogc, CStream &strm, BOOL bSwapped);
// The plan of mdReadValue_t for the pair when it would come to the default
// read of a struct; null otherwise.
const CValuePlan *mdGetDefaultReadPlan(CDataType *pdtStored, CDataType *pdtDeclared);

// The write plan of a struct type, made on first use; null when the value
// takes the per-value path.
const CValuePlan *mdGetWritePlan(CDataType *pdt);
// Writes a value with the plan to the stream of the context's binary writer.
void mdWriteWithPlan_t(CExceptionContext &ec, const CValuePlan &vp, const UBYTE *pubValue, ULONG ulFlags,
                       CObjectGraphContext *pogc, CStream &strm);
// The plan of mdWriteValue_t for the type when it would come to the default
// write of a struct; null otherwise.
const CValuePlan *mdGetDefaultWritePlan(CDataType *pdt);

// The base part of a struct by the full rules of a stored base that the
// current class no longer has as it was (ValueRead.cpp).
void mdReadStructBase_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared);

// Drops the read plan of a stored type whose links change (reading runs on
// one thread at a time, so no plan is in use meanwhile).
void mdFreeReadPlan(CDataType *pdt);
// Frees the plans a type keeps (its destructor calls it).
void mdFreeValuePlans(CDataType *pdt);
