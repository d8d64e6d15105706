#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPhysicsDomain::mdGetDataType(void) const { return mdTypeOf<CPhysicsDomain>(); }

static constexpr SDeclRecord _adrPhysicsDomains[] = {
  mdStruct<CPhysicsDomain>("CPhysicsDomain").Base("CObject"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Domains", _adrPhysicsDomains);
