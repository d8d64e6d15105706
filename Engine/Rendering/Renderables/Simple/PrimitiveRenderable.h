#pragma once
// Coloured shapes drawn directly through the device: the primitive (sphere,
// box, capsule, cylinder, cone, ellipsoid) of markers, triggers and debug
// objects, and the pie slice (a ring sector with a height) of the editor.
// An opaque colour (alpha 0xFF) draws with the opaque objects; any other
// blends, far objects first.
//
//   CPrimitiveRenderable *ppr = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
//   ppr->SetShape(CPrimitiveDesc(PRT_BOX, 2, 2, 2));
//   ppr->SetColor(0xFFFF0000);
//   ppr->Activate();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CPrimitiveRenderable : public CRenderable {
public:
  CPrimitiveDesc re_pdPrimitive;          // a unit sphere by default
  COLOR re_colColor = 0xFFC87878UL;       // RGBA, red in the top byte
  BOOL re_bDoubleSided = FALSE;           // no face culling while drawn
  CString re_strCustomVisSectors;         // for the visibility tools

  CDataType *mdGetDataType(void) const override;
  // The shape's box.
  Box3f GetBoundingBox(void) const override;
  // The hit distance of the editor's pick ray on the shape; no hit (0)
  // when the colour is fully transparent.
  FLOAT TestRay(void) override;
  // 100 times the length of its box's diagonal.
  FLOAT GetCullDistance(void) const override;
  // An object command within its cull distance, key by the colour's alpha.
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;

  void SetShape(const CPrimitiveDesc &pd) { re_pdPrimitive = pd; }
  void SetColor(COLOR col) { re_colColor = col; }
  void SetDrawFlag(BOOL bDoubleSided) { re_bDoubleSided = bDoubleSided; }
};

class CPieSliceRenderable : public CRenderable {
public:
  FLOAT re_fRMin = 0.0f;
  FLOAT re_fRMax = 1.0f;
  FLOAT re_fStartAngle = 0.0f;            // degrees
  FLOAT re_fEndAngle = 360.0f;            // degrees
  FLOAT re_fHeight = 1.0f;
  COLOR re_colColor = 0x190000FFUL;

  // An editor renderable.
  CPieSliceRenderable();
  CDataType *mdGetDataType(void) const override;
  // (-rmax, 0, -rmax) .. (rmax, height, rmax).
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // An object command (never too far), key by the colour's alpha.
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
};

// The sort key and distance of a coloured shape's command: opaque 0x30000,
// else 0x80000 with the distance negated (far first).
void renSetColoredShapeSortKey(CObjRenCmd *porc, COLOR col);
// The device states of a coloured shape: depth test on, alpha test off;
// opaque colours write depth without blending, others blend without.
void renSetColoredShapeStates(COLOR col);
