// Properties, entity classes, parameter databases and property variables as
// the reflection sees them.

#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/EntityVariables.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"

// Each class answers its own type because GetLinkedClass looks the entity class up by it and
// mdGetName prints it. A derived class without this override would be taken for its base.
CDataType *CBaseProperties::mdGetDataType(void) const { return mdTypeOf<CBaseProperties>(); }
CDataType *SBaseProperties::mdGetDataType(void) const { return mdTypeOf<SBaseProperties>(); }

namespace {

// The object-graph walk reaches a properties object's own collect step
// through its type's table.
void CollectProperties_t(CExceptionContext &ec, CMetaValue &mv) {
  // A null value has no object whose virtual mdCollect_t could be called, so it is passed over.
  if (mv.mv_pvValue == nullptr) return;
  static_cast<CEntityProperties *>(mv.mv_pvValue)->mdCollect_t(ec, mv);
}

// The glue of the properties base with the collect step added.
consteval std::array<SDeclOperation, md_adoGlue<CEntityProperties>.size() + 1> PropertiesOperations(void) {
  // The array has one slot more than the glue. The glue fills the slots from 0 in its own order
  // and the collect step takes the last: with a glue of 5 operations it goes to index 5.
  std::array<SDeclOperation, md_adoGlue<CEntityProperties>.size() + 1> ado{};
  for (size_t i = 0; i < md_adoGlue<CEntityProperties>.size(); i++) ado[i] = md_adoGlue<CEntityProperties>[i];
  ado[md_adoGlue<CEntityProperties>.size()] = {DTOB_COLLECT, &mdOperationOf<&CollectProperties_t>};
  return ado;
}
// A named constant at namespace scope, because the type record below refers to the array by
// pointer and size rather than holding a copy.
constexpr auto _adoEntityProperties = PropertiesOperations();

constexpr SDeclEnumEntry _adeePropertyFlags[] = {{EPF_LOCKED, "EPF_LOCKED", ""}};
// Block indices: 0 Ptr<CEntityClass>, 1 CEntity*, 2 CEntityProperties*,
// 3 Handle<CEntityProperties>, then the functions.
constexpr SDeclMember _admEntityProperties[] = {
  MD_MEMBER(CEntityProperties, ep_pecClass, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CEntityProperties, ep_penEntity, mdByIndex(1)).Alias("2").Flags(MDF_NOTCOPIED),
  MD_MEMBER(CEntityProperties, ep_qvPlacement, "QuatVect").Alias("3"),
  MD_MEMBER(CEntityProperties, ep_strName, "CString").Alias("4").Display("Name"),
  MD_MEMBER(CEntityProperties, ep_pepParent, mdByIndex(2)).Alias("5").Display("Parent").Flags(MDF_KEEPNULLS),
  // The platform flags are the built-in "EPlatform" set, declared once.
  MD_MEMBER(CEntityProperties, ep_ulPlatforms, "EPlatform").Alias("11").Display("Platforms"),
  MD_MEMBER(CEntityProperties, ep_pepFirstChild, mdByIndex(2)).Alias("6"),
  MD_MEMBER(CEntityProperties, ep_pepNextSibling, mdByIndex(2)).Alias("7"),
  MD_MEMBER(CEntityProperties, ep_ulFlags, "EntityPropertyFlags").Alias("10"),
  MD_MEMBER(CEntityProperties, ep_ulEntityID, "ULONG").Alias("8"),
  MD_MEMBER(CEntityProperties, ep_ulSpawnMask, "ULONG").Alias("9").Display("Spawn mask"),
};
// Aliases are counted for each class separately: "1" here does not clash with the "1" of
// ep_pecClass in the base.
constexpr SDeclMember _admBaseProperties[] = {
  MD_MEMBER(CBaseProperties, ep_ulSpawnFlags, "SpawnFlags").Alias("1").Display("Spawn flags"),
};
// Index 3 is the Handle<CEntityProperties> record at the head of _adrProperties.
constexpr SDeclMember _admSBaseProperties[] = {
  MD_MEMBER(SBaseProperties, ep_hepChapter, mdByIndex(3)).Alias("1").Display("Chapter").Flags(MDF_KEEPNULLS),
};
// epv_pdtDeclaredType has no entry, which keeps the editor's declared type out of what the
// reflection sees.
constexpr SDeclMember _admPropertyVariable[] = {
  MD_MEMBER(CEntityPropertyVariable, epv_idVar, "IDENT").Display("Var name"),
  MD_MEMBER(CEntityPropertyVariable, epv_hepTarget, mdByIndex(3)),
  MD_MEMBER(CEntityPropertyVariable, epv_vntValue, "CVariant").Display("Var value"),
};
constexpr SDeclMember _admEntityVariable[] = {
  MD_MEMBER(CEntityVariable, ev_idVar, "IDENT").Display("Var name"),
  MD_MEMBER(CEntityVariable, ev_vntValue, "CVariant").Display("Var value"),
};

// Shared by mdPreChange and mdPostChange, which have the same parameters; the order here must
// follow theirs.
constexpr SDeclArgument _adaChange[] = {{"CMetaPointer", "mpMember"}, {"CMetaPointer", "mpChanged"}, {"INDEX", "iElement"}};

// These numbers are positions in _adrProperties: 4 to 9 are the methods of CEntityProperties from
// mdGetName to GetName. A wrong number would attach another class's method to the type.
constexpr SDeclTypeLink _adtlEntityPropertiesMethods[] = {
  mdByIndex(4), mdByIndex(5), mdByIndex(6), mdByIndex(7), mdByIndex(8), mdByIndex(9),
};
// Only mdScriptPostRead is listed; the mdPostRead override is virtual and is reached through the
// base's entry.
constexpr SDeclTypeLink _adtlBasePropertiesMethods[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlEntityClassMethods[] = {mdByIndex(11)};
// Records 12 to 15, the four CEntityParams methods.
constexpr SDeclTypeLink _adtlEntityParamsMethods[] = {mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15)};
// Records 16 and 17; the first is the mdPostRead that moves an old target into the value.
constexpr SDeclTypeLink _adtlPropertyVariableMethods[] = {mdByIndex(16), mdByIndex(17)};

// The leading number of a record equals its position: 0 to 3 are the pointer and handle types, 4
// to 17 the methods. Members and method lists refer to records by these numbers, so inserting one
// among them means renumbering those after it and every mdByIndex that names them. The flag set
// and the structures follow without numbers and are known by their names.
constexpr SDeclRecord _adrProperties[] = {
  mdSmartPointerType(0, "Ptr<CEntityClass>", "CEntityClass"),
  mdPointerType(1, "CEntity*", "CEntity"),
  mdPointerType(2, "CEntityProperties*", "CEntityProperties"),
  mdHandleType(3, "Handle<CEntityProperties>", "CEntityProperties"),
  MD_METHOD(4, CEntityProperties, mdGetName, "CString"),
  MD_METHOD(5, CEntityProperties, mdPreChange, "INDEX", _adaChange),
  MD_METHOD(6, CEntityProperties, mdPostChange, "INDEX", _adaChange),
  MD_METHOD(7, CEntityProperties, mdPostCopy, "void"),
  MD_METHOD(8, CEntityProperties, mdPostRead, "void"),
  MD_METHOD(9, CEntityProperties, GetName, "CString"),
  MD_METHOD(10, CBaseProperties, mdScriptPostRead, "void"),
  MD_METHOD(11, CEntityClass, mdGetName, "CString"),
  MD_METHOD(12, CEntityParams, mdGetName, "CString"),
  MD_METHOD(13, CEntityParams, GetName, "CString"),
  MD_METHOD(14, CEntityParams, mdPostRead, "void"),
  MD_METHOD(15, CEntityParams, mdScriptPostRead, "void"),
  MD_METHOD(16, CEntityPropertyVariable, mdPostRead, "void"),
  MD_METHOD(17, CEntityPropertyVariable, mdGetName, "CString"),
  mdFlagSet<EntityPropertyFlags>("EntityPropertyFlags", _adeePropertyFlags),
  mdStruct<CEntityProperties>("CEntityProperties").Base("CObject").Members(_admEntityProperties)
    .Methods(_adtlEntityPropertiesMethods)
    .Operations(SDeclList<SDeclOperation>(_adoEntityProperties.data(), (INDEX)_adoEntityProperties.size())),
  mdStruct<CBaseProperties>("CBaseProperties").Base("CEntityProperties").Members(_admBaseProperties)
    .Methods(_adtlBasePropertiesMethods),
  mdStruct<SBaseProperties>("SBaseProperties").Base("CBaseProperties").Members(_admSBaseProperties),
  mdStruct<CEntityClass>("CEntityClass").Base("CResource").Methods(_adtlEntityClassMethods),
  mdStruct<CEntityParams>("CEntityParams").Base("CResource").Methods(_adtlEntityParamsMethods),
  mdStruct<CEntityPropertyVariable>("CEntityPropertyVariable").Members(_admPropertyVariable)
    .Methods(_adtlPropertyVariableMethods),
  mdStruct<CEntityVariable>("CEntityVariable").Members(_admEntityVariable),
};

}  // namespace

// Hands all the records over as one block; the mdByIndex numbers above count within it.
MD_DECLARE_BLOCK("Engine", "World/Properties", _adrProperties);
