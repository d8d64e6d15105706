#pragma once
// A shader with its own arguments, as materials and other resources store
// them: which shader, a copy of the arguments it draws with, and the
// platform the configuration is for. Choosing another shader replaces the
// arguments with a fresh copy of the new shader's defaults.
//
//   CShaderConfig sc;
//   sc.sc_pshShader = pshStandard;
//   sc.mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<Ptr<CShader>>(), &sc.sc_pshShader));
//   // sc.sc_pspParams now copies pshStandard's default arguments

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/PlatformFlags.h"

class CShaderConfig {
public:
  Ptr<CShader> sc_pshShader;
  CShaderArgs *sc_pspParams = nullptr;  // owned
  EPlatform sc_plaPlatform = PLA_PC;

  CShaderConfig() = default;
  CShaderConfig(const CShaderConfig &) = delete;
  CShaderConfig &operator=(const CShaderConfig &) = delete;
  // Releases the shader and deletes the arguments.
  ~CShaderConfig();

  // After a member changed (mpChanged names it): a change of the shader
  // makes the arguments anew from its defaults, or deletes them when the
  // shader is gone. Other members change nothing.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};
