#pragma once
// The life of an effect entity that code spawns: it steps until its end and
// then goes at the end of the world's step.
//
//   envStartLife(this, en_tmEnd, fSeconds);      // on creation
//   envStepLife(this, en_tmEnd);                 // in OnStep

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

class CBaseEntity;

// The end is that many seconds from now (none below 0, a million at most);
// the entity starts stepping.
void envStartLife(CBaseEntity *pen, Time &tmEnd, FLOAT fSeconds);
// Once the end has come the entity stops stepping and is scheduled for
// deletion, once.
void envStepLife(CBaseEntity *pen, Time &tmEnd);
