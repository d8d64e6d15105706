// The fluid's properties: the owned rippler settings, read numbers
// repaired, and the editor's box and size.

#include "Game/WorldObjects/Fluids/FluidEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ProcRender/WaterRippler/WaterRippler.h"

namespace {
// Looks after a fluid's settings when they are read, edited and destroyed. The shape kind and
// three sizes are kept in ep_pdPrimitive, which the repair after reading, the editor's box and the
// editor's size methods share. The name below goes into the repair calls along with the name of
// the field.
const char *const flu_strClass = "CFluidEntityProperties";
}  // namespace

CFluidEntityProperties::~CFluidEntityProperties() {
  CWaterRipplerParams *pwrp = ep_pwrpRipplerParams;
  ep_pwrpRipplerParams = nullptr;
  // The settings are deleted through their data type, not with a plain delete.
  if (pwrp != nullptr) mdDeleteObject(mdTypeOf<CWaterRipplerParams>(), pwrp);
}

void CFluidEntityProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  CPrimitiveDesc &pd = ep_pdPrimitive;
  pd.pd_prtType = (PrimitiveType)gmSafeEnum(pd.pd_prtType, PRT_SPHERE, PRT_ELLIPSOID, PRT_BOX, flu_strClass,
                                            "ep_pdPrimitive.pd_prtType");
  pd.pd_fSizeX = gmSafeFloat(pd.pd_fSizeX, 1.0f, flu_strClass, "ep_pdPrimitive.pd_fSizeX");
  pd.pd_fSizeY = gmSafeFloat(pd.pd_fSizeY, 1.0f, flu_strClass, "ep_pdPrimitive.pd_fSizeY");
  pd.pd_fSizeZ = gmSafeFloat(pd.pd_fSizeZ, 1.0f, flu_strClass, "ep_pdPrimitive.pd_fSizeZ");
  CWaterRipplerParams *pwrp = ep_pwrpRipplerParams;
  // A fluid without rippler settings is valid, so the repair ends here after the shape.
  if (pwrp == nullptr) return;
  // A freshly constructed settings object supplies the fallbacks, so a wave speed that is not
  // finite returns to the class's own default and no second copy of those numbers is kept here.
  const CWaterRipplerParams wrpDefault;
  pwrp->dsp_fWaveSpeed = gmSafeFloat(pwrp->dsp_fWaveSpeed, wrpDefault.dsp_fWaveSpeed, flu_strClass,
                                     "ep_pwrpRipplerParams.dsp_fWaveSpeed");
  pwrp->dsp_fDampingFactor = gmSafeFloat(pwrp->dsp_fDampingFactor, wrpDefault.dsp_fDampingFactor, flu_strClass,
                                         "ep_pwrpRipplerParams.dsp_fDampingFactor");
  pwrp->dsp_fRainDensity = gmSafeFloat(pwrp->dsp_fRainDensity, wrpDefault.dsp_fRainDensity, flu_strClass,
                                       "ep_pwrpRipplerParams.dsp_fRainDensity");
  pwrp->dsp_fRainPower = gmSafeFloat(pwrp->dsp_fRainPower, wrpDefault.dsp_fRainPower, flu_strClass,
                                     "ep_pwrpRipplerParams.dsp_fRainPower");
}

Box3f CFluidEntityProperties::GetEditorBox(void) { return ep_pdPrimitive.GetBoundingBox(); }

BOOL CFluidEntityProperties::SetEditorSize(const Vector3f &vSize) {
  ep_pdPrimitive.pd_fSizeX = vSize.x;
  ep_pdPrimitive.pd_fSizeY = vSize.y;
  ep_pdPrimitive.pd_fSizeZ = vSize.z;
  return TRUE;
}

BOOL CFluidEntityProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = ep_pdPrimitive.GetSize();
  return TRUE;
}
