#pragma once
// What the input layer and the HUD use of the game environment (the
// platform services): users' avatars and voice transmission.

#include "Engine/Base/Types.h"

class CSmartObject;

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
};

// The current environment; the default one until a platform service sets its
// own (null restores the default).
CGameEnvInterface *genvGetCurrent(void);
void genvSetCurrent(CGameEnvInterface *pgei);
// The user's avatar texture through the current environment, or null.
CSmartObject *genvGetUserAvatarTexture(INDEX iUser);
