#pragma once
// Fills a probe resource from a rendered cube map and analytic lights: one
// pass of the probe-light baker. The cube map goes into the coefficients and,
// with the reflection flag, into a filtered reflection cube texture; each
// light adds its exact directional term and a glossy highlight.
//
//   CProbeBuilder pb;
//   pb.Setup(ppr, 32, vPosition, TRUE, TRUE);
//   pb.AddCubeMap(pulSixFaces);
//   pb.AddLight(pl);
//   pb.Finish();

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/Probes/ProbeResource.h"
#include "Engine/Graphics/Texture/Probes/ReflectionMap.h"
#include <vector>

// Kinds of SProbeLight.
#define PLK_DISTANT 0
#define PLK_OMNI    1
#define PLK_SPOT    2

// The direction towards a light that sits on the probe itself: the
// renderer's default light, seen from the lit point.
extern const Vector3f ren_vProbeDefaultLightDirection;

struct SProbeLight {
  INDEX pl_iKind = PLK_DISTANT;
  Vector4f pl_vColor = Vector4f(1, 1, 1, 1);
  Matrix34f pl_mPlacement = Matrix34f::Identity();
  BOOL pl_bCounts = TRUE;       // FALSE: the light is not added at all
  // Spots: the full angle of the cone of full light, and what the fading rim
  // adds to it (the outer cone's full angle is their sum), in radians.
  FLOAT pl_fHotSpotAngle = 0.0f;
  FLOAT pl_fFalloffWidth = 0.0f;

  // The colour reaching a probe at vProbe and the direction from it to the
  // light; FALSE for a kind that gives nothing.
  BOOL GetIncidence(const Vector3f &vProbe, Vector3f &vColor, Vector3f &vDirection) const;
};

class CProbeBuilder {
public:
  CProbeBuilder() = default;
  CProbeBuilder(const CProbeBuilder &) = delete;
  CProbeBuilder &operator=(const CProbeBuilder &) = delete;
  // Releases the resource.
  ~CProbeBuilder();

  // Takes the resource and zeroes the face block and the accumulator. A
  // size below 1 builds nothing.
  void Setup(CProbeResource *ppr, PIX pixSize, const Vector3f &vPosition, BOOL bSeams, BOOL bReflection);
  // Six faces of a x a RGBE8 texels, face after face.
  void AddCubeMap(const ULONG *pulFaces);
  void AddLight(const SProbeLight &pl);
  // Adds the glossy highlight of a light of colour vColor arriving from
  // vDirection (unit, towards the light) to every level of 2 x 2 and above.
  void AddLightToReflection(const Vector3f &vColor, const Vector3f &vDirection);
  // Stores the coefficients in the resource's active set and, with the
  // reflection flag, the reflection texture.
  void Finish(void);

  // The face block (levels of every face), for inspection.
  const std::vector<ULONG> &GetFaces(void) const { return pb_aulFaces; }
  const SCubeChain &GetChain(void) const { return pb_cc; }

private:
  Ptr<CProbeResource> pb_ppr;
  BOOL pb_bSeams = FALSE;
  BOOL pb_bReflection = FALSE;
  Vector3f pb_vPosition = Vector3f(0, 0, 0);
  SCubeChain pb_cc;
  std::vector<ULONG> pb_aulFaces;

  void StoreReflectionTexture(void);
};
