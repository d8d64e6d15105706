/*
 * Rebuilds the sprites of an explosion for each frame from the age of the effect, a seed and the
 * shared random table. UpdateAndRender has FillParticles empty the instance and append the visible
 * parts, sorts the sprites from back to front, and writes them as quads turned towards the view.
 * The instance's two arrays carry the sprites and their drawing order between these steps, so
 * filling must come before sorting and sorting before drawing. No motion is carried over from the
 * frame before: positions, sizes and colours follow from the age alone.
 */
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ClosedFormHelpers.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// The frames of the explosion's atlas, one per part.
enum ExplosionTexturePart : INDEX {
  // The values are indices into the table that SetExplosionFrames fills, so both have to keep the
  // same order: ETP_FLARE is 4, and the flares' box is the fifth one pushed.
  ETP_FLASH = 0,
  ETP_CORE = 1,
  ETP_FIREBALL = 2,
  ETP_SMOKE = 3,
  ETP_FLARE = 4,
  // Has to stay the highest value: UpdateAndRender sizes and fills its table of texture
  // coordinates up to this one.
  ETP_DEBRIS = 5,
};
// However large the counts in a file, an explosion shows at most this many
// particles of one part (and its instance grows by no more).
#define EPE_MAX_PART_PARTICLES 4096

CExplosionParticleEffectInstance::CExplosionParticleEffectInstance() {
  epei_aepParticles.SetAllocationStep(16);
  epei_aiSortedParticles.SetAllocationStep(16);
}

CDataType *CExplosionParticleEffectInstance::mdGetDataType(void) const {
  return mdTypeOf<CExplosionParticleEffectInstance>();
}

// A part's count as drawn: not below 0, not past the limit.
static INDEX ExplosionPartCount(INDEX ct) { return std::clamp<INDEX>(ct, 0, EPE_MAX_PART_PARTICLES); }

// Sizes the arrays' growth for the largest number of sprites the parameters can give, so that
// filling them need not grow them in small steps. Hidden parts are counted too. An effect of
// another class leaves the instance as it was.
void CExplosionParticleEffectInstance::Initialize(CParticleEffect &pe, const Box3f &) {
  CExplosionParticleEffect *pepe = dynamic_cast<CExplosionParticleEffect *>(&pe);
  if (pepe == nullptr) return;
  // The leading 1 is the flash, which is a single sprite. With the five other parts at their limit
  // the sum is 1 + 5 x 4096 = 20481.
  const INDEX ct = 1 + ExplosionPartCount(pepe->epe_efpFlares.efp_ctFlares) +
                   ExplosionPartCount(pepe->epe_ecpCore.ecp_ctParticles) +
                   ExplosionPartCount(pepe->epe_eepFireball.eep_ctParticles) +
                   ExplosionPartCount(pepe->epe_eepSmoke.eep_ctParticles) +
                   ExplosionPartCount(pepe->epe_edpDebris.edp_ctParticles);
  epei_aepParticles.SetAllocationStep(ct);
  epei_aiSortedParticles.SetAllocationStep(ct);
  // There are no particles behind these indices yet. FillParticles clears them before it adds any,
  // so the order must not be used before the first fill.
  for (INDEX i = 0; i < ct; i++) epei_aiSortedParticles.Push() = i;
}

// Both arrays are emptied together, because an index left behind would point to a particle that is
// gone.
void CExplosionParticleEffectInstance::Clear(void) {
  epei_aepParticles.PopAll();
  epei_aiSortedParticles.PopAll();
}

// Appends a sprite together with its own index, so until SortParticles runs the drawing order is
// the order of adding. vDirY is the direction of the sprite's height in the world, and vSize holds
// its full width and height.
void CExplosionParticleEffectInstance::AddParticle(const Vector3f &vPos, const Vector3f &vDirY, const Vector2f &vSize,
                                                   INDEX iTexturePart, COLOR col) {
  CExplosionParticle &ep = epei_aepParticles.Push();
  ep.ep_vPos = vPos;
  ep.ep_vDirY = vDirY;
  ep.ep_vSize = vSize;
  ep.ep_iTexturePart = iTexturePart;
  ep.ep_colColor = col;
  epei_aiSortedParticles.Push() = epei_aepParticles.Count() - 1;
}

// The camera looks along -Z, so the smallest product with the view's Z axis is the farthest: -10
// is drawn before -2. The camera's position is not subtracted, since that would shift each depth
// by the same amount and leave the order alone.
void CExplosionParticleEffectInstance::SortParticles(const Vector3f &vViewZ) {
  const INDEX ct = epei_aepParticles.Count();
  // Each depth once, not once per comparison (main thread only, as drawing).
  static std::vector<std::pair<FLOAT, INDEX>> _afiDepths;
  // The list is static so that its memory is used again by the next frame and by other explosions.
  _afiDepths.resize((size_t)ct);
  for (INDEX i = 0; i < ct; i++) _afiDepths[(size_t)i] = {Dot(epei_aepParticles[i].ep_vPos, vViewZ), i};
  // Deeper along the view direction -Z first; equal depths keep their order.
  std::stable_sort(_afiDepths.begin(), _afiDepths.end(),
                   [](const std::pair<FLOAT, INDEX> &a, const std::pair<FLOAT, INDEX> &b) { return a.first < b.first; });
  // Replaces the order of adding completely, leaving exactly one index for each particle.
  epei_aiSortedParticles.PopAll();
  epei_aiSortedParticles.Reserve(ct);
  for (INDEX i = 0; i < ct; i++) epei_aiSortedParticles.Push() = _afiDepths[(size_t)i].second;
}

// Smoke and fireball share one parameter type, so what sets smoke apart by default is given here:
// it fades over 5 seconds and slows down strongly. The random seed belongs to the effect, so its
// instances share one pattern.
CExplosionParticleEffect::CExplosionParticleEffect() {
  epe_eepSmoke.eep_fFadeOutDuration = 5.0f;
  epe_eepSmoke.eep_fDecay = 3.0f;
  epe_eepSmoke.eep_fMinInitVel = 0.2f;
  epe_iRndGen = mthRndL();
}

CDataType *CExplosionParticleEffect::mdGetDataType(void) const { return mdTypeOf<CExplosionParticleEffect>(); }

// The number of sprites from the last fill, not a forecast from the parameters: 0 before the first
// fill and for an instance of another class.
INDEX CExplosionParticleEffect::GetParticleCount(CParticleEffectInstance &pei) {
  CExplosionParticleEffectInstance *pepei = dynamic_cast<CExplosionParticleEffectInstance *>(&pei);
  return pepei != nullptr ? pepei->epei_aepParticles.Count() : 0;
}

// The shared random table's entry at a seed plus an offset.
static const Vector3f &ExplosionRandom(INDEX iSeed, INDEX iOffset) {
  return pfxRandomVectorAt((ULONG)iSeed + (ULONG)iOffset);
}

// How far a particle whose speed decays as exp(-decay x t) has gone: speed
// / decay x (1 - exp(-decay x t)), and speed x t without a decay.
static FLOAT ExplosionTravel(FLOAT fSpeed, FLOAT fDecay, FLOAT fTime) {
  // A decay that is not finite counts as none, and 0 must not reach the division below. With speed
  // 10 and decay 2 a particle has gone about 4.32 after one second and never gets past 10 / 2 = 5.
  fDecay = pfxFiniteOrZero(fDecay);
  if (fDecay == 0.0f) return fSpeed * fTime;
  return fSpeed / fDecay * (1.0f - std::exp(-fDecay * fTime));
}

// One sprite that grows evenly over fade-in and fade-out together while its colour rises and then
// falls. With 0.1 in and 0.3 out, at age 0.2 it has half its full size and a third of its colour
// has faded.
void CExplosionParticleEffect::AddFlash(CExplosionParticleEffectInstance &epei, const Vector3f &vPos,
                                        const Vector3f &vViewY, FLOAT fAge, FLOAT fStretch) const {
  const FLOAT fIn = pfxFiniteOrZero(epe_efpFlash.efp_fFadeInDuration);
  const FLOAT fOut = pfxFiniteOrZero(epe_efpFlash.efp_fFadeOutDuration);
  const FLOAT fDuration = fIn + fOut;
  // Written as a negated comparison so that an age that is not a number also draws nothing.
  if (!(fAge <= fDuration)) return;
  // Without a duration the flash is at its full size at once.
  const FLOAT fGrowth = fDuration > 0.0f ? fAge / fDuration : 1.0f;
  const FLOAT fSize = epe_efpFlash.efp_fMaxSize * fGrowth * fStretch;
  COLOR col;
  if (fAge < fIn) {
    // For ages from 0 on, fIn is above 0 whenever this branch is taken, so the division holds.
    col = colLerp(0x00000000UL, 0xFFFFFFFFUL, pfxBlendFactor(fAge / fIn));
  } else {
    // A fade-out of 0 keeps the full colour until the flash is gone.
    const FLOAT fFaded = fOut > 0.0f ? (fAge - fIn) / fOut : 0.0f;
    col = colLerp(0xFFFFFFFFUL, 0x00000000UL, pfxBlendFactor(fFaded));
  }
  epei.AddParticle(vPos, vViewY, Vector2f(fSize, fSize), ETP_FLASH, col);
}

// Each flare is a streak from the centre outwards that starts at its own random time. With a
// latest start of 0.2, an entry of 0.5, 0.1 until fading and a fade-out of 0.3, it appears at 0.1,
// starts to fade at 0.2 and is gone after 0.5.
void CExplosionParticleEffect::AddFlares(CExplosionParticleEffectInstance &epei, const Vector3f &vPos, FLOAT fAge,
                                         FLOAT fStretch) const {
  const CExplosionFlaresParams &p = epe_efpFlares;
  const FLOAT fMaxStart = pfxFiniteOrZero(p.efp_fMaxStartTime);
  const FLOAT fStartFade = pfxFiniteOrZero(p.efp_fStartFadeOut);
  const FLOAT fFadeOut = pfxFiniteOrZero(p.efp_fFadeOutDuration);
  // Table entries of at most 1 start no flare later than fMaxStart, so past this sum none can be
  // left.
  if (fAge > fMaxStart + fStartFade + fFadeOut) return;
  const INDEX ct = ExplosionPartCount(p.efp_ctFlares);
  for (INDEX j = 0; j < ct; j++) {
    const Vector3f &v = ExplosionRandom(epe_iRndGen, j);
    const FLOAT fStart = fMaxStart * v.x;
    if (!(fStart <= fAge && fAge <= fStart + fStartFade + fFadeOut)) continue;
    const Vector3f vDir = mthRandomUnitVector(v.y, v.z);
    // The length comes from a second entry, efp_ctFlares further on, so that it does not follow
    // the entry for the start time and direction. It scales the width as well as the height.
    const FLOAT fLength = fStretch * ExplosionRandom(epe_iRndGen, p.efp_ctFlares + j).x;
    // Past its start of fading the fade-out is above 0, or it is gone.
    const FLOAT fFade = fAge > fStart + fStartFade ? (fAge - fStart - fStartFade) / fFadeOut : 0.0f;
    // The centre lies half the flare's height along its direction, which puts the inner end at the
    // explosion's centre. A height of 2 at length 0.5 makes a quad 1 high with its centre 0.5
    // away.
    epei.AddParticle(vPos + vDir * (fLength * 0.5f * p.efp_vSize.y), vDir, p.efp_vSize * fLength, ETP_FLARE,
                     colLerp(0xFFFFFFFFUL, 0x00000000UL, pfxBlendFactor(fFade)));
  }
}

// The core's sprites share one size and one colour; they differ only in direction and speed.
void CExplosionParticleEffect::AddCore(CExplosionParticleEffectInstance &epei, const Vector3f &vPos,
                                       const Vector3f &vViewY, FLOAT fAge, FLOAT fStretch) const {
  const CExplosionCoreParams &p = epe_ecpCore;
  const FLOAT fStartFade = pfxFiniteOrZero(p.ecp_fStartFadeOut);
  const FLOAT fFadeOut = pfxFiniteOrZero(p.ecp_fFadeOutDuration);
  if (fAge > fStartFade + fFadeOut) return;
  // Drawn additively: white without alpha, fading to black.
  COLOR col = 0x00FFFFFFUL;
  // Between the start of fading and the early return above, fFadeOut must be above 0, so the
  // division needs no check.
  if (fAge > fStartFade) col = colLerp(0x00FFFFFFUL, 0x00000000UL, pfxBlendFactor((fAge - fStartFade) / fFadeOut));
  const FLOAT fSize = p.ecp_fSize * fStretch;
  for (INDEX i = 0; i < ExplosionPartCount(p.ecp_ctParticles); i++) {
    // The parts take their entries from different offsets: flares from 0, core 100, fireball 200,
    // smoke 300, debris 400. A part with more than 100 particles runs into the entries of the
    // next, which then share random values.
    const Vector3f &v = ExplosionRandom(epe_iRndGen, i + 100);
    const FLOAT fSpeed = p.ecp_fMinInitVel + v.z * (p.ecp_fMaxInitVel - p.ecp_fMinInitVel);
    // Decay slows only the particle's own speed; the wind carries it on at an even pace, so late
    // in its life the wind decides where it goes.
    const Vector3f vOffset =
      mthRandomUnitVector(v.x, v.y) * ExplosionTravel(fSpeed, p.ecp_fDecay, fAge) + epe_vWindVelocity * fAge;
    // The stretch scales the way travelled and the size alike, so a stretched explosion keeps its
    // shape.
    epei.AddParticle(vPos + vOffset * fStretch, vViewY, Vector2f(fSize, fSize), ETP_CORE, col);
  }
}

// Serves fireball and smoke, which differ in their parameters, texture part and random offset.
// Sprites fly outwards, swell and turn slowly with the wind.
void CExplosionParticleEffect::AddExpanding(CExplosionParticleEffectInstance &epei, const CExplosionExpandParams &p,
                                            INDEX iTexturePart, INDEX iRndOffset, const Vector3f &vPos,
                                            const SExplosionView &ev, FLOAT fAge, FLOAT fStretch) const {
  const FLOAT fStartTime = pfxFiniteOrZero(p.eep_fStartTime);
  const FLOAT fStartFade = pfxFiniteOrZero(p.eep_fStartFadeOut);
  const FLOAT fFadeOut = pfxFiniteOrZero(p.eep_fFadeOutDuration);
  // The fade-out is timed from the start of the explosion, not from this part's own start. Start
  // time 0.5, fade start 1 and fade-out 2 show the part from 0.5 to 3.
  if (fAge < fStartTime || fAge > fStartFade + fFadeOut) return;
  const FLOAT fTime = fAge - fStartTime;
  const FLOAT fDecay = pfxFiniteOrZero(p.eep_fDecay);
  // Falls from 1 towards 0 and drives the growth of the sprites at the same rate as their slowing,
  // so they stop swelling as they stop moving.
  const FLOAT fE = std::exp(-fDecay * fTime);
  COLOR col = 0xFFFFFFFFUL;
  if (fAge > fStartFade) col = colLerp(0xFFFFFFFFUL, 0x00000000UL, pfxBlendFactor((fAge - fStartFade) / fFadeOut));
  // Grows from the initial size to twice the initial height both ways:
  // ((1 - e)(2 height / width - 1) + 1) x width, without dividing by it.
  const FLOAT fWidth = (1.0f - fE) * (2.0f * p.eep_vInitSize.y - p.eep_vInitSize.x) + p.eep_vInitSize.x;
  // The height runs from once to twice its initial value. An initial size of 1 x 2 therefore ends
  // near 4 x 4, while without a decay fE stays 1 and the size does not change.
  const FLOAT fHeight = (2.0f - fE) * p.eep_vInitSize.y;
  const Vector3f vWindSide = Cross(ev.ev_vZ, epe_vWindVelocity);
  for (INDEX i = 0; i < ExplosionPartCount(p.eep_ctParticles); i++) {
    const Vector3f &v = ExplosionRandom(epe_iRndGen, i + iRndOffset);
    // The direction is in the world, but the sprite lies in the screen plane, so its up direction
    // is taken from the part of vDir seen there.
    const Vector3f vDir = mthRandomUnitVector(v.x, v.y);
    // The direction as seen on the screen, and across it.
    const Vector3f vOnScreen = ev.ev_vRight * Dot(vDir, ev.ev_vRight) + ev.ev_vUp * Dot(vDir, ev.ev_vUp);
    // Perpendicular to vOnScreen and of the same length, as the view's Z axis is a unit vector at
    // right angles to it. The two together span the turn below.
    const Vector3f vAcross = Cross(vOnScreen, ev.ev_vZ);
    const FLOAT fSpeed = p.eep_fMinInitVel + v.z * (p.eep_fMaxInitVel - p.eep_fMinInitVel);
    // Starting half a height out puts the inner edge of a sprite that flies across the screen at
    // the explosion's centre.
    const FLOAT fDistance = fHeight / 2.0f + ExplosionTravel(fSpeed, fDecay, fTime);
    const Vector3f vAt = vPos + (vDir * fDistance + epe_vWindVelocity * fTime) * fStretch;
    // Sprites on the windward side spin one way, the others the other.
    const FLOAT fWindSide = Dot(vOnScreen, vWindSide);
    // Without wind the product is 0, so the sign is 0 and the sprites do not turn.
    const FLOAT fSign = fWindSide > 0.0f ? 1.0f : (fWindSide < 0.0f ? -1.0f : 0.0f);
    // In radians, with a random rate of at most half a radian per second for entries up to 1:
    // after 2 seconds an entry of 0.5 has turned the sprite by 0.5.
    const FLOAT fAngle = fTime * fSign * 0.5f * ExplosionRandom(epe_iRndGen, i + iRndOffset + 100).x;
    // Normalized because vOnScreen is shorter than 1 for a direction that points partly at the
    // viewer, and the quad's height is measured along this vector.
    const Vector3f vUp = Normalize(vOnScreen * std::cos(fAngle) - vAcross * std::sin(fAngle));
    epei.AddParticle(vAt, vUp, Vector2f(fWidth, fHeight) * fStretch, iTexturePart, col);
  }
}

// Debris flies out and falls, without wind and without fading: it keeps full white until its life
// time ends and is then gone at once.
void CExplosionParticleEffect::AddDebris(CExplosionParticleEffectInstance &epei, const Vector3f &vPos,
                                         const Vector3f &vViewY, FLOAT fAge, FLOAT fStretch) const {
  const CExplosionDebrisParams &p = epe_edpDebris;
  if (fAge > pfxFiniteOrZero(p.edp_fLifeTime)) return;
  const FLOAT fSize = p.edp_fSize * fStretch;
  // Half of 9.81 times the age squared: after 2 seconds the drop is 19.62. The decay does not slow
  // it, but the stretch scales it with the rest of the offset.
  const Vector3f vFall(0.0f, 4.905f * fAge * fAge, 0.0f);
  for (INDEX i = 0; i < ExplosionPartCount(p.edp_ctParticles); i++) {
    const Vector3f &v = ExplosionRandom(epe_iRndGen, i + 400);
    const FLOAT fSpeed = p.edp_fMinInitVel + v.z * (p.edp_fMaxInitVel - p.edp_fMinInitVel);
    const Vector3f vOffset = mthRandomUnitVector(v.x, v.y) * ExplosionTravel(fSpeed, p.edp_fDecay, fAge) - vFall;
    epei.AddParticle(vPos + vOffset * fStretch, vViewY, Vector2f(fSize, fSize), ETP_DEBRIS, 0xFFFFFFFFUL);
  }
}

// The instance is emptied first, so nothing is left from the frame before. The order of the calls
// matters a little: SortParticles keeps equal depths in the order of adding, so a part added later
// is drawn over an earlier one at the same depth.
void CExplosionParticleEffect::FillParticles(CExplosionParticleEffectInstance &epei, const Vector3f &vPos,
                                             const SExplosionView &ev, FLOAT fAge, FLOAT fStretch) const {
  epei.Clear();
  if (epe_efVisible & EF_FLASH) AddFlash(epei, vPos, ev.ev_vUp, fAge, fStretch);
  if (epe_efVisible & EF_FLARES) AddFlares(epei, vPos, fAge, fStretch);
  if (epe_efVisible & EF_CORE) AddCore(epei, vPos, ev.ev_vUp, fAge, fStretch);
  if (epe_efVisible & EF_FIREBALLS) AddExpanding(epei, epe_eepFireball, ETP_FIREBALL, 200, vPos, ev, fAge, fStretch);
  if (epe_efVisible & EF_SMOKE) AddExpanding(epei, epe_eepSmoke, ETP_SMOKE, 300, vPos, ev, fAge, fStretch);
  if (epe_efVisible & EF_DEBRIS) AddDebris(epei, vPos, ev.ev_vUp, fAge, fStretch);
}

// Fills the shared frame table by hand, one box for each part in the order of
// ExplosionTexturePart, since the parts differ in size: four take an eighth of the width, the
// flares 1/64, the debris 1/32 and only a quarter of the height. The table is emptied first,
// because it may hold another effect's frames.
void CExplosionParticleEffect::SetExplosionFrames(void) {
  CStaticStackArray<Box2f> &aboxFrames = texGetFrameTable();
  aboxFrames.PopAll();
  aboxFrames.Push() = Box2f(0.0f, 0.0f, 0.125f, 1.0f);           // flash
  aboxFrames.Push() = Box2f(0.125f, 0.0f, 0.25f, 1.0f);          // core
  aboxFrames.Push() = Box2f(0.25f, 0.0f, 0.375f, 1.0f);          // fireballs
  aboxFrames.Push() = Box2f(0.375f, 0.0f, 0.5f, 1.0f);           // smoke
  aboxFrames.Push() = Box2f(0.5f, 0.0f, 0.515625f, 1.0f);        // flares
  aboxFrames.Push() = Box2f(0.515625f, 0.0f, 0.546875f, 0.25f);  // debris
  texSetCurrentFrameTable(&aboxFrames);
}

// Draws regardless of whether the effect still emits, and reports TRUE on each path, also once
// every part has ended and no sprite is left.
BOOL CExplosionParticleEffect::UpdateAndRender(CEffectInstance &, CParticleEffectInstance &pei, Box3f &boxAbs,
                                               const QuatVect &qvPlacement, const Vector3f &, BOOL, BOOL, FLOAT) {
  CExplosionParticleEffectInstance *pepei = dynamic_cast<CExplosionParticleEffectInstance *>(&pei);
  if (pepei == nullptr) return TRUE;
  static const IDENT idScope("Explosion particles");
  CProfileScope ps(idScope);
  SExplosionView ev;
  // Without a graphics device the view keeps the values SExplosionView starts with.
  if (gfx_pGfxDevice != nullptr) {
    // The rows of the view's rotation are the camera's right, up and backward axes in the world,
    // which is what the sprites need to face it.
    const Matrix33f mView = gfx_pGfxDevice->gd_mView.Rotation();
    ev.ev_vRight = mView.Row(0);
    ev.ev_vUp = mView.Row(1);
    ev.ev_vZ = mView.Row(2);
  }
  FillParticles(*pepei, qvPlacement.v, ev, pfc_fEffectAge, pfc_fStretch);
  pepei->SortParticles(ev.ev_vZ);
  SetUpParticleDrawing();
  SetExplosionFrames();
  // Room for every quad made once, each part's frame looked up once: the
  // quads prtAddParticleCorners would append one by one.
  const INDEX ctParticles = pepei->epei_aiSortedParticles.Count();
  // All six parts are looked up, whether visible or not; this must follow SetExplosionFrames,
  // which puts their boxes in the table.
  Vector2f aavPartUV[ETP_DEBRIS + 1][4];
  for (INDEX iPart = 0; iPart <= ETP_DEBRIS; iPart++) prtGetFrameTexCoords(iPart, aavPartUV[iPart]);
  SParticleQuadSink pqs;
  // When there is no room the loop still runs to grow the box, but writes no quads.
  const BOOL bRoom = prtBeginQuads(ctParticles, pqs);
  for (INDEX i = 0; i < ctParticles; i++) {
    const CExplosionParticle &ep = pepei->epei_aepParticles[pepei->epei_aiSortedParticles[i]];
    // Turns the quad about its own height direction towards the viewer. The product is not
    // normalized, so a flare that points at the camera gets thinner, down to no width when seen
    // end on.
    const Vector3f vSide = Cross(ep.ep_vDirY, ev.ev_vZ) * (ep.ep_vSize.x * 0.5f);
    const Vector3f vUp = ep.ep_vDirY * (ep.ep_vSize.y * 0.5f);
    const Vector3f avCorners[4] = {ep.ep_vPos - vSide + vUp, ep.ep_vPos - vSide - vUp, ep.ep_vPos + vSide - vUp,
                                   ep.ep_vPos + vSide + vUp};
    if (bRoom) {
      const Vector3f vCentre = ((avCorners[0] + avCorners[1]) + avCorners[2] + avCorners[3]) * 0.25f;
      Vector2f avOtherUV[4];
      const INDEX iPart = ep.ep_iTexturePart;
      // The clamp keeps the pointer inside the table for whatever index a particle holds; an index
      // outside the parts then gets its own lookup below.
      const Vector2f *pavUV = aavPartUV[std::clamp<INDEX>(iPart, 0, ETP_DEBRIS)];
      if (iPart < 0 || iPart > ETP_DEBRIS) {
        prtGetFrameTexCoords(iPart, avOtherUV);
        pavUV = avOtherUV;
      }
      prtWriteQuad(pqs, avCorners, vCentre, pavUV, ep.ep_colColor, 0x80000000UL);
    }
    // The box grows by the sprites' centres, not their corners.
    boxAbs.Include(ep.ep_vPos);
  }
  // Ends the run of quads begun before the loop, and only if it was begun; it has to come before
  // the rendering.
  if (bRoom) prtEndQuads(pqs);
  prtRenderParticles();
  return TRUE;
}

namespace {

// These flags choose the parts in FillParticles. They are a separate list from
// ExplosionTexturePart and need not share its order.
constexpr SDeclEnumEntry _adeeExplosionFlags[] = {
  {EF_FLASH, "EF_FLASH", "Flash"},
  {EF_FLARES, "EF_FLARES", "Flares"},
  {EF_CORE, "EF_CORE", "Core"},
  {EF_DEBRIS, "EF_DEBRIS", "Debris"},
  {EF_FIREBALLS, "EF_FIREBALLS", "Fireballs"},
  {EF_SMOKE, "EF_SMOKE", "Smoke"},
};

constexpr SDeclMember _admFlash[] = {
  MD_MEMBER(CExplosionFlashParams, efp_fFadeInDuration, "FLOAT").Display("Fade in duration").Alias("1"),
  MD_MEMBER(CExplosionFlashParams, efp_fFadeOutDuration, "FLOAT").Display("Fade out duration").Alias("2"),
  MD_MEMBER(CExplosionFlashParams, efp_fMaxSize, "FLOAT").Display("Max size").Alias("3"),
};
constexpr SDeclMember _admFlares[] = {
  MD_MEMBER(CExplosionFlaresParams, efp_ctFlares, "INDEX").Display("Count").Alias("1"),
  MD_MEMBER(CExplosionFlaresParams, efp_vSize, "Vector2f").Display("Size").Alias("2"),
  MD_MEMBER(CExplosionFlaresParams, efp_fStartFadeOut, "FLOAT").Display("Start fade out").Alias("3"),
  MD_MEMBER(CExplosionFlaresParams, efp_fFadeOutDuration, "FLOAT").Display("Fade out duration").Alias("4"),
  MD_MEMBER(CExplosionFlaresParams, efp_fMaxStartTime, "FLOAT").Display("Max start time").Alias("5"),
};
constexpr SDeclMember _admCore[] = {
  MD_MEMBER(CExplosionCoreParams, ecp_ctParticles, "INDEX").Display("Count").Alias("1"),
  MD_MEMBER(CExplosionCoreParams, ecp_fSize, "FLOAT").Display("Particle size").Alias("2"),
  MD_MEMBER(CExplosionCoreParams, ecp_fStartFadeOut, "FLOAT").Display("Start fade out").Alias("3"),
  MD_MEMBER(CExplosionCoreParams, ecp_fFadeOutDuration, "FLOAT").Display("Fade out duration").Alias("4"),
  MD_MEMBER(CExplosionCoreParams, ecp_fMinInitVel, "FLOAT").Display("Min initial velocity").Alias("5"),
  MD_MEMBER(CExplosionCoreParams, ecp_fMaxInitVel, "FLOAT").Display("Max initial velocity").Alias("6"),
  MD_MEMBER(CExplosionCoreParams, ecp_fDecay, "FLOAT").Display("Velociy exponential decay").Alias("7"),
};
// One table for fireball and smoke, so a member added here appears in both.
constexpr SDeclMember _admExpand[] = {
  MD_MEMBER(CExplosionExpandParams, eep_ctParticles, "INDEX").Display("Count").Alias("1"),
  MD_MEMBER(CExplosionExpandParams, eep_fStartTime, "FLOAT").Display("Start time").Alias("2"),
  MD_MEMBER(CExplosionExpandParams, eep_fStartFadeOut, "FLOAT").Display("Start fade out").Alias("3"),
  MD_MEMBER(CExplosionExpandParams, eep_fFadeOutDuration, "FLOAT").Display("Fade out duration").Alias("4"),
  MD_MEMBER(CExplosionExpandParams, eep_vInitSize, "Vector2f").Display("Initial size").Alias("5"),
  MD_MEMBER(CExplosionExpandParams, eep_fDecay, "FLOAT").Display("Velocity exponential decay").Alias("6"),
  MD_MEMBER(CExplosionExpandParams, eep_fMinInitVel, "FLOAT").Display("Min initial velocity").Alias("7"),
  MD_MEMBER(CExplosionExpandParams, eep_fMaxInitVel, "FLOAT").Display("Max initial velocity").Alias("8"),
};
constexpr SDeclMember _admDebris[] = {
  MD_MEMBER(CExplosionDebrisParams, edp_ctParticles, "INDEX").Display("Count").Alias("1"),
  MD_MEMBER(CExplosionDebrisParams, edp_fLifeTime, "FLOAT").Display("Life time").Alias("2"),
  MD_MEMBER(CExplosionDebrisParams, edp_fMinInitVel, "FLOAT").Display("Min initial velocity").Alias("3"),
  MD_MEMBER(CExplosionDebrisParams, edp_fMaxInitVel, "FLOAT").Display("Max initial velocity").Alias("4"),
  MD_MEMBER(CExplosionDebrisParams, edp_fDecay, "FLOAT").Display("Velocity exponential decay").Alias("5"),
  MD_MEMBER(CExplosionDebrisParams, edp_fSize, "FLOAT").Display("Size").Alias("6"),
};
// The rows have aliases but no display names, unlike the parameter tables above.
constexpr SDeclMember _admParticle[] = {
  MD_MEMBER(CExplosionParticle, ep_vPos, "Vector3f").Alias("1"),
  MD_MEMBER(CExplosionParticle, ep_vDirY, "Vector3f").Alias("2"),
  MD_MEMBER(CExplosionParticle, ep_vSize, "Vector2f").Alias("3"),
  MD_MEMBER(CExplosionParticle, ep_iTexturePart, "INDEX").Alias("4"),
  MD_MEMBER(CExplosionParticle, ep_colColor, "COLOR").Alias("5"),
};
// The two indices refer to the array records at the head of _adrExplosion, so they have to change
// together with those.
constexpr SDeclMember _admInstance[] = {
  MD_MEMBER(CExplosionParticleEffectInstance, epei_aepParticles, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CExplosionParticleEffectInstance, epei_aiSortedParticles, mdByIndex(1)).Alias("2"),
};
// The aliases run from 6 to 14 and do not follow the rows. The seed is among the members, so an
// effect that is read with one takes it in place of the constructor's random number and keeps its
// pattern.
constexpr SDeclMember _admExplosion[] = {
  MD_MEMBER(CExplosionParticleEffect, epe_efpFlash, "CExplosionFlashParams").Display("Flash").Alias("8"),
  MD_MEMBER(CExplosionParticleEffect, epe_efpFlares, "CExplosionFlaresParams").Display("Flares").Alias("9"),
  MD_MEMBER(CExplosionParticleEffect, epe_ecpCore, "CExplosionCoreParams").Display("Core").Alias("10"),
  MD_MEMBER(CExplosionParticleEffect, epe_eepFireball, "CExplosionExpandParams").Display("Fireball").Alias("11"),
  MD_MEMBER(CExplosionParticleEffect, epe_eepSmoke, "CExplosionExpandParams").Display("Smoke").Alias("12"),
  MD_MEMBER(CExplosionParticleEffect, epe_edpDebris, "CExplosionDebrisParams").Display("Debris").Alias("13"),
  MD_MEMBER(CExplosionParticleEffect, epe_vWindVelocity, "Vector3f").Display("Wind velocity").Alias("6"),
  MD_MEMBER(CExplosionParticleEffect, epe_efVisible, "ExplosionFlags").Display("Visible parts").Alias("7"),
  MD_MEMBER(CExplosionParticleEffect, epe_iRndGen, "INDEX").Display("Random generator").Alias("14"),
};

// The array records carry the indices 0 and 1 that the instance's table uses. Fireball and smoke
// need only the one CExplosionExpandParams record between them.
constexpr SDeclRecord _adrExplosion[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CExplosionParticle>", "CExplosionParticle"),
  mdStaticStackArrayType(1, "CStaticStackArray<INDEX>", "INDEX"),
  mdFlagSet<ExplosionFlags>("ExplosionFlags", _adeeExplosionFlags),
  mdStruct<CExplosionFlashParams>("CExplosionFlashParams").Members(_admFlash),
  mdStruct<CExplosionFlaresParams>("CExplosionFlaresParams").Members(_admFlares),
  mdStruct<CExplosionCoreParams>("CExplosionCoreParams").Members(_admCore),
  mdStruct<CExplosionExpandParams>("CExplosionExpandParams").Members(_admExpand),
  mdStruct<CExplosionDebrisParams>("CExplosionDebrisParams").Members(_admDebris),
  mdStruct<CExplosionParticle>("CExplosionParticle").Members(_admParticle),
  mdStruct<CExplosionParticleEffectInstance>("CExplosionParticleEffectInstance").Base("CParticleEffectInstance")
    .Members(_admInstance),
  mdStruct<CExplosionParticleEffect>("CExplosionParticleEffect").Base("CParticleEffect").Members(_admExplosion),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/ExplosionParticleEffect", _adrExplosion);
