#include "Engine/Rendering/Mirrors/MirrorRenderable.h"

CMirrorRenderable::~CMirrorRenderable() { ClearReflectionPortals(); }

void CMirrorRenderable::ClearReflectionPortals(void) { mr_avplReflPortals.PopAll(); }

void CMirrorRenderable::UpdateReflectionPortals(void) { ClearReflectionPortals(); }
