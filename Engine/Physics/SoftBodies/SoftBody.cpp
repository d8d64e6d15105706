#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CSoftBody::~CSoftBody() {
  if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) ppd->RemoveSoftBody(this);
}

static constexpr SDeclRecord _adrSoftBodies[] = {
  mdStruct<CSoftBody>("CSoftBody").Base("CAspect"),
};
MD_DECLARE_BLOCK("Engine", "Physics/SoftBodies", _adrSoftBodies);
