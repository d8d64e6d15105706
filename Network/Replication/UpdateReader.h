#pragma once
// Applies a received update, loaded into the update writer, to an object of
// the layout's type. The bytes come from a peer: each member index is
// checked against its list and each value against the end of the stream.
// A corrupt update stops with an error line naming the object; the members
// read before stay applied, as for a short update.
//
//   CNetUpdateWriter &nuw = netGetUpdateWriter();
//   if (nuw.Load(aub.data(), (INDEX)aub.size())) netApplyLoadedUpdate(penBaseline);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CNetUpdateWriter;
class CNetworkUpdateLayout;
class CObject;

// False when the update was corrupt (the error logged with the name).
BOOL netReadUpdate(CNetUpdateWriter &nuw, void *pvObject, const CNetworkUpdateLayout *pnul, const CString &strObject);
// The program-wide writer's loaded update onto the object, by the layout of
// its data type; an update onto a type without one must be empty.
BOOL netApplyLoadedUpdate(CObject *pob);
