// The frame's viewer registering as the listener of the current world's list.

#include "Engine/Sound/Sources/SoundListenerUpdate.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

// Calls sndUpdateListener without a sound list, then with a list for two viewers in a row, and
// checks that one listener results, with the placement and velocity of the first viewer. The
// current list is global state, so the test swaps it and puts it back around the calls.
TEST(SoundListenerUpdate, TheFirstViewerOfAFrameIsHeardAndNothingWithoutAList) {
  CSoundSyncList *psslWorld = wldGetSoundSyncList();
  CSoundSyncList &ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CEntity *penFirst = (CEntity *)0x1000;   // only compared, never used
  CEntity *penSecond = (CEntity *)0x2000;
  QuatVect qvView = QuatVect::Identity();
  qvView.v = Vector3f(1, 2, 3);

  // The vibro and movie lists are handed back as they are, so only the sound list changes.
  wldSetCurrentSyncLists(nullptr, wldGetVibroSyncList(), wldGetMovieSyncList());
  sndUpdateListener(penFirst, qvView, Vector3f(0, 0, 0));  // no world: nothing to do

  wldSetCurrentSyncLists(&ssl, wldGetVibroSyncList(), wldGetMovieSyncList());
  sndUpdateListener(penFirst, qvView, Vector3f(4, 5, 6));
  sndUpdateListener(penSecond, QuatVect::Identity(), Vector3f(0, 0, 0));
  ASSERT_EQ(ssl.ssl_aslListeners.Count(), 1);
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_penListener, penFirst);
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_qvPlacement.v, Vector3f(1, 2, 3));
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_vVelocity, Vector3f(4, 5, 6));
  EXPECT_FLOAT_EQ(ssl.ssl_aslListeners[0].sl_fFactor1, 1.0f);

  // The saved list returns before ssl is deleted; otherwise the current list would point at a
  // freed object.
  wldSetCurrentSyncLists(psslWorld, wldGetVibroSyncList(), wldGetMovieSyncList());
  obDeleteObject(&ssl);
}

}  // namespace
