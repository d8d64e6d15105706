#pragma once
// The combiner joins two terms with AND or OR. Trees come from ".cb" files,
// so their evaluation nests at most AI_TERM_MAX_NESTING combiners and
// evaluates at most AI_TERM_MAX_EVALUATIONS terms: a deeper or larger tree
// is FALSE as a whole, with one code-guard report, rather than running the
// stack out or the time away on a hostile file.

#include "Game/AI/Behaviors/ValidityTerm.h"

#define AI_TERM_MAX_NESTING 64
#define AI_TERM_MAX_EVALUATIONS 4096

enum TermCombiner : INDEX {
  TC_AND = 0,
  TC_OR = 1,
};

class CBAVTTermCombiner : public CBAValidityTerm {
public:
  CBAValidityTerm *tc_pTermA = nullptr;  // owned
  CBAValidityTerm *tc_pTermB = nullptr;  // owned
  TermCombiner vtr_tcTermCombineOperation = TC_AND;

  CBAVTTermCombiner() = default;
  // Copies go through the reflection, which copies the owned terms too.
  CBAVTTermCombiner(const CBAVTTermCombiner &) = delete;
  CBAVTTermCombiner &operator=(const CBAVTTermCombiner &) = delete;
  // Deletes both terms and theirs, each once, without recursing.
  ~CBAVTTermCombiner() override;
  CDataType *mdGetDataType(void) const override;
  // Both terms exist and, by the operation, both or either holds. Both are
  // evaluated, A first.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  // "AND", "OR" or "<unknown term operator>".
  CString GetLabel(void) override;
  // An operation outside the values is TC_AND.
  void mdPostRead(void);
};
