#pragma once
// The renderable of a placed ground-clutter object. It owns the crumb
// instance its entity fills, joins only the frame's root view with one
// object command, and when drawn brings the instance's tile cache up to date
// and draws the tiles in view: each tile's batched model with distance
// fades, then its large crumbs one by one. The editing tools bake the crumb
// map through it.
//
// Main thread only.

#include "Engine/Rendering/Renderables/Renderable.h"

class CCrumbInstance;

// Sort key of the crumbs' command: after the opaque passes, before the
// translucent one.
#define CRM_ORDER_CRUMBS 0x64000UL

class CCrumbsRenderable : public CRenderable {
public:
  CCrumbInstance *cr_pci = nullptr;  // owned; not stored
  // Non-zero shows the tile grid (the owner sets it); not reflected.
  INDEX cr_iPreview = 0;

  // Makes the instance; drawn from the effects mirror level on.
  CCrumbsRenderable();
  // Deletes the instance and with it the cache.
  ~CCrumbsRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // The target model renderable's own box; a unit box without a target.
  Box3f GetBoundingBox(void) const override;
  // Crumbs are not picked.
  FLOAT TestRay(void) override { return 0.0f; }
  // One command at CRM_ORDER_CRUMBS, only in the root view; with a depth
  // command as crm_iRenderDepthPrepass says.
  CObjRenCmd *CollectRenderCommands(void) override;
  // An object shadow command while crumbs cast shadows under scene lights.
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override;
  // The crumbs under the depth execution mode.
  void RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow) override;
  // The bake of the editing tools: the layout's baker over the instance;
  // warns without a layout or a baker.
  void UpdatePlacementModifiers(void) override;
  // Lights (scene lights, or one dark probe under prebaked lighting) and the
  // crumbs.
  void Render(CObjRenCmd *porc) override;
};

// Draws the instance's crumbs in the current view: the per-frame clamps,
// the cache update and the visible tiles (and the tile grid while
// previewing). Nothing without a configuration, a layout or a target.
void crmRenderCrumbs(CCrumbInstance *pci);
