/*
 * Makes the surface material that answers bullet hits, and the limits on the decals left behind.
 * The material is reached through smpHitMaterial, which builds the painted texture, its blended
 * shader, the decal settings and the scheme once per file and later finds the result by name.
 * Sparks are a separate step: smpAddHitSparks hangs a particle scheme on a material that already
 * exists, so a file without particles still gets holes. Each object made for a file is given an ID
 * in it so that the references between them stay within that file.
 */
#include "tools/SampleLevel/Surfaces/SampleHitMarks.h"
#include "tools/SampleLevel/Effects/SampleEffects.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Game/Materials/JorrMaterial.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The key smpHitMaterial both looks up and assigns; were the two to differ, each call would build
// another material.
constexpr const char *smp_strHitMaterial = "Material.Hits";
// A hole of a few centimetres in a scorched rim, 20 cm across in all: it
// shows from the distances a player shoots at.
constexpr FLOAT smp_fBulletHoleSize = 0.2f;

// A dark hole in the middle of a ring of cracks and soot that fades out to
// the edge of the picture; the rest of it is clear.
CStaticTexture *NewBulletHoleTexture(void) {
  constexpr INDEX iSize = 64;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      // Texel centres map to -1..1 on both axes: column 0 gives about -0.984 and column 63 about
      // 0.984, so the picture is symmetric about its middle.
      const FLOAT fX = (x + 0.5f) / iSize * 2.0f - 1.0f, fY = (y + 0.5f) / iSize * 2.0f - 1.0f;
      const FLOAT fR = std::sqrt(fX * fX + fY * fY);
      // The absolute cosine of 3.5 times the angle peaks seven times in a full turn, giving seven
      // spokes, and it meets itself without a seam where atan2 jumps from pi to -pi. The 16th
      // power thins them: a cosine of 0.9 drops to about 0.19.
      const FLOAT fCracks = std::pow(std::fabs(std::cos(std::atan2(fY, fX) * 3.5f)), 16.0f);
      FLOAT fGrey, fAlpha;
      // A radius of 0.3 on a decal 20 cm across makes a hole 6 cm wide.
      if (fR < 0.3f) {
        fGrey = 0.03f;
        fAlpha = 1.0f;
      } else {
        // Soot fading out, cracks reaching further.
        const FLOAT fSoot = std::clamp((0.9f - fR) / 0.6f, 0.0f, 1.0f);
        // Halfway out on a spoke, at radius 0.6, soot is 0.5 and the crack 0.57, so the alpha is
        // 0.51 from the crack and the grey 0.125. Past 0.9 only cracks remain, and from 1.0 on
        // both are zero, which leaves the corners clear.
        const FLOAT fCrack = fCracks * std::clamp((1.0f - fR) / 0.7f, 0.0f, 1.0f);
        fAlpha = std::max(fSoot * 0.9f, fCrack * 0.9f);
        fGrey = 0.05f + 0.15f * (1.0f - fSoot);
      }
      const UBYTE ubGrey = (UBYTE)(fGrey * 255.0f), ubAlpha = (UBYTE)(std::clamp(fAlpha, 0.0f, 1.0f) * 255.0f);
      aul[(size_t)(y * iSize + x)] = colFromRGBA(ubGrey, ubGrey, ubGrey, ubAlpha);
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iSize, iSize, TXF_RGBA8, TXF_MIPMAPS);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// The scheme whose "BulletHit" leaves a bullet hole, turned at random.
CDecalScheme *NewBulletHoleScheme(CResourceFile *prf) {
  CShaderPreset *psp = smpNewBlendedMaterial(prf, "Material.BulletHole", NewBulletHoleTexture());
  // The null passes up through smpHitMaterial to its caller.
  if (psp == nullptr) return nullptr;
  CDecalConfig *pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  pdc->dc_vSize = Vector2f(smp_fBulletHoleSize, smp_fBulletHoleSize);
  pdc->dc_idTextureUVMap = IDENT("Default");
  pdc->dc_pspShader = psp;
  prf->AssignResourceID(pdc, -1);
  CDecalSpawnConfig *pdsc = new (mdTypeOf<CDecalSpawnConfig>()) CDecalSpawnConfig;
  pdsc->dsc_pdcDecal = pdc;
  // Holes come out between 16 and 24 cm across.
  pdsc->dsc_fMinSizeMultiplier = 0.8f;
  pdsc->dsc_fMaxSizeMultiplier = 1.2f;
  prf->AssignResourceID(pdsc, -1);
  CDecalScheme *pds = new (mdTypeOf<CDecalScheme>()) CDecalScheme;
  CDecalInScheme &dis = pds->ds_asdDecals.Push();
  dis.dis_idTerm = IDENT("BulletHit");
  // The term has a single candidate, so the pick among weighted decals has no alternative.
  dis.dis_awdisWeightedDecals.Push().wdis_pdscDecalSpawner = pdsc;
  prf->AssignResourceID(pds, -1);
  return pds;
}

}  // namespace

CJorrMaterial *smpHitMaterial(CResourceFile *prf) {
  if (prf == nullptr) return nullptr;
  // The cast is unchecked, so nothing but a CJorrMaterial may carry this name in the file.
  if (CResource *pres = prf->GetResourceByName(smp_strHitMaterial).Get()) return static_cast<CJorrMaterial *>(pres);
  CDecalScheme *pds = NewBulletHoleScheme(prf);
  // No material has been named yet at this point, so a later call tries again from the start.
  if (pds == nullptr) return nullptr;
  CJorrMaterial *pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pjm->sm_pssDecalScheme = pds;
  prf->AssignResourceID(pjm, -1);
  pjm->rs_idName = IDENT(smp_strHitMaterial);
  return pjm;
}

void smpAddHitSparks(CResourceFile *prf, CJorrMaterial *pjm, CShaderPreset *pspParticles) {
  // Sparks are optional: with an argument missing, the material keeps whatever particle scheme it
  // had.
  if (prf == nullptr || pjm == nullptr || pspParticles == nullptr) return;
  // The sparks, fewer, smaller and shorter-lived: a spit off the surface.
  CEffect *pef = smpNewSparksEffect(pspParticles);
  pef->ef_fEffectLifeTime = 0.8f;
  pef->ef_boxInitialBoundingBox = Box3f(-1, -1, -1, 1, 1, 1);
  // Needs at least one particle effect in the effect. If the first is of another kind, only the
  // lifetime and box above are changed, and the effect is still used.
  if (auto *pmpe = dynamic_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[0])) {
    pmpe->pe_strName = "HitSparks";
    // Drawn alone: the level's particle preset names no texture that a
    // batch of sparks could share.
    pmpe->pe_bBatched = FALSE;
    pmpe->pe_ctMaxEmitCount = 16;
    CMachineParticleEffectLife &mpel = pmpe->mpe_mpelEffectLife;
    // Sixteen sparks at 200 a second take 0.08 s, and the longest-lived then last 0.4 s more, well
    // within the effect's 0.8 s.
    mpel.mpel_ghEmittingFreq.gh_fValue = 200.0f;
    mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = 0.2f;
    mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 0.4f;
    mpel.mpel_ghEmitVelocityMin.gh_fValue = 1.5f;
    mpel.mpel_ghEmitVelocityMax.gh_fValue = 3.0f;
    mpel.mpel_ghBirthSizeMin.gh_fValue = 0.02f;
    mpel.mpel_ghBirthSizeMax.gh_fValue = 0.05f;
  }
  prf->AssignResourceID(pef, -1);
  CParticleScheme *pps = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pps->ps_apfxisPFX.Push();
  // The same name as the decal scheme's term, so one hit brings both the hole and the sparks.
  pfxis.pfxis_idName = IDENT("BulletHit");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pef;
  prf->AssignResourceID(pps, -1);
  // Replaces any earlier scheme; a second call for the same material builds a new effect and
  // scheme.
  pjm->sm_ppsParticleScheme = pps;
}

CDecalGroupHolder *smpNewDecalGroups(CResourceFile *prf) {
  CDecalGroupHolder *pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  // The count must cover the indices filled below. Each group has its own limit, so many bullet
  // holes don't use up the room for stains.
  pdgh->dgh_adgcGroups.New(2);
  pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT("BulletHit");
  pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 64;
  pdgh->dgh_adgcGroups[1].dgc_idGroupID = IDENT("StainDecals");
  pdgh->dgh_adgcGroups[1].dgc_ctMaxDecals = 32;
  prf->AssignResourceID(pdgh, -1);
  return pdgh;
}
