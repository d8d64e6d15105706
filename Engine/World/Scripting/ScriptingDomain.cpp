/*
 * Runs the scripted logic of one world around physics. Step fixes the time, sorts the three
 * stepper lists, steps entities and then components, and lets the state manager run the thinks
 * that have come due; PostPhysicsStep and DeleteScheduledEntities are separate calls for later in
 * the same step. Removal during a step only blanks a list entry, and the next sort drops it, so
 * loops over the lists keep valid indexes. Activate publishes the domain and its state manager
 * through globals, which scheduling a think by object relies on.
 */
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Aspects/EntityComponent.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Game/Project/Running/ProjectGame.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <algorithm>

// Not owned. While it is null, wldScheduleThinkOf schedules nothing and returns null.
static CScriptingDomain *_psdCurrent = nullptr;

CScriptingDomain *wldGetCurrentScriptingDomain(void) { return _psdCurrent; }

CScriptingDomain::CScriptingDomain() {
  sd_aesStepperEntities.SetAllocationStep(16);
  sd_aesPostPhysicsStepEntities.SetAllocationStep(16);
  sd_acsStepperComponents.SetAllocationStep(16);
  sd_ahenEntitiesScheduledForDelete.SetAllocationStep(16);
  sd_pstmStateManager = new (mdTypeOf<CStateManager>()) CStateManager;
  sd_psiScriptInterface = scrCreateScriptInterface(SENV_WORLD);
}

CScriptingDomain::~CScriptingDomain() {
  // The globals are cleared before the objects behind them go, and only where they point at this
  // domain's own, so deleting a world in the background leaves the current one in place.
  if (_psdCurrent == this) _psdCurrent = nullptr;
  if (stmGetCurrentStateManager() == sd_pstmStateManager) stmSetCurrentStateManager(nullptr);
  obDeleteObject(sd_pstmStateManager);
  sd_pstmStateManager = nullptr;
  if (sd_psiScriptInterface != nullptr) {
    if (conGetCurrentConsole() == sd_psiScriptInterface) conSetCurrentConsole(nullptr);
    scrDeleteScriptInterface(sd_psiScriptInterface);
    sd_psiScriptInterface = nullptr;
  }
}

void CScriptingDomain::Activate(void) {
  _psdCurrent = this;
  stmSetCurrentStateManager(sd_pstmStateManager);
  conSetCurrentConsole(sd_psiScriptInterface);
}

void CScriptingDomain::Deactivate(void) {
  if (_psdCurrent == this) _psdCurrent = nullptr;
  stmSetCurrentStateManager(nullptr);
}

// ---- Membership ----

void CScriptingDomain::AddStepper(CEntity *pen, INDEX iPrecedence) {
  CEntityStepper &es = sd_aesStepperEntities.Push();
  es.es_henEntity = Handle<CEntity>(pen);
  es.es_iPrecedence = iPrecedence;
  sd_bUpdateStepperEntities = TRUE;
  sd_ctSortedStepperEntities = -1;
}

void CScriptingDomain::RemoveStepper(CEntity *pen) {
  // A cleared entry, or one whose entity died, also yields null from Get, so a null pen would
  // match it.
  if (pen == nullptr) return;
  for (INDEX i = 0; i < sd_aesStepperEntities.Count(); i++) {
    if (sd_aesStepperEntities[i].es_henEntity.Get() == pen) {
      // Blanked in place rather than taken out: OnStep may remove a stepper while StepEntities
      // walks the array up to a count taken beforehand.
      sd_aesStepperEntities[i].es_henEntity = nullptr;
      sd_bUpdateStepperEntities = TRUE;
      // Clearing leaves the count as it was: with 5 entries sorted and one cleared, the count is
      // still 5, and without the -1 SortSteppers would take the list for unchanged and keep the
      // blank entry.
      sd_ctSortedStepperEntities = -1;
      return;
    }
  }
}

// Lets a caller avoid a second entry: AddStepper pushes without looking for one, and an entity
// listed twice gets OnStep twice a step.
BOOL CScriptingDomain::IsStepper(CEntity *pen) const {
  if (pen == nullptr) return FALSE;
  for (INDEX i = 0; i < sd_aesStepperEntities.Count(); i++) {
    if (sd_aesStepperEntities[i].es_henEntity.Get() == pen) return TRUE;
  }
  return FALSE;
}

void CScriptingDomain::AddPostPhysicsStepper(CEntity *pen, INDEX iPrecedence) {
  CEntityStepper &es = sd_aesPostPhysicsStepEntities.Push();
  es.es_henEntity = Handle<CEntity>(pen);
  es.es_iPrecedence = iPrecedence;
  sd_bUpdatePostPhysicsStepEntities = TRUE;
  sd_ctSortedPostPhysicsSteppers = -1;
}

void CScriptingDomain::AddComponentStepper(CEntityComponent *peco, INDEX iPrecedence) {
  CComponentStepper &cs = sd_acsStepperComponents.Push();
  cs.cs_pecoComponent = peco;
  cs.cs_iPrecedence = iPrecedence;
  sd_bUpdateStepperComponents = TRUE;
  sd_ctSortedStepperComponents = -1;
}

void CScriptingDomain::RemoveComponentStepper(CEntityComponent *peco) {
  if (peco == nullptr) return;
  for (INDEX i = 0; i < sd_acsStepperComponents.Count(); i++) {
    if (sd_acsStepperComponents[i].cs_pecoComponent == peco) {
      // The search goes on after a match, so a component added several times loses all its
      // entries. They hold a plain pointer, which unlike a handle cannot tell that its component
      // has died.
      sd_acsStepperComponents[i].cs_pecoComponent = nullptr;
      sd_bUpdateStepperComponents = TRUE;
      sd_ctSortedStepperComponents = -1;
    }
  }
}

void CScriptingDomain::ScheduleForDeletion(CEntity *pen) {
  if (pen == nullptr) return;
  sd_ahenEntitiesScheduledForDelete.Push(Handle<CEntity>(pen));
}

void CScriptingDomain::RemoveThinks(const CMetaHandle &mhObject) {
  // Scheduling replaces an object's earlier think, so there is normally one entry to remove. A
  // think that is running right now already counts as removed and is not found.
  if (sd_pstmStateManager != nullptr) sd_pstmStateManager->RemoveThinks(mhObject);
}

// ---- Sorting ----

// Entries with a target first, by ascending precedence (not stable), then the
// cleared ones are dropped. The flag stays set. ctSorted is the count the
// list had when it was last sorted, -1 after a change.
template<class T, class FHas>
static void SortSteppers(CStaticStackArray<T> &a, BOOL bUpdate, INDEX &ctSorted, FHas HasTarget,
                         INDEX T::*piPrecedence) {
  if (!bUpdate || a.Count() == 0) return;
  if (prfIsProfilingActive()) {
    static const IDENT idSteppers("Steppers");
    // Counted before the early return below, so steps that need no sort are profiled too; blank
    // entries are included.
    prfAddToScope(idSteppers, (FLOAT)a.Count());
  }
  if (ctSorted == a.Count()) return;
  T *pBegin = &a[0];
  // For example, precedences 5, 1 (cleared) and 2 become 2, 5, 1 (cleared): the cleared entry goes
  // last despite its low number, and popping from the end leaves 2, 5.
  auto Before = [&](const T &t1, const T &t2) {
    const BOOL b1 = HasTarget(t1), b2 = HasTarget(t2);
    if (b1 != b2) return b1 != FALSE;
    return t1.*piPrecedence < t2.*piPrecedence;
  };
  // The list stays sorted from step to step: only a change needs the sort.
  if (!std::is_sorted(pBegin, pBegin + a.Count(), Before)) std::sort(pBegin, pBegin + a.Count(), Before);
  while (a.Count() > 0 && !HasTarget(a[a.Count() - 1])) a.Pop();
  ctSorted = a.Count();
}

// Function objects, not pointers, so that the check of every step inlines them.
static constexpr auto StepperHasHandle = [](const CEntityStepper &es) -> BOOL { return !es.es_henEntity.IsNull(); };
static constexpr auto StepperHasComponent = [](const CComponentStepper &cs) -> BOOL {
  return cs.cs_pecoComponent != nullptr;
};

void CScriptingDomain::SortStepperEntities(void) {
  SortSteppers(sd_aesStepperEntities, sd_bUpdateStepperEntities, sd_ctSortedStepperEntities, StepperHasHandle,
               &CEntityStepper::es_iPrecedence);
}
void CScriptingDomain::SortPostPhysicsSteppers(void) {
  SortSteppers(sd_aesPostPhysicsStepEntities, sd_bUpdatePostPhysicsStepEntities, sd_ctSortedPostPhysicsSteppers,
               StepperHasHandle,
               &CEntityStepper::es_iPrecedence);
}
void CScriptingDomain::SortStepperComponents(void) {
  SortSteppers(sd_acsStepperComponents, sd_bUpdateStepperComponents, sd_ctSortedStepperComponents,
               StepperHasComponent,
               &CComponentStepper::cs_iPrecedence);
}

// ---- Stepping ----

void CScriptingDomain::Step(void) {
  static const IDENT idAI("AI");
  static const IDENT idStepFunctions("Step functions");
  CProfileScope psAI(idAI);
  const Time tmNow = prjGetCurrentTime();
  // Thinks scheduled while the entities step count from this step, not
  // from the last one.
  if (sd_pstmStateManager != nullptr) sd_pstmStateManager->stm_tmCurrentTime = tmNow;
  {
    CProfileScope psStep(idStepFunctions);
    SortStepperEntities();
    SortPostPhysicsSteppers();
    SortStepperComponents();
    // Runs before the steppers, and again at the end of the step once steppers and thinks are
    // done.
    if (sd_psiScriptInterface != nullptr) sd_psiScriptInterface->ProcessSignaledFilters(tmNow);
    StepEntities();
    StepComponents();
  }
  if (sd_pstmStateManager != nullptr) {
    // Set again because code called while stepping may have changed it, for instance through
    // Restart. A think scheduled by a stepper with delay 0 is due exactly at this time and so
    // still runs in this step.
    sd_pstmStateManager->stm_tmCurrentTime = tmNow;
    sd_pstmStateManager->RunThinks();
  }
  if (sd_psiScriptInterface != nullptr) sd_psiScriptInterface->ProcessSignaledFilters(tmNow);
}

// Steppers added during the loop are first stepped in the next step; the
// array is indexed anew each time because OnStep may grow it.
void CScriptingDomain::StepEntities(void) {
  const INDEX ctSteppers = sd_aesStepperEntities.Count();
  for (INDEX i = 0; i < ctSteppers; i++) {
    CEntity *pen = sd_aesStepperEntities[i].es_henEntity.Get();
    if (pen != nullptr) {
      pen->OnStep();
    } else {
      // The sort looks at whether the handle is null, not at whether its entity lives, so a dead
      // entity's entry must be blanked here to be dropped.
      sd_aesStepperEntities[i].es_henEntity = nullptr;
      sd_bUpdateStepperEntities = TRUE;
      sd_ctSortedStepperEntities = -1;
    }
  }
}

void CScriptingDomain::StepComponents(void) {
  const INDEX ctSteppers = sd_acsStepperComponents.Count();
  for (INDEX i = 0; i < ctSteppers; i++) {
    CEntityComponent *peco = sd_acsStepperComponents[i].cs_pecoComponent;
    if (peco != nullptr) {
      peco->Step();
    } else {
      sd_bUpdateStepperComponents = TRUE;
      sd_ctSortedStepperComponents = -1;
    }
  }
}

void CScriptingDomain::PostPhysicsStep(void) {
  static const IDENT idAI("AI");
  static const IDENT idPostPhysics("Post physics step functions");
  CProfileScope psAI(idAI);
  CProfileScope psPost(idPostPhysics);
  // This list was sorted in Step, before the entities stepped. One added since then is included
  // but runs last whatever its precedence: with 2 and 5 sorted, a new 1 runs after both this time
  // and first from the next step on.
  const INDEX ctSteppers = sd_aesPostPhysicsStepEntities.Count();
  for (INDEX i = 0; i < ctSteppers; i++) {
    CEntity *pen = sd_aesPostPhysicsStepEntities[i].es_henEntity.Get();
    if (pen != nullptr) {
      pen->OnPostPhysicsStep();
    } else {
      sd_aesPostPhysicsStepEntities[i].es_henEntity = nullptr;
      sd_bUpdatePostPhysicsStepEntities = TRUE;
      sd_ctSortedPostPhysicsSteppers = -1;
    }
  }
}

void CScriptingDomain::DeleteScheduledEntities(void) {
  // Deletion may schedule more: they are handled in the same loop.
  for (INDEX i = 0; i < sd_ahenEntitiesScheduledForDelete.Count(); i++) {
    CEntity *pen = sd_ahenEntitiesScheduledForDelete[i].Get();
    // An entity scheduled twice is met again through its second handle, which gives null once the
    // entity is gone.
    if (pen != nullptr) pen->Delete();
  }
  sd_ahenEntitiesScheduledForDelete.Clear();
}

void CScriptingDomain::Restart(const Time &tmNow) {
  if (sd_psiScriptInterface != nullptr) {
    sd_psiScriptInterface->Restart();
    sd_psiScriptInterface->SetCurrentTime(tmNow);
  }
  if (sd_pstmStateManager != nullptr) {
    // Clear also settles the entry of a running think, so if a think calls Restart, RunThinks goes
    // on with only what was scheduled afterwards.
    sd_pstmStateManager->stm_enlEntries.Clear();
    sd_pstmStateManager->stm_tmCurrentTime = tmNow;
  }
  DeleteScheduledEntities();
}

void CScriptingDomain::Start(void) {
  const Time tmNow = prjGetCurrentTime();
  if (sd_psiScriptInterface != nullptr) {
    sd_psiScriptInterface->Restart();
    sd_psiScriptInterface->SetCurrentTime(tmNow);
  }
  if (sd_pstmStateManager == nullptr) return;
  stmSetCurrentStateManager(sd_pstmStateManager);
  sd_pstmStateManager->stm_tmCurrentTime = tmNow;
  // Raising the earlier times to the start keeps the list in its order.
  CEntryList &enl = sd_pstmStateManager->stm_enlEntries;
  // At most one visit per slot, so damaged links cannot keep the walk going.
  INDEX ctLeft = enl.enl_asmeEntries.Count();
  for (INDEX i = enl.enl_iHead; i >= 0 && i < enl.enl_asmeEntries.Count() && ctLeft-- > 0;
       i = enl.enl_asmeEntries[i].sme_iNextEntry) {
    CSMEntry &sme = enl.enl_asmeEntries[i];
    // With the start at 10, times 3, 7 and 12 become 10, 10 and 12: still ascending, as RunThinks
    // needs in order to stop at the first think not yet due. The object index is keyed by object
    // and not by time, so it stays valid.
    if (sme.sme_tmNextThink < tmNow) sme.sme_tmNextThink = tmNow;
  }
}
