#pragma once
// The editor marker of a point-like logic entity: an editor primitive owned
// by the entity that also holds the entity's placement. These four answer
// the entity's SetPlacement, GetPlacement, GetBoundingBox and OnDelete.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"

class CEntity;

// A new marker of the shape, size and colour, owned by the entity and
// activated at the placement (made usable: a broken rotation becomes the
// identity, a broken position the origin).
Handle<CEditorPrimitiveRenderable> lgcNewMarker(CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col,
                                                const QuatVect &qvPlacement);
// The half-metre grey box of the small logic entities (damagers, holders).
Handle<CEditorPrimitiveRenderable> lgcNewGreyBoxMarker(CEntity *penOwner, const QuatVect &qvPlacement);
// Moves the marker; nothing without one.
void lgcSetMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hpre, const QuatVect &qvPlacement);
// The marker's absolute placement; without one the identity, after logging
// the information line (e.g. "Trigger entity returns invalid placement\n").
void lgcGetMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hpre, QuatVect &qvPlacement,
                           const char *strInvalidLine);
// The marker's bounding box; an empty box at the origin without one.
void lgcGetMarkerBoundingBox(const Handle<CEditorPrimitiveRenderable> &hpre, Box3f &boxBounds);
// What other entities hung below the marker stays where it is; the marker
// and the owner's aspects below it go, and the handle is cleared.
void lgcDeleteMarker(Handle<CEditorPrimitiveRenderable> &hpre);
