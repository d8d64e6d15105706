#pragma once
// The flamer: an automatic weapon that strings its flames into streams.
// Each shot's flame is followed by the next one of the stream, the newest by
// the weapon itself; all its flames stay linked in a list from the newest,
// and the trail under the owner's model draws them. Its weapon index is
// WI_FLAMER, its ammunition AI_NAPALM.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"

class CFlamerProjectileEntity;
class CShaderPreset;

class CFlamerWeaponEntity : public CBaseWeaponEntity, public CFlamerTrailSource {
public:
  Handle<CEntity> en_henLastLaunchedFlamerProjectile;  // newest flame of the stream; null after a release
  Handle<CEntity> en_henProjectileListHead;            // newest flame of all
  Handle<CFlamerTrailRenderable> en_hreFlamerTrailRenderable;  // owned; run time only

  CFlamerWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  // The trail under the owner's model, and what every trail reads of the
  // flamer.
  void OnCreate(CEntityProperties *pep) override;
  void OnAfterRestore(void) override;
  void OnDelete(void) override;
  BOOL HasLoopingFireSound(void) override { return TRUE; }
  // The next shot starts a new stream.
  void FireReleased(void) override;
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;

  // The flame fired just after the one given, null for the newest.
  CFlamerFlame *GetNewerFlame(const CFlamerFlame *pff) const;
  // ---- The weapon as its trail walks it: its oldest flame first ----
  CFlamerFlame *GetFirstFlame(void) const override;
  Vector3f GetFirePosition(void) const override;

private:
  void CreateTrail(void);
};

class CFlamerWeaponParams : public CBaseWeaponParams {
public:
  CParticleEffectTexture ngwp_petTrailParticlesTexture;
  Ptr<CShaderPreset> ngwp_pspTrailParticlesMaterial;
  CGradient ngwp_grTrailParticleColorGradient;

  CDataType *mdGetDataType(void) const override;
  // Values the weapon cannot act on take this class's defaults.
  void mdPostRead(void);
};

class CFlamerWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CFlamerWeaponRenderingParams : public CBaseWeaponRenderingParams {
public:
  CDataType *mdGetDataType(void) const override;
};
