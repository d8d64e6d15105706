/*
 * Defines the shared identifiers of scene rendering through two macros: plain named constants, and
 * debug categories that drawing code passes to calls such as dbgIsCategoryActive and
 * dbgRemoveDebugObjects to decide what is drawn and to clear it again.
 */
#pragma once
// Profiling scopes and debug categories of scene rendering.

#include "Engine/Core/Startup/StaticRegistration.h"

IDENT_CONSTANT(ren_idBatchedParticles, "Batched Particles");
IDENT_CONSTANT(ren_idPrepareShaderParams, "PrepareShaderParams()");
IDENT_CONSTANT(ren_idShaders, "Shaders");
IDENT_CONSTANT(ren_idTestOcclusionCulling, "TestOcclusionCulling");

DEBUG_CATEGORY(dbg_idDecalBoundingBox, "Decal bounding box");
DEBUG_CATEGORY(dbg_idDynamicDecals, "Dynamic decals");
DEBUG_CATEGORY(dbg_idGetLightMapTexel, "Get LightMap Texel");
DEBUG_CATEGORY(dbg_idLightFrustum, "Light Frustum");
DEBUG_CATEGORY(dbg_idLightFrustumArea, "Light Frustum Area");
DEBUG_CATEGORY(dbg_idMaterialDecals, "Material decals");
DEBUG_CATEGORY(dbg_idShadowMatrices, "Shadow Matrices");
