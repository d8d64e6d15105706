#pragma once
// The fixed values of the navigation mesh builder.

#include "Engine/Base/Types.h"

// Sampling resolution along x and z: a cell is 0.25 m.
#define NMB_CELLS_PER_METRE 4
// Side of a square tile, in cells (256 m).
#define NMB_TILE_CELLS 1024
// Surfaces kept per cell column.
#define NMB_DEPTH_LEVELS 4
// The steepest surface the sampler keeps, in degrees.
#define NMB_SLOPE_LIMIT_DEGREES 45.0f
// The largest height difference between two corners of a triangle.
#define NMB_CORNER_HEIGHT_TOLERANCE 0.5f
// Weight of the vertical planes added at boundary vertices.
#define NMB_BOUNDARY_PLANE_WEIGHT 0.3
// A contraction cost below it counts as 0.
#define NMB_COST_FLOOR 0.01f
// Edges whose cost is at or above it are not contracted.
#define NMB_COST_LIMIT 0.5f
// The cost of an edge whose two ends are locked.
#define NMB_COST_LOCKED 1.5e38f
// Most contractions in one simplification pass; negative for no cap.
#define NMB_CONTRACTION_CAP (-1)
// Triangles changed by a contraction keep every interior angle at or above
// this, every side at or below the longest side, and a doubled plan area
// above the degenerate area.
#define NMB_SMALLEST_ANGLE_DEGREES 5.0f
#define NMB_LONGEST_SIDE 5.0f
#define NMB_DEGENERATE_AREA 0.01f
// Keep only the triangles reachable from the seeds.
#define NMB_REACHABILITY_PASS 1
// Where hulls are looked for.
#define NMB_QUERY_EXTENT 1000000.0f
// A missing surface in the height samples.
#define NMB_NO_SAMPLE (-3e38f)
// The most tiles along either axis: 16 tiles make 4096 m, the side of the
// navigation and collision grids. A larger extent would take hours and
// could not be held by 16-bit indices anyway.
#define NMB_MAX_TILES_PER_AXIS 16
