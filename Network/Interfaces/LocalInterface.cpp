#include "Network/Interfaces/LocalInterface.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

void CLocalInterface::Start(void) {
  li_mnModules.Collect();
  ni_iState = NIS_RUNNING;
}

void CLocalInterface::Stop(void) {
  StopDemoRecording();
  CNetworkInterface::Stop();
}

