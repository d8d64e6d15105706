#pragma once
// Names that shaders look up on the meshes they draw.

#include "Engine/Core/Startup/StaticRegistration.h"

// The three planar texture-coordinate maps.
IDENT_CONSTANT(sha_idUVMapXPlane, "X-plane");
IDENT_CONSTANT(sha_idUVMapYPlane, "Y-plane");
IDENT_CONSTANT(sha_idUVMapZPlane, "Z-plane");
// The map that the standard, architecture and multi-layer shaders need for
// baking.
IDENT_CONSTANT(sha_idUVMapShadow, "Shadow");
// Looked up by the light-map baking modifier.
IDENT_CONSTANT(sha_idLightMap, "light map");
IDENT_CONSTANT(sha_idLightUVMap, "light uvmap");
