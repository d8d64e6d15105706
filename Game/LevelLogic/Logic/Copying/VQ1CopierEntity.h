#pragma once
// CVQ1CopierEntity: spawns copies of a placed template. When the level
// starts it keeps a private copy of the template's properties; every
// trigger creates one more entity from that copy at the copier's own
// placement. The template itself stays in the level untouched.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CVQ1CopierProperties : public SBaseProperties {
public:
  Handle<CEntityProperties> ep_hepTarget;
  // The template's copy shown while editing; owned, never saved or copied.
  CEntityProperties *ep_pepTargetCopy = nullptr;
  BOOL ep_bSpawnEffect = TRUE;
  BOOL ep_bTelefrag = FALSE;  // stored and edited only

  CVQ1CopierProperties() = default;
  CVQ1CopierProperties(const CVQ1CopierProperties &) = delete;
  CVQ1CopierProperties &operator=(const CVQ1CopierProperties &) = delete;
  ~CVQ1CopierProperties() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetEditorBox(void) override;
  // Drops the editing copy.
  void ClearTargetCopy(void);
};

class CVQ1CopierEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement
  SBaseProperties *en_pepTarget = nullptr;    // the copy spawned from; owned, not saved
  BOOL en_bSpawnEffect = TRUE;

  CVQ1CopierEntity() = default;
  CVQ1CopierEntity(const CVQ1CopierEntity &) = delete;
  CVQ1CopierEntity &operator=(const CVQ1CopierEntity &) = delete;
  ~CVQ1CopierEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // Takes fresh copies of the template and follows the copier's parent.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A copy the game's spawn flags filter out is dropped: nothing spawns.
  void CheckSpawnFlags(void) override;
  // A restored game holds the copier's properties but not its copy: the
  // copy is made again from the template they name.
  void OnAfterRestore(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  // Level logic: every client has it, wherever its player stands.
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override {}
  // A trigger creates one entity from the copy at the copier's placement.
  INDEX HandleEvent(const CEntityEvent &ee) override;

private:
  void DeleteTarget(void);
  // Drops the copy when the running game's spawn flags filter it out.
  void DropFilteredTarget(void);
};
