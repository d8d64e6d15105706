#pragma once
// CVQ1EnemyCounterEntity: the enemies still to kill in a wave. Started, it
// publishes the remaining fraction and its icon in the world info, which
// the HUD's bar shows; each trigger counts one enemy off, and the bar goes
// when none is left or the counter is stopped.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CTexture;

class CVQ1EnemyCounterProperties : public SBaseProperties {
public:
  INDEX ep_iCountFrom = 100;
  Ptr<CTexture> ep_ptxBarIcon;

  CDataType *mdGetDataType(void) const override;
  Box3f GetEditorBox(void) override;
};

class CVQ1EnemyCounterEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  INDEX en_iCountFrom = 100;
  INDEX en_iCount = -1;  // enemies left; -1 before the first start
  Ptr<CTexture> en_ptxBarIcon;

  CVQ1EnemyCounterEntity() = default;
  CVQ1EnemyCounterEntity(const CVQ1EnemyCounterEntity &) = delete;
  CVQ1EnemyCounterEntity &operator=(const CVQ1EnemyCounterEntity &) = delete;
  ~CVQ1EnemyCounterEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // A trigger counts one off (starting first when never started), a start
  // starts again from the top, a stop hides the bar.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  void Start(void);
  void CountOff(void);
  void Stop(void);

private:
  // The world info's ratio and icon; a ratio of -1 hides the bar.
  static void Publish(FLOAT fRatio, CTexture *ptxIcon);
};
