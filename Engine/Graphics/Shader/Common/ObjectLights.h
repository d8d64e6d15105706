#pragma once
// The dynamic lights of the object being drawn, taken one pass at a time
// from the object light list, and the object's ambient light.
//
//   const INDEX ctLights = shaPrepareObjectLights(TRUE);
//   INDEX iCode = shaSetupNextLight(14, afLight, afShadow, ulFlags) | SHA_LIGHT_AMBIENT;
//   ... first pass ...
//   while ((iCode = shaSetupNextLight(14, afLight, afShadow, ulFlags)) != 0) { ... added pass ... }

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The light block (pixel c29-c31): (colour, cone factor), (position,
// outer-cone value), (direction, falloff range).
#define SHA_LIGHT_CONSTANTS 12
// The shadow block (pixel c33-c49), 17 registers:
//   c33      the light's four shadow values (projector stretch and offset);
//            cascaded distant lights: the four cascade splits
//   c34      shadow map size, 1 / size, cascade atlas multiply and add
//   c35-c38  the light's shadow matrix
//   c39-c47  three 3x4 cascade matrices
//   c48-c49  per cascade 1 / (far - near) and -near / (far - near)
#define SHA_SHADOW_CONSTANTS 68

// Readies the light list for the object; returns the number of lights. In
// the full-bright mode the list is emptied and lights nothing but a white
// ambient. An object with no light data gets the default light when asked
// and the scene allows it.
INDEX shaPrepareObjectLights(BOOL bAddDefaultLight);
// SHA_LIGHT_DISTANT, _SPOT or _OMNI for the current light; 0 when none is left.
INDEX shaGetCurrentLightKind(void);
// Takes the next light the render flags allow, fills its constants, binds
// its shadow buffer to the first sampler and its projector to the next one,
// and returns its light code (kind, shadow and projector bits); 0 when no
// light is left.
INDEX shaSetupNextLight(INDEX iFirstSampler, FLOAT afLight[SHA_LIGHT_CONSTANTS],
                        FLOAT afShadow[SHA_SHADOW_CONSTANTS], ULONG ulRenderFlags);
// After the first light: takes up to ctPerKind further lights of each kind
// that the render flags allow and that cast no shadow and project nothing,
// so that one pass lights with them; the later passes skip them. Their light
// blocks go to afLights by kind, distant lights first, then spots, then omni
// lights, each kind ctPerKind blocks long; actCounts gets the count of each.
// The full-bright mode takes none.
void shaTakeLightsWithoutShadow(INDEX ctPerKind, FLOAT *afLights, INDEX actCounts[3], ULONG ulRenderFlags);
// An added pass of a spot or omni light lights nothing beyond the light's
// range: the scissor keeps the pass to the screen rectangle that the range's
// sphere covers (no scissor for distant lights, or where the sphere reaches
// the viewer). shaEndLightScissor() takes the scissor off after the passes.
void shaScissorToCurrentLight(void);
void shaEndLightScissor(void);
// The light cone factor: 1 / (b - 0.001 - (a + 0.001)), its divisor kept at
// least 1e-6 in magnitude so that close cone values stay finite.
FLOAT shaGetLightConeFactor(FLOAT fConeA, FLOAT fConeB);

FLOAT shaGetAmbientMultiplier(void);
// The light-map texel under the object (colour, weight), fetched once per
// object; weight 0 without one.
void shaGetUnderneathLightMapTexel(Vector3f &vColor, FLOAT &fWeight);
Vector3f shaGetObjectAmbientColor(void);
// The object's nine ambient coefficient registers; FALSE when all are zero.
BOOL shaGetAmbientCoefficients(FLOAT afCoefficients[36]);
