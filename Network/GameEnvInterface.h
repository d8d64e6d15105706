#pragma once
// What the engine uses of the game environment (the platform services):
// users' avatars and voice transmission, where the user's data is kept, and
// which storage the game-data manager uses.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CSmartObject;
class CGameDataManager;
class CGameDataManagerImp;

// Bit of GetFlags: the level list is not loaded at start-up.
#define GEF_NOLEVELLISTATSTARTUP (1UL << 0)

class CGameEnvInterface {
public:
  virtual ~CGameEnvInterface() = default;
  // The user's small avatar texture; null when none is known. The default
  // environment knows none.
  virtual CSmartObject *GetUserAvatarTexture(INDEX iUser) { (void)iUser; return nullptr; }
  // Voice transmission of a local user; the default environment has none.
  virtual void StartVoiceTransmission(INDEX iUser) { (void)iUser; }
  virtual void StopVoiceTransmission(INDEX iUser) { (void)iUser; }
  // The user whose voice is sent.
  virtual INDEX GetActiveUser(void) { return 0; }

  // The game-data manager of this environment (owned; null until made).
  CGameDataManager *gei_pgdmManager = nullptr;

  // The folder (a system path, no trailing "/") that holds the users' data;
  // bPerUser tells whether it already belongs to one user. The default is
  // the user's data folder of the system, which is per user.
  virtual CString GetUserDataFolder(BOOL &bPerUser);
  // The signed-in user as text: the user number in decimal by default.
  virtual CString GetUserIdentifier(void);
  virtual INDEX GetUserNumber(void) { return 0; }
  // GEF_ flags; none by default.
  virtual ULONG GetFlags(void) { return 0; }
  // A new storage implementation for the game-data manager, owned by the
  // caller: the disk store by default.
  virtual CGameDataManagerImp *CreateGameDataManagerImp(void);
  // The local user whose saved games and profile are used.
  virtual INDEX GetActiveUserIndex(void) { return 0; }
  // The folder of the environment's own configuration texts, handed over by
  // the game data's start-up; the default environment has none to read.
  virtual void SetConfigurationFolder(const CString &strFolder) { (void)strFolder; }
  // Whether the handler just registered for events of the named type must
  // wait for the first event; otherwise its owner runs it once at once. The
  // default environment sends no such events, so none waits.
  virtual BOOL MustHandlerWaitForEvent(const char *strEventType) { (void)strEventType; return FALSE; }
};

// The current environment; the default one until a platform service sets its
// own (null restores the default).
CGameEnvInterface *genvGetCurrent(void);
void genvSetCurrent(CGameEnvInterface *pgei);
// The user's avatar texture through the current environment, or null.
CSmartObject *genvGetUserAvatarTexture(INDEX iUser);
// The current environment's active user index.
INDEX genvGetActiveUserIndex(void);
