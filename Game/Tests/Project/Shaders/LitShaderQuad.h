#pragma once
// A quad for the project's lit shaders on the recording device: positions,
// normals, tangents, a UV map named "Texture" (and, on request, one named
// "Shadow"), with the shader programs' sources registered and the light
// list emptied; lights are added one by one.

#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include <gtest/gtest.h>

// Every light kind; no mapped textures or light maps.
#define LSQ_FLAGS_LIT_ONLY 0x700UL
// The normal render flags without lights.
#define LSQ_FLAGS_UNLIT (SHA_RENDER_FLAGS_NORMAL & ~0x700UL)

class CLitShaderQuad {
public:
  Vector3f lsq_avPositions[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  Vector3f lsq_avNormals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
  Vector4f lsq_avTangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1),
                                Vector4f(1, 0, 0, 1)};
  Vector2f lsq_avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  UWORD lsq_auwIndices[6] = {0, 1, 2, 0, 2, 3};
  Vector4f lsq_avInstances[8];
  INDEX lsq_iOldPixelVersion = 0;
  BOOL lsq_bOldCombine = TRUE;

  // The sources, pixel programs 3.0, the quad in the draw state.
  void Begin(void) {
    rttDeclareCore("Engine");
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    shaRegisterEngineSources();
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    lsq_iOldPixelVersion = gfx_iPixelProgramVersion;
    lsq_bOldCombine = sha_bCombineLightPasses;
    gfx_iPixelProgramVersion = 30;
    renResetShaderLights();
    static const IDENT idTexture("Texture");
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, lsq_avPositions, GFX_FLOAT3, sizeof(lsq_avPositions), 12, IDENT());
    shaSetStreamFromMemory(SHA_NORMAL, lsq_avNormals, GFX_FLOAT3, sizeof(lsq_avNormals), 12, IDENT());
    shaSetStreamFromMemory(SHA_TANGENT, lsq_avTangents, GFX_FLOAT4, sizeof(lsq_avTangents), 16, IDENT());
    shaSetStreamFromMemory(SHA_TEXCOORD0, lsq_avUVs, GFX_FLOAT2, sizeof(lsq_avUVs), 8, idTexture);
    shaSetStreamFromMemory(SHA_INDEX, lsq_auwIndices, GFX_UWORD, sizeof(lsq_auwIndices), 2, IDENT());
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(0, 0, 0), Vector3f(1, 1, 0.1f)), TRUE, FALSE);
    shaSetFadeFactor(1.0f);
  }
  void End(void) {
    renResetShaderLights();
    shaResetStreams();
    gfx_iPixelProgramVersion = lsq_iOldPixelVersion;
    sha_bCombineLightPasses = lsq_bOldCombine;
  }
  // The quad's UV map under the name "Shadow" as well.
  void AddShadowUVMap(void) {
    static const IDENT idShadow("Shadow");
    shaSetStreamFromMemory(SHA_TEXCOORD1, lsq_avUVs, GFX_FLOAT2, sizeof(lsq_avUVs), 8, idShadow);
  }
  // Two instances of four registers each.
  void Instance(void) {
    shaSetPrimitives(GFX_TRIANGLES, 2, 2);
    shaSetInstanceBuffer(0, 0, sizeof(lsq_avInstances), lsq_avInstances);
  }
  static void AddOmniLight(void) {
    CShaderLight ol;
    ol.ol_vColor = Vector3f(1, 1, 1);
    ol.ol_fFalloffRange = 10.0f;
    ol.ol_fConeA = -2.0f;
    ol.ol_fConeB = 0.9f;
    ASSERT_GE(renGetObjectLightList().GiveLight(ol), 0);
  }
  // The index of the program handle in the table; -1 when it is not there.
  static INDEX IndexOf(const INDEX *aiTable, INDEX ct, INDEX iHandle) {
    for (INDEX i = 0; i < ct; i++) {
      if (iHandle != 0 && aiTable[i] == iHandle) return i;
    }
    return -1;
  }
  static INDEX CountDeclared(const INDEX *aiTable, INDEX ct) {
    INDEX ctDeclared = 0;
    for (INDEX i = 0; i < ct; i++) ctDeclared += aiTable[i] != 0;
    return ctDeclared;
  }
};
