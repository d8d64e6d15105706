#pragma once
// The sample level's hunter, built in code: the walker's legged puppet with
// an evil character behaviour of its own file, so that it gets a plain brain
// with a foe manager that takes the player as its foe.

#include "Engine/Base/Types.h"
#include "Game/AI/Behaviors/CharacterBehaviorFiles.h"

class CResourceFile;

// Where the sample archive keeps the hunter's behaviour.
#define SMP_HUNTER_BEHAVIOR_FILE CB_BEHAVIORS_FOLDER "SampleHunter.cb"
// The close-up action list: the foe's distance under which it is valid
// (metres), its wait (seconds) and the macro event it ends with.
#define SMP_HUNTER_LIST_DISTANCE 4.0f
#define SMP_HUNTER_LIST_WAIT 0.5f
#define SMP_HUNTER_LIST_EVENT "CloseUp"
// Seconds of the local move with which the list ends: a step back from the
// player at the hunter's full speed.
#define SMP_HUNTER_STEP_BACK_TIME 0.5f
// Seconds between the hunter's decisions while it has a foe (before their
// random spread); shorter than the behaviour's default so that it acts
// soon after it reaches the player.
#define SMP_HUNTER_ACTION_PERIOD 1.0f

// The hunter's behaviour's file: an evil behaviour whose global decisions
// answer "FoeAssigned" by changing to the state "Hunt"; there, on land, the
// area "Close" (up to 3 m from the foe) circles around the foe and the area
// "Far" (up to 60 m) runs towards it; in both it decides about every
// SMP_HUNTER_ACTION_PERIOD seconds. The state answers the periodic
// decision ("Action") with the action list "Close up", valid while the foe
// is nearer than SMP_HUNTER_LIST_DISTANCE: a short wait, the macro event
// SMP_HUNTER_LIST_EVENT, which a script waiting for it on the hunter hears,
// then a local move that steps the hunter back from the player for
// SMP_HUNTER_STEP_BACK_TIME, ready.
CResourceFile *smpNewHunterBehaviorFile(void);
