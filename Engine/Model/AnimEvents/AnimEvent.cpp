// The event base and its holder as reflected types, with the conversion
// of files written before format 9.

#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include "Engine/Reflection/Values/MetaValue.h"

CDataType *CAnimEvent::mdGetDataType(void) const { return mdTypeOf<CAnimEvent>(); }

CString CAnimEvent::GetDescription(void) { return CString(); }

BOOL CAnimEvent::Start(CAnimEventHandler *, CAnimQueue *, ULONG, ULONG) { return FALSE; }

void CAnimEvent::Terminate(CAnimEventHandler *, ULONG) {}

CString CAnimEvent::mdGetName(void) { return GetDescription(); }

void CAnimEvent::mdPostRead(void) {
  if (ae_slReadFormat < AE_FORMAT && ae_bOIFL_OLD) ae_ulFlags |= AEF_ONLY_FIRST_LOOP;
}

CDataType *CAnimEventHolder::mdGetDataType(void) const { return mdTypeOf<CAnimEventHolder>(); }

namespace {

// Notes the format of CAnimEvent in the file. The base part of every event
// kind is read through here with CAnimEvent as its declared type; an event
// kind's own read, which finds this operation through its base, only reads.
void ReadAnimEvent_t(CExceptionContext &ec, CMetaValue &mv) {
  const BOOL bBasePart = mv.mv_pdtDeclared == mdTypeOf<CAnimEvent>();
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : -1;
  mdReadDefault_t(ec, mv);
  if (bBasePart && mv.mv_pvValue != nullptr) static_cast<CAnimEvent *>(mv.mv_pvValue)->ae_slReadFormat = slFormat;
}

constexpr auto _adoAnimEvent = mdGlueWith<CAnimEvent>({{DTOB_READ, &mdOperationOf<&ReadAnimEvent_t>}});

constexpr SDeclEnumEntry _adeeAnimEventFlags[] = {
  {AEF_ONLY_FIRST_LOOP, "AEF_ONLY_FIRST_LOOP", "First loop only"},
  {AEF_ONLY_FORWARD, "AEF_ONLY_FORWARD", "Forward only"},
  {AEF_ONLY_REVERSE, "AEF_ONLY_REVERSE", "Reverse only"},
};
constexpr SDeclMember _admAnimEvent[] = {
  MD_MEMBER(CAnimEvent, ae_fFrame, "FLOAT").Display("Frame"),
  MD_MEMBER(CAnimEvent, ae_ulFlags, "AnimEventFlags").Display("Event rules"),
  // Stored under the name older files gave it.
  mdMember("BOOL", "ae_bOnlyInFirstLoop", MD_OFFSETOF(CAnimEvent, ae_bOIFL_OLD)),
};
constexpr SDeclMember _admAnimEventHolder[] = {
  MD_MEMBER(CAnimEventHolder, aeh_caeEvents, mdByIndex(0)).Display("Events").Flags(MDF_OWNS),
};
constexpr SDeclTypeLink _adtlAnimEventMethods[] = {mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrAnimEvents[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CAnimEvent>", "CAnimEvent"),
  MD_METHOD(1, CAnimEvent, GetDescription, "CString"),
  MD_METHOD(2, CAnimEvent, mdGetName, "CString"),
  mdFlagSet<AnimEventFlags>("AnimEventFlags", _adeeAnimEventFlags),
  mdStruct<CAnimEvent>("CAnimEvent").Base("CObject").Format(AE_FORMAT).Members(_admAnimEvent)
    .Methods(_adtlAnimEventMethods).Operations(mdListOf(_adoAnimEvent)),
  mdStruct<CAnimEventHolder>("CAnimEventHolder").Base("CObject").Format(1).Members(_admAnimEventHolder),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents", _adrAnimEvents);
