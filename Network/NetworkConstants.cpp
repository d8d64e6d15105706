/*
 * Defines the two string settings that the header declares extern.
 */
#include "Network/NetworkConstants.h"

CString ser_strBanList;
CString steam_strConnectToLobby;
