/*
 * Defines the events that scripts can receive, with the getters that read an event's data, and
 * declares both to the reflection system. Native code signals an event in a fixed order: ask
 * whether the target has a handler, create the event by its type, fill in its fields, then signal
 * it; the two VQ1 functions do this through one shared helper. On the script side a getter is
 * found by name through the declarations at the end, so a new getter needs its method, its
 * SE_GETTER record and its entry in the class's method list.
 */
#include "ScriptLua/Events/ScriptEvents.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// Derived events report their own type too: without its own version, CVQ1TriggerScriptEvent would
// pass for a CVQ1StartScriptEvent.
CDataType *CActivatedScriptEvent::mdGetDataType(void) const { return mdTypeOf<CActivatedScriptEvent>(); }
CDataType *CCustomDetectionScriptEvent::mdGetDataType(void) const { return mdTypeOf<CCustomDetectionScriptEvent>(); }
CDataType *CAnalyzedScriptEvent::mdGetDataType(void) const { return mdTypeOf<CAnalyzedScriptEvent>(); }
CDataType *CDamagedScriptEvent::mdGetDataType(void) const { return mdTypeOf<CDamagedScriptEvent>(); }
CDataType *CPickedScriptEvent::mdGetDataType(void) const { return mdTypeOf<CPickedScriptEvent>(); }
CDataType *COnePickedScriptEvent::mdGetDataType(void) const { return mdTypeOf<COnePickedScriptEvent>(); }
CDataType *CPlayerBornScriptEvent::mdGetDataType(void) const { return mdTypeOf<CPlayerBornScriptEvent>(); }
CDataType *COneSpawnedScriptEvent::mdGetDataType(void) const { return mdTypeOf<COneSpawnedScriptEvent>(); }
CDataType *CSpawneeAvailableScriptEvent::mdGetDataType(void) const { return mdTypeOf<CSpawneeAvailableScriptEvent>(); }
CDataType *CSwitchedHistoryScriptEvent::mdGetDataType(void) const { return mdTypeOf<CSwitchedHistoryScriptEvent>(); }
CDataType *CUsedScriptEvent::mdGetDataType(void) const { return mdTypeOf<CUsedScriptEvent>(); }
CDataType *CVQ1StartScriptEvent::mdGetDataType(void) const { return mdTypeOf<CVQ1StartScriptEvent>(); }
CDataType *CVQ1TriggerScriptEvent::mdGetDataType(void) const { return mdTypeOf<CVQ1TriggerScriptEvent>(); }
CDataType *CSetOrvantaModelScriptEvent2::mdGetDataType(void) const { return mdTypeOf<CSetOrvantaModelScriptEvent2>(); }

// The getters up to GetCaused return the stored field unchanged; whoever signals the event has to
// fill it in first. Entities are given as handles, not as plain pointers, so an entity that dies
// before the script asks does not leave a dangling address.
Handle<CEntity> CActivatedScriptEvent::GetActivator(void) { return se_henActivator; }
Handle<CScriptEventPuppet> CAnalyzedScriptEvent::GetAnalyzer(void) { return se_henAnalyzer; }
Handle<CBaseEntity> CDamagedScriptEvent::GetInflictor(void) { return se_henInflictor; }
INDEX CDamagedScriptEvent::GetDamageAmount(void) { return se_slDamageAmount; }
Handle<CScriptEventPuppet> CPickedScriptEvent::GetPicker(void) { return se_henPicker; }
Handle<CScriptEventPuppet> CPlayerBornScriptEvent::GetBornPlayer(void) { return se_henBornPlayer; }
Handle<CBaseEntity> COneSpawnedScriptEvent::GetSpawnedEntity(void) { return se_henSpawnedEntity; }
Handle<CScriptEventPuppet> CUsedScriptEvent::GetUser(void) { return se_henUser; }
Handle<SBaseEntity> CVQ1StartScriptEvent::GetCaused(void) { return se_henCaused; }

// 0 gives "Present", 1 gives "Past" and any other number "Invalid", so the result is a usable
// identifier for numbers out of range too.
IDENT scrGetHistoryIdent(INDEX iHistory) {
  if (iHistory == 0) return IDENT("Present");
  if (iHistory == 1) return IDENT("Past");
  return IDENT("Invalid");
}

// -1 is neither history, so a new event reads "Invalid" until its sender sets the name.
CSwitchedHistoryScriptEvent::CSwitchedHistoryScriptEvent() : se_idNewHistory(scrGetHistoryIdent(-1)) {}
Handle<CScriptEventPuppet> CSwitchedHistoryScriptEvent::GetSwitchedPlayer(void) { return se_henSwitchedPlayer; }
// The identifier is stored, but the script gets its text, in line with the CString return type
// declared below.
CString CSwitchedHistoryScriptEvent::GetNewHistory(void) { return CString(se_idNewHistory.GetName()); }

CModelConfiguration *CSetOrvantaModelScriptEvent2::GetOrvantaModel(void) { return se_pmcOrvantaModel; }
IDENT CSetOrvantaModelScriptEvent2::GetModelAnimation(void) { return se_idModelAnimation; }
FLOAT CSetOrvantaModelScriptEvent2::GetModelSize(void) { return se_fModelSize; }
FLOAT CSetOrvantaModelScriptEvent2::GetModelGameSize(void) { return se_fGameSize; }
FLOAT CSetOrvantaModelScriptEvent2::GetModelRotation(void) { return se_fRotation; }
Vector3f CSetOrvantaModelScriptEvent2::GetModelOffset(void) { return se_vOffset; }

Vector3f CSetOrvantaModelScriptEvent2::GetModelPosition(void) {
  // Without a model the position is the origin; otherwise it is the middle of the bounding box as
  // the configuration stores it, with neither the event's offset nor its sizes applied.
  if (se_pmcOrvantaModel == nullptr) return Vector3f(0, 0, 0);
  return se_pmcOrvantaModel->mc_boxBoundingBox.Center();
}

FLOAT CSetOrvantaModelScriptEvent2::GetModelRadius(void) {
  if (se_pmcOrvantaModel == nullptr) return 0.0f;
  const Box3f &box = se_pmcOrvantaModel->mc_boxBoundingBox;
  // Half the box's diagonal, the radius of the sphere around its centre that just holds it. A box
  // from (0, 0, 0) to (2, 4, 4) has its centre at (1, 2, 2), the difference to its maximum is (1,
  // 2, 2), and the radius is 3. The event's sizes do not scale it.
  return Length(box.Max() - box.Center());
}

CScriptEvent *scrNewScriptEventOfType(CDataType *pdt) {
  // Null is tested first, so the derivation test gets a real type. Both a null type and one that
  // is no script event fire the code guard and give null, which callers have to test for.
  if (CODEGUARD_CHECK(pdt == nullptr || !mdIsDerivedFrom(pdt, mdTypeOf<CScriptEvent>()))) return nullptr;
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdt);
  // The new object comes back as an untyped pointer and the cast does not adjust it, so
  // CScriptEvent has to lie at the start of an event class.
  return static_cast<CScriptEvent *>(mp.mp_pvObject);
}

namespace {

// Shared by both VQ1 signals. TRUE says that a handler was there and the event was signalled; it
// says nothing about what the handler did. FALSE covers a null target, a target without a handler
// and an event that could not be created.
BOOL SignalCausedEvent(CEntity *penTarget, SBaseEntity *penCaused, CDataType *pdtEvent, const char *strEvent) {
  if (penTarget == nullptr) return FALSE;
  const ULONG ulHandle = hndHandleFromObject(penTarget);
  // Asked before the event is made, so a target no script listens to costs no object.
  if (!scrHasEventHandler(&ulHandle, IDENT(strEvent))) return FALSE;
  // The cast holds for both types passed in, because CVQ1TriggerScriptEvent is declared with
  // CVQ1StartScriptEvent as its base; another type given to this helper would have to derive from
  // it too.
  CVQ1StartScriptEvent *pse = static_cast<CVQ1StartScriptEvent *>(scrNewScriptEventOfType(pdtEvent));
  if (pse == nullptr) return FALSE;
  // Has to be set before the signal, since a handler may read it through GetCaused.
  pse->se_henCaused = penCaused;
  scrSignalEvent(&ulHandle, pse);
  return TRUE;
}

}  // namespace

BOOL scrSignalVQ1Start(CEntity *penTarget, SBaseEntity *penCaused) {
  // The event name is the same text as the class's Display name in the declarations below; keep
  // the two alike when renaming.
  return SignalCausedEvent(penTarget, penCaused, mdTypeOf<CVQ1StartScriptEvent>(), "VQ1Start");
}

BOOL scrSignalVQ1Trigger(CEntity *penTarget, SBaseEntity *penCaused) {
  return SignalCausedEvent(penTarget, penCaused, mdTypeOf<CVQ1TriggerScriptEvent>(), "VQ1Trigger");
}

// ---- Declarations ----

namespace {

// The numbers name handle types in _adrScriptEvents: 0 is a CEntity handle, 1 a CBaseEntity
// handle, 2 an SBaseEntity handle.
constexpr SDeclMember _admActivated[] = {MD_MEMBER(CActivatedScriptEvent, se_henActivator, mdByIndex(0))};
// GetAnalyzer returns a puppet handle, yet the member and the getter are declared with index 1, so
// reflection shows it as a CBaseEntity handle. The picker, the born player, the switched player
// and the user are declared the same way.
constexpr SDeclMember _admAnalyzed[] = {MD_MEMBER(CAnalyzedScriptEvent, se_henAnalyzer, mdByIndex(1))};
constexpr SDeclMember _admDamaged[] = {
  MD_MEMBER(CDamagedScriptEvent, se_henInflictor, mdByIndex(1)),
  MD_MEMBER(CDamagedScriptEvent, se_slDamageAmount, "SLONG"),
};
constexpr SDeclMember _admPicked[] = {MD_MEMBER(CPickedScriptEvent, se_henPicker, mdByIndex(1))};
constexpr SDeclMember _admPlayerBorn[] = {MD_MEMBER(CPlayerBornScriptEvent, se_henBornPlayer, mdByIndex(1))};
constexpr SDeclMember _admOneSpawned[] = {MD_MEMBER(COneSpawnedScriptEvent, se_henSpawnedEntity, mdByIndex(1))};
constexpr SDeclMember _admSwitchedHistory[] = {
  MD_MEMBER(CSwitchedHistoryScriptEvent, se_henSwitchedPlayer, mdByIndex(1)),
  MD_MEMBER(CSwitchedHistoryScriptEvent, se_idNewHistory, "IDENT"),
};
constexpr SDeclMember _admUsed[] = {MD_MEMBER(CUsedScriptEvent, se_henUser, mdByIndex(1))};
constexpr SDeclMember _admVQ1Start[] = {MD_MEMBER(CVQ1StartScriptEvent, se_henCaused, mdByIndex(2))};
// The model pointer is not listed as a member; its declared access is GetOrvantaModel.
constexpr SDeclMember _admSetModel[] = {
  MD_MEMBER(CSetOrvantaModelScriptEvent2, se_idModelAnimation, "IDENT"),
  MD_MEMBER(CSetOrvantaModelScriptEvent2, se_fModelSize, "FLOAT"),
  MD_MEMBER(CSetOrvantaModelScriptEvent2, se_fGameSize, "FLOAT"),
  MD_MEMBER(CSetOrvantaModelScriptEvent2, se_fRotation, "FLOAT"),
  MD_MEMBER(CSetOrvantaModelScriptEvent2, se_vOffset, "Vector3f"),
};

// A getter world scripts may call: its function type at a block index and
// the global "Class::Method".
#define SE_GETTER(iIndex, Class, Method, dtlReturn)                                            \
  mdFunctionType<&Class::Method>(iIndex, #Class, #Method, dtlReturn).Flags(DTF_WORLDDATA),    \
  mdFunctionGlobal<&Class::Method>(#Class "::" #Method, iIndex)

// The numbers in these lists must match the SE_GETTER records: 12 and 13 are the two getters of
// CDamagedScriptEvent. A wrong number would put another class's function type into the list.
constexpr SDeclTypeLink _adtlActivated[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlAnalyzed[] = {mdByIndex(11)};
constexpr SDeclTypeLink _adtlDamaged[] = {mdByIndex(12), mdByIndex(13)};
constexpr SDeclTypeLink _adtlPicked[] = {mdByIndex(14)};
constexpr SDeclTypeLink _adtlPlayerBorn[] = {mdByIndex(15)};
constexpr SDeclTypeLink _adtlOneSpawned[] = {mdByIndex(16)};
constexpr SDeclTypeLink _adtlSwitchedHistory[] = {mdByIndex(17), mdByIndex(18)};
constexpr SDeclTypeLink _adtlUsed[] = {mdByIndex(19)};
constexpr SDeclTypeLink _adtlVQ1Start[] = {mdByIndex(20)};
// 28 comes first here and in the records; a number is only a label within the block, so it need
// not follow the order of the list.
constexpr SDeclTypeLink _adtlSetModel[] = {mdByIndex(28), mdByIndex(21), mdByIndex(22), mdByIndex(23),
                                           mdByIndex(24), mdByIndex(25), mdByIndex(26), mdByIndex(27)};

// SE_GETTER adds a function type and a global for a getter, the pair a member look-up needs.
// Derived events without lists of their own, such as COnePickedScriptEvent, inherit through Base:
// GetPicker on it is found one class up and resolves to "CPickedScriptEvent::GetPicker".
// DTF_WORLDDATA in the macro asks for call level 2 or higher.
constexpr SDeclRecord _adrScriptEvents[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(2, "Handle<SBaseEntity>", "SBaseEntity"),
  mdPointerType(3, "CModelConfiguration*", "CModelConfiguration"),
  SE_GETTER(10, CActivatedScriptEvent, GetActivator, mdByIndex(0)),
  SE_GETTER(11, CAnalyzedScriptEvent, GetAnalyzer, mdByIndex(1)),
  SE_GETTER(12, CDamagedScriptEvent, GetInflictor, mdByIndex(1)),
  SE_GETTER(13, CDamagedScriptEvent, GetDamageAmount, "INDEX"),
  SE_GETTER(14, CPickedScriptEvent, GetPicker, mdByIndex(1)),
  SE_GETTER(15, CPlayerBornScriptEvent, GetBornPlayer, mdByIndex(1)),
  SE_GETTER(16, COneSpawnedScriptEvent, GetSpawnedEntity, mdByIndex(1)),
  SE_GETTER(17, CSwitchedHistoryScriptEvent, GetSwitchedPlayer, mdByIndex(1)),
  SE_GETTER(18, CSwitchedHistoryScriptEvent, GetNewHistory, "CString"),
  SE_GETTER(19, CUsedScriptEvent, GetUser, mdByIndex(1)),
  SE_GETTER(20, CVQ1StartScriptEvent, GetCaused, mdByIndex(2)),
  SE_GETTER(28, CSetOrvantaModelScriptEvent2, GetOrvantaModel, mdByIndex(3)),
  SE_GETTER(21, CSetOrvantaModelScriptEvent2, GetModelAnimation, "IDENT"),
  SE_GETTER(22, CSetOrvantaModelScriptEvent2, GetModelSize, "FLOAT"),
  SE_GETTER(23, CSetOrvantaModelScriptEvent2, GetModelGameSize, "FLOAT"),
  SE_GETTER(24, CSetOrvantaModelScriptEvent2, GetModelRotation, "FLOAT"),
  SE_GETTER(25, CSetOrvantaModelScriptEvent2, GetModelOffset, "Vector3f"),
  SE_GETTER(26, CSetOrvantaModelScriptEvent2, GetModelPosition, "Vector3f"),
  SE_GETTER(27, CSetOrvantaModelScriptEvent2, GetModelRadius, "FLOAT"),
  mdStruct<CActivatedScriptEvent>("CActivatedScriptEvent").Base("CScriptEvent").Display("Activated")
    .Members(_admActivated).Methods(_adtlActivated),
  mdStruct<CCustomDetectionScriptEvent>("CCustomDetectionScriptEvent").Base("CActivatedScriptEvent")
    .Display("CustomDetection"),
  mdStruct<CAnalyzedScriptEvent>("CAnalyzedScriptEvent").Base("CScriptEvent").Display("Analyzed")
    .Members(_admAnalyzed).Methods(_adtlAnalyzed),
  mdStruct<CDamagedScriptEvent>("CDamagedScriptEvent").Base("CScriptEvent").Display("Damaged")
    .Members(_admDamaged).Methods(_adtlDamaged),
  mdStruct<CPickedScriptEvent>("CPickedScriptEvent").Base("CScriptEvent").Display("Picked")
    .Members(_admPicked).Methods(_adtlPicked),
  mdStruct<COnePickedScriptEvent>("COnePickedScriptEvent").Base("CPickedScriptEvent").Display("OnePicked"),
  mdStruct<CPlayerBornScriptEvent>("CPlayerBornScriptEvent").Base("CScriptEvent").Display("PlayerBorn")
    .Members(_admPlayerBorn).Methods(_adtlPlayerBorn),
  mdStruct<COneSpawnedScriptEvent>("COneSpawnedScriptEvent").Base("CScriptEvent").Display("OneSpawned")
    .Members(_admOneSpawned).Methods(_adtlOneSpawned),
  mdStruct<CSpawneeAvailableScriptEvent>("CSpawneeAvailableScriptEvent").Base("COneSpawnedScriptEvent")
    .Display("SpawneeAvailable"),
  mdStruct<CSwitchedHistoryScriptEvent>("CSwitchedHistoryScriptEvent").Base("CScriptEvent")
    .Display("SwitchedHistory").Members(_admSwitchedHistory).Methods(_adtlSwitchedHistory),
  mdStruct<CUsedScriptEvent>("CUsedScriptEvent").Base("CScriptEvent").Display("Used")
    .Members(_admUsed).Methods(_adtlUsed),
  mdStruct<CVQ1StartScriptEvent>("CVQ1StartScriptEvent").Base("CScriptEvent").Display("VQ1Start")
    .Members(_admVQ1Start).Methods(_adtlVQ1Start),
  mdStruct<CVQ1TriggerScriptEvent>("CVQ1TriggerScriptEvent").Base("CVQ1StartScriptEvent").Display("VQ1Trigger"),
  mdStruct<CSetOrvantaModelScriptEvent2>("CSetOrvantaModelScriptEvent2").Base("CScriptEvent")
    .Display("SetOrvantaModel").Members(_admSetModel).Methods(_adtlSetModel),
};

#undef SE_GETTER

}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/ScriptEvents", _adrScriptEvents);
