#pragma once
// CConversionHolderEntity: keeps, in its placed record, a text of
// properties a world carries for a later conversion. The running game never
// reads the text; the entity shows only a marker standing on its placement.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CConversionHolderProperties : public SBaseProperties {
public:
  CString ep_strProperties;

  CDataType *mdGetDataType(void) const override;
  Box3f GetEditorBox(void) override;
};

class CConversionHolderEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // the editor marker and the placement

  CConversionHolderEntity() = default;
  CConversionHolderEntity(const CConversionHolderEntity &) = delete;
  CConversionHolderEntity &operator=(const CConversionHolderEntity &) = delete;
  ~CConversionHolderEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // The marker's placement; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
};
