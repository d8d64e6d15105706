#pragma once
// CTeleportEntity and CTeleportPadEntity: a teleport that puts whatever
// activates it (ActivateBy: a detector area's toucher, say) at its pad, and
// the pad, which keeps the placement it was made at. Moving the pad later
// does not change where entities arrive.

#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Handle.h"

class CEditorPrimitiveRenderable;
class CTeleportPadEntity;

class CTeleportPadProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
  // (-2, -2, -2) to (2, 2, 2).
  Box3f GetEditorBox(void) override;
};

class CTeleportProperties : public CBaseProperties {
public:
  Handle<CTeleportPadProperties> ep_hepDestination;

  CDataType *mdGetDataType(void) const override;
  // (-1, -1, -1) to (1, 1, 1).
  Box3f GetEditorBox(void) override;
};

class CTeleportEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // the editor marker and the placement; not saved
  Handle<CTeleportPadEntity> en_henDestination;

  CTeleportEntity() = default;
  CTeleportEntity(const CTeleportEntity &) = delete;
  CTeleportEntity &operator=(const CTeleportEntity &) = delete;
  ~CTeleportEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The destination, when its entity is a pad.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
  // Teleports the activator (without arrival effect) to the pad's stored
  // placement; nothing without a pad or an activator.
  void ActivateBy(CEntity *penActivator) override;
};

class CTeleportPadEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // the editor marker; not saved
  QuatVect en_qvPlacement = QuatVect::Identity();  // where teleported entities arrive

  CTeleportPadEntity() = default;
  CTeleportPadEntity(const CTeleportPadEntity &) = delete;
  CTeleportPadEntity &operator=(const CTeleportPadEntity &) = delete;
  ~CTeleportPadEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A saved arrival placement that cannot be used becomes a usable one.
  void mdPostRead(void) override;
  // A box marker with a cone one unit ahead (-z) that points ahead; the
  // placement is stored for the arrivals.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The marker's placement (the arrivals keep the stored one).
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
};
