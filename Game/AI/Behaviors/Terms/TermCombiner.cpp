#include "Game/AI/Behaviors/Terms/TermCombiner.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <unordered_set>
#include <vector>

CDataType *CBAVTTermCombiner::mdGetDataType(void) const { return mdTypeOf<CBAVTTermCombiner>(); }

// Combiners being evaluated on this thread, the terms evaluated for the
// outermost one, and whether its tree is refused; all start afresh with
// each outermost evaluation.
static thread_local INDEX _ctCombinersNested = 0;
static thread_local INDEX _ctTermsEvaluated = 0;
static thread_local BOOL _bTreeRefused = FALSE;

static void StartTree(void) {
  _bTreeRefused = FALSE;
  _ctTermsEvaluated = 0;
}

BOOL CBAValidityTerm::IsTrue(const CActionSelectionData &asd) {
  if (_ctCombinersNested == 0) StartTree();
  _ctTermsEvaluated++;
  const BOOL bRaw = Evaluate(asd);
  if (_bTreeRefused) {
    if (_ctCombinersNested == 0) StartTree();
    return FALSE;
  }
  // A file may hold any number for the negation: the answer is 0 or 1.
  return bRaw ? !vt_bNotTrue : vt_bNotTrue != FALSE;
}

CBAVTTermCombiner::~CBAVTTermCombiner() {
  // A long chain from a file would recurse once per combiner: the terms are
  // taken apart here, one at a time. A damaged file may link a term twice
  // or back to a combiner above it: each goes once, and this one is going.
  std::vector<CBAValidityTerm *> apvt{tc_pTermA, tc_pTermB};
  std::unordered_set<CBAValidityTerm *> setSeen{this};
  tc_pTermA = tc_pTermB = nullptr;
  while (!apvt.empty()) {
    CBAValidityTerm *pvt = apvt.back();
    apvt.pop_back();
    if (pvt == nullptr || !setSeen.insert(pvt).second) continue;
    if (CBAVTTermCombiner *ptc = dynamic_cast<CBAVTTermCombiner *>(pvt)) {
      apvt.push_back(ptc->tc_pTermA);
      apvt.push_back(ptc->tc_pTermB);
      ptc->tc_pTermA = ptc->tc_pTermB = nullptr;
    }
  }
  setSeen.erase(this);
  for (CBAValidityTerm *pvt : setSeen) obDeleteObject(pvt);
}

BOOL CBAVTTermCombiner::Evaluate(const CActionSelectionData &asd) {
  if (_ctCombinersNested == 0) StartTree();  // evaluated as a tree of its own
  if (_bTreeRefused) return FALSE;
  if (CODEGUARD_CHECK(_ctCombinersNested >= AI_TERM_MAX_NESTING)) {
    _bTreeRefused = TRUE;
    return FALSE;
  }
  // Terms linked more than once by a damaged file would be evaluated
  // exponentially often.
  if (CODEGUARD_CHECK(_ctTermsEvaluated > AI_TERM_MAX_EVALUATIONS)) {
    _bTreeRefused = TRUE;
    return FALSE;
  }
  _ctCombinersNested++;
  const BOOL bA = tc_pTermA != nullptr ? tc_pTermA->IsTrue(asd) : FALSE;
  const BOOL bB = tc_pTermB != nullptr ? tc_pTermB->IsTrue(asd) : FALSE;
  _ctCombinersNested--;
  if (_bTreeRefused || tc_pTermA == nullptr || tc_pTermB == nullptr) return FALSE;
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
