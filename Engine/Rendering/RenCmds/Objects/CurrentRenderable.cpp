/*
 * Keeps the renderable and surface being drawn in two file-level variables, which nested scopes
 * save and put back like a stack, so scopes must end in the reverse order of their start.
 */
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"

static CAspect *_pasCurrentRenderable = nullptr;
static IDENT _idCurrentSurface;

CAspect *renGetCurrentRenderable(void) { return _pasCurrentRenderable; }
IDENT renGetCurrentSurfaceName(void) { return _idCurrentSurface; }

CCurrentRenderableScope::CCurrentRenderableScope(CAspect *pasRenderable, const IDENT &idSurface)
    : crs_pasPrevious(_pasCurrentRenderable), crs_idPreviousSurface(_idCurrentSurface) {
  _pasCurrentRenderable = pasRenderable;
  _idCurrentSurface = idSurface;
}

CCurrentRenderableScope::~CCurrentRenderableScope() {
  _pasCurrentRenderable = crs_pasPrevious;
  _idCurrentSurface = crs_idPreviousSurface;
}
