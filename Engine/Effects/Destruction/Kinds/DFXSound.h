#pragma once
// A one-shot sound at every placement of a breaking object; only the first
// destruction of a cascade sounds, so a chain of breaks is heard once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Sound/Resources/BaseSound.h"

class CDFXSound : public CBaseDFX {
public:
  Ptr<CBaseSound> dfxs_pbsSound;
  FLOAT dfxs_fVolume = 1.0f;
  FLOAT dfxs_fPitch = 1.0f;
  FLOAT dfxs_fRndPitch = 0.05f;
  FLOAT dfxs_fHotSpot = 10.0f;
  FLOAT dfxs_fFallOff = 100.0f;
  INDEX dfxs_iConeAngle = 360;
  INDEX dfxs_iSoftAngle = 360;
  FLOAT dfxs_fConeVolume = 1.0f;
  ULONG dfxs_ulSoundFlags = 2;  // SndFlags: SCF_3D
  BOOL dfxs_bShowRange = FALSE;

  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Markers at the placements for the editing interface.
  void RenderInEditor(CModelRenderable *pmr) override;
};
