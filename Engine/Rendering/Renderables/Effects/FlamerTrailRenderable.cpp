/*
 * Draws a flamer's stream as sprites strung along smooth curves between its live flames. Render
 * gathers the active flames, sets up the particle drawing, hands each linked pair with its ages
 * and tangents to AddSegment, closes the stream at the weapon and flushes the quads last.
 * AddSegment only adds quads, so the setup and the frame table must come before it. The firing
 * period and life time are globals that all trails share.
 */
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include <algorithm>
#include <cmath>
#include <vector>

FLOAT ren_fFlamerFiringPeriod = 0.1f;
FLOAT ren_fFlamerProjectileLifeTime = 0.5f;

// Sprites per firing period of age between two flames.
static constexpr FLOAT FLAMER_SPRITES_PER_PERIOD = 40.0f;

CFlamerTrailRenderable::CFlamerTrailRenderable() { re_mlMirrorLevel = ML_EFFECTS; }

CFlamerTrailRenderable::~CFlamerTrailRenderable() { re_pspTrailParticlesMaterial = nullptr; }

CObjRenCmd *CFlamerTrailRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(1000.0f, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  return porc;
}

INDEX CFlamerTrailRenderable::AddSegment(const Vector3f &vP0, const Vector3f &vT0, FLOAT fAge0, const Vector3f &vP1,
                                         const Vector3f &vT1, FLOAT fAge1) {
  // An age gap of 0.05 s at a period of 0.1 s gives 20 sprites. A period of 0 yields infinity or
  // NaN, and the test below turns both away.
  const FLOAT fSprites = std::fabs(fAge1 - fAge0) * FLAMER_SPRITES_PER_PERIOD / ren_fFlamerFiringPeriod;
  // Far too many sprites (a flame of a broken clock) draw none.
  if (!(fSprites >= 1.0f) || fSprites > 65536.0f) return 0;
  const INDEX ct = (INDEX)fSprites;
  const CParticleEffectTexture &pet = re_petTrailParticlesTexture;
  // A sheet of more frames than a sheet may hold is one whole-texture frame,
  // as its frame table is.
  const SQUAD sqFrames = (SQUAD)std::max<INDEX>(1, pet.pet_ctXFrames) * std::max<INDEX>(1, pet.pet_ctYFrames);
  const INDEX ctFrames = sqFrames <= PET_MAX_FRAMES ? (INDEX)sqFrames : 1;
  // A life time that cannot divide makes every flame full grown at once.
  const FLOAT fFullAge = ren_fFlamerProjectileLifeTime;
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT t = (FLOAT)i / (FLOAT)ct, t2 = t * t, t3 = t2 * t;
    // Cubic Hermite curve: t = 0 gives vP0, t = 0.5 half of each end plus an eighth of vT0 less an
    // eighth of vT1. t stays below 1, so the next segment draws the shared point.
    Vector3f vPos = vP0 * (2 * t3 - 3 * t2 + 1) + vP1 * (3 * t2 - 2 * t3) + vT0 * (t3 - 2 * t2 + t) + vT1 * (t3 - t2);
    const FLOAT fAge = fAge0 + t * (fAge1 - fAge0);
    const FLOAT fL = fFullAge > 0.0f ? std::min(1.0f, fAge / fFullAge) : 1.0f;
    // The random shift follows the age in whole percent, so sprites within the same percent get
    // the same angle, size factor and offset.
    const INDEX n = (INDEX)(fL * 100.0f);
    const FLOAT fAngle = mthGetRandomFloatShifted(n) * 2.0f * 3.14159265f;
    const FLOAT fSizeFactor = mthGetRandomFloatShifted(n + 1) * 0.2f + 0.9f;
    vPos += mthGetRandomVectorShifted(n + 2) * 0.05f;
    const INDEX iFrame = (INDEX)std::floor(fL * (FLOAT)(ctFrames - 1) + 0.5f);
    const COLOR col = re_grTrailParticleColorGradient.GetColorAt(fL);
    const FLOAT fSize = fSizeFactor * std::max(1.4f, 3.0f * fL);
    // The size is half the sprite's side; full bright.
    prtAddParticleQuad(vPos, 2.0f * fSize, fAngle, iFrame, col, 0xFFFFFFFFUL);
  }
  return ct;
}

void CFlamerTrailRenderable::Render(CObjRenCmd *porc) {
  (void)porc;
  if (re_pftsWeapon == nullptr) return;
  // The live flames in chain order.
  std::vector<CFlamerFlame *> apff;
  // Ends the walk if the chain loops back on itself.
  INDEX ctGuard = 0;
  for (CFlamerFlame *pff = re_pftsWeapon->GetFirstFlame(); pff != nullptr && ctGuard < 65536;
       pff = pff->GetNextFlame(), ctGuard++) {
    if (pff->IsActive()) apff.push_back(pff);
  }
  CShaderPreset *psp = re_pspTrailParticlesMaterial.Get();
  if (psp == nullptr || apff.empty()) return;
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
  prtSetupParticleEffect(psp, nullptr);
  re_petTrailParticlesTexture.BuildFrameTable();

  const Time tmNow = tim_tmCurrentTime;
  auto Age = [&](const CFlamerFlame *pff) { return timToSeconds(tmNow - pff->GetSpawnTime()); };
  Vector3f vT0(0, 0, 0);
  const size_t ct = apff.size();
  for (size_t i = 0; i + 1 < ct; i++) {
    CFlamerFlame *pffI = apff[i], *pffK = apff[i + 1];
    const Vector3f vP0 = pffI->GetPosition(), vP1 = pffK->GetPosition();
    CFlamerFlame *pffAfter = i + 2 < ct ? apff[i + 2] : pffK->GetSuccessor();
    Vector3f vT1(0, 0, 0);
    // Central difference over both neighbours, taken only when the stream really runs on past
    // pffK; otherwise the curve ends there with a zero tangent.
    if (pffAfter != nullptr && pffAfter == pffK->GetSuccessor()) vT1 = (pffAfter->GetPosition() - vP0) * 0.5f;
    if (pffK == pffI->GetSuccessor()) {
      AddSegment(vP0, vT0, Age(pffI), vP1, vT1, Age(pffK));
      // Sharing the tangent keeps adjoining segments smooth where they meet.
      vT0 = vT1;
    } else {
      vT0 = Vector3f(0, 0, 0);
    }
  }
  CFlamerFlame *pffLast = apff.back();
  // Also the only segment when a single flame is live; age 0 at the weapon makes the sprites
  // youngest there.
  if (pffLast->TrailsIntoWeapon()) {
    AddSegment(pffLast->GetPosition(), vT0, Age(pffLast), re_pftsWeapon->GetFirePosition(), Vector3f(0, 0, 0), 0.0f);
  }
  prtRenderParticles();
}
