#pragma once
// Diffuse light at a point as nine spherical-harmonics coefficient vectors
// (red, green, blue and a fourth component that stays 0). For a unit normal
// n = (x, y, z) a white Lambertian surface receives
// sum of coefficient[k] x P[k](n), with P in the storage order
// 1, x, y, z, xz, yz, xy, 3z^2 - 1, x^2 - y^2. The coefficients already hold
// the clamped-cosine convolution, so renderers evaluate them as they are.
//
// Projections and lights are summed into one shared accumulator between a
// probe builder's setup and its finish; one builder works at a time, on the
// main thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

#define SHC_COEFFICIENTS 9

// Per coefficient: the projection constant (the squared basis normalisation
// times the convolution factor) and the directional-light constant (the same
// ratios, scaled so that a light evaluated at the normal facing it gives
// exactly its colour).
extern const FLOAT shc_afProjection[SHC_COEFFICIENTS];
extern const FLOAT shc_afDirectional[SHC_COEFFICIENTS];

// The nine polynomials at a direction, in storage order.
void shcEvaluateBasis(const Vector3f &vDirection, FLOAT afBasis[SHC_COEFFICIENTS]);
// The radiance a coefficient set gives at a unit normal (red, green, blue).
Vector3f shcEvaluate(const Vector4f avCoefficients[SHC_COEFFICIENTS], const Vector3f &vNormal);

// The shared accumulator.
Vector4f *shcGetAccumulator(void);
void shcResetAccumulator(void);

// Adds the projection of six faces (order +X, -X, +Y, -Y, -Z, +Z) of
// width x height texels each, face f starting at texel f x slFaceStride.
// With bHDR the texels are RGBE8, else 0xAARRGGBB scaled to 0..1.
void shcProjectCubeMap(const ULONG *pulFaces, PIX pixWidth, PIX pixHeight, SQUAD sqFaceStride, BOOL bHDR,
                       FLOAT fWeight);
// Adds a light of colour vColor arriving from vDirection (unit, pointing
// from the probe to the light).
void shcAddDirectionalLight(const Vector3f &vColor, const Vector3f &vDirection);
