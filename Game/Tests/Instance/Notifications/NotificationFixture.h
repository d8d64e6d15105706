#pragma once
// A running game whose notifications show in plain box screens, with a
// network interface whose role the test sets and a note of the actions run.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Instance/Notifications/Notificator.h"
#include "Game/Menus/Screens/Start/StartScreen.h"
#include "Game/Project/GameConstants.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace pit {

// A network interface of a role: local, client or server, with or without
// players.
class CNotifyTestNetwork : public CNetworkInterface {
public:
  BOOL ntn_bClient = FALSE;
  BOOL ntn_bServer = FALSE;
  BOOL ntn_bPlayers = FALSE;
  BOOL IsClient(void) const override { return ntn_bClient; }
  BOOL IsServer(void) const override { return ntn_bServer; }
  BOOL IsLocal(void) const override { return !ntn_bClient && !ntn_bServer; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  BOOL HasPeers(void) const override { return ntn_bPlayers; }
};

class NotificationFixture : public InstanceFixture {
protected:
  INDEX nf_bMenusOffBefore = 0;
  static inline std::vector<std::string> nf_astrActions;

  static void NoteAction(CProjectInstance *, const IDENT &idName) { nf_astrActions.push_back(idName.GetName()); }

  void SetUp(void) override {
    InstanceFixture::SetUp();
    nf_bMenusOffBefore = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    nf_astrActions.clear();
    MakeMenuStateCurrent();
  }
  void TearDown(void) override {
    men_bDisableMenuSystem = nf_bMenusOffBefore;
    InstanceFixture::TearDown();
  }

  CNotificator &Ntf(void) { return *if_ppi->pi_pntNotificator; }
  static CNotification Make(const char *strName, INDEX iPriority, const char *strText,
                            FNotificationAction pfAction = nullptr) {
    CNotification nt;
    nt.nt_idName = IDENT(strName);
    nt.nt_iPriority = iPriority;
    nt.nt_strMessage = strText;
    nt.nt_pfAction = pfAction;
    return nt;
  }
  // The instance's network interface replaced by one of the role.
  CNotifyTestNetwork *SetNetwork(BOOL bClient, BOOL bServer) {
    CNotifyTestNetwork *pntn = new CNotifyTestNetwork;
    pntn->ntn_bClient = bClient;
    pntn->ntn_bServer = bServer;
    if (netGetNetworkInterface() == if_ppi->pi_pniNetwork) netSetNetworkInterface(nullptr);
    delete if_ppi->pi_pniNetwork;
    if_ppi->pi_pniNetwork = pntn;
    return pntn;
  }
  // The title of the top screen's box, empty without one.
  static std::string TopBoxTitle(void) {
    CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
    return pmb != nullptr ? pmb->ms_strMenuName.ConstData() : "";
  }
  // The texts of the queued notifications, "name|text|priority" in order.
  std::vector<std::string> Queued(void) {
    std::vector<std::string> astr;
    CStaticStackArray<CNotification> &ant = Ntf().ntf_antQueue;
    for (INDEX i = 0; i < ant.Count(); i++) {
      astr.push_back(std::string(ant[i].nt_idName.GetName()) + "|" + ant[i].nt_strMessage.ConstData() + "|" +
                     std::to_string(ant[i].nt_iPriority));
    }
    return astr;
  }
  // Accepts the notification as the player's OK on its box would.
  void Accept(const char *strName) { menTellMenuEventCallbacks(strName, "OnOk"); }
};

}  // namespace pit
