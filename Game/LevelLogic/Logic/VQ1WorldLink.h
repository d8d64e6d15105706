#pragma once
// CVQ1WorldLinkEntity: ends a first-episode level. Triggered, it asks the
// running game to change over to the world it names; the same request
// serves the chapters that name a next level.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CVQ1WorldLinkProperties : public SBaseProperties {
public:
  CString ep_strWorld;  // the world file to go to

  CDataType *mdGetDataType(void) const override;
  Box3f GetEditorBox(void) override;
};

class CVQ1WorldLinkEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  CString en_strWorld;  // the world to go to

  CVQ1WorldLinkEntity() = default;
  CVQ1WorldLinkEntity(const CVQ1WorldLinkEntity &) = delete;
  CVQ1WorldLinkEntity &operator=(const CVQ1WorldLinkEntity &) = delete;
  ~CVQ1WorldLinkEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // A trigger requests the change; every other event is ignored.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // Asks the running game to change over to the world file: nothing for an
  // empty name; a name that is no content path (world files come from
  // strangers) is refused with an error naming it. Without a simulation
  // the code guard reports, once for the program's run.
  static void RequestWorldChange(const CString &strWorld);
};
