// What an exploding puppet leaves behind: its "Explode" sound and effect,
// which outlive it, and the range damage around it. Its light goes with it.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Network/NetworkState.h"
#include <cmath>

// Sound and effect become entities of their own, placed where the puppet stands now, so they do
// not depend on it afterwards. Either is skipped when the model's scheme has no "Explode" entry.
void CPuppetEntity::SpawnExplosionSoundAndEffect(void) {
  const QuatVect qvPlacement = GetPlacement();
  FLOAT fHotSpot = 0.0f, fFallOff = 0.0f;
  GetSoundRanges(fHotSpot, fFallOff);
  Ptr<CModelConfiguration> pmc = GetModel();
  if (const CWeightedSound *pws = sndGetSchemeSound(pmc.Get(), IDENT("Explode"))) {
    CSoundEffectProperties *psep = new (mdTypeOf<CSoundEffectProperties>()) CSoundEffectProperties;
    psep->SetPlacement(qvPlacement);
    psep->ep_pbsSound = pws->ws_pbsSound;
    psep->ep_fVolume = pws->ws_fVolume;
    psep->ep_fPitch = pws->ws_fPitch;
    // The sound itself comes from the scheme, but how far it carries is set by the puppet's own
    // GetSoundRanges.
    psep->ep_fHotSpot = fHotSpot;
    psep->ep_fFallOff = fFallOff;
    psep->CreateEntity();
    obDeleteObject(psep);
  }
  if (const CWeightedPFXInScheme *pwpfxis = pfxGetSchemeEffect(pmc.Get(), IDENT("Explode"))) {
    CParticleEffectProperties *ppep = new (mdTypeOf<CParticleEffectProperties>()) CParticleEffectProperties;
    ppep->SetPlacement(qvPlacement);
    ppep->ep_pefEffect = pwpfxis->wpfxis_pefEffect;
    ppep->ep_fStretch = GetEffectStretch();
    ppep->ep_bSpawnedEffect = TRUE;
    ppep->CreateEntity();
    obDeleteObject(ppep);
  }
}

void CPuppetEntity::InflictExplosionDamage(void) {
  // A network client deals no damage of its own here; it only shows the sound and effect.
  if (netIsClient()) return;
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  const CPuppetDeathParams &pdp = ppp->pp_pdpDeath;
  // The negated test also refuses a NaN amount. The limit below is the largest float under 2 to
  // the power 31, and a conversion from beyond the range of a signed 32-bit integer would be
  // undefined. An ordinary 250.7 is cut to 250.
  if (!(pdp.pdp_fExplosionDamage > 0.0f)) return;
  // Content may ask for more than any hit can carry.
  const SLONG slDamage = pdp.pdp_fExplosionDamage >= 2147483520.0f ? DMG_KILL_AMOUNT : (SLONG)pdp.pdp_fExplosionDamage;
  CDamageInflictor di;
  // The blast names the puppet as its inflictor, so the puppet must still exist here; Explode
  // therefore calls this before OnShutDown.
  di.di_henInflictor = Handle<CEntity>(this);
  InflictRangeDamage(di, nullptr, TRUE, this, slDamage, DMT_EXPLOSION, IDENT(), pdp.pdp_fExplosionHotSpot,
                     pdp.pdp_fExplosionFallOff, pdp.pdp_fExplosionForceImpulse, pdp.pdp_fExplosionForceImpulseUpRatio);
}
