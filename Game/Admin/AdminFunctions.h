#pragma once
// The script and console functions of server administration and votes,
// and the few rules queries game scripts get. Name forms look the player
// up first ("There is no player with that name.\n" when nobody has it).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"

class CEntity;
class CGameInfoEntity;
class CPlayerPuppetEntity;
class CPuppetEntity;

void jorrKickPlayer(const CString &strName);
void jorrBanPlayer(const CString &strName);
void jorrBanClient(INDEX iClient);
void jorrUnBanPlayer(const CString &strName);
void jorrUnBanClient(INDEX iClient);
void jorrTimeBanPlayer(const CString &strName, INDEX ctMinutes);
void jorrTimeBanClient(INDEX iClient, INDEX ctMinutes);
// "Players currently in the game:\n" and a "slot:  name" line per player.
void jorrListPlayers(void);
void jorrChangeMap(const CString &strWorld);
void jorrRestartMap(void);
// Pauses the current simulation, or resumes it when paused.
void jorrPauseGame(void);

void jorrVoteChangeMap(const CString &strWorld);
void jorrVoteNextMap(void);
// A vote to restart the current map, started by this machine's own slot;
// nothing without a voting entity.
void jorrVoteMapRestart(void);
void jorrVoteKickPlayer(const CString &strName);
void jorrVoteKickClient(INDEX iClient);
void jorrVoteTimeBanPlayer(const CString &strName);
void jorrVoteTimeBanClient(INDEX iClient);
// Server only: decide the vote in progress at once.
void jorrVotePass(void);
void jorrVoteFail(void);
// Adds the vote type word to prj_strDisabledVoteTypes unless it is empty
// or already listed.
void jorrVoteDisable(const CString &strVoteType);
BOOL jorrVoteIsEnabled(const CString &strVoteType);
void jorrVoteShowDisabled(void);

// Queries for game scripts. A negative distance searches without limit.
Handle<CPlayerPuppetEntity> jorrGetClosestPlayer(const Vector3f &vPoint, FLOAT fMaxDistance);
FLOAT jorrGetDistanceToClosestPlayer(const Vector3f &vPoint);
Handle<CGameInfoEntity> jorrGetGameInfoEntity(void);
// Obsolete: the world information's last user.
Handle<CPuppetEntity> GetUser(void);
// Asks the running game to quit.
void Quit(void);
