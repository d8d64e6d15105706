#pragma once
// What the tool operations of a puppet share: where a tool sits on the
// holder's model, how large it is there, the animation event a tool
// animation carries, and tools named by their identifier.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"

class CAnimEvent;
class CCharacterTool;
class CDataType;
class CModelConfiguration;
class CModelRenderable;

// The bone and the placement relative to it that hold the tool: the tool's
// own target bone and offset without an attachment name, else those of
// the configuration's attachment of that name (an empty bone and the
// identity when it has none).
void ptlGetToolHold(const CCharacterTool *pctTool, CModelConfiguration *pmcHolder, IDENT &idBone, QuatVect &qvOffset);
// The stretch of the fully drawn tool on the holder: the tool's stretch on
// every axis, the holder's own stretch divided out when the tool does not
// stretch with its owner.
Vector3f ptlFullToolStretch(const CCharacterTool *pctTool, const CModelRenderable *pmrHolder);
// The first event of that data type the configuration's animation of the
// name carries; null for an unknown animation or none of the type.
CAnimEvent *ptlFindAnimEvent(CModelConfiguration *pmc, const IDENT &idAnimation, CDataType *pdtEvent);
// The placement of a matrix whose rotation may carry scale or skew: the
// rotation made orthonormal first (x axis kept).
QuatVect ptlOrthonormalPlacement(const Matrix34f &m);
// The placement of an entity whose model, offset from it by the matrix,
// is to stand at the placement. An offset that cannot be undone (no
// volume) places the entity itself there.
QuatVect ptlPlacementForModelAt(const QuatVect &qvModel, const Matrix34f &mModelOffset);
// The tool of the tool file with the identifier, a replaced one followed;
// null when no tool file has it or it does not load.
Ptr<CCharacterTool> ptlLoadToolByIdentifier(const IDENT &idTool);
