#pragma once
// The sample level's binary countdown, built in code: ten small glowing
// amber cubes in a row ahead of the player's start, bit 0 on the right,
// each with the animations "1" and "0" of its own, and a counter from 1023 at the default
// speed that a trigger starts by itself half a second into the level; at
// zero the counter triggers a trigger that does nothing but tell the
// level's script.

#include "Game/LevelLogic/Logic/VQ1TriggerEntity.h"
#include "Game/LevelLogic/Logic/VQ1EnemyCounterEntity.h"
#include <initializer_list>

class CPuppetEntity;
class CWorld;

// The cubes, the counter and the two triggers, made as the level's placed
// properties make them, with the next entity IDs from the first; the
// trigger the counter triggers at zero, for the level's script.
CVQ1TriggerEntity *smpAddBinaryCountdown(CWorld *pwo, ULONG ulFirstEntityID);

// The level's enemy counter, whose share left the HUD's boss bar shows while
// no boss lives: it counts the enemies, each of which counts one off as it
// dies, and a trigger starts it by itself as the level begins. Its skull
// icon is kept in the level's file. With the next entity IDs from the first.
CVQ1EnemyCounterEntity *smpAddEnemyCounter(CWorld *pwo, ULONG ulFirstEntityID,
                                           std::initializer_list<CPuppetEntity *> apenEnemies);
