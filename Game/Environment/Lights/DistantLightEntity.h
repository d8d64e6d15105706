#pragma once
// The distant light (the sun): a light source shining along the light's -Z
// axis over the light-influence box, shadowing through a shadow volume of
// its own size. Aimed at a target, from the sun's position of a date and
// place or from where it is placed; the aimed placement is written into
// the properties.

#include "Game/Environment/Lights/LightFrame.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CDistantLightSource;
class CGenericAnimator;
class CSunLocator;

class CDistantLightProperties : public SBaseProperties {
public:
  Color3f ep_vcolDiffuse = Color3f(1, 1, 1);          // "Color"
  FLOAT ep_fSizeX = 100.0f;                             // "Shadow width"
  FLOAT ep_fSizeY = 100.0f;                             // "Shadow height"
  FLOAT ep_fSizeZ = 100.0f;                             // "Shadow depth"
  Box3f ep_boxLightInfluence = Box3f(-5000, -250, -5000, 5000, 750, 5000);  // "Light influence"
  LightType ep_ltLightType = LT_DYNAMIC_AND_LIGHTMAP;   // "Light type"
  IDENT ep_idParentPart;                                // "Parent part"
  CSunLocator *ep_pslSunLocator = nullptr;              // "Sun locator", owned
  FLOAT ep_fDistanceFromTarget = 100.0f;                // "Distance from target"
  Handle<CEntityProperties> ep_hepTarget;               // "Target"
  CString ep_strInitialSectorList;                      // "Initial sectors"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;          // "Animator"

  // Names the light "Sun".
  CDistantLightProperties();
  CDistantLightProperties(const CDistantLightProperties &) = delete;
  CDistantLightProperties &operator=(const CDistantLightProperties &) = delete;
  ~CDistantLightProperties() override;
  CDataType *mdGetDataType(void) const override;
  // A light type outside -1 .. 3 takes the default; FLOATs that are no
  // numbers take their defaults.
  void mdPostRead(void) override;
  // The cube from -0.5 to 0.5.
  Box3f GetEditorBox(void) override;
  // The shadow volume's width, height and depth.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // Always.
  BOOL IsImportant(void) override;
};

class CDistantLightEntity : public SBaseEntity {
public:
  CDistantLightSource *en_pls = nullptr;  // owned, with the shadow buffer and the preview under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  ~CDistantLightEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  // A read world's light joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void OrderForIteration(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The light-influence box and the shadow box.
  void RenderDebugTranslucent3D(void) override;

private:
  void Build(CDistantLightProperties *pdlp);
};

// Puts each axis of the box in order (the smaller value as its minimum).
Box3f lgtOrderedBox(const Box3f &box);
