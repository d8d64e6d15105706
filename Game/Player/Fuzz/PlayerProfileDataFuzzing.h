#pragma once
// Profile data received from a client by a server with two players, for
// the fuzz entry point and the test that runs it. The bytes give the
// sending client and every argument of SetProfileData; the call runs as the
// network runs a received one. Whatever arrives, only the sender's own
// player changes, its name holds at most 64 characters and its model path
// stays under the player model folder.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/Player/Fuzz/PlayerFuzzServer.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Puppet/PlayerProfileSafety.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include <algorithm>
#include <cstring>

// Reads the fuzzer's bytes in order; past their end every value is zero.
class CPlayerFuzzBytes {
public:
  CPlayerFuzzBytes(const uint8_t *pubData, size_t ctBytes) : pfb_pub(pubData), pfb_ct(ctBytes) {}
  UBYTE Byte(void) { return pfb_i < pfb_ct ? pfb_pub[pfb_i++] : 0; }
  BOOL Remaining(void) const { return pfb_i < pfb_ct; }
  INDEX Index(void) {
    ULONG ul = 0;
    for (INDEX i = 0; i < 4; i++) ul = (ul << 8) | Byte();
    return (INDEX)ul;
  }
  // A text of up to 255 bytes, any of them.
  CString Text(void) {
    const size_t ct = std::min<size_t>(Byte(), pfb_ct - std::min(pfb_i, pfb_ct));
    CString str;
    str.Assign(reinterpret_cast<const char *>(pfb_pub + pfb_i), (INDEX)ct);
    pfb_i += ct;
    return str;
  }

private:
  const uint8_t *pfb_pub;
  size_t pfb_ct;
  size_t pfb_i = 0;
};

// The two players of the server's slots 0 and 1, made for one run.
inline CPlayerPuppetEntity *plrFuzzNewPlayer(INDEX iSlot) {
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  ppup->OnCreate(nullptr);
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get())) pbr->en_iPlayer = iSlot;
  return ppup;
}

inline void plrFuzzDeletePlayer(CPlayerPuppetEntity *ppup) {
  if (CEntity *pbr = ppup->en_henBrain.Get()) pbr->Delete();
  ppup->Delete();
}

inline void plrFuzzSetProfileData(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CPlayerFuzzServer pfsServer;
  CNetworkInterface *pniBefore = netGetNetworkInterface();
  netSetNetworkInterface(&pfsServer);
  CPlayerPuppetEntity *appup[2] = {plrFuzzNewPlayer(0), plrFuzzNewPlayer(1)};

  CPlayerFuzzBytes pfb(pubData, ctBytes);
  const INDEX iSender = (INDEX)(pfb.Byte() % 3) - 1;  // -1: the server itself
  CPlayerPuppetEntity *ppupTarget = appup[pfb.Byte() & 1];
  const CString strName = pfb.Text();
  const CString strModel = pfb.Text();
  const BOOL bMale = pfb.Index();
  const INDEX iAutoAiming = pfb.Index();
  const AutoChangeWeapon acw = (AutoChangeWeapon)pfb.Index();
  const BOOL bViewBobbing = pfb.Index();
  const BOOL bPickOnlyNeeded = pfb.Index();

  CNetFunctionCaller &nfc = netGetFunctionCaller();
  nfc.nfc_bExecutingReceivedCall = iSender >= 0;
  nfc.nfc_iSenderClient = iSender;
  ppupTarget->SetProfileData(strName, strModel, bMale, iAutoAiming, acw, bViewBobbing, bPickOnlyNeeded);
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;

  for (INDEX i = 0; i < 2; i++) {
    CPlayerPuppetEntity *ppup = appup[i];
    const BOOL bMayChange = ppup == ppupTarget && (iSender < 0 || iSender == i);
    if (!bMayChange) FUZZ_CHECK(ppup->en_strPlayerName.IsEmpty());
    FUZZ_CHECK(plrCutPlayerName(ppup->en_strPlayerName) == ppup->en_strPlayerName);
    FUZZ_CHECK(filIsContentPath(ppup->en_strMultiPlayerCharacterModel.ConstData()));
    FUZZ_CHECK(ppup->en_acwAutoChangeWeapon >= ACW_OFF && ppup->en_acwAutoChangeWeapon <= ACW_ONLY_IF_STRONGER);
  }
  for (CPlayerPuppetEntity *ppup : appup) plrFuzzDeletePlayer(ppup);
  netSetNetworkInterface(pniBefore);
}
