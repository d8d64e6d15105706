/*
 * Draws a textured cube from a vertex buffer that it fills on demand. Render first calls
 * PrepareGeometry, which turns the size parameters into half size, bottom and texture height, and
 * compares their CRC with that of the buffer's content. The corners, the face textures and the
 * draw offsets all follow the order of CubeDrawFace, so a change to that order has to reach each
 * of them. SetCubeTexture fills the six faces from the name of a single texture.
 */
#include "Engine/Rendering/Renderables/Simple/CubeRenderable.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Rendering/Renderables/Simple/CubeFaceTextures.h"
#include <bit>
#include <cstring>

CCubeRenderable::~CCubeRenderable() {
  // At shutdown the device can be gone before the renderable; then there is nothing to delete the
  // buffer with.
  if (re_iGeometryBuffer != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(re_iGeometryBuffer);
  re_iGeometryBuffer = 0;
  re_ptxN = re_ptxW = re_ptxS = re_ptxE = re_ptxF = re_ptxC = nullptr;
}

Box3f CCubeRenderable::GetBoundingBox(void) const {
  const FLOAT h = re_fSize / 2.0f;
  return Box3f(-h, -h, -h, h, h, h);
}

FLOAT CCubeRenderable::TestRay(void) {
  return renTestPickRayOnShape(GetAbsolutePlacement(), CPrimitiveDesc(PRT_BOX, re_fSize, re_fSize, re_fSize));
}

CObjRenCmd *CCubeRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  // The key goes on a command that survived culling; a culled cube yields null and is not drawn.
  if (porc != nullptr) porc->rc_ulSortKey = RCK_OPAQUE;
  return porc;
}

// With size 200 and 0.5 below the horizon, the half size is 100, the bottom -50 and the texture
// height 0.75, as the sides then cover the upper three quarters of their full height. A wide north
// texture doubles that to 1.5.
void renGetCubeGeometryParams(FLOAT fSize, FLOAT fBelowHorizon, BOOL bWideNorth, FLOAT &fHalf, FLOAT &fBottom,
                              FLOAT &fTexV) {
  fHalf = fSize / 2.0f;
  fBottom = -fHalf * fBelowHorizon;
  fTexV = fBelowHorizon * 0.5f + 0.5f;
  if (bWideNorth) fTexV *= 2.0f;
}

// Each face lists its corners as top, bottom, bottom, top, seen with the texture's left edge
// first. The texture coordinates are assigned by corner number modulo 4 and rely on this, and the
// quads are drawn from the same runs of four.
void renMakeCubeGeometry(FLOAT h, FLOAT b, FLOAT v, SCubeGeometry &cg) {
  const Vector3f av[CRF_CORNERS] = {
    Vector3f(-h, h, -h), Vector3f(-h, b, -h), Vector3f(h, b, -h), Vector3f(h, h, -h),   // north
    Vector3f(h, h, h), Vector3f(h, b, h), Vector3f(-h, b, h), Vector3f(-h, h, h),       // south
    Vector3f(-h, h, h), Vector3f(-h, b, h), Vector3f(-h, b, -h), Vector3f(-h, h, -h),   // west
    Vector3f(h, h, -h), Vector3f(h, b, -h), Vector3f(h, b, h), Vector3f(h, h, h),       // east
    Vector3f(-h, h, h), Vector3f(-h, h, -h), Vector3f(h, h, -h), Vector3f(h, h, h),     // ceiling
    Vector3f(-h, b, -h), Vector3f(-h, b, h), Vector3f(h, b, h), Vector3f(h, b, -h),     // floor
  };
  for (INDEX i = 0; i < CRF_CORNERS; i++) {
    cg.cg_avPositions[i] = av[i];
    // The sides reach v at their bottom; ceiling and floor span the texture.
    const FLOAT fV = i < CRF_CEILING * 4 ? v : 1.0f;
    const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, fV), Vector2f(1, fV), Vector2f(1, 0)};
    cg.cg_avTexCoords[i] = avTex[i % 4];
  }
}

// The bit patterns are folded, not the values, so any change of a parameter's bits counts, even
// from 0 to -0.
ULONG renCubeGeometryCRC(FLOAT fHalf, FLOAT fBottom, FLOAT fTexV) {
  ULONG ulCRC = CRC32_INITIAL;
  for (FLOAT f : {fHalf, fHalf, fBottom, fHalf, fTexV}) ulCRC = crcFoldULONG(ulCRC, std::bit_cast<ULONG>(f));
  return crcFinish(ulCRC);
}

CTexture *CCubeRenderable::GetFaceTexture(CubeDrawFace cf) const {
  // In the order of CubeDrawFace, which differs from the order in which the members are declared.
  const Ptr<CTexture> *apptx[CRF_COUNT] = {&re_ptxN, &re_ptxS, &re_ptxW, &re_ptxE, &re_ptxC, &re_ptxF};
  if (cf < 0 || cf >= CRF_COUNT) return nullptr;
  return const_cast<Ptr<CTexture> *>(apptx[cf])->Get();
}

BOOL CCubeRenderable::DrawsFace(CubeDrawFace cf) const {
  // The floor is left out in one case only: it has no texture while the ceiling has one. If both
  // lack one, it is drawn untextured like the other faces.
  if (cf != CRF_FLOOR) return TRUE;
  return GetFaceTexture(CRF_FLOOR) != nullptr || GetFaceTexture(CRF_CEILING) == nullptr;
}

void CCubeRenderable::SetCubeTexture(CTexture *ptx) {
  re_ptxN = re_ptxW = re_ptxS = re_ptxE = re_ptxF = re_ptxC = nullptr;
  if (ptx == nullptr) return;
  CString strNorth, strEast, strSouth, strWest, strCeiling, strFloor;
  GetCubeFaceFileNames(ptx->GetFileName(), strNorth, strEast, strSouth, strWest, strCeiling, strFloor);
  // A name that stayed empty loads as null, so a texture outside any face set leaves all six faces
  // without texture.
  re_ptxN = LoadCubeFaceTexture(strNorth);
  re_ptxE = LoadCubeFaceTexture(strEast);
  re_ptxS = LoadCubeFaceTexture(strSouth);
  re_ptxW = LoadCubeFaceTexture(strWest);
  re_ptxC = LoadCubeFaceTexture(strCeiling);
  re_ptxF = LoadCubeFaceTexture(strFloor);
}

// Call this before each draw: it is cheap while nothing changed, and a new size, horizon or north
// texture shape takes effect only here.
BOOL CCubeRenderable::PrepareGeometry(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return FALSE;
  if (re_iGeometryBuffer == 0) {
    re_iGeometryBuffer = pgd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, CRF_BUFFER_BYTES, nullptr);
    if (re_iGeometryBuffer == 0) return FALSE;
    // A new buffer holds nothing yet.
    re_ulGeometryCRC = 0;
  }
  CTexture *ptxNorth = re_ptxN.Get();
  // Without a north texture, or with a square one, the height is not doubled.
  const BOOL bWideNorth = ptxNorth != nullptr && ptxNorth->GetWidth() > ptxNorth->GetHeight();
  FLOAT h, b, v;
  renGetCubeGeometryParams(re_fSize, re_fBelowHorizon, bWideNorth, h, b, v);
  const ULONG ulCRC = renCubeGeometryCRC(h, b, v);
  if (ulCRC == re_ulGeometryCRC) return TRUE;
  SCubeGeometry cg;
  renMakeCubeGeometry(h, b, v, cg);
  UBYTE aub[CRF_BUFFER_BYTES];
  // Positions fill bytes 0 to 287 and texture coordinates bytes 288 to 479; the two streams in
  // Render use the same split.
  memcpy(aub, cg.cg_avPositions, CRF_POSITION_BYTES);
  memcpy(aub + CRF_POSITION_BYTES, cg.cg_avTexCoords, CRF_TEXCOORD_BYTES);
  if (pgd->FillBuffer(re_iGeometryBuffer, aub, CRF_BUFFER_BYTES, 0) == nullptr) return FALSE;
  // Stored only after the write succeeded, so a failed fill is tried again at the next draw.
  re_ulGeometryCRC = ulCRC;
  return TRUE;
}

void CCubeRenderable::Render(CObjRenCmd *porc) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr || !PrepareGeometry()) return;
  pgd->SetObjectPlacement(porc->orc_mObject);
  pgd->EnableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableAlphaBlend();
  // Inside a background view the sky lies behind everything of the scene.
  const CViewRenCmd *pvrcParent = porc->rc_pvrcParent;
  // Only the order bits of the parent's key are compared; its other bits may differ. Without depth
  // writes, the cube cannot hide what is drawn later, however small it is.
  if (pvrcParent != nullptr && (pvrcParent->rc_ulSortKey & RCK_ORDERMASK) == RCK_BACKGROUNDVIEW) {
    pgd->DisableDepthWrite();
  } else {
    pgd->EnableDepthWrite();
  }
  pgd->ResetStreams(0xFFFF);
  pgd->SetStream(GFU_SSI_POS, re_iGeometryBuffer, GFX_FLOAT3, 0, CRF_POSITION_BYTES, 12);
  pgd->SetStream(GFU_SSI_TEX, re_iGeometryBuffer, GFX_FLOAT2, CRF_POSITION_BYTES, CRF_TEXCOORD_BYTES, 8);
  Color3f col = re_vcolModulate;
  // While a shader is forced, the second modulation is left out and re_vcolModulate alone sets the
  // colour.
  if (shaGetForcedShader() == nullptr) {
    col = Color3f(col.r * re_vcolRenModulate.r, col.g * re_vcolRenModulate.g, col.b * re_vcolRenModulate.b);
  }
  const FLOAT afColor[4] = {col.r, col.g, col.b, 1.0f};
  for (INDEX iFace = 0; iFace < CRF_COUNT; iFace++) {
    const CubeDrawFace cf = (CubeDrawFace)iFace;
    if (!DrawsFace(cf)) continue;
    CTexture *ptx = GetFaceTexture(cf);
    if (ptx != nullptr) {
      shaSetTexture(0, ptx, FALSE, 0);
    } else {
      // Unbinds the texture of the face before, which would otherwise show on this one.
      pgd->SetTexture(0, 0, FALSE);
    }
    // Clamping keeps the opposite edge from bleeding in at the seams; where the height exceeds 1,
    // the last texel row is stretched downwards.
    pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
    pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
    gfuSetSimpleColor4f(afColor);
    // The third argument is the face's first corner: 0 for north, 16 for the ceiling, 20 for the
    // floor. It counts from the face number, so a skipped face shifts nothing.
    pgd->DrawPrimitives(GFX_QUADS, 1, 4 * iFace);
  }
}
