#pragma once
// The crumbs entity: scatters ground clutter over another entity's model.
// It only sets up one crumbs renderable, whose crumb instance it fills from
// its properties (spacing, jitter, the four distances, configuration and
// layout), with the target's model and, optionally, another crumbs entity's
// instance as the provider of the map; the renderable generates, caches and
// draws the crumbs. An editor cone marks the entity.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CCrumbConfig;
class CCrumbsLayout;
class CCrumbsRenderable;
class CEditorPrimitiveRenderable;

// The editor marker's colour.
#define CRE_MARKER_COLOR 0xFF3FFFFFUL

class CCrumbsProperties : public SBaseProperties {
public:
  FLOAT ep_fGapSize = 1.0f;              // "Gap size (m)"
  FLOAT ep_fPositionRndRatio = 1.0f;     // "Randomize position ratio"
  FLOAT ep_fMaxDistance = 30.0f;         // "Max distance (m)"
  FLOAT ep_fFadeOutLength = 0.0f;        // "Fade out length (m)"
  FLOAT ep_fMinDistance = 0.0f;          // "Min distance (m)"
  FLOAT ep_fFadeInLength = 0.0f;         // "Fade in length (m)"
  BOOL ep_bCastShadows = FALSE;          // "Cast dynamic shadows"
  Ptr<CCrumbConfig> ep_pccConfig;        // "Crumb config"
  Ptr<CCrumbsLayout> ep_pclLayout;       // "Crumbs layout"
  Handle<CEntityProperties> ep_hepTarget;  // "Target": the entity whose model carries the crumbs
  BOOL ep_bPreviewTiles = FALSE;         // "Preview tiles"
  Handle<CEntityProperties> ep_hepMapDataProvider;  // "Map data provider": another crumbs entity

  CDataType *mdGetDataType(void) const override;
  // Distances and ratios that are not finite take their defaults.
  void mdPostRead(void) override;
  BOOL IsImportant(void) override;
};

class CCrumbsEntity : public SBaseEntity {
public:
  Handle<CCrumbsRenderable> en_hre;              // owned
  Handle<CEditorPrimitiveRenderable> en_hreEdt;  // owned; the editor marker

  CCrumbsEntity() = default;
  CCrumbsEntity(const CCrumbsEntity &) = delete;
  CCrumbsEntity &operator=(const CCrumbsEntity &) = delete;
  ~CCrumbsEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the renderable from the properties, on the target, and the marker.
  void OnCreate(CEntityProperties *pep) override;
  // The target (with its placement) and the map's provider again.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Other entities' aspects hung below the two renderables stay.
  void OnDelete(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // ---- helpers
  // The target's model renderable as the instance's target, whose absolute
  // placement the renderable takes; without one no target at the origin.
  void ResolveTarget(CCrumbsProperties &cp);
  // The crumb instance of the crumbs entity named as the map's provider;
  // empty when that is no crumbs entity with a renderable.
  void ResolveMapDataProvider(CCrumbsProperties &cp);
  // Deletes both renderables; nothing twice.
  void DeleteRenderables(void);
};
