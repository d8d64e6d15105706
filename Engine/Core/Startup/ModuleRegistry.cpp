/*
 * Keeps a list of pointers to entries, filled by the entries' own constructors and searched from
 * the front by name. The list object is built in raw memory on the first Add, so the registry
 * itself needs no construction at run time and can take entries from static constructors. The
 * entries are not owned: each must outlive its place in the list, and Clear releases the list
 * alone.
 */
#include "Engine/Core/Startup/ModuleRegistry.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <new>

#define SMR_ALLOCATIONSTEP 16

void CStaticModuleRegistry::Add(CStaticModuleSymbol *psms) {
  if (smr_pasmsEntries == nullptr) {
    // Placement new into raw memory, so Clear has to run the destructor by hand before memFree.
    smr_pasmsEntries = new (memAllocateRaw(sizeof(CStaticStackArray<CStaticModuleSymbol *>)))
      CStaticStackArray<CStaticModuleSymbol *>;
    smr_pasmsEntries->SetAllocationStep(SMR_ALLOCATIONSTEP);
  }
  smr_pasmsEntries->Push(psms);
}

FModuleSymbol CStaticModuleRegistry::Find(const char *strName) const {
  if (strName == nullptr || smr_pasmsEntries == nullptr) return nullptr;
  const CStaticStackArray<CStaticModuleSymbol *> &asms = *smr_pasmsEntries;
  for (INDEX i = 0; i < asms.Count(); i++) {
    if (strCompareNoCase(asms[i]->sms_strName, strName) == 0) return asms[i]->sms_pfFunction;
  }
  return nullptr;
}

INDEX CStaticModuleRegistry::Count(void) const {
  return smr_pasmsEntries != nullptr ? smr_pasmsEntries->Count() : 0;
}

const CStaticModuleSymbol *CStaticModuleRegistry::GetAt(INDEX iEntry) const {
  if (iEntry < 0 || iEntry >= Count()) return nullptr;
  return (*smr_pasmsEntries)[iEntry];
}

void CStaticModuleRegistry::Clear(void) {
  if (smr_pasmsEntries == nullptr) return;
  smr_pasmsEntries->~CStaticStackArray<CStaticModuleSymbol *>();
  memFree(smr_pasmsEntries);
  // Lets a second Clear do nothing and a later Add make a new list.
  smr_pasmsEntries = nullptr;
}

// Constant-initialised and never destroyed: the first entry built by any unit
// finds it ready, and it outlives the entries whose names the exit list frees.
static constinit CStaticModuleRegistry mod_smrStatic;

CStaticModuleSymbol::CStaticModuleSymbol(const CString &strName, FModuleSymbol pfFunction)
  : CStaticModuleSymbol(mod_smrStatic, strName, pfFunction) {}

CStaticModuleSymbol::CStaticModuleSymbol(CStaticModuleRegistry &smr, const CString &strName,
                                         FModuleSymbol pfFunction)
  : sms_pfFunction(pfFunction) {
  // Set before Add, so the entry is complete once the registry can hand it out.
  sms_strName = strName;
  smr.Add(this);
}

const CStaticModuleRegistry &modGetStaticModuleRegistry(void) { return mod_smrStatic; }

FModuleSymbol modFindStaticModule(const char *strName) { return mod_smrStatic.Find(strName); }
