#pragma once
// Shader classes that keep their surfaces' arguments but draw nothing:
// content naming them loads, saves and answers state queries, and its
// surfaces stay invisible. Render and RenderDepth are the base's (nothing
// drawn, 0 passes); the classes hold no GPU programs, so their services
// start and release nothing.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

template<class TArgs> class CArgumentOnlyShader : public CShader {
public:
  CArgumentOnlyShader() { sh_psapPrototype = shaObtainArgsPrototype<TArgs>(); }
  // Arguments of another class leave the state as it is.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX) override {
    const TArgs *pta = dynamic_cast<const TArgs *>(psa);
    if (pss != nullptr && pta != nullptr) FillState(*pta, pss);
  }

protected:
  // The state for arguments of the class.
  virtual void FillState(const TArgs &, SShaderState *) {}
  // What the standard set reports alike (bInstancing and bOccluding stay
  // as they were), no texture, and the bone limit.
  static void FillCommonState(const CShaderCommonParams &scp, SShaderState *pss, INDEX iMaxBones) {
    shaFillCommonShaderState(scp, pss);
    pss->ClearTexture();
    pss->iMaxBones = iMaxBones;
  }
};

// The red, green and blue 127, opaque, default of many colour members.
#define SHA_HALF_GREY 0xFF7F7F7FUL
