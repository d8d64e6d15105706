#pragma once
// CNavigationalBeaconEntity: a placed point the player is guided to. Scripts
// switch beacons on; the HUD shows the active ones of the world info's list
// (CWorldInfoEntity::en_cenNavBeacons), and the chapter save keeps their
// state. The beacon stands where its editor box stands.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

// The look of the editor box.
#define NAVIGATIONAL_BEACON_KIND PRT_BOX
#define NAVIGATIONAL_BEACON_SIZE 1.0f
#define NAVIGATIONAL_BEACON_COLOR 0xFFFFFF00UL

class CNavigationalBeaconProperties : public SBaseProperties {
public:
  BOOL ep_bDirectionOnly = FALSE;  // the HUD shows only the direction to the beacon

  CDataType *mdGetDataType(void) const override;
};

class CNavigationalBeaconEntity : public SBaseEntity {
public:
  // Owned and saved with the beacon: a beacon read or copied without
  // properties stands only where its box stands.
  Handle<CEditorPrimitiveRenderable> en_hre;
  BOOL en_bDirectionOnly = FALSE;
  BOOL en_bActive = FALSE;

  ~CNavigationalBeaconEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Takes the properties' switch, starts switched off and makes the box at
  // the properties' placement (at the identity without them).
  void OnCreate(CEntityProperties *pep) override;
  // The box goes, and the world info lists the beacon no more.
  void OnDelete(void) override;
  // The box's placement; without a box the identity, with an info line.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  // Relevant at any distance.
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }

  // Script-callable: switches this beacon on; the others stay as they are.
  void AddBeacon(void);
  // Script-callable: switches every beacon of the world info's list off,
  // then this one on.
  void SetCurrentBeacon(void);

private:
  void DeleteVisual(void);
};
