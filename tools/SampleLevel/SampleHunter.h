#pragma once
// The sample level's hunter, built in code: the walker's legged puppet with
// an evil character behaviour of its own file, so that it gets a plain brain
// with a foe manager that takes the player as its foe.

#include "Engine/Base/Types.h"
#include "Game/AI/Behaviors/CharacterBehaviorFiles.h"

class CResourceFile;

// Where the sample archive keeps the hunter's behaviour.
#define SMP_HUNTER_BEHAVIOR_FILE CB_BEHAVIORS_FOLDER "SampleHunter.cb"

// The hunter's behaviour's file: an evil behaviour whose global decisions
// answer "FoeAssigned" by changing to the state "Hunt"; there, on land, the
// area "Close" (up to 3 m from the foe) circles around the foe and the area
// "Far" (up to 60 m) runs towards it.
CResourceFile *smpNewHunterBehaviorFile(void);
