/*
 * Carries the data of two messages: the world to change to with a flag and a block of custom
 * bytes, and the success flag of a finished change. Each class lists its fields once in a
 * template, so the archive passed in decides what is done with them.
 */
#pragma once
// The server's announcements around a change of world.

#include "Network/Messages/NetworkMessage.h"

class CNMPreWorldChange : public CNetworkMessageOf<CNMPreWorldChange, NMT_PRE_WORLD_CHANGE, TRUE, FALSE> {
public:
  CString nmpwc_strWorld;
  BOOL nmpwc_bPreviousLevelFinished = FALSE;
  std::vector<UBYTE> nmpwc_aubCustomData;   // the application's own

  void Set(const CString &strWorld, BOOL bPreviousLevelFinished, const std::vector<UBYTE> &aubCustomData) {
    // All three values are copied, so the caller's text and buffer may go right after.
    nmpwc_strWorld = strWorld;
    nmpwc_bPreviousLevelFinished = bPreviousLevelFinished;
    nmpwc_aubCustomData = aubCustomData;
  }
  void Reset(void) override;
  template<class A> void Fields(A &a) {
    a.Text(nmpwc_strWorld);
    a.Number(nmpwc_bPreviousLevelFinished, 1);
    netArchiveBuffer(a, nmpwc_aubCustomData, 2, 0xFFFF);
  }

protected:
  void DumpFields(void) const override;
};

class CNMPostWorldChange : public CNetworkMessageOf<CNMPostWorldChange, NMT_POST_WORLD_CHANGE, TRUE, FALSE> {
public:
  BOOL nmpwc_bSuccess = FALSE;

  void SetSuccess(BOOL bSuccess) { nmpwc_bSuccess = bSuccess; }
  void Reset(void) override;
  template<class A> void Fields(A &a) { a.Number(nmpwc_bSuccess, 1); }

protected:
  void DumpFields(void) const override;
};
