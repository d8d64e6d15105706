/*
 * Describes the macro domain and its event registrations to the reflection system; apart from
 * setting the allocation step of the event list, there is no behaviour here.
 */
#include "Macro/Domain/MacroDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CMacroDomain::CMacroDomain() { md_ateEvents.SetAllocationStep(16); }

CDataType *CMacroDomain::mdGetDataType(void) const { return mdTypeOf<CMacroDomain>(); }

static constexpr SDeclMember _admThreadEvent[] = {
  MD_MEMBER(CThreadEvent, te_hobObject, mdByIndex(0)),
  MD_MEMBER(CThreadEvent, te_hThread, mdByIndex(1)),
  MD_MEMBER(CThreadEvent, te_idEvent, "IDENT"),
  MD_MEMBER(CThreadEvent, te_ulEventID, "ULONG"),
};
static constexpr SDeclMember _admMacroDomain[] = {
  MD_MEMBER(CMacroDomain, md_ateEvents, mdByIndex(2)),
  MD_MEMBER(CMacroDomain, md_ulUniqueEventID, "ULONG"),
};

// Numbers 0 to 2 are what mdByIndex in the member lists above refers to: object handle, thread
// handle, event array. Renumbering one means changing both places.
static constexpr SDeclRecord _adrMacroDomain[] = {
  mdHandleType(0, "Handle<CObject>", "CObject"),
  mdHandleType(1, "Handle<CMacroThread>", "CMacroThread"),
  mdStaticStackArrayType(2, "CStaticStackArray<CThreadEvent>", "CThreadEvent"),
  mdStruct<CThreadEvent>("CThreadEvent").Members(_admThreadEvent),
  mdStruct<CMacroDomain>("CMacroDomain").Base("CObject").Members(_admMacroDomain),
};
MD_DECLARE_BLOCK("Engine", "Macro/Domain", _adrMacroDomain);
