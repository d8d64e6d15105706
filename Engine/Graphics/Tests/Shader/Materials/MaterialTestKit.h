#pragma once
// Presets for the material tests: configurations of the render test kit's
// recording shader, each with its own colour and platforms.

#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <initializer_list>

// Other tests of the program declare the engine's types anew; the kit's
// types are declared again so that they derive from the current ones.
inline void mtkDeclareKitTypes(void) { mdDeclareModuleBlocks("RenderTestKit"); }

struct SMtkLayer {
  COLOR ml_col;
  ULONG ml_ulPlatform;
};

// Arguments of the kit's class in the colour.
inline CRtkArgs *mtkNewArgs(COLOR col) {
  CRtkArgs *psa = memNewTypedObject<CRtkArgs>(mdTypeOf<CRtkArgs>());
  psa->rta_colBase.value = col;
  return psa;
}

inline Ptr<CShaderPreset> mtkNewPreset(CShader *psh, std::initializer_list<SMtkLayer> aml) {
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->ResizeConfigs((INDEX)aml.size());
  INDEX i = 0;
  for (const SMtkLayer &ml : aml) {
    CShaderConfig &sc = psp->sc_ascShaderConfigs[i++];
    sc.sc_pshShader = psh;
    sc.sc_pspParams = mtkNewArgs(ml.ml_col);
    sc.sc_plaPlatform = (EPlatform)ml.ml_ulPlatform;
  }
  return psp;
}

// The colour of a configuration's arguments (0 without kit arguments).
inline COLOR mtkColor(const CShaderConfig &sc) {
  const CRtkArgs *psa = dynamic_cast<const CRtkArgs *>(sc.sc_pspParams);
  return psa != nullptr ? psa->rta_colBase.value : 0;
}
