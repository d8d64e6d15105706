#pragma once
// Marks around a breaking object: dynamic decals where a ray from each
// placement along its forward axis meets a static model of the level, the
// model's scheme decal for the term and the effect's own decal.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"

class CDFXDecal : public CBaseDFX {
public:
  IDENT dfxs_idDecalGroup = IDENT("DestructionDecal");
  Ptr<CDecalSpawnConfig> dfxs_pdscDecalSpwanConfig;
  IDENT dfxs_idFromScheme;           // a term of the model's decal scheme; empty: none
  FLOAT dfxs_fSprayDistance = 10.0f;

  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Markers at the placements for the editing interface.
  void RenderInEditor(CModelRenderable *pmr) override;
};
