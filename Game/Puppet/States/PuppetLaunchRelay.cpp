// The launch states belong to legged puppets; the plain puppet only passes
// the launch on from the machine with authority.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

static void RelayLaunch(CPuppetEntity *pen, const char *strFunction, const Vector3f &vLaunchVelocity) {
  if (!netHasAuthority()) return;
  CGenericArgStack as;
  as.PushHandle(CMetaHandle(pen, pen->mdGetDataType()));
  as.PushVector3f(vLaunchVelocity);
  CExceptionContext ec;
  netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CPuppetEntity::DoLaunchOntoFoe(const Vector3f &vLaunchVelocity) {
  RelayLaunch(this, "DoLaunchOntoFoe", vLaunchVelocity);
}

void CPuppetEntity::DoLaunchOntoHidingSpot(const Vector3f &vLaunchVelocity) {
  RelayLaunch(this, "DoLaunchOntoHidingSpot", vLaunchVelocity);
}
