#pragma once
// Releasing the GPU program handles a shader service owns, when it stops.

#include "Engine/Base/Types.h"

// Deletes every non-zero handle of the table and sets it to 0.
void shaReleaseProgramHandles(INDEX ctHandles, INDEX *aiHandles);
// The same for a vertex and a pixel table.
void shaReleaseVertexAndPixelPrograms(INDEX ctVertex, INDEX *aiVertex, INDEX ctPixel, INDEX *aiPixel);
