#pragma once
// Camera shakes that animation events start at an attachment of a model:
// the attachment's absolute matrix, made orthonormal, places a shaker.
// Particle effect entities that puppets spawn, hung on a model renderable.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"

class CEffect;
class CEntity;
class CParticleEffectEntity;
struct QuatVect;
class CJorrShakeEffectAnimEvent;
class CModelRenderable;

// x normalised, z = x × y and y = z × x normalised (reciprocal lengths
// capped at 3e38, so a degenerate matrix gives zero axes), translation kept.
Matrix34f pfxOrthonormalized(const Matrix34f &m);
// Creates the shaker of the event at its attachment of the model
// renderable; nothing without the event or the renderable.
void pfxSpawnAttachmentShake(CEntity *penOwner, CJorrShakeEffectAnimEvent *pjseae, const Handle<CModelRenderable> &hmr);
// Spawns a particle effect entity of the effect and stretch at the
// placement; when the parent resolves, the effect follows its attachment
// (the parent's own placement for an empty or missing one). Writes the new
// entity's handle, or the null handle when none was made.
void pfxSpawnParticleEffect(Handle<CParticleEffectEntity> &hpfxenOut, CEffect *pef, FLOAT fStretch,
                            const IDENT &idAttachment, const Handle<CModelRenderable> &hmrParent,
                            const QuatVect &qvPlacement);
