// The flame, boss-body and player-appearing renderables: sprites over the
// vertices of the model renderable they hang from.
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Effects/ModelVertexSampling.h"
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>
#include <numbers>

Ptr<CResource> efxLoadFixedResource(CDataType *pdtType, const char *strFile) {
  Ptr<CResource> pres;
  // The fixed names carry the file-name marker.
  resObtainResource(pres, pdtType, 0, FALSE, TRUE, 3, strSkipFileNameMarker(strFile), "");
  return pres;
}

// Gives null when the file yields nothing or a resource of another type; the renderables then keep
// null parameters and their Render returns early.
template<class T> static T *LoadParams(const char *strFile) {
  Ptr<CResource> pres = efxLoadFixedResource(mdTypeOf<T>(), strFile);
  return dynamic_cast<T *>(pres.Get());
}

// ---- shared

CModelRenderable *CVQ1ModelEffectRenderable::GetParentModel(void) const {
  return dynamic_cast<CModelRenderable *>(as_pasParent);
}

// The margin is added at both ends of an axis, so a margin of 0.5 makes the box 1 unit longer in
// each direction.
Box3f CVQ1ModelEffectRenderable::GrownParentBox(FLOAT fMargin) const {
  CModelRenderable *pmr = GetParentModel();
  if (pmr == nullptr) return Box3f(0, 0, 0, 0, 0, 0);
  const Box3f box = pmr->GetBoundingBox();
  return Box3f(box.Min() - Vector3f(fMargin, fMargin, fMargin), box.Max() + Vector3f(fMargin, fMargin, fMargin));
}

// The parent isn't looked at here, so a command can exist without one; that is why each Render
// checks the parent again.
CObjRenCmd *CVQ1ModelEffectRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  return porc;
}

// The sprites of a model effect: identity object matrix, the particle set-up
// of the material with the texture's frame table, drawn at the end.
class CSpriteBatch {
public:
  // Sprites are placed at positions already transformed by the sampling, so the object matrix is
  // set to identity. The set-up comes before any quad is added.
  CSpriteBatch(CShaderPreset *psp, CParticleEffectTexture &pet) {
    if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
    prtSetupParticleEffect(psp, nullptr);
    pet.BuildFrameTable();
  }
  // The quads are drawn when the batch goes out of scope, so they must be added during its
  // lifetime. The Render methods make their early returns before creating one.
  ~CSpriteBatch() { prtRenderParticles(); }
  CSpriteBatch(const CSpriteBatch &) = delete;
  CSpriteBatch &operator=(const CSpriteBatch &) = delete;
};

static FLOAT Seconds(const Time &tm) { return timToSeconds(tm); }
static FLOAT LargestEdge(const Box3f &box) {
  const Vector3f v = box.Size();
  return std::max({v.x, v.y, v.z});
}

// ---- flame

CVQ1FlameRenderingParams::~CVQ1FlameRenderingParams() { obDeleteObject(frp_ghFlameSizeMultiplierOverModelSize); }

// Without a graph the flame sizes in the parameters apply unchanged to models of any size.
FLOAT CVQ1FlameRenderingParams::GetSizeMultiplier(FLOAT fModelSize) const {
  return frp_ghFlameSizeMultiplierOverModelSize != nullptr ? frp_ghFlameSizeMultiplierOverModelSize->Evaluate(fModelSize)
                                                          : 1.0f;
}

CVQ1FlameRenderable::CVQ1FlameRenderable() {
  re_pfrpFlameRenderingParams = LoadParams<CVQ1FlameRenderingParams>(VQ1_FLAME_PARAMS);
  re_tmStart = tim_tmCurrentTime;
  // A seed per renderable lets two flames on similar models differ, while each one keeps its own
  // pattern.
  re_iRndSeed = mthRndL();
  re_mlMirrorLevel = ML_EFFECTS;
}

Box3f CVQ1FlameRenderable::GetBoundingBox(void) const {
  CModelRenderable *pmr = GetParentModel();
  const CVQ1FlameRenderingParams *pfrp = re_pfrpFlameRenderingParams.Get();
  if (pmr == nullptr) return Box3f(0, 0, 0, 0, 0, 0);
  // The margin uses the same multiplier and largest size as Render, so the box follows the model's
  // size along with the flames.
  const FLOAT fMargin = pfrp != nullptr ? pfrp->GetSizeMultiplier(LargestEdge(pmr->GetBoundingBox())) *
                                            pfrp->frp_fMaxFlameSize
                                        : 0.0f;
  return GrownParentBox(fMargin);
}

void CVQ1FlameRenderable::Render(CObjRenCmd *porc) {
  CModelRenderable *pmr = GetParentModel();
  CVQ1FlameRenderingParams *pfrp = re_pfrpFlameRenderingParams.Get();
  CVQ1FlameEntity *penFlame = dynamic_cast<CVQ1FlameEntity *>(as_penOwner);
  if (pmr == nullptr || pfrp == nullptr || penFlame == nullptr || porc == nullptr) return;
  // The offset is set again on each call so that an index gives the same random value in every
  // frame. Without this the flames would jump between sizes and tilts. It has to precede the first
  // random value taken below.
  mthSetRandomTableOffset(re_iRndSeed);
  const Time tmNow = tim_tmCurrentTime;
  const FLOAT fAge = Seconds(tmNow - re_tmStart);
  const FLOAT fSpeed = penFlame->en_fFlamePropagationSpeed;
  const CStaticStackArray<CFlameHitData> &afhp = penFlame->en_cfhdHitPoints;
  const FLOAT fModel = LargestEdge(pmr->GetBoundingBox());
  const FLOAT fFactor = pfrp->GetSizeMultiplier(fModel);
  const FLOAT fMin = pfrp->frp_fMinFlameSize * fFactor, fMax = pfrp->frp_fMaxFlameSize * fFactor;
  CParticleEffectTexture &pet = pfrp->frp_petFlameParticlesTexture;
  CSpriteBatch sb(pfrp->frp_pspFlameParticlesMaterial.Get(), pet);
  // Adds one flame sprite. The callers pass only lives above 0, which keeps the shrink factor
  // positive.
  auto Flame = [&](const Vector3f &vPos, FLOAT fLife, FLOAT fRandom, FLOAT fSizeMin, FLOAT fSizeMax) {
    const INDEX iFrame = pet.GetFrame(fAge, fRandom);
    // One random value per flame sets its frame, size, tilt and the moment it starts to shrink, so
    // these vary together. With a value of 0.5 shrinking starts at 2 s left, and at 1 s left the
    // flame has half its size.
    FLOAT fSize = fSizeMin + fRandom * (fSizeMax - fSizeMin);
    // Dying flames shrink.
    if (2.0f * fRandom + 1.0f > fLife) fSize *= fLife / (2.0f * fRandom + 1.0f);
    // Lifts the sprite so that most of it stands above its point: at size 1 and without tilt it
    // reaches from 0.55 below to 1.45 above.
    const Vector3f vRaised = vPos + Vector3f(0, 0.45f * fSize, 0);
    // The size is half the sprite's side; full bright.
    prtAddParticleQuad(vRaised, 2.0f * fSize, 0.4f * fRandom - 0.2f, iFrame, 0xFFFFFFFFUL, 0xFFFFFFFFUL);
  };
  // With a propagation speed the fire spreads over sampled vertices of the model; without one,
  // flames stay at the hit points alone.
  if (fSpeed > 0.0f) {
    CStaticStackArray<Vector3f> av;
    const INDEX iStart = (INDEX)(mthGetRandomFloatShifted(0) * 10.0f);
    efxSampleModelVertices(pmr, efxSamplingDetail(*porc, pmr->GetModelInstance()->GetStretch()), porc->orc_mObject,
                           iStart, 10, 0.0f, av);
    // The time to cover the body is its largest edge divided by the speed: a model of 2 units at
    // speed 0.5 burns all over after 4 s. The age counts from the making of this renderable, while
    // the remaining life below counts from the flame entity's own start.
    if (fAge >= fModel / fSpeed) {
      // The whole body burns.
      const FLOAT fLife = 7.5f - Seconds(tmNow - penFlame->en_tmStart);
      if (fLife > 0.0f) {
        for (INDEX i = 0; i < av.Count(); i++) Flame(av[i], fLife, mthGetRandomFloatShifted(i), fMin, fMax);
      }
    } else {
      // The smallest burning radius around a hit is 15% of the model but at least 1 unit: a model
      // of 10 units gets 1.5, one of 4 units gets 1 instead of 0.6.
      const FLOAT fRadiusMin = std::max(0.15f * fModel, 1.0f);
      for (INDEX i = 0; i < av.Count(); i++) {
        // Finds the closest hit by squared distance, which orders the hits the same way without a
        // square root. With no hits the index stays -1 and the vertex is skipped.
        INDEX iNearest = -1;
        FLOAT fNearest = 3e38f;
        for (INDEX h = 0; h < afhp.Count(); h++) {
          const Vector3f vD = av[i] - afhp[h].GetPosition();
          const FLOAT fD2 = Dot(vD, vD);
          if (fD2 < fNearest) fNearest = fD2, iNearest = h;
        }
        if (iNearest < 0) continue;
        // Only the closest hit decides. Once that one has run out, the vertex shows no flame, even
        // if a hit further away still burns.
        const CFlameHitData &fhd = afhp[iNearest];
        const FLOAT fHitLife = Seconds(fhd.fhd_tmEndTime - tmNow);
        if (!(fHitLife > 0.0f)) continue;
        // The burning circle grows with the hit's age, starting from the smallest radius so that a
        // fresh hit shows flames at once.
        const FLOAT fRadius = std::max(fRadiusMin, Seconds(tmNow - fhd.fhd_tmStartTime) * fSpeed);
        if (!(fNearest < fRadius * fRadius)) continue;
        // Full size up to half the squared radius, then falling to half size at the rim. At radius
        // 2 and a squared distance of 3 the factor is 1.5 - 0.75 = 0.75.
        const FLOAT fS = std::min(1.0f, 1.5f - fNearest / (fRadius * fRadius));
        Flame(av[i], fHitLife, mthGetRandomFloatShifted(i), fMin * fS, fMax * fS);
      }
    }
  } else {
    // Each hit carries a single flame until its own end time, at full size range and without
    // regard to the model's age.
    for (INDEX i = 0; i < afhp.Count(); i++) {
      const FLOAT fLife = Seconds(afhp[i].fhd_tmEndTime - tmNow);
      if (!(fLife > 0.0f)) continue;
      Flame(afhp[i].GetPosition(), fLife, mthGetRandomFloatShifted(i), fMin, fMax);
    }
  }
}

// ---- the boss made of sprites

CVQ1RezaraduRenderable::CVQ1RezaraduRenderable() {
  re_pkrpRenderingParams = LoadParams<CVQ1RezaraduRenderingParams>(VQ1_REZARADU_PARAMS);
  re_mlMirrorLevel = ML_CHARACTERS;
}

void CVQ1RezaraduRenderable::Render(CObjRenCmd *porc) {
  CModelRenderable *pmr = GetParentModel();
  CVQ1RezaraduRenderingParams *pkrp = re_pkrpRenderingParams.Get();
  if (pmr == nullptr || pkrp == nullptr || porc == nullptr || pmr->GetModelInstance() == nullptr) return;
  // A fixed offset gives each sprite the same color, size and frame in every frame, so the body
  // doesn't flicker.
  mthSetRandomTableOffset(200);
  CStaticStackArray<Vector3f> av;
  efxSampleModelVertices(pmr, efxSamplingDetail(*porc, pmr->GetModelInstance()->GetStretch()), porc->orc_mObject, 0,
                         1, 0.0f, av);
  const QuatVect &qvParent = pmr->GetAbsolutePlacement();
  FLOAT fSpread = 1.0f, fSpeed = 0.0f;
  // A death time of -1 means alive: the spread of 1 and speed of 0 then leave the sprites on their
  // vertices.
  if (re_tmDeath.value != -1) {
    const FLOAT t = Seconds(tim_tmCurrentTime - re_tmDeath);
    // The added constant keeps the logarithm defined at t = 0, where the spread is about 3.7;
    // after 1 s it is about 5.7, so the scattering is quick at first and then slows.
    fSpread = 2.0f * (std::log10(2.0f * t + 0.22313017f) + 2.5f);
    // The drift starts at 0 and grows with the square of the time: after 1 s it is (4 - 1) * 50 =
    // 150 units.
    fSpeed = ((t + 1.0f) * (t + 1.0f) - 1.0f) * 50.0f;
  }
  // The drift follows the parent's own rotation, along its local negative z axis.
  const Vector3f vDrift = qvParent.TransformDirection(Vector3f(0, 0, -1)) * fSpeed;
  const FLOAT fNow = Seconds(tim_tmCurrentTime);
  CParticleEffectTexture &pet = pkrp->krp_petParticlesTexture;
  CSpriteBatch sb(pkrp->krp_pspParticlesMaterial.Get(), pet);
  for (INDEX i = 0; i < av.Count(); i++) {
    const FLOAT fValue = mthGetRandomFloatShifted(i);
    const Vector3f vPos = qvParent.v + (av[i] - qvParent.v) * fSpread + vDrift;
    // The first argument is a random value where the flames pass their age, so a sprite holds one
    // frame instead of animating. The shifts of 50 here and 100 below take other table entries
    // than the one for color and size.
    const INDEX iFrame = pet.GetFrame(mthGetRandomFloatShifted(i + 50), fValue);
    const COLOR col = pkrp->krp_grRandomColorGradient.GetColorAt(fValue);
    // The sign of the random value picks the direction in which the sprite turns.
    const FLOAT fSign = fValue < 0.0f ? -1.0f : 1.0f;
    const FLOAT fAngle = (1.0f + mthGetRandomFloatShifted(i + 100)) * fNow * 4.0f * std::numbers::pi_v<FLOAT> * fSign;
    // A random value of 0.5 gives a size of 8 before stretch and multiplier; in a frame numbered 4
    // or above that drops to 1.6.
    FLOAT fSize = (fValue + 1.5f) * 4.0f * re_fStretch * pkrp->krp_fParticleSizeMultiplier;
    if (iFrame >= 4) fSize /= 5.0f;
    prtAddParticleQuad(vPos, 2.0f * fSize, fAngle, iFrame, col, 0xFFFFFFFFUL);
  }
}

// ---- a player appearing

CVQ1PlayerAppearingRenderable::CVQ1PlayerAppearingRenderable() {
  re_parpRenderingParams = LoadParams<CVQ1PlayerAppearingRenderingParams>(VQ1_PLAYER_APPEARING_PARAMS);
  re_tmStartTime = tim_tmCurrentTime;
  re_mlMirrorLevel = ML_EFFECTS;
}

// At 1 s the fade is 0.5, from 2 s to 5 s it is 1, and at 8 s it is 0.4. Ages outside 0 to 10 also
// give 1, so Render has to stop by its own age check rather than rely on a fade of 0.
FLOAT CVQ1PlayerAppearingRenderable::GetFade(FLOAT fAge) {
  if (fAge >= 0.0f && fAge <= 2.0f) return fAge * 0.5f;
  if (fAge >= 5.0f && fAge <= 10.0f) return (fAge - 10.0f) * -0.2f;
  return 1.0f;
}

void CVQ1PlayerAppearingRenderable::Render(CObjRenCmd *porc) {
  CModelRenderable *pmr = GetParentModel();
  CVQ1PlayerAppearingRenderingParams *parp = re_parpRenderingParams.Get();
  if (pmr == nullptr || parp == nullptr || porc == nullptr || pmr->GetModelInstance() == nullptr) return;
  const FLOAT fAge = Seconds(tim_tmCurrentTime - re_tmStartTime);
  // The sparkle lasts ten seconds; from then on nothing is left to draw.
  if (!(fAge >= 0.0f && fAge < 10.0f)) return;
  mthSetRandomTableOffset(200);
  CStaticStackArray<Vector3f> av;
  // Taken after the offset is set, so the same start is used each frame and the sparkle stays on
  // the same vertices.
  const INDEX iStart = (INDEX)(mthGetRandomFloatShifted(0) * 5.0f);
  efxSampleModelVertices(pmr, efxSamplingDetail(*porc, pmr->GetModelInstance()->GetStretch()), porc->orc_mObject,
                         iStart, 5, 0.05f, av);
  // The fade drives both brightness and size: at 1 s the color channels are 127 and the side is 1
  // times the multiplier, half of the full 2.
  const FLOAT fFade = GetFade(fAge);
  const UBYTE ub = (UBYTE)std::clamp<INDEX>((INDEX)(fFade * 255.0f), 0, 255);
  const COLOR col = colFromRGBA(ub, ub, ub, 255);
  CSpriteBatch sb(parp->parp_pspParticlesMaterial.Get(), parp->parp_petParticlesTexture);
  for (INDEX i = 0; i < av.Count(); i++) {
    prtAddParticleQuad(av[i], 2.0f * fFade * parp->parp_fParticleSizeMultiplier, 0.0f, 0, col, 0xFFFFFFFFUL);
  }
}
