// The built-in default material and the service that offers it with the
// file types of materials.

#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// A new object of the default arguments' class, copied from them; null
// when the class makes no shader arguments.
CShaderArgs *NewDefaultArgsCopy(const CShaderArgs &saDefault) {
  CMetaPointer mp;
  mdCreateObjectOfType(mp, saDefault.mdGetDataType());
  if (mp.mp_pvObject == nullptr) return nullptr;
  if (!mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CShaderArgs>())) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  CShaderArgs *psa = static_cast<CShaderArgs *>(mp.mp_pvObject);
  psa->CopyFrom(saDefault);
  return psa;
}

// What the default material shows with the default shader: a white
// wireframe over the default texture, stretched so its texels show.
void SetDefaultLook(CDefaultShaderArgs &sa) {
  sa.sp_colWire.value = 0xFFFFFFFFUL;
  sa.sp_colFill.value = 0;
  sa.sp_bFullBright.value = TRUE;
  sa.sp_idUVMap.value = IDENT::FromString("Default");
  // A default made new for the call goes with the holder when it is no
  // texture.
  Ptr<CResource> presTexture = resGetDefaultResourceForType(IDENT::FromString("CTexture"));
  sa.sp_ptxTexture.value = dynamic_cast<CTexture *>(presTexture.Get());
  sa.sp_fTexStretchU.value = 10.0f;
  sa.sp_fTexStretchV.value = 10.0f;
}

}  // namespace

CResource *resCreateDefaultShaderPreset(void) {
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->ResizeConfigs(1);
  CShaderConfig &sc = psp->sc_ascShaderConfigs[0];
  Ptr<CResource> presShader = resGetDefaultResourceForType(IDENT::FromString("CShader"));
  CShader *psh = dynamic_cast<CShader *>(presShader.Get());
  sc.sc_pshShader = psh;
  const CShaderArgs *psaDefault = psh != nullptr ? psh->GetDefaultArgs() : nullptr;
  if (psaDefault != nullptr) sc.sc_pspParams = NewDefaultArgsCopy(*psaDefault);
  if (CDefaultShaderArgs *psa = dynamic_cast<CDefaultShaderArgs *>(sc.sc_pspParams)) SetDefaultLook(*psa);
  return psp;
}

// The five names of each file type: materials in ".mtr" files, and the
// physics attributes they name, which have no files of their own.
#define MTR_FILETYPE_NAMES "CShaderPreset", "Material attributes", "*.mtr", "CShaderPreset", "ShaderPreset"
#define MTA_FILETYPE_NAMES "CMaterialAttributes", "Material attributes", "", "CMaterialAttributes", "MaterialAttributes"

void svcStartMaterialAttributes(void) {
  if (resGetBrowseInfo() != nullptr) {
    resRegisterFileType(MTR_FILETYPE_NAMES);
    resRegisterFileType(MTA_FILETYPE_NAMES);
  }
  resRegisterDefaultResource(IDENT::FromString("CShaderPreset"), resCreateDefaultShaderPreset);
}

void svcStopMaterialAttributes(void) {
  resUnregisterDefaultResource(IDENT::FromString("CShaderPreset"), resCreateDefaultShaderPreset);
  if (resGetBrowseInfo() != nullptr) {
    resUnregisterFileType(MTA_FILETYPE_NAMES);
    resUnregisterFileType(MTR_FILETYPE_NAMES);
  }
  phyReleaseDefaultMaterial();
}
