#pragma once
// A placed formation marker: it keeps its own copy of the formation of its
// properties and stands where it was placed at initialisation. Spawners
// place what they spawn on its slots; markers formations share slots out
// among such markers. The editor visual is a cube with an arrow along the
// marker's facing and the formation's visual below it.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CFormation;

#define FORMATION_MARKER_COLOR 0xFFFFFFFFUL
#define FORMATION_MARKER_CUBE_SIZE 1.0f
#define FORMATION_MARKER_CUBE_RAISE 0.5f
#define FORMATION_MARKER_ARROW_KIND PRT_CONE
#define FORMATION_MARKER_ARROW_OFFSET_Z (-1.1f)
#define FORMATION_MARKER_ARROW_PITCH (-1.5707964f)
// The debug arrows: head sizes in pixels and colours.
#define FORMATION_MARKER_ARROW_HEAD_WIDTH 3.0f
#define FORMATION_MARKER_ARROW_HEAD_LENGTH 5.0f
#define FORMATION_MARKER_PATH_ARROW_COLOR 0xFFBFBFFFUL
#define FORMATION_MARKER_LINK_ARROW_COLOR 0xFFFFFFFFUL

class CFormationMarkerProperties : public CBaseProperties {
public:
  CFormation *ep_pfFormation = nullptr;  // owned

  CFormationMarkerProperties() = default;
  CFormationMarkerProperties(const CFormationMarkerProperties &) = delete;
  CFormationMarkerProperties &operator=(const CFormationMarkerProperties &) = delete;
  ~CFormationMarkerProperties() override;
  CDataType *mdGetDataType(void) const override;
};

class CFormationMarkerEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;     // owned, not saved; the cube
  Handle<CEditorPrimitiveRenderable> en_hreDir;  // owned, not saved; the arrow below the cube
  CFormation *en_pfFormation = nullptr;          // owned copy of the properties' formation
  QuatVect en_qvOriginalPlacement = QuatVect::Identity();

  CFormationMarkerEntity() = default;
  CFormationMarkerEntity(const CFormationMarkerEntity &) = delete;
  CFormationMarkerEntity &operator=(const CFormationMarkerEntity &) = delete;
  ~CFormationMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Keeps the properties' placement, copies their formation and shows it
  // with no slots.
  void OnCreate(CEntityProperties *pep) override;
  // Copies the formation again (a markers formation links its markers)
  // and shows the new copy.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // Aspects of other entities hung below the visual are let go; the visual
  // goes.
  void OnDelete(void) override;
  // The placement at initialisation.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;

  // The cube, the arrow and the formation's visual with that many slots;
  // an earlier visual is replaced.
  virtual void CreateVisual(INDEX ctSlots);
  // Debug arrows: to the nearest path marker, and along every link between
  // the properties reachable from the marker's own.
  virtual void RenderDebug(void);
  // The world information's translucent debug pass reaches the arrows here.
  void RenderDebugTranslucent3D(void) override { RenderDebug(); }

private:
  void DeleteVisual(void);
  void TakeFormation(CEntityProperties *pep);
};

// The properties reachable from the record over the current world's links
// between properties, either way, each once, depth first (links from a
// record before links to it).
void frmCollectLinkedProperties(CEntityProperties *pep, CDynamicContainer<CEntityProperties> &cepOut);
