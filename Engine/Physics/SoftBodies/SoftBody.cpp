#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CSoftBody::~CSoftBody() {
  if (CPhysicsDomain *ppd = phyGetCurrentPhysicsDomain()) ppd->RemoveSoftBody(this);
}

void CClothSoftBody::GetNodeBox(Box3f &box) const {
  box = Box3f::Empty();
  for (INDEX i = 0; i < csb_avNodesCurrent.Count(); i++) box.Include(csb_avNodesCurrent[i]);
}

static constexpr SDeclRecord _adrSoftBodies[] = {
  mdStruct<CSoftBody>("CSoftBody").Base("CAspect"),
  mdStruct<CClothSoftBody>("CClothSoftBody").Base("CSoftBody"),
  mdStruct<CRopeSoftBody>("CRopeSoftBody").Base("CSoftBody"),
};
MD_DECLARE_BLOCK("Engine", "Physics/SoftBodies", _adrSoftBodies);
