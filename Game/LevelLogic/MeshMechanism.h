#pragma once
// The mechanism of a model that has no mechanism template of the wanted
// name: one part whose main hull is the model itself (a model hull), on a
// kinematic body when asked for.
//
//   CMechanism *pmch = lvlNewMeshMechanism(pmr, FALSE);
//   ...
//   pmch->Clear();
//   obDeleteObject... (delete with its data type, as any mechanism)

#include "Engine/Base/Types.h"

class CMechanism;
class CModelRenderable;

// A new mechanism built from the renderable's mesh, placed where the
// renderable is; null without a renderable.
CMechanism *lvlNewMeshMechanism(CModelRenderable *pmr, BOOL bKinematicBody);
// Deletes a mechanism made by lvlNewMeshMechanism (or any new CMechanism):
// clears it and frees it.
void lvlDeleteMechanism(CMechanism *pmch);
