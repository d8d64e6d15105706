#pragma once
// CVQ1MessageHolderEntity: an assistant message placed in a level. While
// active, each trigger gives it to the player who caused the trigger (or
// the closest one); players near enough may also analyse it with the use
// key, which reads its activity and distance.

#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CVQ1MessageHolderProperties : public SBaseProperties {
public:
  Ptr<COrvantaMessageData> ep_pomdMessage;
  BOOL ep_bActive = TRUE;
  FLOAT ep_fDistance = 2.0f;
  Handle<CVQ1MessageHolderProperties> ep_hepNext;

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1MessageHolderEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  // Where it was placed, kept so that the marker can be made again when the
  // entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();
  Ptr<COrvantaMessageData> en_pomdMessage;
  BOOL en_bActive = TRUE;  // replicated
  FLOAT en_fDistance = 2.0f;  // the largest distance it is analysed from
  Handle<CVQ1MessageHolderEntity> en_henNext;  // stored for the level's use only

  CVQ1MessageHolderEntity() = default;
  CVQ1MessageHolderEntity(const CVQ1MessageHolderEntity &) = delete;
  CVQ1MessageHolderEntity &operator=(const CVQ1MessageHolderEntity &) = delete;
  ~CVQ1MessageHolderEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A holder read from a file gets its marker at the kept placement.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  void GetBoundingBox(Box3f &boxBounds) const override;
  // Activation and deactivation switch it; a trigger while active gives the
  // message (with flag 1), every time.
  INDEX HandleEvent(const CEntityEvent &ee) override;
};
