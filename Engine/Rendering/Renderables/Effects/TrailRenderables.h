#pragma once
// Camera-facing geometry without a model: the streak of a fired bullet
// (static, moving or electricity style), the flame stream of a flamer along
// its live flames, and a flat textured billboard.
//
//   CBulletTrailRenderable *pbtr = new (mdTypeOf<CBulletTrailRenderable>()) CBulletTrailRenderable;
//   pbtr->btr_fTargetDistance = fHitDistance;   // along local -Z
//   pbtr->btr_bttBulletTrailType = BTT_ELECTRICITY;
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Rendering/Renderables/Renderable.h"

#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"

enum EBulletTrailType : INDEX {
  BTT_STATIC = 0,
  BTT_MOVING = 1,
  BTT_ELECTRICITY = 2,
};

// The fade of a trail end at normalised age t with delay ratio r: 0 outside
// [0, 1], 1 up to r, then linearly down to 0 at 1.
FLOAT renTrailFadeEnvelope(FLOAT t, FLOAT r);

// What one trail quad is: where along the trail, how wide, which colours
// (tail, head), which texture repeated how often.
struct STrailQuad {
  FLOAT tq_fStart = 0.0f;
  FLOAT tq_fLength = 0.0f;
  FLOAT tq_fHalfWidth = 0.0f;
  Color3f tq_colTail = Color3f(0, 0, 0);
  Color3f tq_colHead = Color3f(0, 0, 0);
  CTexture *tq_ptxTexture = nullptr;
  FLOAT tq_fTextureLength = 0.0f;
  BOOL tq_bRandomOffset = FALSE;
};

class CBulletTrailRenderable : public CRenderable {
public:
  Time btr_tmStartTime;
  FLOAT btr_fTargetDistance = 0.0f;
  EBulletTrailType btr_bttBulletTrailType = BTT_STATIC;
  CEntity *btr_penShooter = nullptr;

  // Starts now (the current simulation time); effects' mirror level.
  CBulletTrailRenderable();
  CDataType *mdGetDataType(void) const override;
  // (-0.001, -0.001, -target distance) to (0.001, 0.001, 0.001).
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;

  // The quad the trail draws now; FALSE when it draws nothing.
  BOOL GetTrailQuad(STrailQuad &tq) const;
  // Seconds the trail lives: a tracer's time to reach its target (1 at a
  // velocity of 0), else the static trail's life, electric arcs included;
  // never negative. Without the game's parameters their defaults count.
  FLOAT GetLifeTime(void) const;
};

// One flame of a flamer's chain, as the trail walks it.
class CFlamerFlame {
public:
  virtual ~CFlamerFlame() = default;
  virtual CFlamerFlame *GetNextFlame(void) const = 0;   // the chain's next link
  virtual CFlamerFlame *GetSuccessor(void) const = 0;   // the flame it trails into
  virtual BOOL IsActive(void) const = 0;
  virtual Vector3f GetPosition(void) const = 0;
  virtual Time GetSpawnTime(void) const = 0;
  // TRUE when it trails into the weapon itself.
  virtual BOOL TrailsIntoWeapon(void) const = 0;
};

// What the flame trails read of the flamers, written by each flamer as it
// is set up (the last one wins): the seconds between two of its shots and a
// flame's life time, which is the age of full size and colour.
extern FLOAT ren_fFlamerFiringPeriod;       // initial 0.1
extern FLOAT ren_fFlamerProjectileLifeTime;  // initial 0.5

// The flamer weapon as the trail sees it.
class CFlamerTrailSource {
public:
  virtual ~CFlamerTrailSource() = default;
  virtual CFlamerFlame *GetFirstFlame(void) const = 0;
  virtual Vector3f GetFirePosition(void) const = 0;
};

class CFlamerTrailRenderable : public CRenderable {
public:
  CParticleEffectTexture re_petTrailParticlesTexture;
  Ptr<CShaderPreset> re_pspTrailParticlesMaterial;
  CGradient re_grTrailParticleColorGradient;
  CFlamerTrailSource *re_pftsWeapon = nullptr;   // not reflected; the owning flamer

  CFlamerTrailRenderable();
  ~CFlamerTrailRenderable() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return Box3f(-25, -25, -25, 25, 25, 25); }
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
  // Appends the sprites of one segment; returns how many.
  INDEX AddSegment(const Vector3f &vP0, const Vector3f &vT0, FLOAT fAge0, const Vector3f &vP1, const Vector3f &vT1,
                   FLOAT fAge1);
};

class CBillboardRenderable : public CRenderable {
public:
  Ptr<CTexture> re_ptxTexture;
  COLOR re_colColor = 0x00C87878UL;
  FLOAT re_fSizeX = 1.0f;
  FLOAT re_fSizeY = 1.0f;

  CBillboardRenderable() = default;
  ~CBillboardRenderable() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override;
  // The current pick ray against the flat box.
  FLOAT TestRay(void) override;
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
};
