/*
 * Keeps for each thread a stack of environment sets, whose top is the current set, and one
 * process-wide table that makes environments from class names. A thread's stack and its base set
 * are made when the thread first asks for them. AddToSet and RemoveFromSet push the set they
 * change, look the name up in the table and pop the set again, so code called in between sees it
 * as the current one. The stacks belong to their threads and take no lock; the class table is
 * shared and is used under ee_smClasses.
 */
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Sync/Sync.h"
#include <cstring>

// ---- environments

void CExecutionEnvironment::Destroy(void) {
  obDeleteObject(this);
}

// ---- sets

CDataType *CExecutionEnvironmentSet::mdGetDataType(void) const {
  return CExecutionEnvironment::ClassDataType<CExecutionEnvironmentSet>();
}

CExecutionEnvironmentSet *CExecutionEnvironmentSet::Create(void) {
  return new (CExecutionEnvironment::ClassDataType<CExecutionEnvironmentSet>()) CExecutionEnvironmentSet;
}

void CExecutionEnvironmentSet::Destroy(void) {
  obDeleteObject(this);
}

// ---- per-thread stacks

struct SEnvironmentStack {
  CStaticStackArray<CExecutionEnvironmentSet *> es_apees;
};
static constinit thread_local SEnvironmentStack *ee_pesThread = nullptr;

CStaticStackArray<CExecutionEnvironmentSet *> &CExecutionEnvironment::GetThreadStack(void) {
  if (ee_pesThread == nullptr) {
    SEnvironmentStack *pes = new (memAllocate(sizeof(SEnvironmentStack), nullptr)) SEnvironmentStack;
    pes->es_apees.Push(CExecutionEnvironmentSet::Create());
    // Stored after the base set is pushed, so the pointer does not lead to an empty stack;
    // GetCurrentSet and GetThreadBaseEnvironment index it without checking.
    ee_pesThread = pes;
  }
  return ee_pesThread->es_apees;
}

CExecutionEnvironmentSet *CExecutionEnvironment::GetCurrentSet(void) {
  CStaticStackArray<CExecutionEnvironmentSet *> &apees = GetThreadStack();
  return apees[apees.Count() - 1];
}

CExecutionEnvironmentSet *CExecutionEnvironment::GetThreadBaseEnvironment(void) {
  return GetThreadStack()[0];
}

void CExecutionEnvironment::PushSet(CExecutionEnvironmentSet *pees) {
  if (CODEGUARD_CHECK(pees == nullptr)) return;
  GetThreadStack().Push(pees);
}

void CExecutionEnvironment::PopSet(CExecutionEnvironmentSet *pees) {
  CStaticStackArray<CExecutionEnvironmentSet *> &apees = GetThreadStack();
  // The base set stays, so the thread always has a current set.
  if (CODEGUARD_CHECK(apees.Count() <= 1)) return;
  // Pushes and pops must pair up: only the set on top can be popped, and a mismatch leaves the
  // stack as it was.
  if (CODEGUARD_CHECK(apees[apees.Count() - 1] != pees)) return;
  apees.Pop();
}

// Copies the list and not the environments: both sets then refer to the same objects, in the same
// order. A null set stands for the current one.
CExecutionEnvironmentSet *CExecutionEnvironment::CopySet(CExecutionEnvironmentSet *pees) {
  if (pees == nullptr) pees = GetCurrentSet();
  CExecutionEnvironmentSet *peesCopy = CExecutionEnvironmentSet::Create();
  if (CODEGUARD_CHECK(pees == nullptr)) return peesCopy;
  const INDEX ct = pees->Count();
  peesCopy->ees_apeeEnvironments.Reserve(ct);
  for (INDEX i = 0; i < ct; i++) peesCopy->ees_apeeEnvironments.Push(pees->ees_apeeEnvironments[i]);
  return peesCopy;
}

// Index of the set's first environment of exactly that data type; -1 none.
static INDEX FindIndexInSet(CExecutionEnvironmentSet *pees, CDataType *pdt) {
  for (INDEX i = 0; i < pees->Count(); i++) {
    CExecutionEnvironment *pee = pees->ees_apeeEnvironments[i].Get();
    if (pee != nullptr && pee->mdGetDataType() == pdt) return i;
  }
  return -1;
}

CExecutionEnvironment *CExecutionEnvironment::FindInSet(CExecutionEnvironmentSet *pees, CDataType *pdt) {
  if (CODEGUARD_CHECK(pdt == nullptr)) return nullptr;
  if (pees == nullptr) return nullptr;
  const INDEX i = FindIndexInSet(pees, pdt);
  return i < 0 ? nullptr : pees->ees_apeeEnvironments[i].Get();
}

// ---- classes by name

struct SEnvironmentClass {
  const char *ec_strName;
  CDataType *ec_pdt;
  FCreateEnvironment ec_pfCreate;
};
static constinit CSyncMutex ee_smClasses;

// Never freed: classes are declared from static constructors.
static CStaticStackArray<SEnvironmentClass> &GetClasses(void) {
  static CStaticStackArray<SEnvironmentClass> *paec =
    new (memAllocate(sizeof(CStaticStackArray<SEnvironmentClass>), nullptr)) CStaticStackArray<SEnvironmentClass>;
  return *paec;
}

// Takes no lock itself; its callers hold ee_smClasses. The result points into the array, where a
// later Push may move the entries, so it is not to be kept after the lock is released.
static SEnvironmentClass *FindClassEntry(const char *strName) {
  if (strName == nullptr) return nullptr;
  CStaticStackArray<SEnvironmentClass> &aec = GetClasses();
  for (INDEX i = 0; i < aec.Count(); i++) {
    if (strcmp(aec[i].ec_strName, strName) == 0) return &aec[i];
  }
  return nullptr;
}

void CExecutionEnvironment::DeclareClass(const char *strName, CDataType *pdt, FCreateEnvironment pfCreate) {
  if (CODEGUARD_CHECK(strName == nullptr || pdt == nullptr || pfCreate == nullptr)) return;
  CSyncLock sl(ee_smClasses);
  SEnvironmentClass *pec = FindClassEntry(strName);
  if (pec == nullptr) {
    pec = &GetClasses().Push();
    // Only the pointer is kept, so the name's text must live as long as the table, as a string
    // literal does. Declaring a known name again replaces its type and its function.
    pec->ec_strName = strName;
  }
  pec->ec_pdt = pdt;
  pec->ec_pfCreate = pfCreate;
}

CDataType *CExecutionEnvironment::FindClass(const char *strName) {
  CSyncLock sl(ee_smClasses);
  SEnvironmentClass *pec = FindClassEntry(strName);
  return pec != nullptr ? pec->ec_pdt : nullptr;
}

// An environment of the named class, or null when the name makes none.
static CExecutionEnvironment *CreateByName(const char *strName) {
  FCreateEnvironment pfCreate = nullptr;
  {
    // The lock covers the lookup alone. The function is copied out and called after the release,
    // so making an environment does not hold up other threads that use the table.
    CSyncLock sl(ee_smClasses);
    SEnvironmentClass *pec = FindClassEntry(strName);
    if (pec != nullptr) pfCreate = pec->ec_pfCreate;
  }
  return pfCreate != nullptr ? pfCreate() : nullptr;
}

CExecutionEnvironment *CExecutionEnvironment::AddToSet(CExecutionEnvironmentSet *pees, const char *strTypeName) {
  if (CODEGUARD_CHECK(pees == nullptr)) return nullptr;
  PushSet(pees);
  CExecutionEnvironment *peeResult = nullptr;
  CDataType *pdt = FindClass(strTypeName);
  // A second environment of the same class is refused: the result is null and the set stays
  // unchanged. An unknown name has no type, passes this test and is stopped by the null check
  // after CreateByName.
  if (CODEGUARD_CHECK(pdt != nullptr && FindIndexInSet(pees, pdt) >= 0)) {
    // one of the class is there already
  } else {
    CExecutionEnvironment *pee = CreateByName(strTypeName);
    if (!CODEGUARD_CHECK(pee == nullptr)) {
      pees->ees_apeeEnvironments.Push(Ptr<CExecutionEnvironment>(pee));
      peeResult = pee;
    }
  }
  // Both branches come through here; a return before this line would leave the set on the thread's
  // stack as its current one.
  PopSet(pees);
  return peeResult;
}

void CExecutionEnvironment::RemoveFromSet(CExecutionEnvironmentSet *pees, const char *strTypeName) {
  if (CODEGUARD_CHECK(pees == nullptr)) return;
  PushSet(pees);
  CDataType *pdt = FindClass(strTypeName);
  // An unknown name and a class the set does not hold both end as -1, and nothing is removed.
  const INDEX i = pdt != nullptr ? FindIndexInSet(pees, pdt) : -1;
  if (!CODEGUARD_CHECK(i < 0)) pees->ees_apeeEnvironments.RemoveAtKeepOrder(i);
  PopSet(pees);
}

void CExecutionEnvironment::ReplaceInSet(CExecutionEnvironmentSet *pees, const char *strTypeName) {
  // The old environment has to go first, since AddToSet refuses a class that is already there. The
  // new one is appended, so it may stand at another place than the old. When there was none to
  // remove, the add is still tried.
  RemoveFromSet(pees, strTypeName);
  AddToSet(pees, strTypeName);
}
