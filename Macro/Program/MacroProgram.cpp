#include "Macro/Program/MacroProgram.h"
#include "Macro/Parser/MacroParser.h"
#include "Macro/Statements/SegmentUpgrades.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// The program whose segments get identifiers; set only while its
// mdPostChange runs.
constinit CMacroProgram *_pmpIdSource = nullptr;

// The highest identifier in a tree.
class CVisitorHighestId : public CMacroCodeSegmentVisitor {
public:
  INDEX vhi_iHighest = -1;
  void Visit(CMacroCodeSegment *pmcs) override {
    if (pmcs != nullptr && pmcs->mcs_iID > vhi_iHighest) vhi_iHighest = pmcs->mcs_iID;
  }
};

CMacroProgram *Resolved(CMacroProgram *pmp) {
  if (pmp != nullptr && pmp->NeedsResolving()) {
    CMacroProgram *pmpResolved = dynamic_cast<CMacroProgram *>(pmp->Resolve());
    if (pmpResolved != nullptr) return pmpResolved;
  }
  return pmp;
}

}  // namespace

INDEX macNextSegmentId(void) {
  if (CODEGUARD_CHECK(_pmpIdSource == nullptr)) return -1;
  return _pmpIdSource->NextId();
}

CMacroProgram::CMacroProgram() {
  mp_cmfFunctions.SetAllocationStep(16);
  mp_msProgramSource.msrc_hProgram = Handle<CMacroProgram>(this);
  mp_cmfFunctions.Add(memNewTypedObject<CMacroFunction>(mdTypeOf<CMacroFunction>()));
}

CMacroProgram::~CMacroProgram() {
  DeleteFunctions();
  mp_cmfFunctions.Clear();
}

CDataType *CMacroProgram::mdGetDataType(void) const { return mdTypeOf<CMacroProgram>(); }

void CMacroProgram::DeleteFunctions(void) {
  for (INDEX i = 0; i < mp_cmfFunctions.Count(); i++) macDeleteFunction(mp_cmfFunctions[i]);
  mp_cmfFunctions.PopAll();
}

void CMacroProgram::mdPostRead(void) {
  // A reader may post-read the program before its segments; the text must
  // be rebuilt from the upgraded forms, never from the older ones.
  CVisitorUpgradeAfterRead vuar;
  Accept(vuar);
  // Stored data may hold identifiers at or above the stored counter; new
  // segments must never share one with them.
  CVisitorHighestId vhi;
  Accept(vhi);
  if (mp_ctIds <= vhi.vhi_iHighest) mp_ctIds = vhi.vhi_iHighest + 1;
  if (mp_msProgramSource.msrc_strSource.IsEmpty()) RebuildText();
  // Parent links are not stored: a read program gets them (and identifiers
  // for segments that have none) before any thread runs it.
  mdPostChange();
}

void CMacroProgram::mdPostChange(CMetaPointer, CMetaPointer) {
  CMacroProgram *pmp = Resolved(this);
  if (CODEGUARD_CHECK(_pmpIdSource != nullptr)) return;
  _pmpIdSource = pmp;
  for (INDEX i = 0; i < pmp->mp_cmfFunctions.Count(); i++) {
    if (pmp->mp_cmfFunctions[i] != nullptr) pmp->mp_cmfFunctions[i]->AssignIds();
  }
  _pmpIdSource = nullptr;
}

void CMacroProgram::RebuildText(void) {
  CMacroSource &msrc = mp_msProgramSource;
  if (!macSetCurrentProgram(this)) return;
  msrc.Reset();
  // The first line gets its statement marker like every other.
  msrc.msrc_bNewLine = TRUE;
  for (INDEX i = 0; i < mp_cmfFunctions.Count(); i++) {
    if (mp_cmfFunctions[i] != nullptr) mp_cmfFunctions[i]->WriteText(msrc);
    msrc.NewLine();
  }
  msrc.WriteString(" ");
  macSetCurrentProgram(nullptr);
}

void CMacroProgram::Accept(CMacroCodeSegmentVisitor &mcsv) {
  for (INDEX i = 0; i < mp_cmfFunctions.Count(); i++) {
    if (mp_cmfFunctions[i] != nullptr) mp_cmfFunctions[i]->Accept(mcsv);
  }
}

void CMacroProgram::CollectVariables(CMacroVariableList &aidVariables) {
  for (INDEX i = 0; i < mp_cmfFunctions.Count(); i++) {
    CMacroFunction *pmf = mp_cmfFunctions[i];
    if (pmf != nullptr && pmf->mf_pmsbStatementBlock != nullptr) pmf->mf_pmsbStatementBlock->CollectVariables(aidVariables);
  }
}

CMacroFunction *CMacroProgram::FindFunction(const IDENT &idName) {
  for (INDEX i = 0; i < mp_cmfFunctions.Count(); i++) {
    CMacroFunction *pmf = mp_cmfFunctions[i];
    if (pmf != nullptr && pmf->mf_idName == idName) return pmf;
  }
  return nullptr;
}

CMacroStatement *macFindStatementInProgram(CMacroProgram *pmp, INDEX iID) {
  pmp = Resolved(pmp);
  if (pmp == nullptr || iID < 0) return nullptr;
  CVisitorFindStatementById vfs(iID);
  pmp->Accept(vfs);
  return vfs.vfs_pmsFound;
}
