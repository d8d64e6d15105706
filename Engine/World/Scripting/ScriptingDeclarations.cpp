// The reflected types of the scripting domain and its thinks.

#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"

// The think entry's own operations reach its virtual ones.
static void SMEntryCollect_t(CExceptionContext &ec, CMetaValue &mv) {
  // The collector passes an untyped value; a null one is skipped, as there is no entry to call.
  if (mv.mv_pvValue != nullptr) static_cast<CSMEntry *>(mv.mv_pvValue)->mdCollect_t(ec, mv);
}
static void SMEntryPostRead(CDataType *pdt, void *pvValue) {
  // The type is passed along with the value, as the entry's method takes both in one meta pointer.
  if (pvValue != nullptr) static_cast<CSMEntry *>(pvValue)->mdPostRead(CMetaPointer(pdt, pvValue));
}
static void SMEntryCopy(CDataType *pdtDest, void *pvDest, CDataType *pdtSource, const void *pvSource, ULONG ulFlags) {
  // With either side null nothing is copied and the destination stays as it was.
  if (pvDest == nullptr || pvSource == nullptr) return;
  // The order turns round here: the operation gets the destination first, mdCopy takes the flags,
  // then the source, then the destination. The const_cast is there because a meta pointer holds a
  // plain pointer; the source is still meant to be read only.
  static_cast<CSMEntry *>(pvDest)->mdCopy(ulFlags, CMetaPointer(pdtSource, const_cast<void *>(pvSource)),
                                          CMetaPointer(pdtDest, pvDest));
}

namespace {

// Creation, destruction and the dynamic type come from the generic glue; collecting, post-read and
// copying go through the three functions above, so that the entry's own methods do the work.
constexpr SDeclOperation _adoSMEntry[] = {
  {DTOB_CONSTRUCT, &mdOperationOf<&SGlue<CSMEntry>::Construct>},
  {DTOB_DESTRUCT, &mdOperationOf<&SGlue<CSMEntry>::Destruct>},
  {DTOB_NEW, &mdOperationOf<&SGlue<CSMEntry>::New>},
  {DTOB_DYNAMICTYPE, &mdOperationOf<&SGlue<CSMEntry>::DynamicType>},
  {DTOB_DELETE, &mdOperationOf<&SGlue<CSMEntry>::Delete>},
  {DTOB_COLLECT, &mdOperationOf<&SMEntryCollect_t>},
  {DTOB_POSTREAD, &mdOperationOf<&SMEntryPostRead>},
  {DTOB_COPY, &mdOperationOf<&SMEntryCopy>},
};

// The neighbours of an entry are named by index, not by pointer, so the links still hold when the
// array of entries moves in memory or is read back at another address.
constexpr SDeclMember _admSMEntry[] = {
  MD_MEMBER(CSMEntry, sme_mhObject, "CMetaHandle"),
  MD_MEMBER(CSMEntry, sme_tmNextThink, "Time"),
  MD_MEMBER(CSMEntry, sme_iNextEntry, "INDEX"),
  MD_MEMBER(CSMEntry, sme_iPrevEntry, "INDEX"),
  MD_MEMBER(CSMEntry, sme_idFunctionName, "IDENT"),
};

// mdByIndex(0) and mdByIndex(1) are the records numbered 0 and 1 in _adrScripting, the arrays of
// CSMEntry and of INDEX. Head and tail are indices like the links in the entries, so the array,
// the free slots and both ends have to be kept together.
constexpr SDeclMember _admEntryList[] = {
  MD_MEMBER(CEntryList, enl_asmeEntries, mdByIndex(0)),
  MD_MEMBER(CEntryList, enl_aiFreeSlots, mdByIndex(1)),
  MD_MEMBER(CEntryList, enl_iHead, "INDEX"),
  MD_MEMBER(CEntryList, enl_iTail, "INDEX"),
};

// The current entry is declared as a whole CSMEntry, a value apart from those in the entry list.
constexpr SDeclMember _admStateManager[] = {
  MD_MEMBER(CStateManager, stm_tmCurrentTime, "Time"),
  MD_MEMBER(CStateManager, stm_smeCurrentEntry, "CSMEntry"),
  MD_MEMBER(CStateManager, stm_enlEntries, "CEntryList"),
};

// The entity is held through a handle (record 2), whereas the component stepper below holds a
// plain pointer (record 3).
constexpr SDeclMember _admEntityStepper[] = {
  MD_MEMBER(CEntityStepper, es_henEntity, mdByIndex(2)),
  MD_MEMBER(CEntityStepper, es_iPrecedence, "INDEX"),
};

constexpr SDeclMember _admComponentStepper[] = {
  MD_MEMBER(CComponentStepper, cs_pecoComponent, mdByIndex(3)),
  MD_MEMBER(CComponentStepper, cs_iPrecedence, "INDEX"),
};

// The script interface goes with the world: writing it persists its Lua
// state, and reading it back restores the state (the reader deletes the
// interface the constructor made before it puts the read one in its place).
constexpr SDeclMember _admScriptingDomain[] = {
  MD_MEMBER(CScriptingDomain, sd_aesStepperEntities, mdByIndex(4)),
  MD_MEMBER(CScriptingDomain, sd_bUpdateStepperEntities, "BOOL"),
  MD_MEMBER(CScriptingDomain, sd_aesPostPhysicsStepEntities, mdByIndex(4)),
  MD_MEMBER(CScriptingDomain, sd_bUpdatePostPhysicsStepEntities, "BOOL"),
  MD_MEMBER(CScriptingDomain, sd_pstmStateManager, mdByIndex(5)).Flags(MDF_OWNS),
  MD_MEMBER(CScriptingDomain, sd_acsStepperComponents, mdByIndex(6)),
  MD_MEMBER(CScriptingDomain, sd_bUpdateStepperComponents, "BOOL"),
  MD_MEMBER(CScriptingDomain, sd_ahenEntitiesScheduledForDelete, mdByIndex(7)),
  MD_MEMBER(CScriptingDomain, sd_psiScriptInterface, mdByIndex(8)).Flags(MDF_OWNS),
};

// The first argument of the type records is the number that mdByIndex looks up, so renumbering one
// means changing its users in the member tables. For example, sd_ahenEntitiesScheduledForDelete
// names record 7, an array whose element is record 2, the handle to CEntity. The struct records
// carry no number and are referred to by name.
constexpr SDeclRecord _adrScripting[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CSMEntry>", "CSMEntry"),
  mdStaticStackArrayType(1, "CStaticStackArray<INDEX>", "INDEX"),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdPointerType(3, "CEntityComponent*", "CEntityComponent"),
  mdStaticStackArrayType(4, "CStaticStackArray<CEntityStepper>", "CEntityStepper"),
  mdPointerType(5, "CStateManager*", "CStateManager"),
  mdStaticStackArrayType(6, "CStaticStackArray<CComponentStepper>", "CComponentStepper"),
  mdStaticStackArrayType(7, "CStaticStackArray<Handle<CEntity> >", mdByIndex(2)),
  mdPointerType(8, "CScriptInterface*", "CScriptInterface"),
  mdStruct<CSMEntry>("CSMEntry").Members(_admSMEntry).Operations(_adoSMEntry),
  mdStruct<CEntryList>("CEntryList").Members(_admEntryList),
  mdStruct<CStateManager>("CStateManager").Base("CObject").Members(_admStateManager),
  mdStruct<CEntityStepper>("CEntityStepper").Members(_admEntityStepper),
  mdStruct<CComponentStepper>("CComponentStepper").Members(_admComponentStepper),
  mdStruct<CScriptingDomain>("CScriptingDomain").Base("CObject").Members(_admScriptingDomain),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "World/Scripting", _adrScripting);

// Each class answers for itself; without its own definition an object would be taken for the type
// its base class names.
CDataType *CStateManager::mdGetDataType(void) const { return mdTypeOf<CStateManager>(); }
CDataType *CScriptingDomain::mdGetDataType(void) const { return mdTypeOf<CScriptingDomain>(); }
