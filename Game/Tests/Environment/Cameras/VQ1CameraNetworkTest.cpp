// The first-episode camera in network games: the server sends its start
// and stop to the clients before it runs them, a client runs them only as
// received and sends its player's break to the server, and a camera player
// that is no player puppet, received either way, starts nothing.
#include "Game/Tests/Environment/Cameras/VQ1CameraSupport.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <string>
#include <vector>

namespace {
class VQ1CameraNetwork : public VQ1CameraFixture {};
}  // namespace

TEST_F(VQ1CameraNetwork, TheServerSendsTheStartAndTheStopToTheClientsAndRunsThem) {
  CVQ1CameraEntity *pen = Realize(Camera(nullptr));
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  CGitNetwork net;
  netSetNetworkInterface(&net);
  Trigger(pen, ppup);
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  pen->StopCameraInternal();
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
  EXPECT_EQ(net.gn_astrSent, (std::vector<std::string>{"StartCameraInternal_net", "StopCameraInternal_net"}));
  netSetNetworkInterface(nullptr);
}

TEST_F(VQ1CameraNetwork, AClientRunsOnlyWhatTheServerSentAndTellsItOfBreaks) {
  CVQ1CameraEntity *pen = Realize(Camera(nullptr));
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  CGitNetwork net;
  net.gn_bClient = TRUE;
  netSetNetworkInterface(&net);
  pen->StartCameraInternal_net(Handle<CPlayerPuppetEntity>(ppup));
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);

  // As received from the server: the player, then something else.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->StartCameraInternal_net(Handle<CPlayerPuppetEntity>(ppup));
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  CVQ1CamTestReceiver *penOther = NewReceiver();
  pen->en_henPlayer = nullptr;
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->StartCameraInternal_net(Handle<CPlayerPuppetEntity>::FromValue(Handle<CEntity>(penOther).GetValue()));
  EXPECT_EQ(pen->en_henPlayer.Get(), nullptr);
  pen->en_henPlayer = ppup;

  // The break goes to the server; the stop waits for the server's.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
  pen->UserBreak1();
  EXPECT_EQ(net.gn_astrSent, (std::vector<std::string>{"UserBreak_net"}));
  EXPECT_EQ(ppup->GetCurrentCamera(), pen);
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->StopCameraInternal_net();
  EXPECT_EQ(ppup->en_henCurrentCamera.Get(), nullptr);
  netSetNetworkInterface(nullptr);
}

TEST_F(VQ1CameraNetwork, OnlyThePlayerIsReplicatedAndAReceivedNonPlayerCountsAsNone) {
  std::vector<const CDataType_StructMember *> apstm;
  netGetUpdateMembers(mdTypeOf<CVQ1CameraEntity>(), apstm);
  std::vector<std::string> astrNames;
  for (const CDataType_StructMember *pstm : apstm) astrNames.push_back(pstm->stm_idName.GetName());
  EXPECT_EQ(astrNames, std::vector<std::string>{"en_henPlayer"});

  // As an update delivers the handle.
  CVQ1CameraEntity *penTwin = Realize(Camera(nullptr));
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 5));
  penTwin->en_henPlayer = Handle<CEntity>(ppup);
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_henPlayer.Get(), ppup);
  penTwin->en_henPlayer = Handle<CEntity>(NewReceiver());
  penTwin->ApplyReceivedState(0);
  EXPECT_EQ(penTwin->en_henPlayer.Get(), nullptr);
}
