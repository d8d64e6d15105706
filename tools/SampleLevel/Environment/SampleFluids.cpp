#include "tools/SampleLevel/Environment/SampleFluids.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/World.h"
#include "ProcRender/WaterRippler/WaterRippler.h"

ULONG smpAddFluids(CWorld *pwo, ULONG ulFirstID) {
  // 4 x 4 m and half a metre deep, standing on the floor; no material, so
  // it floats things as water does.
  CFluidEntityProperties *pfep = new (mdTypeOf<CFluidEntityProperties>()) CFluidEntityProperties;
  pfep->ep_strName = "Pool";
  pfep->ep_pdPrimitive = CPrimitiveDesc(PRT_BOX, 4.0f, 0.5f, 4.0f);
  pfep->ep_pwrpRipplerParams = memNewTypedObject<CWaterRipplerParams>(mdTypeOf<CWaterRipplerParams>());
  pfep->ep_pwrpRipplerParams->dsp_slBumpMapWidth = 64;
  pfep->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-12.0f, 0.25f, -12.0f)));
  smpPlaceEntity<CFluidEntity>(pwo, pfep, ulFirstID);
  return ulFirstID + 1;
}
