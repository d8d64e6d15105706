/*
 * Builds the shader presets and meshes that the sample's content is shown with and keeps them in
 * the resource file that uses them. A row of the look table becomes a clone of the Standard
 * shader's default arguments inside a one-layer preset, and meshes take such presets in the order
 * of their surfaces. The shader comes from a single module held between smpStartMaterials and
 * smpStopMaterials; outside that span no new preset can be built. Table materials and their
 * textures are first looked up by name in the file, while the two effect materials are built anew
 * on each call.
 */
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "tools/SampleLevel/Surfaces/SampleTextures.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <string>
#include <vector>

namespace {

// The module file the materials' shader lives in, as the game names it.
CResourceFile *_prfShadersModule = nullptr;

// How a material looks: its texture (none: the plain colour), the colour
// the texture is multiplied by (0xAARRGGBB), how glossy it is, how many
// times a metre its texture repeats and the light it gives by itself.
struct SMaterialLook {
  // Becomes part of the resource's name, so it must be unique in the table: two rows of one name
  // would share whichever preset was made first.
  const char *ml_strName;
  SampleTexture ml_stxTexture;
  COLOR ml_colBase;
  FLOAT ml_fSpecular;
  FLOAT ml_fRepeatsPerMetre;
  Color3f ml_colGlow;
};

constexpr Color3f smt_colNoGlow(0.0f, 0.0f, 0.0f);
// Indexed by SampleMaterial, so the rows must stand in the enum's order. Rows with the same
// texture, such as Metal and DarkMetal, share one copy of it in a file and differ by colour, gloss
// and repeats.
constexpr SMaterialLook smt_aml[SMT_COUNT] = {
  {"Crate", STX_CRATE, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"Planks", STX_PLANKS, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"Metal", STX_METAL, 0xFFFFFFFFUL, 0.6f, 1.0f, smt_colNoGlow},
  {"DarkMetal", STX_METAL, 0xFF5A6068UL, 0.7f, 2.0f, smt_colNoGlow},
  {"YellowMetal", STX_METAL, 0xFFF0C020UL, 0.35f, 1.0f, smt_colNoGlow},
  {"BlueMetal", STX_METAL, 0xFF7C98C8UL, 0.45f, 1.0f, smt_colNoGlow},
  {"RedPaint", STX_COUNT, 0xFFD02018UL, 0.5f, 1.0f, smt_colNoGlow},
  {"Floor", STX_FLOOR, 0xFFFFFFFFUL, 0.0f, 0.5f, smt_colNoGlow},
  {"Concrete", STX_CONCRETE, 0xFFFFFFFFUL, 0.0f, 0.5f, smt_colNoGlow},
  {"Stone", STX_STONE, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"GruntCloth", STX_GRUNT_CLOTH, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"GruntSkin", STX_SKIN, 0xFF98A878UL, 0.0f, 2.0f, smt_colNoGlow},
  {"WalkerCloth", STX_WALKER_CLOTH, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"WalkerSkin", STX_SKIN, 0xFFF0C8A8UL, 0.0f, 2.0f, smt_colNoGlow},
  {"HunterCloth", STX_HUNTER_CLOTH, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"HunterSkin", STX_SKIN, 0xFF686C70UL, 0.0f, 2.0f, smt_colNoGlow},
  {"PlayerCloth", STX_PLAYER_CLOTH, 0xFFFFFFFFUL, 0.0f, 1.0f, smt_colNoGlow},
  {"PlayerSkin", STX_SKIN, 0xFFD8A888UL, 0.0f, 2.0f, smt_colNoGlow},
  {"Eyes", STX_COUNT, 0xFF181818UL, 0.9f, 1.0f, smt_colNoGlow},
  {"HunterEyes", STX_COUNT, 0xFFFF3010UL, 0.5f, 1.0f, Color3f(1.0f, 0.15f, 0.05f)},
  {"Gold", STX_COUNT, 0xFFF0B828UL, 0.9f, 1.0f, Color3f(0.15f, 0.1f, 0.0f)},
  {"RaKey", STX_COUNT, 0xFF30E0D0UL, 0.8f, 1.0f, Color3f(0.05f, 0.35f, 0.3f)},
  {"Lamp", STX_COUNT, 0xFFFFB040UL, 0.3f, 1.0f, Color3f(0.9f, 0.55f, 0.15f)},
  {"Battery", STX_COUNT, 0xFF50E040UL, 0.4f, 1.0f, Color3f(0.2f, 0.7f, 0.15f)},
  {"Editor", STX_COUNT, 0xFFA8B4C8UL, 0.0f, 1.0f, smt_colNoGlow},
};

// The texture of the file, made there the first time.
CStaticTexture *FileTexture(CResourceFile *prf, SampleTexture stx) {
  // The prefix keeps textures apart from the "Material." names, which the unchecked casts of a
  // found resource depend on.
  const std::string strName = std::string("Texture.") + smpGetTextureName(stx);
  if (CResource *pres = prf->GetResourceByName(strName.c_str()).Get()) return static_cast<CStaticTexture *>(pres);
  CStaticTexture *ptx = smpNewTexture(stx);
  prf->AssignResourceID(ptx, -1);
  ptx->rs_idName = IDENT(strName.c_str());
  return ptx;
}

}  // namespace

void smpStartMaterials(void) {
  // A second start without a stop between returns here and keeps the first module, whose shader
  // presets may already point to.
  if (CODEGUARD_CHECK(_prfShadersModule != nullptr)) return;
  _prfShadersModule = new (mdTypeOf<CResourceFile>()) CResourceFile;
  _prfShadersModule->SetName("Bin/Shaders.module");
  shaFillShadersModuleFile(_prfShadersModule);
}

void smpStopMaterials(void) {
  obDeleteObject(_prfShadersModule);
  // Cleared so that smpStartMaterials can run again and a later smpMaterial finds no module rather
  // than a deleted one.
  _prfShadersModule = nullptr;
}

// A material already in the file is returned before the module is looked at, so only the first
// request needs it. Without the module or its Standard shader the result is null and nothing is
// added to the file. smt must be below SMT_COUNT.
CShaderPreset *smpMaterial(CResourceFile *prf, SampleMaterial smt) {
  const SMaterialLook &ml = smt_aml[smt];
  const std::string strName = std::string("Material.") + ml.ml_strName;
  if (CResource *pres = prf->GetResourceByName(strName.c_str()).Get()) return static_cast<CShaderPreset *>(pres);
  CShader *psh = _prfShadersModule != nullptr
                   ? static_cast<CShader *>(_prfShadersModule->GetResourceByName("Standard").Get())
                   : nullptr;
  if (CODEGUARD_CHECK(psh == nullptr)) return nullptr;
  // Works on a clone, so that the values set below stay out of the shader's defaults, from which
  // the next preset starts.
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  // STX_COUNT stands for no texture: it has no row in the texture table and must not reach
  // FileTexture.
  if (ml.ml_stxTexture != STX_COUNT) psa->sp_ptxBase.value = FileTexture(prf, ml.ml_stxTexture);
  psa->sp_idBaseUVMap.value = IDENT("Default");
  psa->sp_colBase.value = ml.ml_colBase;
  // UVs are in metres: Floor at 0.5 spreads its texture over 2 m, so its two tiles across come out
  // 1 m wide, while DarkMetal at 2 fits its texture into half a metre.
  psa->sp_fBaseStretchU.value = ml.ml_fRepeatsPerMetre;
  psa->sp_fBaseStretchV.value = ml.ml_fRepeatsPerMetre;
  psa->sp_fBaseSpec.value = ml.ml_fSpecular;
  psa->sp_vcolIlluminate.value = ml.ml_colGlow;
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh;
  psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
  psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;
  prf->AssignResourceID(psp, -1);
  psp->rs_idName = IDENT(strName.c_str());
  return psp;
}

// Does not search the file for the name, so a second call with the same one adds a second preset.
// The null check stands before the texture joins the file, so a failed call leaves the file as it
// was.
CShaderPreset *smpNewAddedLightMaterial(CResourceFile *prf, const char *strName, CStaticTexture *ptx) {
  CShader *psh = _prfShadersModule != nullptr
                   ? static_cast<CShader *>(_prfShadersModule->GetResourceByName("Standard").Get())
                   : nullptr;
  if (CODEGUARD_CHECK(psh == nullptr || ptx == nullptr)) return nullptr;
  prf->AssignResourceID(ptx, -1);
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_ptxBase.value = ptx;
  psa->sp_idBaseUVMap.value = IDENT("Default");
  psa->sp_eBlendType.value = GFU_BT_ADD;
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_bFullBright.value = TRUE;
  psa->sp_bNoFastLights.value = TRUE;
  // Unlit, a surface shows its texture times its illumination: bright.
  psa->sp_vcolIlluminate.value = Color3f(4.0f, 4.0f, 4.0f);
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh;
  psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
  psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;
  prf->AssignResourceID(psp, -1);
  psp->rs_idName = IDENT(strName);
  return psp;
}

// Takes the same steps and checks as smpNewAddedLightMaterial, but leaves lighting and sidedness
// at the shader's defaults.
CShaderPreset *smpNewBlendedMaterial(CResourceFile *prf, const char *strName, CStaticTexture *ptx) {
  CShader *psh = _prfShadersModule != nullptr
                   ? static_cast<CShader *>(_prfShadersModule->GetResourceByName("Standard").Get())
                   : nullptr;
  if (CODEGUARD_CHECK(psh == nullptr || ptx == nullptr)) return nullptr;
  prf->AssignResourceID(ptx, -1);
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_ptxBase.value = ptx;
  psa->sp_idBaseUVMap.value = IDENT("Default");
  psa->sp_eBlendType.value = GFU_BT_BLEND;
  psa->sp_fBaseSpec.value = 0.0f;
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh;
  psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
  psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;
  prf->AssignResourceID(psp, -1);
  psp->rs_idName = IDENT(strName);
  return psp;
}

// The presets are made first and stay in the file even when the mesh build returns null, which is
// passed on to the caller.
CMesh *smpNewMesh(CResourceFile *prf, const CMeshBuildLevel &mbl, std::initializer_list<SampleMaterial> asmt) {
  std::vector<CShaderPreset *> apsp;
  for (SampleMaterial smt : asmt) apsp.push_back(smpMaterial(prf, smt));
  CMesh *pmesh = mdlBuildMesh({mbl}, {1.0e6f}, apsp);
  if (pmesh != nullptr) prf->AssignResourceID(pmesh, -1);
  return pmesh;
}

CMesh *smpNewBlockMesh(CResourceFile *prf, const Vector3f &vSize, SampleMaterial smt) {
  CMeshBuildLevel mbl;
  mbl.AddBlock(Vector3f(0, 0, 0), vSize, 1.0f);
  return smpNewMesh(prf, mbl, {smt});
}
