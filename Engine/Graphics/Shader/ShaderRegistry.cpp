#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"

// Stored content names these identifiers: they never change.
const SShaderModuleEntry sha_asmeShadersModule[] = {
  {1000, "CShadeShader", ""},
  {1010, "CSpecularShader", ""},
  {1020, "CReflectionShader", ""},
  {1025, "CRefractionShader", "Refraction"},
  {1030, "CBlendLayersShader", ""},
  {1040, "CTerrainShader", ""},
  {1050, "CPolyBumpShader", ""},
  {1060, "CBillBoardShader", ""},
  {1070, "CWaterShader", ""},
  {1075, "CRippleShader", "Ripple"},
  {1080, "CBitmapShader", ""},
  {1130, "CStandardShader", "Standard"},
  {1110, "CCubeReflectionShader", "Cube Reflection"},
  {1120, "CSubSurfaceShader", "SubSurface"},
  {1140, "CStainShader", "Stain"},
  {1150, "CPlainShader", "Plain"},
  {1170, "CZoomShader", "Zoom"},
};
const INDEX sha_ctShadersModule = ARRAYCOUNT(sha_asmeShadersModule);

#define SHA_BEACON_ID 100

// A shader of the class, made by class name; null when the class does not
// exist (yet) or makes no shader.
static CShader *CreateShaderOfClass(const char *strClass) {
  CDataType *pdt = mdFindDataType(IDENT::FromString(strClass));
  return static_cast<CShader *>(shaCreateObjectDerivedFrom(pdt, mdTypeOf<CShader>()));
}

void shaFillShadersModuleFile(CResourceFile *prf) {
  if (prf == nullptr) return;
  // Not the usual beacon identifier: 1000 is a shader's here.
  prf->AddResource(SHA_BEACON_ID, MOD_BEACON_NAME, new (mdTypeOf<CModuleBeacon>()) CModuleBeacon);
  CShader *apsh[ARRAYCOUNT(sha_asmeShadersModule)];
  for (INDEX i = 0; i < sha_ctShadersModule; i++) apsh[i] = CreateShaderOfClass(sha_asmeShadersModule[i].sme_strClass);
  // Added in the order of the stored table, after all are made; a class
  // that made no shader leaves its identifier empty.
  static const INDEX aiAddOrder[] = {0, 1, 2, 4, 5, 6, 7, 8, 10, 9, 3, 11, 12, 13, 14, 15, 16};
  for (INDEX iOrder = 0; iOrder < ARRAYCOUNT(aiAddOrder); iOrder++) {
    const SShaderModuleEntry &sme = sha_asmeShadersModule[aiAddOrder[iOrder]];
    if (apsh[aiAddOrder[iOrder]] != nullptr) prf->AddResource(sme.sme_iID, sme.sme_strName, apsh[aiAddOrder[iOrder]]);
  }
}

// The five names of the file type of shader resources: never loaded from
// files of their own, hence no filter.
#define SHA_FILETYPE_NAMES "CShader", "Shaders", "", "CShader", "Shader"

void svcStartShader(void) { resRegisterFileType(SHA_FILETYPE_NAMES); }
void svcStopShader(void) { resUnregisterFileType(SHA_FILETYPE_NAMES); }

BOOL gfx_bRequiredShaderReload = FALSE;

void gfxShaderReloadRequired(void) { gfx_bRequiredShaderReload = TRUE; }

namespace {
constexpr SDeclRecord _adrShaderRegistry[] = {
  mdStruct<CShader>("CShader").Base("CResource"),
  MD_GLOBAL(gfx_bRequiredShaderReload, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
  MD_FUNCTION(0, gfxShaderReloadRequired, "void"),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ShaderRegistry", _adrShaderRegistry);
