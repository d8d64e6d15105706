// The reflection of the world passes: every iterator class can be created by
// its name, and the closest-entity searches are script functions.
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Passes/WorldPasses.h"

// Each of these overrides returns the type of its own class, so a pass held through a base pointer
// still reports its concrete class. A derived pass without its own override would report its base:
// CCallFunctionInRange would pass for CGetEntitiesOfClassInBox.
CDataType *COnShutDownIterator::mdGetDataType(void) const { return mdTypeOf<COnShutDownIterator>(); }
CDataType *COnBootIterator::mdGetDataType(void) const { return mdTypeOf<COnBootIterator>(); }
CDataType *CDeleteDynamicEntitiesIterator::mdGetDataType(void) const { return mdTypeOf<CDeleteDynamicEntitiesIterator>(); }
CDataType *CInitializeEntitiesIterator::mdGetDataType(void) const { return mdTypeOf<CInitializeEntitiesIterator>(); }
CDataType *CFindFirstEntityOfTypeIterator::mdGetDataType(void) const { return mdTypeOf<CFindFirstEntityOfTypeIterator>(); }
CDataType *CGetClosestPuppet::mdGetDataType(void) const { return mdTypeOf<CGetClosestPuppet>(); }
CDataType *CGetClosestEntityOfClass::mdGetDataType(void) const { return mdTypeOf<CGetClosestEntityOfClass>(); }
CDataType *CGetAllEntitiesOfClass::mdGetDataType(void) const { return mdTypeOf<CGetAllEntitiesOfClass>(); }
CDataType *CGetEntitiesOfClassInBox::mdGetDataType(void) const { return mdTypeOf<CGetEntitiesOfClassInBox>(); }
CDataType *CCallFunctionInRange::mdGetDataType(void) const { return mdTypeOf<CCallFunctionInRange>(); }
CDataType *CStartScriptsIterator::mdGetDataType(void) const { return mdTypeOf<CStartScriptsIterator>(); }

// mdByIndex(0) points at the record numbered 0 in _adrWorldPasses, the entity handle type. The
// world info and the keep list have no entry here, so the reflection does not know them and C++
// code has to set them.
static constexpr SDeclMember _admOnBoot[] = {
  MD_MEMBER(COnBootIterator, obi_henChapter, mdByIndex(0)),
};
static constexpr SDeclMember _admFindFirst[] = {
  MD_MEMBER(CFindFirstEntityOfTypeIterator, ffe_henResult, mdByIndex(0)),
  MD_MEMBER(CFindFirstEntityOfTypeIterator, ffe_idClassName, "IDENT"),
};
// Inputs and results sit side by side in this table: the origin, the living switch and the maximum
// distance are set before a pass, while the best distance and the result handle are written by
// Visit.
static constexpr SDeclMember _admClosestPuppet[] = {
  MD_MEMBER(CGetClosestPuppet, gcp_vOrigin, "Vector3f"),
  MD_MEMBER(CGetClosestPuppet, gcp_fBestDistance, "FLOAT"),
  MD_MEMBER(CGetClosestPuppet, gcp_henResult, mdByIndex(0)),
  MD_MEMBER(CGetClosestPuppet, gcp_bLiving, "BOOL"),
  MD_MEMBER(CGetClosestPuppet, gcp_fMaxDistance, "FLOAT"),
};
static constexpr SDeclMember _admClosestOfClass[] = {
  MD_MEMBER(CGetClosestEntityOfClass, gce_vOrigin, "Vector3f"),
  MD_MEMBER(CGetClosestEntityOfClass, gce_fBestDistance, "FLOAT"),
  MD_MEMBER(CGetClosestEntityOfClass, gce_idClassName, "IDENT"),
  MD_MEMBER(CGetClosestEntityOfClass, gce_henResult, mdByIndex(0)),
  MD_MEMBER(CGetClosestEntityOfClass, gce_fMaxDistance, "FLOAT"),
};
// mdByIndex(1) is the container type of record 1, not the handle of record 0, because this search
// collects many entities.
static constexpr SDeclMember _admAllOfClass[] = {
  MD_MEMBER(CGetAllEntitiesOfClass, gae_idClassName, "IDENT"),
  MD_MEMBER(CGetAllEntitiesOfClass, gae_cenResult, mdByIndex(1)),
};
static constexpr SDeclMember _admInBox[] = {
  MD_MEMBER(CGetEntitiesOfClassInBox, geb_idClassName, "IDENT"),
  MD_MEMBER(CGetEntitiesOfClassInBox, geb_vBoxMin, "Vector3f"),
  MD_MEMBER(CGetEntitiesOfClassInBox, geb_vBoxMax, "Vector3f"),
};
// The class name and the box come from the base named in the record below. The filter pointer is
// not listed, so a pass created by name starts with the null filter of its initializer.
static constexpr SDeclMember _admCallInRange[] = {
  MD_MEMBER(CCallFunctionInRange, cfr_strFunction, "CString"),
};

// The entries follow the parameter order of GetClosestEntity: handle, class name, distance. A
// change to the C++ signature needs the same change here.
static constexpr SDeclArgument _adaClosestEntity[] = {{mdByIndex(0), "hen"}, {"IDENT", "idClass"}, {"FLOAT", "fDistance"}};
// Shared by the dead and the living search, whose signatures are the same.
static constexpr SDeclArgument _adaClosestPuppet[] = {{mdByIndex(0), "hen"}, {"FLOAT", "fDistance"}};

// The leading numbers are local to this table and tie the records together: 0 is the handle, 1 the
// container, 2 to 4 the function types. Each function needs a pair of records, as with
// GetClosestDeadPuppet, whose type is number 3 and whose global names 3 as its type. Renumbering a
// record means changing its mdByIndex uses and its global too. The member tables must name fields
// of the class they are attached to.
static constexpr SDeclRecord _adrWorldPasses[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdDynamicContainerType(1, "CDynamicContainer<CEntity>", "CEntity"),
  mdStruct<COnShutDownIterator>("COnShutDownIterator").Base("CEntityIterator"),
  mdStruct<COnBootIterator>("COnBootIterator").Base("CEntityIterator").Members(_admOnBoot),
  mdStruct<CDeleteDynamicEntitiesIterator>("CDeleteDynamicEntitiesIterator").Base("CEntityIterator"),
  mdStruct<CInitializeEntitiesIterator>("CInitializeEntitiesIterator").Base("CEntityIterator"),
  mdStruct<CFindFirstEntityOfTypeIterator>("CFindFirstEntityOfTypeIterator").Base("CEntityIterator").Members(_admFindFirst),
  mdStruct<CGetClosestPuppet>("CGetClosestPuppet").Base("CEntityIterator").Members(_admClosestPuppet),
  mdStruct<CGetClosestEntityOfClass>("CGetClosestEntityOfClass").Base("CEntityIterator").Members(_admClosestOfClass),
  mdStruct<CGetAllEntitiesOfClass>("CGetAllEntitiesOfClass").Base("CEntityIterator").Members(_admAllOfClass),
  mdStruct<CGetEntitiesOfClassInBox>("CGetEntitiesOfClassInBox").Base("CEntityIterator").Members(_admInBox),
  mdStruct<CCallFunctionInRange>("CCallFunctionInRange").Base("CGetEntitiesOfClassInBox").Members(_admCallInRange),
  mdStruct<CStartScriptsIterator>("CStartScriptsIterator").Base("CEntityIterator"),
  mdFunctionType<&GetClosestEntity, _adaClosestEntity>(2, "", "GetClosestEntity", mdByIndex(0)).Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&GetClosestEntity>("GetClosestEntity", 2),
  mdFunctionType<&GetClosestDeadPuppet, _adaClosestPuppet>(3, "", "GetClosestDeadPuppet", mdByIndex(0)).Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&GetClosestDeadPuppet>("GetClosestDeadPuppet", 3),
  mdFunctionType<&GetClosestLivingPuppet, _adaClosestPuppet>(4, "", "GetClosestLivingPuppet", mdByIndex(0)).Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&GetClosestLivingPuppet>("GetClosestLivingPuppet", 4),
};
MD_DECLARE_BLOCK("Engine", "World/WorldPasses", _adrWorldPasses);
