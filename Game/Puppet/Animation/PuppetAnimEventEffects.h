#pragma once
// Camera shakes that animation events start at an attachment of a model:
// the attachment's absolute matrix, made orthonormal, places a shaker.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Matrix.h"
#include "Engine/Base/Memory/Handle.h"

class CEntity;
class CJorrShakeEffectAnimEvent;
class CModelRenderable;

// x normalised, z = x × y and y = z × x normalised (reciprocal lengths
// capped at 3e38, so a degenerate matrix gives zero axes), translation kept.
Matrix34f pfxOrthonormalized(const Matrix34f &m);
// Creates the shaker of the event at its attachment of the model
// renderable; nothing without the event or the renderable.
void pfxSpawnAttachmentShake(CEntity *penOwner, CJorrShakeEffectAnimEvent *pjseae, const Handle<CModelRenderable> &hmr);
