#pragma once
// The pieces a level needs for the automatic test bot, built in code: its
// route of test bot markers, and the things along a route that the bot
// deals with (a switch to use, a grunt to fight). The sample level lays a
// route over its start (smpAddSampleTestBotRoute); the test bot's own
// level (SampleTestBotLevel.h) is made of these pieces alone.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <initializer_list>

class CAutoTestBotMarkerEntity;
class CEntity;
class CLeggedPuppetEntity;
class CLeggedPuppetParams;
class CPuppetEntity;
class QuatVect;
class CModelConfiguration;
class CResourceFile;
class CVQ1SwitchEntity;
class CWorld;

// A test bot marker on the floor at the position, with the ID and name: the
// bot waits there for the time (at most 0: no wait), then uses the entity
// (none: nothing to use), the marker's flags (AutoTestBotMarkerFlags)
// applying while it heads there.
CAutoTestBotMarkerEntity *smpAddTestBotMarker(CWorld *pwo, ULONG ulID, const char *strName, const Vector3f &vAt,
                                              FLOAT fWaitTime = -1.0f, CEntity *penUse = nullptr, ULONG ulFlags = 0);
// The markers linked in order, each to the next and back.
void smpChainTestBotMarkers(std::initializer_list<CAutoTestBotMarkerEntity *> apen);

// The sample's switch: a yellow post 2 m tall with a dark foot and a red
// button on its front (the face towards +z), kept in the file.
CModelConfiguration *smpNewUseSwitchModel(CResourceFile *prf);
// A switch of that model standing on the floor, its centre at the position.
CVQ1SwitchEntity *smpAddUseSwitch(CWorld *pwo, ULONG ulID, const char *strName, const Vector3f &vAt);
// A legged puppet of the parameters at the position, made as the level's
// placed properties make it.
CLeggedPuppetEntity *smpAddLeggedPuppet(CWorld *pwo, ULONG ulID, CResourceFile *prfParams, const char *strName,
                                        const Vector3f &vAt);

// A generic legged puppet of the parameters (their model its body) and the
// behaviour (none: the brain of its kind) at the placement, made as the
// level's placed properties make it.
CPuppetEntity *smpAddGenericLeggedPuppet(CWorld *pwo, ULONG ulID, CLeggedPuppetParams *plpp, CResourceFile *prfBehavior,
                                         const char *strName, const QuatVect &qvPlacement);

// The sample level's route, with the next entity IDs: from the start to
// the switch, where the bot waits a second and uses it, then round the
// start to its last marker behind it; the first marker, which the world
// information names.
CAutoTestBotMarkerEntity *smpAddSampleTestBotRoute(CWorld *pwo, ULONG ulFirstEntityID, CEntity *penSwitch);
