#pragma once
// The join of a session that a server list shows: each row of the list
// carries the found session's address and properties as its custom data,
// and the join starts a client connecting to the selected row's host.
//
//   CJoinGameMenuData *pjgmd = new CJoinGameMenuData;
//   pjgmd->jgmd_naAddress = pes->es_naAddress;
//   pwidRow->wid_pwcd = pjgmd;
//   ...
//   menJoinListedSession(plwList->GetSelectedChild());

#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Text/StringMap.h"
#include "Network/Sockets/NetworkAddress.h"

class CJoinGameMenuData : public CWidgetCustomData {
public:
  SNetworkAddress jgmd_naAddress;
  CStringMap jgmd_smProperties;
  CDataType *mdGetDataType(void) const override;
};

// Starts the running project's client with the address of the row's join
// data. Without a row, with other custom data or without a running project
// the code guard trips (once per case) and nothing else happens.
void menJoinListedSession(const CWidget *pwidRow);
// Starts the running project's client to a found session's address (the
// code guard without a running project).
void menJoinSessionAddress(const SNetworkAddress &na);
