#pragma once
// The renderable of a rope soft body: a ribbon through the simulated nodes
// that always faces the camera, drawn with the rope's shader preset; as
// debug views also its nodes and its command's box.
//
//   CRopeRenderable *prr = new (mdTypeOf<CRopeRenderable>()) CRopeRenderable;
//   prr->rr_prsb = &rsb;                 // the owner's soft body
//   prr->rr_pspShaderPreset = pspRope;
//   prr->SetAbsolutePlacement(qv);
//   prr->Activate();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CRopeSoftBody;

class CRopeRenderable : public CRenderable {
public:
  FLOAT rr_fRopeLength = 10.0f;          // given to the soft body by the owner
  BOOL rr_bRenderBoundingBox = FALSE;    // debug: the command's box
  BOOL rr_bRenderNodes = FALSE;          // debug: the nodes
  Ptr<CShaderPreset> rr_pspShaderPreset;
  BOOL rr_bOpaque = TRUE;                // key 0x30000, else translucent 0x80000
  CRopeSoftBody *rr_prsb = nullptr;      // the owner's; not owned

  // Drawn from the destructables' mirror level on.
  CRopeRenderable();
  ~CRopeRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // With a soft body a cube of half size twice its rope length, else
  // -1 .. 1.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // An object command (never too far, measured to the box) with its lights;
  // key by opacity.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The ribbon, then the debug views that are asked for.
  void Render(CObjRenCmd *porc) override;
};

// The nodes of a rope as boxes at the placement: 0.1 in yellow, a fixed end
// 0.3 in red.
void renDrawRopeNodes(const CRopeSoftBody &rsb, const Matrix34f &mPlacement);
