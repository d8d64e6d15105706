/*
 * Holds the drawing steps that ropes and cloths have in common. A command is collected first with
 * its sort key and lights; at draw time the built geometry is bound as vertex and index streams
 * and the preset's surfaces are rendered from it. The debug boxes bypass the shader path and go
 * straight to the device.
 */
#include "Engine/Rendering/Renderables/Simple/SoftBodyDrawing.h"
#include "Engine/Rendering/Renderables/Simple/SoftBodyGeometry.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"

CObjRenCmd *renCollectSoftBodyCommand(CRenderable *pre, BOOL bOpaque) {
  // The cull distance is close to the largest FLOAT, so distance never rules the body out.
  CObjRenCmd *porc = pre->CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = bOpaque ? RCK_OPAQUE : RCK_TRANSLUCENT;
  pre->CollectLights(porc);
  return porc;
}

void renDrawSoftBodyGeometry(CRenderable *pre, const SSoftBodyGeometry &sbg, const Vector3f *avNormals,
                             CShaderPreset *psp) {
  const INDEX ctVertices = sbg.sbg_avPositions.Count();
  const INDEX ctTriangles = sbg.GetTriangleCount();
  // The streams below take the address of each array's first element, so empty arrays must not get
  // past this point.
  if (ctVertices <= 0 || ctTriangles <= 0) return;
  shaSetObjectPlacement(pre->GetAbsolutePlacement().ToMatrix(), pre->GetBoundingBox(), TRUE, FALSE);
  // The draw state outlives the previous object's draw: never faded.
  shaSetFadeFactor(1.0f);
  pre->GiveLightsToShader();
  shaResetStreams();
  static const IDENT idTexture("Texture");
  // Sizes are in bytes: a rope of 10 nodes has 20 vertices, which makes 240 bytes of positions and
  // 320 of tangents.
  shaSetStreamFromMemory(SHA_POSITION, &sbg.sbg_avPositions[0], GFX_FLOAT3, ctVertices * 12, 12, IDENT());
  // The caller's array must hold a normal for each vertex, as its length is not known here.
  shaSetStreamFromMemory(SHA_NORMAL, avNormals, GFX_FLOAT3, ctVertices * 12, 12, IDENT());
  shaSetStreamFromMemory(SHA_TANGENT, &sbg.sbg_avTangents[0], GFX_FLOAT4, ctVertices * 16, 16, IDENT());
  shaSetStreamFromMemory(SHA_INDEX, &sbg.sbg_auwIndices[0], GFX_UWORD, sbg.sbg_auwIndices.Count() * 2, 2, IDENT());
  shaSetStreamFromMemory(SHA_TEXCOORD, &sbg.sbg_avTexCoords[0], GFX_FLOAT2, ctVertices * 8, 8, idTexture);
  shaSetPrimitives(GFX_TRIANGLES, ctTriangles, 0);
  if (psp == nullptr) return;
  // The depth pre-pass laid down no depth of this geometry: its shaders
  // must test and write depth as without one.
  const BOOL bPrepass = shaGetDepthPrepassFlag();
  shaSetDepthPrepassFlag(FALSE);
  shaRenderSurfaces(psp->GetLayerList(), FALSE);
  // The flag outlives this draw, so later objects need it back as it was.
  shaSetDepthPrepassFlag(bPrepass);
}

// Called once before a run of node boxes, as renDrawNodeBox itself sets no state but the
// placement.
void renSetNodeDebugStates(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetBlendType(GFU_BT_OPAQUE);
  pgd->DisableAlphaTest(FALSE);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
}

void renDrawNodeBox(const Matrix34f &mPlacement, const Vector3f &vNode, FLOAT fSize, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(Matrix34f(mPlacement.Rotation(), mPlacement.TransformPoint(vNode)));
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(fSize, fSize, fSize)}, col, FALSE);
}
