/*
 * Builds the state that a shader needs for drawing one object, and undoes it when the scene goes
 * out of scope. The constructor declares types and sources, saves two global settings, then binds
 * the quad's arrays, the placement and a full fade. The destructor resets lights, streams and fade
 * and restores the settings. Tests add lights after construction, since the constructor resets
 * them, and make textures with the free function at the end.
 */
#pragma once
// For the shaders' tests on the recording device: the module "Shaders"
// declared, pixel programs 3.0, the device's lights reset, and a unit quad
// with normals, tangents and one UV map named "Texture" in the draw state.

#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"

// Copying is deleted because the streams are given the addresses of this object's arrays, and
// because a second destructor would reset the shared state and restore the globals again.
class CLitQuadScene {
public:
  Vector3f lqs_avPositions[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  Vector3f lqs_avNormals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
  Vector4f lqs_avTangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1),
                                Vector4f(1, 0, 0, 1)};
  Vector2f lqs_avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  // Two triangles that share the diagonal from corner 0 to corner 2, matching the primitive count
  // of 2 given in the constructor.
  UWORD lqs_auwIndices[6] = {0, 1, 2, 0, 2, 3};
  INDEX lqs_iOldPixelVersion;
  BOOL lqs_bOldCombine;

  // bTangents FALSE leaves the tangent channel unset.
  explicit CLitQuadScene(BOOL bTangents = TRUE) {
    // Built-in types come first, then the engine's, then the shaders', whose records name engine
    // classes such as CShaderArgs as their bases.
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    // Both globals are read before the version is overwritten below, so the destructor can put
    // back what it found.
    lqs_iOldPixelVersion = gfx_iPixelProgramVersion;
    lqs_bOldCombine = sha_bCombineLightPasses;
    gfx_iPixelProgramVersion = 30;
    renResetShaderLights();
    static const IDENT idTexture("Texture");
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    // The last number is the distance between vertices in bytes: 12 for three floats, 16 for four,
    // 8 for two. The size covers the whole array, here 48.
    shaSetStreamFromMemory(SHA_POSITION, lqs_avPositions, GFX_FLOAT3, sizeof(lqs_avPositions), 12, IDENT());
    shaSetStreamFromMemory(SHA_NORMAL, lqs_avNormals, GFX_FLOAT3, sizeof(lqs_avNormals), 12, IDENT());
    if (bTangents) {
      shaSetStreamFromMemory(SHA_TANGENT, lqs_avTangents, GFX_FLOAT4, sizeof(lqs_avTangents), 16, IDENT());
    }
    shaSetStreamFromMemory(SHA_TEXCOORD0, lqs_avUVs, GFX_FLOAT2, sizeof(lqs_avUVs), 8, idTexture);
    shaSetStreamFromMemory(SHA_INDEX, lqs_auwIndices, GFX_UWORD, sizeof(lqs_auwIndices), 2, IDENT());
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(0, 0, 0), Vector3f(1, 1, 0.1f)), TRUE, FALSE);
    shaSetFadeFactor(1.0f);
  }
  ~CLitQuadScene() {
    renResetShaderLights();
    shaResetStreams();
    shaSetFadeFactor(1.0f);
    gfx_iPixelProgramVersion = lqs_iOldPixelVersion;
    sha_bCombineLightPasses = lqs_bOldCombine;
  }
  CLitQuadScene(const CLitQuadScene &) = delete;
  CLitQuadScene &operator=(const CLitQuadScene &) = delete;

  // One light of the kind (SHA_LIGHT_DISTANT, _SPOT or _OMNI) for the object.
  static void AddLight(INDEX iKind) {
    CShaderLight ol;
    ol.ol_vColor = Vector3f(1, 1, 1);
    ol.ol_fFalloffRange = 10.0f;
    // The light has no field for its kind, so the pair of cone values expresses it: omni gets -2
    // and 0.9, spot 0.5 and 0.9, distant 0.9 and 1.
    ol.ol_fConeA = iKind == SHA_LIGHT_OMNI ? -2.0f : (iKind == SHA_LIGHT_SPOT ? 0.5f : 0.9f);
    ol.ol_fConeB = iKind == SHA_LIGHT_DISTANT ? 1.0f : 0.9f;
    renGetObjectLightList().GiveLight(ol);
  }
};

// A texture of the format and flags, on the engine heap.
inline Ptr<CTexture> lqsTexture(TexFormat eFormat, ULONG ulFlags = 0) {
  CStaticTexture *ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptex->tx_eFormat = eFormat;
  // Adds to the flags the constructor set, so the default of 0 changes nothing.
  ptex->tx_ulFlags |= ulFlags;
  return Ptr<CTexture>(ptex);
}
