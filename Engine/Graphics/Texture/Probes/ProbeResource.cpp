/*
 * Holds a probe's two coefficient sets, picks between them by the global
 * ren_bPrebakedDynamicLights, and declares the class to the reflection system. Writers and readers
 * both go through GetActiveCoefficients, so the flag has to be the same when a probe is baked and
 * when it is read.
 */
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"

CProbeResource::CProbeResource() {
  for (INDEX k = 0; k < SHC_COEFFICIENTS; k++) {
    pr_avSHC[k] = Vector4f(0, 0, 0, 0);
    pr_avSHCPrebaked[k] = Vector4f(0, 0, 0, 0);
  }
}

CDataType *CProbeResource::mdGetDataType(void) const { return mdTypeOf<CProbeResource>(); }

// The flag is tested on each call, so a pointer kept while the flag changes still refers to the
// former set.
Vector4f *CProbeResource::GetActiveCoefficients(void) {
  return ren_bPrebakedDynamicLights ? pr_avSHCPrebaked : pr_avSHC;
}

void CProbeResource::GetScaledCoefficients(Vector4f avOut[SHC_COEFFICIENTS]) {
  const Vector4f *pv = GetActiveCoefficients();
  avOut[0] = pv[0];
  // Coefficient 0 is the direction-free part, so contrast alters only the variation around it; a
  // contrast of 0 leaves flat light.
  for (INDEX k = 1; k < SHC_COEFFICIENTS; k++) avOut[k] = pv[k] * pr_fContrast;
}

namespace {
constexpr SLONG _aslProbeCoefficients[] = {SHC_COEFFICIENTS};
constexpr SDeclMember _admProbeResource[] = {
  MD_MEMBER(CProbeResource, pr_avSHC, mdByIndex(1)).Alias("1"),
  MD_MEMBER(CProbeResource, pr_avSHCPrebaked, mdByIndex(1)).Alias("3"),
  MD_MEMBER(CProbeResource, pr_ptxEnvReflection, mdByIndex(0)).Alias("2").Display("Reflection texture"),
  MD_MEMBER(CProbeResource, pr_fContrast, "FLOAT").Alias("4").Display("Diffuse contrast"),
};
// The numbers 0 and 1 given to the first two records are those the members name through mdByIndex;
// change them together.
constexpr SDeclRecord _adrProbeResource[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdArrayType(1, "Vector4f[9]", "Vector4f", (SLONG)sizeof(Vector4f), _aslProbeCoefficients),
  mdStruct<CProbeResource>("CProbeResource").Base("CResource").FormerName("CSHCResource").Members(_admProbeResource),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ProbeResource", _adrProbeResource);
