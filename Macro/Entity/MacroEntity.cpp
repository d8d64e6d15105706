/*
 * Runs a macro program for an entity placed in the world. OnUpdateProperties turns the variables'
 * references to properties into handles of live entities, OnBoot creates an interpreter and copies
 * those variables into it, and each step advances it. Binding must therefore come before boot,
 * since variables bound later are handed over only when CreateInterpreter runs again. Before boot
 * and after shutdown there is no interpreter, so the methods check the pointer before using it.
 * The iterators at the end step or disable the macro entities among those they visit.
 */
#include "Macro/Entity/MacroEntity.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {

// Whether the properties are placed in the world (visible or hidden).
BOOL MacroIsMemberOfWorld(CWorld *pwo, CEntityProperties *pep) {
  if (pwo == nullptr || pep == nullptr) return FALSE;
  return pwo->wo_cepProperties.Contains(pep) || pwo->wo_cepHidden.Contains(pep) ||
         pwo->wo_cepPermanentlyHidden.Contains(pep);
}

// The entity a handle of properties binds to: the properties resolve, derive
// from CBaseProperties and have an entity. An error is logged for properties
// of another world; bForeign tells the caller.
CEntity *MacroBoundEntity(const CMetaHandle &mh, CWorld *pwo, ULONG ulMacroID, const IDENT &idVar, BOOL &bForeign) {
  // Cleared up front, so null alone means unbound, and null with bForeign set means the properties
  // belong to another world.
  bForeign = FALSE;
  // The type test must precede the cast, since a handle in a variable can refer to other classes.
  if (mh.mh_pdtDataType == nullptr || !mdIsDerivedFrom(mh.mh_pdtDataType, mdTypeOf<CBaseProperties>())) return nullptr;
  CEntityProperties *pep = static_cast<CEntityProperties *>(mh.GetObject());
  if (pep == nullptr) return nullptr;
  if (!MacroIsMemberOfWorld(pwo, pep)) {
    conError("Entity targetted by the macro (macro ID: %1, var: %2) isn't a member of this world.\n", ulMacroID,
             idVar.GetName());
    bForeign = TRUE;
    return nullptr;
  }
  return pep->GetEntity();
}

// The entity must not be null: its type is read without a check.
CVariant MacroEntityHandle(CEntity *pen) {
  return CVariant::FromHandle(CMetaHandle(memGetObjectBlock(pen), pen->mdGetDataType()));
}

}  // namespace

CMacroEntity::CMacroEntity() { me_cenVariables.SetAllocationStep(16); }

CMacroEntity::~CMacroEntity() {
  // Drops the interpreter first, while the program and the variables are still held.
  DestroyInterpreter();
  me_pmpMacroProgram = nullptr;
  me_cenVariables.Clear();
  // The member is cleared before the delete, so nothing reached during it can find the marker
  // through en_pre.
  CEditorPrimitiveRenderable *pre = en_pre;
  en_pre = nullptr;
  if (pre != nullptr) obDeleteObject(pre);
}

void CMacroEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CMacroProperties *pmp = static_cast<CMacroProperties *>(pep);
  // The new program is stored in the properties; the entity takes its own reference later, in
  // SetupMacroVariables.
  if (pmp->GetProgram() == nullptr) {
    pmp->ep_pmpMacroProgram = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  }
  // A repeated OnCreate reuses the marker and only refreshes its settings below.
  if (en_pre == nullptr) {
    en_pre = memNewTypedObject<CEditorPrimitiveRenderable>(mdTypeOf<CEditorPrimitiveRenderable>());
    en_pre->as_penOwner = this;
  }
  en_pre->SetShape(PRT_BOX, Vector3f(MACRO_MARKER_SIZE, MACRO_MARKER_SIZE, MACRO_MARKER_SIZE));
  en_pre->SetColor(pmp->ep_bAutoRun ? MACRO_MARKER_COLOR_AUTORUN : MACRO_MARKER_COLOR_MANUAL);
  en_pre->Activate();
  en_pre->SetAbsolutePlacement(pmp->GetAbsolutePlacement());
  en_bAutoRun = pmp->ep_bAutoRun;
}

void CMacroEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  SetupMacroVariables(static_cast<CMacroProperties *>(pep));
}

void CMacroEntity::SetupMacroVariables(CMacroProperties *pmp) {
  me_pmpMacroProgram = pmp->ep_pmpMacroProgram;
  me_idFunction = pmp->ep_idFunction;
  CWorld *pwo = wldGetCurrentWorld();
  const INDEX ctVars = pmp->ep_aevEntityVariables.Count();
  me_cenVariables.Clear();
  // All slots are made first, so slot i belongs to property variable i and the reference ev is not
  // disturbed by further pushes.
  for (INDEX i = 0; i < ctVars; i++) me_cenVariables.Push();
  for (INDEX i = 0; i < ctVars; i++) {
    const CEntityPropertyVariable &epv = pmp->ep_aevEntityVariables[i];
    CEntityVariable &ev = me_cenVariables[i];
    if (epv.epv_idVar.IsEmpty() || !epv.epv_vntValue.HasValue()) continue;
    const CVariant &vnt = epv.epv_vntValue;
    if (vnt.IsHandle()) {
      const CMetaHandle mh = vnt.GetMetaHandle();
      const BOOL bProperties =
        mh.mh_pdtDataType != nullptr && mdIsDerivedFrom(mh.mh_pdtDataType, mdTypeOf<CBaseProperties>());
      // A live properties handle is replaced by its entity. Without an entity the variable keeps
      // its name but gets no value; with properties of another world the slot stays blank. A dead
      // handle, or one to another kind of object, also leaves just the name.
      if (bProperties && mh.GetObject() != nullptr) {
        BOOL bForeign = FALSE;
        CEntity *pen = MacroBoundEntity(mh, pwo, en_ulEntityID, epv.epv_idVar, bForeign);
        if (bForeign) continue;
        ev.ev_idVar = epv.epv_idVar;
        if (pen != nullptr) ev.ev_vntValue = MacroEntityHandle(pen);
      } else {
        ev.ev_idVar = epv.epv_idVar;
      }
    } else if (vnt.IsMetaHandleArray()) {
      const CStaticStackArray<CMetaHandle> amh = vnt.GetMetaHandleArray();
      CStaticStackArray<CMetaHandle> amhBound;
      amhBound.SetAllocationStep(16);
      for (INDEX j = 0; j < amh.Count(); j++) {
        BOOL bForeign = FALSE;
        // Members that do not bind are dropped, and a foreign one does not stop the rest: three
        // handles with one from another world give an array of two if the others bind. The
        // variable is set even if the array ends up empty.
        CEntity *pen = MacroBoundEntity(amh[j], pwo, en_ulEntityID, epv.epv_idVar, bForeign);
        if (pen != nullptr) amhBound.Push() = CMetaHandle(memGetObjectBlock(pen), pen->mdGetDataType());
      }
      ev.ev_idVar = epv.epv_idVar;
      ev.ev_vntValue = CVariant::FromMetaHandleArray(amhBound);
    } else {
      ev.ev_idVar = epv.epv_idVar;
      ev.ev_vntValue = vnt;
    }
  }
}

void CMacroEntity::OnDelete(void) {
  if (en_pre != nullptr) en_pre->DetachForeignChildren();
  CBaseEntity::OnDelete();
}

void CMacroEntity::OnStep(void) {
  if (me_pmiMacroInterpreter != nullptr) me_pmiMacroInterpreter->Step();
}

ENetBehavior CMacroEntity::GetNetBehavior(void) const { return NEB_STATIC; }

void CMacroEntity::OnShutDown(void) {
  CBaseEntity::OnShutDown();
  // Stepping is stopped before the interpreter it drives is destroyed.
  if (IsStepping()) StopStepping();
  DestroyInterpreter();
  en_bRunning = FALSE;
}

void CMacroEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  // The interpreter must exist, with its variables set, before auto-run: StartFunctionImpl starts
  // no function without one.
  CreateInterpreter();
  StartStepping(0);
  if (en_bAutoRun) StartFunctionImpl(me_idFunction, FALSE, this);
}

void CMacroEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  if (en_pre != nullptr) caAspects.Add(en_pre);
}

void CMacroEntity::Start(INDEX iArgument) {
  (void)iArgument;
  StartFunctionImpl(me_idFunction, FALSE, this);
}

void CMacroEntity::DestroyInterpreter(void) {
  // The pointer is taken out first, so code run by the deletion sees no interpreter here.
  CMacroInterpreter *pmi = me_pmiMacroInterpreter;
  me_pmiMacroInterpreter = nullptr;
  if (pmi != nullptr) obDeleteObject(pmi);
}

void CMacroEntity::CreateInterpreter(void) {
  DestroyInterpreter();
  me_pmiMacroInterpreter = memNewTypedObject<CMacroInterpreter>(mdTypeOf<CMacroInterpreter>());
  CMacroInterpreterImp *pmii = me_pmiMacroInterpreter->mi_pmii;
  if (pmii == nullptr) return;
  for (INDEX i = 0; i < me_cenVariables.Count(); i++) {
    pmii->SetVariable(me_cenVariables[i].ev_idVar, me_cenVariables[i].ev_vntValue);
  }
}

void CMacroEntity::StartFunctionImpl(const IDENT &idFunction, BOOL bWait, CObject *pobThis) {
  CMacroProgram *pmp = me_pmpMacroProgram.Get();
  if (pmp == nullptr) return;
  CVariant vntThis;
  // With no object, vntThis stays void and the function gets no "This".
  if (pobThis != nullptr) vntThis = CVariant::FromHandle(CMetaHandle(memGetObjectBlock(pobThis), pobThis->mdGetDataType()));
  if (me_pmiMacroInterpreter != nullptr) me_pmiMacroInterpreter->StartFunction(pmp, idFunction, vntThis, bWait);
  en_bRunning = TRUE;
}

void CMacroEntity::StartFunction(const CString &strFunction, Handle<CObject> hobThis) {
  // Asks to wait, unlike Start and auto-run.
  StartFunctionImpl(IDENT(strFunction.ConstData()), TRUE, hobThis.Get());
}

// Gives a void variant while there is no interpreter.
CVariant CMacroEntity::GetVarValue(const IDENT &idVar) {
  if (me_pmiMacroInterpreter == nullptr || me_pmiMacroInterpreter->mi_pmii == nullptr) return CVariant();
  return me_pmiMacroInterpreter->mi_pmii->GetVariable(idVar);
}

void CMacroEntity::SetVarValue(const IDENT &idVar, const CVariant &vntValue) {
  if (me_pmiMacroInterpreter == nullptr || me_pmiMacroInterpreter->mi_pmii == nullptr) return;
  me_pmiMacroInterpreter->mi_pmii->SetVariable(idVar, vntValue);
}

void CMacroEntity::OnExecuteOneStep(void) {
  if (CODEGUARD_CHECK(me_pmiMacroInterpreter == nullptr)) return;
  me_pmiMacroInterpreter->Step();
}

void CMacroEntity::OnEnableMacroExecution(void) {
  if (me_pmiMacroInterpreter != nullptr) me_pmiMacroInterpreter->EnableExecution();
}

void CMacroEntity::OnDisableMacroExecution(void) {
  if (me_pmiMacroInterpreter != nullptr) me_pmiMacroInterpreter->DisableExecution();
}

ENetBehavior CMacroEntity::ScriptGetNetBehavior(void) { return GetNetBehavior(); }

// ---- Iterators ----

void CExecuteMacrosIterator::Visit(CEntity *pen) {
  // Classes derived from CMacroEntity pass as well; the test is what makes the cast below valid.
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CMacroEntity>())) return;
  CMacroEntity *pme = static_cast<CMacroEntity *>(pen);
  if (CODEGUARD_CHECK(pme->me_pmiMacroInterpreter == nullptr)) return;
  pme->me_pmiMacroInterpreter->Step();
}

void CDisableMacrosIterator::Visit(CEntity *pen) {
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CMacroEntity>())) return;
  // Goes through the entity's own method, which accepts a missing interpreter.
  static_cast<CMacroEntity *>(pen)->OnDisableMacroExecution();
}
