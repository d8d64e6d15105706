#pragma once
// Instanced submission: commands sorted by their instancing key (the kind
// word) fall into runs of one key; a run of two or more with a key other
// than 0 becomes one instance group that draws them all at once, every
// other command is submitted as it is.
//
//   renSubmitInInstanceRuns(aprc, MakeGroup, pvUser, ctGroups, ctInstanced);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRenCmd;

// Makes the group command of a run (sorted into execution order); null
// when none could be made, and then nothing of the run is drawn.
typedef CRenCmd *(*FMakeInstanceGroup)(CRenCmd *const *aprcRun, INDEX ctRun, void *pvUser);

// Sorts the commands by key and submits them run by run; counts the groups
// made and the commands in them.
void renSubmitInInstanceRuns(CStaticStackArray<CRenCmd *> &aprc, FMakeInstanceGroup pfMake, void *pvUser,
                             INDEX &ctGroups, INDEX &ctInstanced);
