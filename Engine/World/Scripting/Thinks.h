#pragma once
// What entity code calls of the current world's scripting domain: thinks,
// deferred deletion, and the names thinks are stored under.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Declare/DeclareData.h"

class CEntity;
class CSMEntry;
class CScriptingDomain;

// The scripting domain of the current world (the last one activated and not
// deactivated since); null when no world is current.
CScriptingDomain *wldGetCurrentScriptingDomain(void);

// Schedules the object's think in the current world (replacing its earlier
// one); null without a current world. CEntity::ScheduleThink.
CSMEntry *wldScheduleThink(const CMetaHandle &mhObject, FLOAT fDelay, FFunctionThunk pfFunction);
// The same for an object by address and type: a think that schedules its own
// object again names it by the handle it runs with, without a search.
CSMEntry *wldScheduleThinkOf(void *pvObject, CDataType *pdt, FLOAT fDelay, FFunctionThunk pfFunction);
// Removes the object's think from the current world. CEntity::CancelThinks.
void wldCancelThink(const CMetaHandle &mhObject);
// The entity is deleted at the end of the current world's step.
void scrScheduleEntityDeletion(CEntity *pen);

// The name of a script-callable function among the declared globals; the
// empty name for null, and for a function that is not declared (with an
// error line).
IDENT scrFunctionNameOfPointer(FFunctionThunk pfFunction);
// The declared function of that name; null for the empty name and, with an
// error line, for a name that is not declared.
FFunctionThunk scrFunctionPointerOfName(const IDENT &idName);

// Stores a placement with its rotation normalised (a zero rotation becomes
// the identity).
void wldStorePlacement(QuatVect &qvDest, const QuatVect &qvSource);
