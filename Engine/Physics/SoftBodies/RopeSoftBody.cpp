#include "Engine/Physics/SoftBodies/RopeSoftBody.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRopeSoftBody::mdGetDataType(void) const { return mdTypeOf<CRopeSoftBody>(); }

static constexpr SDeclRecord _adrRopeSoftBody[] = {
  mdStruct<CRopeSoftBody>("CRopeSoftBody").Base("CSoftBody"),
};
MD_DECLARE_BLOCK("Engine", "Physics/SoftBodies/Rope", _adrRopeSoftBody);
