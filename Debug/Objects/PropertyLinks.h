#pragma once
// The world's links between entity properties (the pairs its properties
// reference table keeps) drawn as white arrows from the referring
// properties to the referred ones, in front of everything else, while the
// debug configuration shows them.
//
//   dbgRenderPropertyLinks(*wldGetPropertiesReferences());
//
// Main thread only, inside a world pass.

#include "Engine/Base/Types.h"

class SWorldIndexTables;

// The arrow heads, in pixels.
constexpr FLOAT DBG_PROPERTY_LINK_HEAD_WIDTH = 3.0f;
constexpr FLOAT DBG_PROPERTY_LINK_HEAD_LENGTH = 5.0f;
constexpr COLOR DBG_PROPERTY_LINK_COLOR = 0xFFFFFFFFUL;

// Nothing without a device, a debug configuration or its switch. Leaves the
// gizmo render states and the identity object placement behind; the depth
// range comes back as it was.
void dbgRenderPropertyLinks(const SWorldIndexTables &prt);
