#pragma once
// The rendering group entity: a placed group renderable that draws the
// static models handed to it as one unit, within its distance band and, when
// batching, far away as one baked batch. Static models name the group in
// their properties and hand their model renderable over when they are set
// up. The entity only sets the group up; it does not step.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CModelGroupRenderable;

// The editor's ball at the group, and the debug drawing of its box.
#define RGE_PREVIEW_COLOR 0xC0FF0000UL
#define RGE_BOX_COLOR     0x60BFBF00UL

class CRenderingGroupProperties : public SBaseProperties {
public:
  BOOL ep_bBatchModels = TRUE;       // "Batch models"
  FLOAT ep_fStartDistance = 50.0f;   // "Start rendering distance"
  FLOAT ep_fStopDistance = 100.0f;   // "Stop rendering distance"

  CDataType *mdGetDataType(void) const override;
  // Distances that are not finite take their defaults; the two are not
  // ordered, the group takes them as placed.
  void mdPostRead(void) override;
  // The cube from -0.5 to 0.5.
  Box3f GetEditorBox(void) override;
};

class CRenderingGroupEntity : public SBaseEntity {
public:
  CModelGroupRenderable *en_pmgrModelGroup = nullptr;  // owned; made at initialisation
  Handle<CEditorPrimitiveRenderable> en_hrePreview;    // owned; a child of the group

  CRenderingGroupEntity() = default;
  CRenderingGroupEntity(const CRenderingGroupEntity &) = delete;
  CRenderingGroupEntity &operator=(const CRenderingGroupEntity &) = delete;
  ~CRenderingGroupEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the group renderable at the properties' placement with their
  // distances and batching, and the editor's ball below it.
  void OnCreate(CEntityProperties *pep) override;
  // The base takes the name again.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The members go back to the world before the group goes.
  void OnDelete(void) override;
  // The group renderable's; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // The group's box, see-through; without a group the code guard trips.
  void RenderDebugTranslucent3D(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // Gives the group, its ball and its members back; nothing twice.
  void DeleteGroup(void);
};
