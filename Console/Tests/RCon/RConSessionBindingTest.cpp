// A session added to a running server edits with the history and favourites
// the server keeps for its client, loaded from that client's files.

#include "Console/RCon/RConClientRegistry.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Console/Tests/RCon/RConServerFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Streams/Stream.h"
#include <gtest/gtest.h>

namespace {

class RConSessionBinding : public CRConServerFixture {};

TEST_F(RConSessionBinding, AnAddedSessionBrowsesItsClientsListsFromTheirFiles) {
  {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, "Temp/RCon/History/Local.txt", "w");
    strm.PutLine_t(ec, "say a");
    strm.PutLine_t(ec, "say b");
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  CRConSession *prcs = AddLocalSession();
  CRConClientRegistry *prccr = rconGetClientRegistry();
  ASSERT_NE(prccr, nullptr);
  CRConInputWrapper &rciw = prcs->rcs_rciwInput;
  EXPECT_EQ(rciw.rciw_prcchHistory, prccr->GetHistory(IDENT("Local"), FALSE));
  EXPECT_EQ(rciw.rciw_prcclFavorites, prccr->GetFavorites(IDENT("Local"), FALSE));
  ASSERT_NE(rciw.rciw_prcchHistory, nullptr);
  ASSERT_NE(rciw.rciw_prcclFavorites, nullptr);
  rciw.SetString("say");
  rciw.HistoryStep(+1);
  EXPECT_STREQ(rciw.GetString(), "say b");
  // A second session of the same client shares the lists.
  CRConSession *prcsAgain = AddLocalSession();
  EXPECT_EQ(prcsAgain->rcs_rciwInput.rciw_prcchHistory, rciw.rciw_prcchHistory);
}

TEST(RConSessionBindingAlone, WithoutAServerASessionHasNoLists) {
  CRConSession rcs;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  rcs.OnAdded();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(rcs.rcs_rciwInput.rciw_prcchHistory, nullptr);
  EXPECT_EQ(rcs.rcs_rciwInput.rciw_prcclFavorites, nullptr);
}

}  // namespace
