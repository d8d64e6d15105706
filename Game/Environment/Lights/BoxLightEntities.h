#pragma once
// Two box-shaped lights that give no light of their own and do not step:
// the light streaks source, whose streaks light source marks the box (back
// from its placement along -Z) where light streaks show in its modulating
// colour, and the ambient light modulator, whose modulator scales the
// ambient light of everything in its box (centred on its placement),
// optionally following an animator. Each shows an editor preview under
// its light source and may hang from a part of a parent entity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAmbientModulator;
class CGenericAnimator;
class CStreaksLightSource;

class CStreaksSourceProperties : public CBaseProperties {
public:
  COLOR ep_colModulator = 0x00FFFFFFUL;  // "Modulator"
  FLOAT ep_fSizeX = 100.0f;              // "Width"
  FLOAT ep_fSizeY = 100.0f;              // "Height"
  FLOAT ep_fSizeZ = 100.0f;              // "Depth"
  IDENT ep_idParentPart;                 // "Parent part"

  CDataType *mdGetDataType(void) const override;
  // Sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // Script: kept in every build of the world.
  BOOL IsImportant(void);
};

class CStreaksSourceEntity : public CBaseEntity {
public:
  CStreaksLightSource *en_pls = nullptr;  // owned, with the preview cone under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  ~CStreaksSourceEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void OrderForIteration(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The influence box.
  void RenderDebugTranslucent3D(void) override;
};

class CAmbientModulatorProperties : public CBaseProperties {
public:
  FLOAT ep_fModulator = 1.0f;                   // "Modulator"; at least 0
  FLOAT ep_fSizeX = 5000.0f;                    // "Width"
  FLOAT ep_fSizeY = 1000.0f;                    // "Height"
  FLOAT ep_fSizeZ = 5000.0f;                    // "Depth"
  IDENT ep_idParentPart;                        // "Parent part"
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;  // "Animator" of the factor

  CAmbientModulatorProperties() = default;
  CAmbientModulatorProperties(const CAmbientModulatorProperties &) = delete;
  CAmbientModulatorProperties &operator=(const CAmbientModulatorProperties &) = delete;
  ~CAmbientModulatorProperties() override;
  CDataType *mdGetDataType(void) const override;
  // The modulator and sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  // Script: kept in every build of the world.
  BOOL IsImportant(void);
};

class CAmbientModulatorEntity : public CBaseEntity {
public:
  CAmbientModulator *en_pls = nullptr;  // owned, with the preview box under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  ~CAmbientModulatorEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The modulator raised to at least 0 (written back) into the light source.
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void OrderForIteration(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  // The influence box.
  void RenderDebugTranslucent3D(void) override;
};
