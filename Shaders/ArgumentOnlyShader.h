#pragma once
// Shader classes that keep their surfaces' arguments but draw nothing:
// content naming them loads, saves and answers state queries, and its
// surfaces stay invisible. Render and RenderDepth are the base's (nothing
// drawn, 0 passes); the classes hold no GPU programs, so their services
// start and release nothing.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"

template<class TArgs> class CArgumentOnlyShader : public CShader {
public:
  CArgumentOnlyShader() { sh_psapPrototype = shaObtainArgsPrototype<TArgs>(); }

protected:
  // The arguments as the class's own; null for arguments of another class.
  static const TArgs *OwnArgs(CShaderArgs *psa) { return dynamic_cast<const TArgs *>(psa); }
};

// The red, green and blue 127, opaque, default of many colour members.
#define SHA_HALF_GREY 0xFF7F7F7FUL
