#pragma once
// Path markers: placed points chained into routes. Each marker names its
// next marker in its properties; the next one learns its previous marker
// from it, so a route is walked both ways. A route may loop.
//
// The marker stands where its editor visual stands: a box 0.25 above the
// marker's position with an arrow head showing its facing.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CPathMarkerEntity;

// The look of a marker's visual.
#define PATH_MARKER_DEFAULT_COLOR 0xFFFF0000UL
#define PATH_MARKER_BOX_SIZE 0.5f
#define PATH_MARKER_BOX_RAISE 0.25f
#define PATH_MARKER_HEAD_KIND PRT_CONE
#define PATH_MARKER_HEAD_OFFSET_Z (-0.55f)
#define PATH_MARKER_HEAD_PITCH (-1.5707964f)

class CPathMarkerProperties : public SBaseProperties {
public:
  Handle<CPathMarkerProperties> ep_hepNextMarker;
  COLOR ep_colColor = PATH_MARKER_DEFAULT_COLOR;
  CDataType *mdGetDataType(void) const override;
};

// The markers of a route, as CollectRoute gathers them.
typedef CStaticStackArray<Handle<CPathMarkerEntity>> CPathMarkerRoute;

class CPathMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, not saved; the arrow head hangs below it
  Handle<CPathMarkerEntity> en_henNextMarker;
  Handle<CPathMarkerEntity> en_henPrevMarker;
  // en_strName (CEntity's) is the properties' name.
  // The last placement, saved: a read or copied marker has no visual yet
  // and stands here until it is placed again.
  mutable QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // Takes the name and makes the visual at the properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  // Links the next marker of the properties and drops a stale previous one.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The visual goes with the marker.
  void OnDelete(void) override;
  // Places the visual 0.25 above the placement (made first when missing).
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The visual's placement moved back down; without a visual the stored one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The visual's box for the empty name: what children hang below.
  CAspect *GetAspect(const IDENT &idName) override;

  // Draws a white arrow from every marker of the route to its next one.
  virtual void RenderRoute(void);
  // Where the marker stands for an entity that asks: its placement.
  virtual QuatVect GetPlacementFor(CEntity *pen);
  // The box and the arrow head in the colour at the placement; an earlier
  // visual is replaced.
  virtual void CreateVisual(const QuatVect &qvPlacement, COLOR col);
  virtual CPathMarkerEntity *GetNextMarker(void) const { return en_henNextMarker.Get(); }
  // Empties the list, then adds this marker, the markers ahead of it along
  // the next links and the markers behind it along the previous links, each
  // way stopping at an empty link or at a marker already listed.
  virtual void CollectRoute(CPathMarkerRoute &aRoute);

private:
  void DeleteVisual(void);
};

// Debug drawing: a solid line from A to B with an arrow head at B whose
// half width and length are given in pixels of the current view. The head
// is left out when B lies behind the near plane or A and B (almost) meet.
void aiDrawArrow(const Vector3f &vA, const Vector3f &vB, FLOAT fHeadWidth, FLOAT fHeadLength, COLOR col);
