#pragma once
// The renderable of a cloth soft body: a grid of triangles through the
// simulated nodes, drawn with the cloth's shader preset; as debug views also
// its nodes and its constraints.
//
//   CClothRenderable *pcr = new (mdTypeOf<CClothRenderable>()) CClothRenderable;
//   pcr->cr_pcsb = &csb;                 // the owner's soft body
//   pcr->Activate();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CClothSoftBody;

class CClothRenderable : public CRenderable {
public:
  FLOAT cr_fClothWidth = 10.0f;          // for the owner
  FLOAT cr_fClothHeight = 10.0f;         // for the owner
  INDEX cr_ctNodesWidth = 0;             // nodes a row, for the owner
  BOOL cr_bRenderNodes = FALSE;          // debug: the nodes
  BOOL cr_bRenderConstraints = FALSE;    // debug: the constraints
  Ptr<CShaderPreset> cr_pspShaderPreset;
  BOOL cr_bOpaque = TRUE;                // key 0x30000, else translucent 0x80000
  CClothSoftBody *cr_pcsb = nullptr;     // the owner's; not owned

  // Drawn from the destructables' mirror level on.
  CClothRenderable();
  ~CClothRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // The soft body's box, else (0, 0, 0) .. (0.1, 0.1, 0.1).
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // An object command (never too far, measured to the box) with its lights;
  // key by opacity.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The grid, then the debug views that are asked for.
  void Render(CObjRenCmd *porc) override;
};

// The nodes of a cloth as 0.05 boxes at the placement: fixed ones red, node
// 0 green, the others yellow. Nothing when its arrays are short.
void renDrawClothNodes(const CClothSoftBody &csb, const Matrix34f &mPlacement);
