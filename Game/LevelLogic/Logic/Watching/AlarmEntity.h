#pragma once
// CAlarmEntity: a point of the level that level scripts sound. Sounding it
// raises an alarm threat sound from its position, which the brains looking
// for a foe within its heard distance examine; it plays nothing itself.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAlarmProperties : public SBaseProperties {
public:
  FLOAT ep_fHeardDistance = 100.0f;

  CDataType *mdGetDataType(void) const override;
  // A distance that is no finite number takes the default.
  void mdPostRead(void) override;
};

class CAlarmEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // the editor marker and the placement
  FLOAT en_fHeardDistance = 100.0f;

  CAlarmEntity() = default;
  CAlarmEntity(const CAlarmEntity &) = delete;
  CAlarmEntity &operator=(const CAlarmEntity &) = delete;
  ~CAlarmEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;

  // ---- Script-callable ----
  void EmanateThreatSound(void);
};
