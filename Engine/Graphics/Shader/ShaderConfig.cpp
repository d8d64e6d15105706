/*
 * Keeps a configuration's arguments matched to its shader and declares the class to the reflection
 * system. Whoever stores a new shader in the member must then call mdPostChange, which swaps the
 * owned arguments for a copy of that shader's defaults; the destructor deletes the arguments still
 * held.
 */
#include "Engine/Graphics/Shader/ShaderConfig.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CShaderConfig::~CShaderConfig() {
  sc_pshShader = nullptr;
  CShaderArgs *psa = sc_pspParams;
  sc_pspParams = nullptr;
  if (psa != nullptr) obDeleteObject(psa);
}

void CShaderConfig::mdPostChange(CMetaPointer, CMetaPointer mpChanged) {
  if (mpChanged.mp_pvObject != &sc_pshShader) return;
  // Reading the reference follows a proxy to the shader it stands for, and
  // storing that back moves the count over to it.
  CShader *psh = sc_pshShader.Get();
  sc_pshShader = psh;
  CShaderArgs *psaOld = sc_pspParams;
  // Stays null when the shader has no defaults or the object cannot be made. Naming the same
  // shader again also comes through here and resets edited arguments.
  sc_pspParams = nullptr;
  if (psh != nullptr && psh->GetDefaultArgs() != nullptr) {
    CShaderArgs *psaDefault = psh->GetDefaultArgs();
    CMetaPointer mpNew;
    mdCreateObjectOfType(mpNew, psaDefault->mdGetDataType());
    if (mpNew.mp_pvObject != nullptr) {
      sc_pspParams = static_cast<CShaderArgs *>(mpNew.mp_pvObject);
      sc_pspParams->CopyFrom(*psaDefault);
    }
  }
  if (psaOld != nullptr) obDeleteObject(psaOld);
}

namespace {

// The mdByIndex numbers match those of the pointer types in _adrShaderConfig, so both must change
// together.
constexpr SDeclMember _admShaderConfig[] = {
  MD_MEMBER(CShaderConfig, sc_pshShader, mdByIndex(1)).Display("Shader").Alias("1"),
  MD_MEMBER(CShaderConfig, sc_pspParams, mdByIndex(0)).Display("Arguments").Alias("2").Flags(MDF_OWNS),
  MD_MEMBER(CShaderConfig, sc_plaPlatform, "EPlatform").Display("Platform").Alias("5"),
};
constexpr SDeclRecord _adrShaderConfig[] = {
  mdPointerType(0, "CShaderArgs*", "CShaderArgs"),
  mdSmartPointerType(1, "Ptr<CShader>", "CShader"),
  mdStruct<CShaderConfig>("CShaderConfig").Format(4).Members(_admShaderConfig),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Graphics/ShaderConfig", _adrShaderConfig);
