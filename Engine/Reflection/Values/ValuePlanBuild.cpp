// Making the plans: each part is classified the way the dispatching entries
// would treat it (its type's own operation, else the default by kind), so a
// plan does exactly what the per-value path does, only without asking again
// for every value.
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Builtin/BuiltinValueOperations.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/String.h"
#include <bit>

// The 4-byte integers write their little-endian bytes, which are their bytes
// in memory only on such a processor.
static_assert(std::endian::native == std::endian::little, "plans copy integers as they lie in memory");

BOOL md_bUseValuePlans = TRUE;

namespace {

// Structs nested deeper inside one plan are taken as whole values.
constexpr INDEX VP_MAXNESTING = 16;
constexpr ULONG VP_NEVERWRITTEN = MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY;

// The tests the built-in operations make of their types.
BOOL IsInteger(CDataType *pdt) { return mdIsProgramType(pdt, mdTypeOf<ULONG>()) || mdIsProgramType(pdt, mdTypeOf<SLONG>()); }
BOOL IsString(CDataType *pdt) { return mdIsProgramType(pdt, mdTypeOf<CString>()); }

class CPlanBuilder {
public:
  CValuePlan &pb_vp;
  BOOL pb_bRunOpen = FALSE;
  const char *pb_strMember = nullptr;  // the struct member whose parts are being laid out

  explicit CPlanBuilder(CValuePlan &vp) : pb_vp(vp) {}

  // A scalar of slSize bytes at slMemory, next in the stream.
  void Atom(SLONG slMemory, SLONG slSize) {
    if (slSize <= 0) return;
    if (!pb_bRunOpen) {
      SValuePlanStep &vps = Step(VPS_BYTES, slMemory);
      vps.vps_iFirstAtom = pb_vp.vp_aatoms.Count();
      vps.vps_iFirstCopy = pb_vp.vp_acopies.Count();
      pb_bRunOpen = TRUE;
    }
    SValuePlanStep &vps = pb_vp.vp_asteps[pb_vp.vp_asteps.Count() - 1];
    SValuePlanCopy *ppc = vps.vps_ctCopies > 0 ? &pb_vp.vp_acopies[pb_vp.vp_acopies.Count() - 1] : nullptr;
    if (ppc != nullptr && ppc->pc_slMemory + ppc->pc_slSize == slMemory && ppc->pc_slStream + ppc->pc_slSize == vps.vps_slBytes) {
      ppc->pc_slSize += slSize;
    } else {
      pb_vp.vp_acopies.Push(SValuePlanCopy{slMemory, vps.vps_slBytes, slSize});
      vps.vps_ctCopies++;
    }
    pb_vp.vp_aatoms.Push(SValuePlanAtom{slMemory, slSize});
    vps.vps_ctAtoms++;
    vps.vps_slBytes += slSize;
  }

  SValuePlanStep &Step(INDEX iKind, SLONG slMemory) {
    pb_bRunOpen = FALSE;
    SValuePlanStep &vps = pb_vp.vp_asteps.Push();
    vps = SValuePlanStep{iKind, slMemory, 0, 0, 0, 0, 0, nullptr, nullptr, 0, FALSE, pb_strMember};
    return vps;
  }

  void PartStep(INDEX iKind, SLONG slMemory, CDataType *pdtStored, CDataType *pdtDeclared, ULONG ulFlags,
                BOOL bValueFlags) {
    SValuePlanStep &vps = Step(iKind, slMemory);
    vps.vps_pdtStored = pdtStored;
    vps.vps_pdtDeclared = pdtDeclared;
    vps.vps_ulFlags = ulFlags;
    vps.vps_bValueFlags = bValueFlags;
  }
};

// ---- Reading ----

BOOL ReadStruct(CExceptionContext &ec, CPlanBuilder &pb, CDataType_Struct *pdtsStored, CDataType_Struct *pdtsDeclared,
                SLONG slMemory, ULONG ulFlags, BOOL bValueFlags, INDEX iNesting);

// What mdReadValue_t does with {stored, value + slMemory, declared, flags}.
// bValueFlags: the flags are those of the value the plan runs for.
BOOL ReadPart(CExceptionContext &ec, CPlanBuilder &pb, CDataType *pdtStored, CDataType *pdtDeclared, SLONG slMemory,
              ULONG ulFlags, BOOL bValueFlags, INDEX iNesting) {
  for (INDEX ctTypedefs = 0; pdtDeclared != nullptr && ctTypedefs < 16; ctTypedefs++) {
    FDataTypeOperation pf = pdtDeclared->FindOperation(DTO_READ);
    if (pf == nullptr) pf = pdtStored->FindOperation(DTO_READ);
    if (pf != nullptr) {
      if (pf == mdOperation(&mdReadIntegerValue_t) && IsInteger(pdtStored) && IsInteger(pdtDeclared)) {
        pb.Atom(slMemory, 4);
        return TRUE;
      }
      if (pf == mdOperation(&mdReadStringValue_t) && IsString(pdtStored) && IsString(pdtDeclared)) {
        pb.Step(VPS_STRING, slMemory);
        return TRUE;
      }
      break;
    }
    if (pdtStored->dt_slKind == DTK_TYPEDEF) {
      pdtStored = pdtStored->GetElementLink()->Resolve_t(ec);
      if (ec.HasException()) return FALSE;
      pdtDeclared = mdSkipTypedefs(pdtDeclared);
      continue;
    }
    CDataType *pdtCurrent = mdSkipTypedefs(pdtDeclared);
    if (pdtCurrent == nullptr || pdtCurrent->dt_slKind != pdtStored->dt_slKind) break;
    if (pdtStored->dt_slKind == DTK_SIMPLE || pdtStored->dt_slKind == DTK_VALUEFIELD) {
      if (pdtStored->dt_slSize != pdtCurrent->GetMemorySize()) break;
      pb.Atom(slMemory, pdtStored->dt_slSize);
      return TRUE;
    }
    if (pdtStored->dt_slKind == DTK_STRUCT && iNesting < VP_MAXNESTING) {
      return ReadStruct(ec, pb, static_cast<CDataType_Struct *>(pdtStored), static_cast<CDataType_Struct *>(pdtCurrent),
                        slMemory, ulFlags, bValueFlags, iNesting + 1);
    }
    break;
  }
  pb.PartStep(VPS_VALUE, slMemory, pdtStored, pdtDeclared, ulFlags, bValueFlags);
  return TRUE;
}

// What the default read of a struct does (ValueRead.cpp): the base part,
// then the stored members into their current counterparts.
BOOL ReadStruct(CExceptionContext &ec, CPlanBuilder &pb, CDataType_Struct *pdtsStored, CDataType_Struct *pdtsDeclared,
                SLONG slMemory, ULONG ulFlags, BOOL bValueFlags, INDEX iNesting) {
  // Stored members are matched to their own current type only: read into
  // another type, the value takes the per-value path, which skips it.
  if (pdtsStored != pdtsDeclared && pdtsStored->dt_pdtTwin != pdtsDeclared) {
    pb.PartStep(VPS_VALUE, slMemory, pdtsStored, pdtsDeclared, ulFlags, bValueFlags);
    return TRUE;
  }
  if (!pdtsStored->dtst_dtlBase.IsEmpty()) {
    CDataType *pdtB = pdtsStored->dtst_dtlBase.Resolve_t(ec);
    if (ec.HasException()) return FALSE;
    CDataType *pdtC = pdtsDeclared->dtst_dtlBase.GetDataType();
    CDataType *pdtBTwin = pdtB->dt_pdtTwin;
    const BOOL bSameBase = pdtC != nullptr && (pdtC == pdtBTwin || pdtC == pdtB || mdIsDerivedFrom(pdtC, pdtB));
    // Laid out here only while the pair cannot change under the plan: a
    // base read as itself, or a stored base read into its current twin.
    // Anything else (a class inserted above the base, a base linked to
    // another file's type) takes the full rules when the value is read.
    if (bSameBase && (pdtBTwin == pdtB || pdtBTwin == pdtC)) {
      if (!ReadPart(ec, pb, pdtB, pdtBTwin->IsStruct() ? pdtBTwin : pdtB, slMemory, ulFlags, bValueFlags, iNesting)) {
        return FALSE;
      }
    } else {
      pb.PartStep(VPS_BASE, slMemory, pdtsStored, pdtsDeclared, ulFlags, bValueFlags);
    }
  }
  for (INDEX i = 0; i < pdtsStored->dtst_ctMembers; i++) {
    CDataType_StructMember &stm = pdtsStored->dtst_astmMembers[i];
    if (stm.stm_ulFlags & VP_NEVERWRITTEN) continue;
    CDataType *pdtStoredMember = stm.stm_dtlType.Resolve_t(ec);
    if (ec.HasException()) return FALSE;
    CDataType_StructMember *pstmCurrent = pdtsStored == pdtsDeclared ? &stm : stm.stm_pstmTwin;
    if (pstmCurrent == nullptr) {
      pb.PartStep(VPS_SKIP, 0, pdtStoredMember, pdtStoredMember, stm.stm_ulFlags, FALSE);
      continue;
    }
    CDataType *pdtMember = pstmCurrent->stm_dtlType.Resolve_t(ec);
    if (ec.HasException()) return FALSE;
    const char *strOuterMember = pb.pb_strMember;
    pb.pb_strMember = pstmCurrent->stm_idName.GetName();
    const BOOL bRead = ReadPart(ec, pb, pdtStoredMember, pdtMember, slMemory + pstmCurrent->stm_slOffset,
                                pstmCurrent->stm_ulFlags, FALSE, iNesting);
    pb.pb_strMember = strOuterMember;
    if (!bRead) return FALSE;
  }
  return TRUE;
}

// ---- Writing ----

BOOL WriteStruct(CExceptionContext &ec, CPlanBuilder &pb, CDataType_Struct *pdts, SLONG slMemory, ULONG ulFlags,
                 BOOL bValueFlags, INDEX iNesting);

// What mdWriteValue_t does with {type, value + slMemory, flags}.
BOOL WritePart(CExceptionContext &ec, CPlanBuilder &pb, CDataType *pdt, SLONG slMemory, ULONG ulFlags,
               BOOL bValueFlags, INDEX iNesting) {
  for (INDEX ctTypedefs = 0; ctTypedefs < 16; ctTypedefs++) {
    FDataTypeOperation pf = pdt->FindOperation(DTO_WRITE);
    if (pf != nullptr) {
      if (pf == mdOperation(&mdWriteIntegerValue_t)) {
        pb.Atom(slMemory, 4);
        return TRUE;
      }
      if (pf == mdOperation(&mdWriteStringValue_t) && IsString(pdt)) {
        pb.Step(VPS_STRING, slMemory);
        return TRUE;
      }
      break;
    }
    if (pdt->dt_slKind == DTK_SIMPLE || pdt->dt_slKind == DTK_VALUEFIELD) {
      pb.Atom(slMemory, pdt->dt_slSize);
      return TRUE;
    }
    if (pdt->dt_slKind == DTK_STRUCT && iNesting < VP_MAXNESTING) {
      return WriteStruct(ec, pb, static_cast<CDataType_Struct *>(pdt), slMemory, ulFlags, bValueFlags, iNesting + 1);
    }
    if (pdt->dt_slKind != DTK_TYPEDEF) break;
    pdt = pdt->GetElementLink()->Resolve_t(ec);
    if (ec.HasException()) return FALSE;
  }
  pb.PartStep(VPS_VALUE, slMemory, pdt, pdt, ulFlags, bValueFlags);
  return TRUE;
}

// What the default write of a struct does (ValueWrite.cpp).
BOOL WriteStruct(CExceptionContext &ec, CPlanBuilder &pb, CDataType_Struct *pdts, SLONG slMemory, ULONG ulFlags,
                 BOOL bValueFlags, INDEX iNesting) {
  if (!pdts->dtst_dtlBase.IsEmpty()) {
    CDataType *pdtBase = pdts->dtst_dtlBase.Resolve_t(ec);
    if (ec.HasException() || !WritePart(ec, pb, pdtBase, slMemory, ulFlags, bValueFlags, iNesting)) return FALSE;
  }
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    if (stm.stm_ulFlags & VP_NEVERWRITTEN) continue;
    CDataType *pdtMember = stm.stm_dtlType.Resolve_t(ec);
    if (ec.HasException() || !WritePart(ec, pb, pdtMember, slMemory + stm.stm_slOffset, stm.stm_ulFlags, FALSE, iNesting)) {
      return FALSE;
    }
  }
  return TRUE;
}

void DeletePlan(CValuePlan *pvp) {
  memUncount(pvp, nullptr);
  delete pvp;
}

// Publishes a plan in its slot; another thread's plan made meanwhile wins.
const CValuePlan *Publish(std::atomic<CValuePlan *> &apvp, CValuePlan *pvp) {
  CValuePlan *pvpOther = nullptr;
  if (apvp.compare_exchange_strong(pvpOther, pvp, std::memory_order_acq_rel)) return pvp;
  DeletePlan(pvp);
  return pvpOther;
}

// Makes a plan with the builder function; a link that does not resolve
// leaves no plan (and no exception: the per-value path reports it).
template<class F> CValuePlan *MakePlan(F fBuild) {
  CValuePlan *pvp = new (nullptr) CValuePlan;
  CPlanBuilder pb(*pvp);
  CExceptionContext ecBuild;
  if (fBuild(ecBuild, pb) && !ecBuild.HasException()) return pvp;
  DeletePlan(pvp);
  return nullptr;
}

}  // namespace

const CValuePlan *mdGetReadPlan(CDataType *pdtStored, CDataType *pdtDeclared) {
  if (pdtStored == nullptr || !pdtStored->IsStruct() || pdtDeclared == nullptr || !pdtDeclared->IsStruct()) return nullptr;
  // Read into a type that is not its own: the per-value path skips it.
  if (pdtStored != pdtDeclared && pdtStored->dt_pdtTwin != pdtDeclared) return nullptr;
  const CValuePlan *pvp = pdtStored->dt_pvpRead.load(std::memory_order_acquire);
  if (pvp == nullptr) {
    CValuePlan *pvpNew = MakePlan([&](CExceptionContext &ec, CPlanBuilder &pb) {
      return ReadStruct(ec, pb, static_cast<CDataType_Struct *>(pdtStored), static_cast<CDataType_Struct *>(pdtDeclared),
                        0, 0, TRUE, 0);
    });
    if (pvpNew == nullptr) return nullptr;
    pvpNew->vp_pdtDeclared = pdtDeclared;
    pvpNew->vp_bDefault =
      pdtDeclared->FindOperation(DTO_READ) == nullptr && pdtStored->FindOperation(DTO_READ) == nullptr;
    pvp = Publish(pdtStored->dt_pvpRead, pvpNew);
  }
  // Made for another type in memory: that one takes the per-value path.
  return pvp->vp_pdtDeclared == pdtDeclared ? pvp : nullptr;
}

const CValuePlan *mdGetWritePlan(CDataType *pdt) {
  if (pdt == nullptr || !pdt->IsStruct()) return nullptr;
  const CValuePlan *pvp = pdt->dt_pvpWrite.load(std::memory_order_acquire);
  if (pvp != nullptr) return pvp;
  CValuePlan *pvpNew = MakePlan([&](CExceptionContext &ec, CPlanBuilder &pb) {
    return WriteStruct(ec, pb, static_cast<CDataType_Struct *>(pdt), 0, 0, TRUE, 0);
  });
  if (pvpNew == nullptr) return nullptr;
  pvpNew->vp_pdtDeclared = pdt;
  return Publish(pdt->dt_pvpWrite, pvpNew);
}

static void FreePlan(std::atomic<CValuePlan *> &apvp) {
  CValuePlan *pvp = apvp.exchange(nullptr, std::memory_order_acq_rel);
  if (pvp != nullptr) DeletePlan(pvp);
}

void mdFreeReadPlan(CDataType *pdt) { FreePlan(pdt->dt_pvpRead); }

void mdFreeValuePlans(CDataType *pdt) {
  FreePlan(pdt->dt_pvpRead);
  FreePlan(pdt->dt_pvpWrite);
}

const CValuePlan *mdGetDefaultReadPlan(CDataType *pdtStored, CDataType *pdtDeclared) {
  if (!md_bUseValuePlans || pdtStored == nullptr || pdtDeclared == nullptr || !pdtStored->IsStruct()) return nullptr;
  const CValuePlan *pvp = pdtStored->dt_pvpRead.load(std::memory_order_acquire);
  if (pvp != nullptr && pvp->vp_pdtDeclared == pdtDeclared) return pvp->vp_bDefault ? pvp : nullptr;
  if (pdtDeclared->FindOperation(DTO_READ) != nullptr || pdtStored->FindOperation(DTO_READ) != nullptr) return nullptr;
  return mdGetReadPlan(pdtStored, mdSkipTypedefs(pdtDeclared));
}

const CValuePlan *mdGetDefaultWritePlan(CDataType *pdt) {
  if (!md_bUseValuePlans || pdt == nullptr || !pdt->IsStruct() || pdt->FindOperation(DTO_WRITE) != nullptr) return nullptr;
  return mdGetWritePlan(pdt);
}
