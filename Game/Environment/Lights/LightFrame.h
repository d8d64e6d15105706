#pragma once
// What the spot, omni and distant light entities share: the light type and
// the flags it gives a light source, the colour arithmetic of lamp
// conversion and previews, the fall-off of old data, the shadow buffer a
// light carries, and hanging a light source from a part of a parent entity.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Aspects/Aspect.h"

class CAspect;
class CEntity;
class CEntityProperties;
class CLightSource;
class CShadowBufferRenderable;

enum LightType : SLONG {
  LT_INVALID = -1,
  LT_DYNAMIC_AND_LIGHTMAP = 0,
  LT_DYNAMIC = 1,
  LT_DYNAMIC_WITHOUT_SHADOWS = 2,
  LT_LIGHTMAP_ONLY = 3,
};

// The no-shadows, light-map and dynamic flags of the type; any other value
// (LT_INVALID too) leaves the three as they are.
void GetLightTypeFlags(LightType lt, BOOL &bNoShadows, BOOL &bLightMap, BOOL &bDynamic);
// The type's flags into the light source.
void lgtApplyLightType(CLightSource *pls, LightType lt);
// The types that cast shadows through a shadow buffer.
inline BOOL lgtHasShadowBuffer(LightType lt) { return lt == LT_DYNAMIC_AND_LIGHTMAP || lt == LT_DYNAMIC; }

// The range old data implied by a colour: max(0.001, sqrt(1000 x luminance)).
FLOAT GetFallOffFromColor(const Color3f &col);

// Hue in [0, 1), saturation and value (the largest component) of a colour
// whose components may exceed 1; a grey has hue and saturation 0.
void colRGBToHSVFloat(const Color3f &col, FLOAT &fHue, FLOAT &fSaturation, FLOAT &fValue);
Color3f colHSVToRGBFloat(FLOAT fHue, FLOAT fSaturation, FLOAT fValue);

// The opaque colour an editor preview shows for a light colour: the colour
// brought up to full brightness with its saturation doubled. A black (or
// unusable) colour has no hue to show; it shows white.
COLOR lgtPreviewColor(const Color3f &col);

// A shadow buffer renderable for the light, child of it, owned by the
// entity, at the placement and activated.
CShadowBufferRenderable *lgtNewShadowBuffer(CLightSource *pls, CEntity *penOwner, const QuatVect &qvPlacement);

// Hangs the light source (or any aspect of a light) from the part of the properties' parent entity and
// records that entity in henParent (cleared first; nothing is hung without
// both the light source and the part).
void lgtAttachToParentPart(CAspect *pls, CEntityProperties *pep, const IDENT &idPart, Handle<CEntity> &henParent);
// After booting: hangs the light source again from the recorded parent's part.
void lgtReattachToParent(CAspect *pls, const Handle<CEntity> &henParent, const IDENT &idPart);
// An ordered world pass treats the parent before the light.
void lgtOrderParentFirst(const Handle<CEntity> &henParent);

// A colour whose components are finite as it is; otherwise white (reported).
Color3f lgtSafeColor(const Color3f &col, const char *strClass, const char *strMember);
