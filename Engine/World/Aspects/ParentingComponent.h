#pragma once
// The parenting component attaches an aspect of its owner to a part of
// another entity (the parent named in the owner's properties), so that the
// owner follows that part.
//
//   pco->SetOwner(pen);
//   pco->eco_pasAttachedAspect = pasOwn;
//   pco->InitializeFromProperties(pbp);   // reads the parent and the part
//   pco->Attach();                         // FALSE: parent or part missing

#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Aspects/EntityComponent.h"

class CAspect;

class CParentingComponent : public CEntityComponent {
public:
  Handle<CEntity> eco_henParent;
  IDENT eco_idParentPart;                 // empty: the parent's main part
  CAspect *eco_pasAttachedAspect = nullptr;  // the owner's aspect to attach

  CDataType *mdGetDataType(void) const override;
  // Both read the parent and the part from the properties.
  void InitializeFromProperties(CBaseProperties *pbpOwner) override;
  void UpdateFromProperties(CBaseProperties *pbpOwner) override;

  // eco_henParent becomes the entity of the properties' "ep_pepParent" (none
  // without one) and eco_idParentPart their "ep_idParentPart" (empty without
  // one).
  void ReadProperties(CBaseProperties *pbpOwner);
  // Attaches eco_pasAttachedAspect to the parent's part; FALSE, changing
  // nothing, when the parent is gone or has no such part.
  BOOL Attach(void);
};
