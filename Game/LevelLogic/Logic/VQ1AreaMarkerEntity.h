#pragma once
// CVQ1AreaMarkerEntity: a placed box with an editor marker and no behaviour
// of its own; other content reads the box from its properties.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CVQ1AreaMarkerProperties : public SBaseProperties {
public:
  Box3f ep_boxArea = Box3f(0, 0, 0, 10, 10, 10);

  CDataType *mdGetDataType(void) const override;
  Box3f GetEditorBox(void) override;
};

class CVQ1AreaMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved

  CVQ1AreaMarkerEntity() = default;
  CVQ1AreaMarkerEntity(const CVQ1AreaMarkerEntity &) = delete;
  CVQ1AreaMarkerEntity &operator=(const CVQ1AreaMarkerEntity &) = delete;
  ~CVQ1AreaMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override;
};
