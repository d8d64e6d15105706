// The event condition as the reflection sees it, with the older
// single-event members that stored data may still hold.

#include "Macro/Events/EventBoolExpression.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each entry gives the value, its identifier and the name to display, so EET_PLAIN is displayed as
// "None". Evaluate treats EET_PLAIN and EET_ANY alike: one matching event is enough.
static constexpr SDeclEnumEntry _adeeEventExpressionType[] = {
  {EET_PLAIN, "EET_PLAIN", "None"}, {EET_ANY, "EET_ANY", "Any"}, {EET_ALL, "EET_ALL", "All"},
};
// MDF_OWNS agrees with the destructor of CEventBoolExpression, which deletes the object of each
// pair.
static constexpr SDeclMember _admSingleEvent[] = {
  MD_MEMBER(CSingleEvent, se_poeObject, "CObjectExpression*").Display("Object").Flags(MDF_OWNS),
  MD_MEMBER(CSingleEvent, se_idEvent, "IDENT").Display("Event"),
};
// The last three members have no display name. They must stay declared, because UpgradeOldForm,
// run after reading, takes the old object, event and wait flag from them.
static constexpr SDeclMember _admEvent[] = {
  MD_MEMBER(CEventBoolExpression, ebe_aseEvents, mdByIndex(0)).Display("Events"),
  MD_MEMBER(CEventBoolExpression, ebe_eetType, "EEventExpressionType").Display("Type"),
  MD_MEMBER(CEventBoolExpression, ebe_poeObject, "CObjectExpression*").Flags(MDF_OWNS),
  MD_MEMBER(CEventBoolExpression, ebe_idEvent, "IDENT"),
  MD_MEMBER(CEventBoolExpression, ebe_bWaitForAll, "BOOL"),
};

// The object is held by handle and not owned. The event name and the number together are what the
// instance's destructor passes on to remove the registration.
static constexpr SDeclMember _admArrayMemberFulfillment[] = {
  MD_MEMBER(CEBEArrayMemberFulfillment, amf_idEvent, "IDENT"),
  MD_MEMBER(CEBEArrayMemberFulfillment, amf_hobObject, mdByIndex(1)),
  MD_MEMBER(CEBEArrayMemberFulfillment, amf_bFulfilled, "BOOL"),
  MD_MEMBER(CEBEArrayMemberFulfillment, amf_ulEventID, "ULONG"),
};
static constexpr SDeclMember _admEventInstance[] = {
  MD_MEMBER(CEventBoolExpressionInstance, ebei_cArrrayMemberFulfillment, mdByIndex(2)),
  MD_MEMBER(CEventBoolExpressionInstance, ebei_bWasFulfilled, "BOOL"),
};

// Record texts: the one-line form the editor shows for a class.
static constexpr SDeclHint _adhTextEventBoolExpression[] = {{"Text", "event Object.Event"}};

// The indices count within this block only: 1 is Handle<CObject> here, but an array type in the
// block for Macro/Entity. The three container records exist so that the member lists above can
// refer to them by number.
static constexpr SDeclRecord _adrMacroEvents[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CSingleEvent>", "CSingleEvent"),
  mdHandleType(1, "Handle<CObject>", "CObject"),
  mdStaticStackArrayType(2, "CStaticStackArray<CEBEArrayMemberFulfillment>", "CEBEArrayMemberFulfillment"),
  mdEnum<EEventExpressionType>("EEventExpressionType", _adeeEventExpressionType),
  mdStruct<CSingleEvent>("CSingleEvent").Members(_admSingleEvent),
  mdStruct<CEventBoolExpression>("CEventBoolExpression").Base("CBoolMacroExpression")
    .Display("Event").Hints(_adhTextEventBoolExpression).Members(_admEvent),
  mdStruct<CEBEArrayMemberFulfillment>("CEBEArrayMemberFulfillment").Members(_admArrayMemberFulfillment),
  mdStruct<CEventBoolExpressionInstance>("CEventBoolExpressionInstance").Base("CMacroExpressionInstance")
    .Members(_admEventInstance),
};
MD_DECLARE_BLOCK("Engine", "Macro/Events", _adrMacroEvents);

CDataType *CEventBoolExpressionInstance::mdGetDataType(void) const { return mdTypeOf<CEventBoolExpressionInstance>(); }
