#pragma once
// The light at one point of the world: nine spherical-harmonics coefficients
// for diffuse light, in two sets (without and with prebaked dynamic lights),
// and an optional reflection cube texture. The probe-light baker writes it;
// renderers read the active set.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/Probes/SphericalHarmonics.h"

class CProbeResource : public CResource {
public:
  Vector4f pr_avSHC[SHC_COEFFICIENTS];
  Vector4f pr_avSHCPrebaked[SHC_COEFFICIENTS];
  Ptr<CTexture> pr_ptxEnvReflection;
  FLOAT pr_fContrast = 1.0f;

  CProbeResource();
  CDataType *mdGetDataType(void) const override;

  // pr_avSHCPrebaked while ren_bPrebakedDynamicLights is on, else pr_avSHC.
  Vector4f *GetActiveCoefficients(void);
  // The active set as renderers read it: coefficient 0 as it is, the others
  // times pr_fContrast.
  void GetScaledCoefficients(Vector4f avOut[SHC_COEFFICIENTS]);
};
