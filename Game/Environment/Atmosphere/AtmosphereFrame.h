#pragma once
// What the fog and the haze share: hanging their renderable from a part of
// a parent entity, and repairing colours read from outside bytes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"

class CAspect;
class CEntity;
class CEntityProperties;

// Hangs the aspect from the part of the properties' parent entity and
// records that entity in henParent (cleared first; nothing is hung without
// both the aspect and the part).
void atmAttachToParentPart(CAspect *pas, CEntityProperties *pep, const IDENT &idPart, Handle<CEntity> &henParent);
// After booting: hangs the aspect again from the recorded parent's part.
void atmReattachToParent(CAspect *pas, const Handle<CEntity> &henParent, const IDENT &idPart);
// A colour whose components are finite as it is; otherwise the default
// (reported once for the class and member).
Color4f atmSafeColor(const Color4f &col, const Color4f &colDefault, const char *strClass, const char *strMember);
// The colour with its alpha brought into [0, 1].
Color4f atmClampAlpha(const Color4f &col);
