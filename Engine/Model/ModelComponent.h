#pragma once
// The model component of an entity: its model's aspect and, for a model
// with physical parts, the mechanism built from it. Other entities attach
// to its parts by name (CParentingComponent).

#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Aspects/EntityComponent.h"

class CAspect;
class CMechanism;

class CModelComponent : public CEntityComponent {
public:
  CAspect *mc_pasAspect = nullptr;            // the model's own aspect
  CMechanism *mc_pmchMechanism = nullptr;     // none for a model without parts

  CDataType *mdGetDataType(void) const override;
  // The aspect of the mechanism's part of that name (the first part for the
  // empty name); the component's own aspect when there is no mechanism or
  // no such part.
  CAspect *GetMechanismPartAspect(const IDENT &idPart) const;
};
