#pragma once
// The crumbs entity: places ground clutter over another entity's model. On
// creation it makes a crumbs renderable and fills the renderable's crumb
// instance from its properties.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CCrumbConfig;
class CCrumbsLayout;
class CCrumbsRenderable;

class CCrumbsProperties : public SBaseProperties {
public:
  FLOAT ep_fGapSize = 1.0f;              // "Gap size (m)"
  FLOAT ep_fPositionRndRatio = 0.5f;     // "Randomize position ratio"
  FLOAT ep_fMaxDistance = 30.0f;         // "Max distance (m)"
  FLOAT ep_fFadeOutLength = 5.0f;        // "Fade out length (m)"
  FLOAT ep_fMinDistance = 0.0f;          // "Min distance (m)"
  FLOAT ep_fFadeInLength = 0.0f;         // "Fade in length (m)"
  BOOL ep_bCastShadows = FALSE;          // "Cast dynamic shadows"
  Ptr<CCrumbConfig> ep_pccConfig;        // "Crumb config"
  Ptr<CCrumbsLayout> ep_pclLayout;       // "Crumbs layout"
  Handle<CEntityProperties> ep_hepTarget;  // "Target": the entity whose model carries the crumbs
  BOOL ep_bPreviewTiles = FALSE;         // "Preview tiles"
  Handle<CEntityProperties> ep_hepMapDataProvider;  // "Map data provider": another crumbs entity

  CDataType *mdGetDataType(void) const override;
};

class CCrumbsEntity : public SBaseEntity {
public:
  CCrumbsRenderable *ce_pcrRenderable = nullptr;  // owned

  ~CCrumbsEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the renderable and applies the properties.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // Copies the spacing, jitter, the four distances, configuration, layout
  // and preview switch into the renderable and its instance, the shadow
  // flag, the target entity's model renderable (whose placement the
  // renderable takes) and the map provider's instance.
  void ApplyProperties(const CCrumbsProperties &cp);
};
