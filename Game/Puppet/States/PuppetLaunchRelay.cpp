// The launch states belong to legged puppets; the plain puppet only passes
// the launch on from the machine with authority.
#include "Game/Puppet/States/PuppetLaunchRelay.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"
#include <cmath>

BOOL pupRelayLaunch(CPuppetEntity *pen, const char *strFunction, const Vector3f &vLaunchVelocity) {
  // The received-call mark is used up here, whatever the answer.
  INDEX iSender = -1;
  const BOOL bReceived = gieTakeReceivedCall(&iSender);
  // A client does not launch puppets, not even on the server; a client
  // runs only what the server sent.
  const BOOL bFromClient = bReceived && iSender >= 0;
  const BOOL bFromServer = bReceived && iSender < 0;
  if (netHasAuthority() ? bFromClient : !bFromServer) {
    conWarning("Launch \"%1\" of character \"%2\" did not come from the server; ignored.\n", strFunction,
               pen->en_idPuppet);
    return FALSE;
  }
  const Vector3f &v = vLaunchVelocity;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
    conWarning("Launch \"%1\" of character \"%2\" has a velocity that is not finite; ignored.\n", strFunction,
               pen->en_idPuppet);
    return FALSE;
  }
  if (!netHasAuthority()) return TRUE;
  CGenericArgStack as;
  as.PushHandle(CMetaHandle(pen, pen->mdGetDataType()));
  as.PushVector3f(vLaunchVelocity);
  CExceptionContext ec;
  netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
  return TRUE;
}

void CPuppetEntity::DoLaunchOntoFoe(const Vector3f &vLaunchVelocity) {
  pupRelayLaunch(this, "DoLaunchOntoFoe", vLaunchVelocity);
}

void CPuppetEntity::DoLaunchOntoHidingSpot(const Vector3f &vLaunchVelocity) {
  pupRelayLaunch(this, "DoLaunchOntoHidingSpot", vLaunchVelocity);
}
