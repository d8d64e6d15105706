#include "Game/AI/Behaviors/Terms/TermCombiner.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

CDataType *CBAVTTermCombiner::mdGetDataType(void) const { return mdTypeOf<CBAVTTermCombiner>(); }

// Combiners being evaluated on this thread, and whether the current tree
// went past the limit; both are back at rest when the outermost call ends.
static thread_local INDEX _ctCombinersNested = 0;
static thread_local BOOL _bTreeTooDeep = FALSE;

BOOL CBAValidityTerm::IsTrue(const CActionSelectionData &asd) {
  if (_ctCombinersNested == 0) _bTreeTooDeep = FALSE;
  const BOOL bRaw = Evaluate(asd);
  if (_bTreeTooDeep) {
    if (_ctCombinersNested == 0) _bTreeTooDeep = FALSE;
    return FALSE;
  }
  return bRaw ? !vt_bNotTrue : vt_bNotTrue;
}

CBAVTTermCombiner::~CBAVTTermCombiner() {
  // A long chain from a file would recurse once per combiner: the terms are
  // taken apart here, one at a time.
  std::vector<CBAValidityTerm *> apvt;
  apvt.push_back(tc_pTermA);
  apvt.push_back(tc_pTermB);
  tc_pTermA = tc_pTermB = nullptr;
  while (!apvt.empty()) {
    CBAValidityTerm *pvt = apvt.back();
    apvt.pop_back();
    if (pvt == nullptr) continue;
    if (CBAVTTermCombiner *ptc = dynamic_cast<CBAVTTermCombiner *>(pvt)) {
      apvt.push_back(ptc->tc_pTermA);
      apvt.push_back(ptc->tc_pTermB);
      ptc->tc_pTermA = ptc->tc_pTermB = nullptr;
    }
    obDeleteObject(pvt);
  }
}

BOOL CBAVTTermCombiner::Evaluate(const CActionSelectionData &asd) {
  if (_ctCombinersNested == 0) _bTreeTooDeep = FALSE;  // a tree of its own
  if (_bTreeTooDeep) return FALSE;
  if (CODEGUARD_CHECK(_ctCombinersNested >= AI_TERM_MAX_NESTING)) {
    _bTreeTooDeep = TRUE;
    return FALSE;
  }
  _ctCombinersNested++;
  const BOOL bA = tc_pTermA != nullptr ? tc_pTermA->IsTrue(asd) : FALSE;
  const BOOL bB = tc_pTermB != nullptr ? tc_pTermB->IsTrue(asd) : FALSE;
  _ctCombinersNested--;
  if (_bTreeTooDeep || tc_pTermA == nullptr || tc_pTermB == nullptr) return FALSE;
  switch (vtr_tcTermCombineOperation) {
    case TC_AND: return bA && bB;
    case TC_OR: return bA || bB;
    default: return FALSE;
  }
}

CString CBAVTTermCombiner::GetLabel(void) {
  switch (vtr_tcTermCombineOperation) {
    case TC_AND: return "AND";
    case TC_OR: return "OR";
    default: return "<unknown term operator>";
  }
}

void CBAVTTermCombiner::mdPostRead(void) {
  if (vtr_tcTermCombineOperation != TC_AND && vtr_tcTermCombineOperation != TC_OR) vtr_tcTermCombineOperation = TC_AND;
}

namespace {
constexpr SDeclEnumEntry _adeeTermCombiner[] = {
  {TC_AND, "TC_AND", "And"},
  {TC_OR, "TC_OR", "Or"},
};
constexpr SDeclMember _admTermCombiner[] = {
  MD_MEMBER(CBAVTTermCombiner, tc_pTermA, "CBAValidityTerm*").Display("Term A").Flags(MDF_OWNS),
  MD_MEMBER(CBAVTTermCombiner, tc_pTermB, "CBAValidityTerm*").Display("Term B").Flags(MDF_OWNS),
  MD_MEMBER(CBAVTTermCombiner, vtr_tcTermCombineOperation, "TermCombiner").Display("Operation"),
};
constexpr SDeclRecord _adrTermCombiner[] = {
  mdEnum<TermCombiner>("TermCombiner", _adeeTermCombiner),
  mdStruct<CBAVTTermCombiner>("CBAVTTermCombiner").Base("CBAValidityTerm").Display("Term combiner")
    .Members(_admTermCombiner),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Terms/TermCombiner", _adrTermCombiner);
