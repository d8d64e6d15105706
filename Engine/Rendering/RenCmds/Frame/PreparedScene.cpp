/*
 * Holds one viewer position; readers get a reference to it, not a copy.
 */
#include "Engine/Rendering/RenCmds/Frame/PreparedScene.h"

static Vector3f _vPreparedViewer(0, 0, 0);

void renSetPreparedViewerPosition(const Vector3f &vPosition) { _vPreparedViewer = vPosition; }
const Vector3f &renGetPreparedViewerPosition(void) { return _vPreparedViewer; }
