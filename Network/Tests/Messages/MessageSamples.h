/*
 * Builds one message for each type in the factory's table and packs such a set into a single
 * datagram. The tests compare what they read back against these messages, so a field left at its
 * default could be lost without notice. The messages stand in ascending type order, and readers
 * meet them in that order. The caller owns the messages, and packing only reads them.
 */
#pragma once
// One filled message of every type the factory makes, for the wire, stream
// and batch tests and the seeds of the message fuzz entries.

#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Messages/SessionMessages.h"
#include "Network/Messages/WorldChangeMessages.h"
#include "Network/Messages/MessageFactory.h"
#include <memory>
#include <vector>

// Types 1-8 and 10-19, each with fields away from their defaults.
inline std::vector<std::unique_ptr<CNetworkMessage>> netMakeSampleMessages(void) {
  std::vector<std::unique_ptr<CNetworkMessage>> apnm;
  auto pcr = std::make_unique<CNMConnectRequest>();
  pcr->nmcr_strPassword = "letmein";
  pcr->nmcr_strCoreVersion = "1.2.3";
  pcr->nmcr_ulFlags = NMCR_PRIVATE | NMCR_OBSERVER;
  apnm.push_back(std::move(pcr));
  auto pchq = std::make_unique<CNMChallengeRequest>();
  const UBYTE aubChallenge[] = {1, 2, 3, 4, 5};
  pchq->SetData(aubChallenge, 5);
  apnm.push_back(std::move(pchq));
  auto pchr = std::make_unique<CNMChallengeResponse>();
  // The response takes three of the five challenge bytes, so the two messages differ in length.
  pchr->SetData(aubChallenge, 3);
  apnm.push_back(std::move(pchr));
  auto pcrr = std::make_unique<CNMConnectResponse>();
  pcrr->nmcr_bAccepted = TRUE;
  pcrr->nmcr_iClient = 3;
  pcrr->nmcr_strDescription = "A server";
  pcrr->nmcr_strWorld = "Content/Levels/One.wld";
  // The high 32 bits hold 12 and the low 32 bits only their top bit, so losing either half of the
  // value shows.
  pcrr->nmcr_tmSimulation = Time{(SQUAD)12 << 32 | 0x80000000};
  pcrr->nmcr_strCustomData = "custom";
  apnm.push_back(std::move(pcrr));
  auto pd = std::make_unique<CNMDisconnect>();
  pd->SetExplanation("Message.Network.Kicked");
  apnm.push_back(std::move(pd));
  auto psp = std::make_unique<CNMSessionParams>();
  psp->nmsp_sp.sp_iMaxBPS = 12000;
  psp->nmsp_sp.sp_afViewerPosition[0] = 1.5f;
  psp->nmsp_sp.sp_afViewerPosition[2] = -4.0f;
  psp->nmsp_sp.sp_bJoinable = TRUE;
  psp->nmsp_sp.sp_bPaused = TRUE;
  apnm.push_back(std::move(psp));
  auto prl = std::make_unique<CNMRemapList>();
  // The count says how many of the array's entries are used, so it must match the entries filled
  // below.
  prl->nmrl_ctEntries = 2;
  prl->nmrl_areEntries[0] = SRemapEntry{7, 0x01000005};
  prl->nmrl_areEntries[1] = SRemapEntry{-1, 0x02000009};
  apnm.push_back(std::move(prl));
  auto pmi = std::make_unique<CNMModuleIndex>();
  pmi->Set(-1, "Bin/Engine.module");
  apnm.push_back(std::move(pmi));
  auto pce = std::make_unique<CNMCreateEntity>();
  pce->nmce_ulEntity = 0x01000010;
  pce->nmce_iTemplate = 4;
  pce->nmce_iModule = 1;
  pce->nmce_iClass = 77;
  pce->nmce_aubUpdate.assign(40, 0x5A);
  apnm.push_back(std::move(pce));
  auto pde = std::make_unique<CNMDeleteEntity>();
  pde->nmde_ulEntity = 0x01000011;
  apnm.push_back(std::move(pde));
  auto pue = std::make_unique<CNMUpdateEntity>();
  pue->nmue_ulEntity = 0x01000012;
  pue->nmue_aubUpdate.assign(17, 3);
  apnm.push_back(std::move(pue));
  auto piu = std::make_unique<CNMInitialUpdate>();
  piu->nmue_ulEntity = 0x01000013;
  // 255 bytes is the longest update that SetFromEntityUpdate accepts.
  piu->nmue_aubUpdate.assign(255, 9);
  apnm.push_back(std::move(piu));
  auto prr = std::make_unique<CNMReliableRPC>();
  prr->nmrc_ulTarget = 0x01000014;
  prr->nmrc_iFunction = 6;
  prr->nmrc_aubArguments.assign(16, 0xA5);
  apnm.push_back(std::move(prr));
  auto pur = std::make_unique<CNMUnreliableRPC>();
  // The reliable call above keeps this flag at its default of 1, so this one covers the other
  // value.
  pur->nmrc_bScriptCall = FALSE;
  pur->nmrc_ulTarget = 0x01000015;
  pur->nmrc_iFunction = 2;
  pur->nmrc_aubArguments.assign(3, 1);
  apnm.push_back(std::move(pur));
  apnm.push_back(std::make_unique<CNMKeepAlive>());
  apnm.push_back(std::make_unique<CNMReliableKeepAlive>());
  auto ppre = std::make_unique<CNMPreWorldChange>();
  ppre->Set("Content/Levels/Two.wld", TRUE, std::vector<UBYTE>{9, 8, 7});
  apnm.push_back(std::move(ppre));
  auto ppost = std::make_unique<CNMPostWorldChange>();
  ppost->SetSuccess(TRUE);
  apnm.push_back(std::move(ppost));
  // Sequences are not part of a message's own bytes. Values other than the default -1 show whether
  // Clone and Assign carry them over and whether Reset clears them.
  for (auto &pnm : apnm) {
    pnm->nm_slGeneralSequence = 41;
    pnm->nm_slReliableSequence = 17;
  }
  return apnm;
}

// The messages packed one after another, as one datagram.
inline std::vector<UBYTE> netPackSampleBatch(const std::vector<std::unique_ptr<CNetworkMessage>> &apnm) {
  std::vector<UBYTE> aub(4096);
  UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  // Each Pack moves pub past what it wrote and lowers slLeft by as much, so the next message
  // starts right behind it.
  for (const auto &pnm : apnm) pnm->Pack(pub, slLeft);
  // What slLeft still holds is the unused tail: with 1000 left of 4096, 3096 bytes remain.
  aub.resize(aub.size() - (size_t)slLeft);
  return aub;
}
