#pragma once
// Constants, debug categories and string settings of the network and the
// platform services.

#include "Engine/Core/Startup/StaticRegistration.h"

// Folder of demo recordings.
STRING_CONSTANT(net_strDemoFolder, "Content/BrovikVimo/Demos/");

DEBUG_CATEGORY(dbg_idNetworkTraffic, "Network traffic");

// String settings; each starts empty.
extern CString ser_strBanList;
extern CString steam_strConnectToLobby;
