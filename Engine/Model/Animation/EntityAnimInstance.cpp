#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Reflection/Declare/Declare.h"

CEntityAnimInstance::CEntityAnimInstance() : eai_peaqQueue(new (mdTypeOf<CEntityAnimQueue>()) CEntityAnimQueue) {
  eai_peaqQueue->eaq_peaiInstance = this;
}

CEntityAnimInstance::~CEntityAnimInstance() {
  memDeleteTypedObject(eai_peaqQueue, mdTypeOf<CEntityAnimQueue>());
  eai_peaqQueue = nullptr;
}

CDataType *CEntityAnimInstance::mdGetDataType(void) const { return mdTypeOf<CEntityAnimInstance>(); }

namespace {

// The queue points back at the instance; the entity is bound at run time.
constexpr SDeclMember _admEntityAnimInstance[] = {
  MD_MEMBER(CEntityAnimInstance, eai_peaqQueue, mdByIndex(0)).Alias("3").Flags(MDF_OWNS),
  MD_MEMBER(CEntityAnimInstance, eai_penEntity, mdByIndex(1)).Alias("4").Flags(MDF_NOTSAVEDORCOPIED),
};

constexpr SDeclRecord _adrEntityAnimInstance[] = {
  mdPointerType(0, "CEntityAnimQueue*", "CEntityAnimQueue"),
  mdPointerType(1, "CBaseEntity*", "CBaseEntity"),
  mdStruct<CEntityAnimInstance>("CEntityAnimInstance").Members(_admEntityAnimInstance),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/EntityAnimInstance", _adrEntityAnimInstance);
