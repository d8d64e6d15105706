#pragma once
// CExplosionParticleEffect: an explosion of six parts, each a closed-form
// function of the effect's age: a flash, flares, a core, fireballs, smoke
// and debris. Each frame the instance's particle list is filled anew and
// drawn in its drawing order.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

// The parts an explosion shows (epe_efVisible).
enum ExplosionFlags : ULONG {
  EF_FLASH = 0x02,
  EF_FLARES = 0x04,
  EF_CORE = 0x08,
  EF_DEBRIS = 0x10,
  EF_FIREBALLS = 0x20,
  EF_SMOKE = 0x40,
};

class CExplosionFlashParams {
public:
  FLOAT efp_fFadeInDuration = 0.3f;
  FLOAT efp_fFadeOutDuration = 0.1f;
  FLOAT efp_fMaxSize = 100.0f;
};

class CExplosionFlaresParams {
public:
  INDEX efp_ctFlares = 20;
  Vector2f efp_vSize = Vector2f(0.2f, 2.0f);
  FLOAT efp_fStartFadeOut = 0.1f;
  FLOAT efp_fFadeOutDuration = 0.35f;
  FLOAT efp_fMaxStartTime = 0.2f;
};

class CExplosionCoreParams {
public:
  INDEX ecp_ctParticles = 15;
  FLOAT ecp_fSize = 1.0f;
  FLOAT ecp_fStartFadeOut = 0.5f;
  FLOAT ecp_fFadeOutDuration = 1.0f;
  FLOAT ecp_fMinInitVel = 0.1f;
  FLOAT ecp_fMaxInitVel = 3.0f;
  FLOAT ecp_fDecay = 3.0f;
};

// Fireballs and smoke: particles that start late, spread, slow and grow.
class CExplosionExpandParams {
public:
  INDEX eep_ctParticles = 40;
  FLOAT eep_fStartTime = 0.1f;
  FLOAT eep_fStartFadeOut = 0.4f;
  FLOAT eep_fFadeOutDuration = 1.5f;
  Vector2f eep_vInitSize = Vector2f(0.1f, 0.5f);
  FLOAT eep_fDecay = 4.0f;
  FLOAT eep_fMinInitVel = 1.0f;
  FLOAT eep_fMaxInitVel = 3.0f;
};

class CExplosionDebrisParams {
public:
  INDEX edp_ctParticles = 20;
  FLOAT edp_fLifeTime = 2.5f;
  FLOAT edp_fMinInitVel = 5.0f;
  FLOAT edp_fMaxInitVel = 15.0f;
  FLOAT edp_fDecay = 1.0f;
  FLOAT edp_fSize = 0.2f;
};

class CExplosionParticle {
public:
  Vector3f ep_vPos = Vector3f(0, 0, 0);
  Vector3f ep_vDirY = Vector3f(0, 1, 0);  // its up direction in the view
  Vector2f ep_vSize = Vector2f(0, 0);
  INDEX ep_iTexturePart = 0;
  COLOR ep_colColor = 0;
};

class CExplosionParticleEffectInstance : public CParticleEffectInstance {
public:
  CStaticStackArray<CExplosionParticle> epei_aepParticles;
  CStaticStackArray<INDEX> epei_aiSortedParticles;  // the drawing order

  CExplosionParticleEffectInstance();
  CDataType *mdGetDataType(void) const override;
  // Both arrays grow by one more than the parts' counts; the order holds
  // 0, 1, ... up to that count.
  void Initialize(CParticleEffect &pe, const Box3f &boxAbs) override;
  void Clear(void) override;
  // Appends one particle and its place in the drawing order.
  void AddParticle(const Vector3f &vPos, const Vector3f &vDirY, const Vector2f &vSize, INDEX iTexturePart, COLOR col);
  // Orders the particles back to front along the view direction -vViewZ;
  // particles at equal depth keep their order.
  void SortParticles(const Vector3f &vViewZ);
};

// The view an explosion is drawn for: its right, up and third axes in
// world space (the rows of the view rotation).
struct SExplosionView {
  Vector3f ev_vRight = Vector3f(1, 0, 0);
  Vector3f ev_vUp = Vector3f(0, 1, 0);
  Vector3f ev_vZ = Vector3f(0, 0, 1);
};

class CExplosionParticleEffect : public CParticleEffect {
public:
  CExplosionFlashParams epe_efpFlash;
  CExplosionFlaresParams epe_efpFlares;
  CExplosionCoreParams epe_ecpCore;
  CExplosionExpandParams epe_eepFireball;
  CExplosionExpandParams epe_eepSmoke;
  CExplosionDebrisParams epe_edpDebris;
  Vector3f epe_vWindVelocity = Vector3f(-0.5f, 0.0f, 0.0f);
  ULONG epe_efVisible = EF_FLASH | EF_FLARES | EF_CORE | EF_DEBRIS | EF_FIREBALLS | EF_SMOKE;  // ExplosionFlags
  INDEX epe_iRndGen = 0;  // each new explosion draws its own

  // A new explosion draws its random base from the global generator.
  CExplosionParticleEffect();
  CDataType *mdGetDataType(void) const override;
  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  // The particles of the instance's list.
  INDEX GetParticleCount(CParticleEffectInstance &pei) override;

  // The flash at an age: growing to its full size (times the stretch) over
  // fade-in and fade-out, fading in to white and out again; nothing after.
  void AddFlash(CExplosionParticleEffectInstance &epei, const Vector3f &vPos, const Vector3f &vViewY, FLOAT fAge,
                FLOAT fStretch) const;
  // Flares reaching out from the centre, each from its own start time.
  void AddFlares(CExplosionParticleEffectInstance &epei, const Vector3f &vPos, FLOAT fAge, FLOAT fStretch) const;
  // The core: slowing particles drifting with the wind, fading together.
  void AddCore(CExplosionParticleEffectInstance &epei, const Vector3f &vPos, const Vector3f &vViewY, FLOAT fAge,
               FLOAT fStretch) const;
  // Fireballs or smoke: late particles that spread, slow, grow and spin
  // along the screen, drawn with a texture part from a random offset.
  void AddExpanding(CExplosionParticleEffectInstance &epei, const CExplosionExpandParams &eep, INDEX iTexturePart,
                    INDEX iRndOffset, const Vector3f &vPos, const SExplosionView &ev, FLOAT fAge,
                    FLOAT fStretch) const;
  // Debris falling under gravity until its life time, without fading.
  void AddDebris(CExplosionParticleEffectInstance &epei, const Vector3f &vPos, const Vector3f &vViewY, FLOAT fAge,
                 FLOAT fStretch) const;
  // Every visible part at an age into the instance's list (emptied first).
  void FillParticles(CExplosionParticleEffectInstance &epei, const Vector3f &vPos, const SExplosionView &ev,
                     FLOAT fAge, FLOAT fStretch) const;
  // The explosion's texture atlas as the current frame table.
  static void SetExplosionFrames(void);
};
