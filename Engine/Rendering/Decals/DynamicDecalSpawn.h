#pragma once
// Spawning dynamic decals into the current world's lists, and keeping those
// lists sound. A spawn projects the decal onto the models near it (the
// collector: renCollectModelDecals, ModelDecals.h) and records the decal
// only when some model received geometry; the decal
// domain's step trims the lists by their groups' limits
// (renRemoveExpiredDecals).
//
// Main thread only (the simulation step).

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"

class CDecalConfig;
class CDecalSpawnConfig;
class CDecalDomain;
class CDynamicDecalList;
class CModelInstance;

// One model that received a decal's geometry.
struct SDecalTarget {
  CModelInstance *dt_pmi = nullptr;
  INDEX dt_ctTriangles = 0;
};

// Projects a decal onto the model renderables near it: decal identifier,
// configuration, placement (position on the surface, z the outward
// normal), texture rectangle, clip angle in degrees, rotation angle, size
// factors; appends one target per model that received triangles.
typedef void FDecalCollector(INDEX iDecalID, CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &boxUV,
                             FLOAT fClipAngle, FLOAT fRotation, const Vector2f &vSize,
                             CStaticStackArray<SDecalTarget> &adtTargets);
// The collector the spawns use (renCollectModelDecals unless replaced);
// none (null) decorates nothing.
void renSetDecalCollector(FDecalCollector *pfnCollector);
FDecalCollector *renGetDecalCollector(void);

// Spawns one decal of the configuration at the placement in the named group
// of the current world; bRandomRotation allows a random turn about the
// normal, width and height scale the decal's size.
void renAddDynamicDecal(CDecalSpawnConfig *pdsc, const Matrix34f &mPlacement, const IDENT &idGroup,
                        BOOL bRandomRotation, FLOAT fWidth, FLOAT fHeight);
// Adds a decal to the current world's list of the group (the first list of
// that name); returns the number of models decorated. Without a current
// world the code guard fires and 0 is returned.
INDEX renAddDecalToWorld(CDecalConfig *pdc, const IDENT &idGroup, const Matrix34f &mPlacement, const Vector2f &vSize,
                         BOOL bRandomRotation, const Box2f &boxUV, FLOAT fClipAngle);
// Records a decal that decorated the targets (none: nothing is recorded):
// its record, one fragment per target, the domain's last identifier and
// the list's triangles. TRUE when recorded.
BOOL renRecordDynamicDecal(CDecalDomain &dd, CDynamicDecalList &ddl, ULONG ulDecalID,
                           const CStaticStackArray<SDecalTarget> &adtTargets);

// Replaces the domain's lists by one empty list per group of the current
// decal group holder (none without a holder).
void renSetUpDynamicDecalLists(CDecalDomain &dd);
// The current world's lists, when a world begins its simulation; without a
// current world the code guard fires.
void renSetUpCurrentWorldDecals(void);

// TRUE when the fragments of all decals follow one another in the decals'
// order (the list's whole fragment array, nothing left over), each decal's
// fragments carry its identifier and no count is negative.
BOOL renIsDynamicDecalListSound(const CDynamicDecalList &ddl);
// Empties every list that is not sound, with one warning per list, and
// recounts the triangles of the others; returns the lists emptied.
INDEX renEmptyUnsoundDecalLists(CDecalDomain &dd);
