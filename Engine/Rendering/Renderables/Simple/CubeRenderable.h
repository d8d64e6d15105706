#pragma once
// The cube background (sky box) of a cube-background entity: six textured
// quads around the viewer, usually collected inside a background view. Its
// 24 corners and their texture coordinates live in a device vertex buffer
// of its own, rewritten only when the size parameters change.
//
//   CCubeRenderable *pcr = new (mdTypeOf<CCubeRenderable>()) CCubeRenderable;
//   pcr->re_fSize = 200.0f;
//   pcr->re_ptxN = ptxNorth; ...
//   pcr->Activate();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Renderables/Renderable.h"

// The faces in drawing order (y is up, north towards -z).
enum CubeDrawFace : INDEX {
  CRF_NORTH = 0, CRF_SOUTH = 1, CRF_WEST = 2, CRF_EAST = 3, CRF_CEILING = 4, CRF_FLOOR = 5, CRF_COUNT = 6,
};
// The buffer: 24 positions, then 24 texture coordinates.
#define CRF_CORNERS 24
#define CRF_POSITION_BYTES (CRF_CORNERS * 12)
#define CRF_TEXCOORD_BYTES (CRF_CORNERS * 8)
#define CRF_BUFFER_BYTES (CRF_POSITION_BYTES + CRF_TEXCOORD_BYTES)

// The geometry of one size: four corners a face in face order.
struct SCubeGeometry {
  Vector3f cg_avPositions[CRF_CORNERS];
  Vector2f cg_avTexCoords[CRF_CORNERS];
};

class CCubeRenderable : public CRenderable {
public:
  FLOAT re_fSize = 1.0f;                  // edge length
  FLOAT re_fBelowHorizon = 1.0f;          // how far the sides reach below the centre, of half the size
  Color3f re_vcolModulate = Color3f(1, 1, 1);
  Color3f re_vcolRenModulate = Color3f(1, 1, 1);  // applied in normal rendering only
  FLOAT re_fGIInfluenceLimit = 0.0f;      // for the global-illumination tools
  Ptr<CTexture> re_ptxN, re_ptxW, re_ptxS, re_ptxE, re_ptxF, re_ptxC;
  // Not reflected: the geometry buffer (0 until first used) and the CRC of
  // what it holds.
  INDEX re_iGeometryBuffer = 0;
  ULONG re_ulGeometryCRC = 0;

  CCubeRenderable() = default;
  // Deletes the buffer and drops the textures.
  ~CCubeRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // -size/2 .. size/2 on each axis.
  Box3f GetBoundingBox(void) const override;
  // The hit distance of the editor's pick ray on the box of its size.
  FLOAT TestRay(void) override;
  // An object command (never too far, measured to the box), key 0x30000.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The faces that have something to show, with the simple shader.
  void Render(CObjRenCmd *porc) override;

  // Makes the buffer when it has none and writes the geometry into it when
  // its CRC differs from the stored one. FALSE when there is no buffer.
  BOOL PrepareGeometry(void);
  // The texture of a face (null for none).
  CTexture *GetFaceTexture(CubeDrawFace cf) const;
  // A floor without texture is not drawn when the ceiling has one.
  BOOL DrawsFace(CubeDrawFace cf) const;
  // Drops the six faces; with a texture, loads the faces of the cube
  // texture set its file names (none for a texture in no file).
  void SetCubeTexture(CTexture *ptx);
};

// The geometry for half size h, bottom b and side texture height v.
void renMakeCubeGeometry(FLOAT fHalf, FLOAT fBottom, FLOAT fTexV, SCubeGeometry &cg);
// The parameters of a cube: h, the bottom and the side texture height
// (doubled when the north texture is wider than high).
void renGetCubeGeometryParams(FLOAT fSize, FLOAT fBelowHorizon, BOOL bWideNorth, FLOAT &fHalf, FLOAT &fBottom,
                              FLOAT &fTexV);
// The CRC-32 over h, h, bottom, h and v, each as its 32-bit pattern most
// significant byte first.
ULONG renCubeGeometryCRC(FLOAT fHalf, FLOAT fBottom, FLOAT fTexV);
