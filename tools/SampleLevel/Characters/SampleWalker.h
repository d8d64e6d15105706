#pragma once
// The sample level's walker, built in code: a generic legged puppet on an
// upright capsule that the legged locomotion drives through the root joint.

#include "Engine/Base/Types.h"

class CLeggedPuppetParams;
class CResourceFile;

// Where the sample archive keeps the walker's parameters.
#define SMP_WALKER_PARAMS_FILE "Content/BrovikVimo/Databases/Characters/SampleWalker.ep"
// The capsule's height (caps included): a walker stands with its centre
// this high above the floor.
#define SMP_WALKER_HEIGHT 1.8f

// The figures' materials: cloth, skin and eyes.
#define SMP_WALKER_LOOK SMT_WALKER_CLOTH, SMT_WALKER_SKIN, SMT_EYES
#define SMP_HUNTER_LOOK SMT_HUNTER_CLOTH, SMT_HUNTER_SKIN, SMT_HUNTER_EYES

// The walker's parameters' file: legged parameters with their defaults
// (among them the 2.1 m jump height) and 100 health, and the walker's model
// kept beside them. The model's mechanism "Default" is one dynamic capsule,
// 0.8 m wide, about the model's origin, held by a linear motion joint as
// its root joint; it shows a slender figure in blue with light stripes. The
// file holds the hunter's parameters too: the same record with a model of
// its own (the same mechanism, showing a broad, horned figure in crimson
// with dark rosettes).
CResourceFile *smpNewWalkerParamsFile(void);
// The hunter's parameters in the walker's file.
CLeggedPuppetParams *smpGetHunterParams(CResourceFile *prfWalker);
