// The screens' shared sort orders and release helpers.
#include "Game/Menus/Screens/Shared/SortOrders.h"
#include "Game/Menus/Screens/Shared/ReleaseHelpers.h"
#include "Engine/Base/Containers/ArraySort.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sorts small arrays with the menu comparers and hands arrays to the release helpers, then checks
// the resulting order, the released names and the code guard's report count. The guard checks all
// follow one pattern: re-arm the sites, read the count, make the call, compare, and re-arm again
// so that later tests start fresh. State shared by the whole program, such as the network
// interface, is saved first and put back at the end.
TEST(MenuSortOrders, DemoFilesNewestFirstAndLevelsByFileName) {
  CString astr[] = {"Demo_0002.dem", "Demo_0010.dem", "Demo_0001.dem"};
  arrQuickSort(astr, 3, sizeof(CString), menCompareTextsDescending);
  EXPECT_STREQ(astr[0].ConstData(), "Demo_0010.dem");
  EXPECT_STREQ(astr[1].ConstData(), "Demo_0002.dem");
  EXPECT_STREQ(astr[2].ConstData(), "Demo_0001.dem");

  SLevelInfo aliLevels[3];
  aliLevels[0].li_strWorldFileName = "Levels/C.wld";
  aliLevels[1].li_strWorldFileName = "Levels/A.wld";
  aliLevels[2].li_strWorldFileName = "Levels/B.wld";
  // The array holds pointers, so the comparer gets the address of a pointer, and the levels
  // themselves stay where they are. With the names C, A, B the sorted order is elements 1, 2, 0,
  // which the address checks below confirm.
  const SLevelInfo *apli[] = {&aliLevels[0], &aliLevels[1], &aliLevels[2]};
  arrQuickSort(apli, 3, sizeof(apli[0]), menCompareLevelsByFileName);
  EXPECT_EQ(apli[0], &aliLevels[1]);
  EXPECT_EQ(apli[1], &aliLevels[2]);
  EXPECT_EQ(apli[2], &aliLevels[0]);

  // A missing level compares as equal and trips the code guard once.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  const SLevelInfo *pliNone = nullptr;
  EXPECT_EQ(menCompareLevelsByFileName(&pliNone, &apli[0]), 0);
  EXPECT_EQ(menCompareLevelsByFileName(&apli[0], &pliNone), 0);
  // Two calls with a missing level add one report, because a site that has tripped stays quiet
  // until it is re-armed.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  dbgRearmCodeGuardSites();
}

// Notes the order in which it is released.
class CNotedObject : public CSmartObject {
public:
  INDEX no_iName;
  std::vector<INDEX> *no_paiReleased;
  CNotedObject(INDEX iName, std::vector<INDEX> *paiReleased) : no_iName(iName), no_paiReleased(paiReleased) {}
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnLastReferenceReleased(void) override {
    no_paiReleased->push_back(no_iName);
    // The object deletes itself here, so its members must be read before this line.
    smoDeleteObject(this);
  }
};

TEST(MenuReleaseHelpers, AnArrayOfReferencesIsReleasedLastFirstAndTextsAreFreed) {
  // Declared before the objects that hold its address, so it outlives them.
  std::vector<INDEX> aiReleased;
  Ptr<CNotedObject> *ap = new Ptr<CNotedObject>[3];
  for (INDEX i = 0; i < 3; i++) ap[i] = new (nullptr) CNotedObject(i, &aiReleased);
  // One is still held elsewhere: only its reference goes.
  Ptr<CNotedObject> pHeld = ap[1];
  menReleasePtrArray(ap);
  // Released from the last: 2 goes, 1 merely loses a reference because pHeld keeps it, then 0
  // goes.
  EXPECT_EQ(aiReleased, (std::vector<INDEX>{2, 0}));
  pHeld = nullptr;
  EXPECT_EQ(aiReleased, (std::vector<INDEX>{2, 0, 1}));
  menReleasePtrArray<CNotedObject>(nullptr);

  // Freed without a leak (the sanitised build tells).
  menDeleteTextObject(new CString[4]{"a", "b", "c", "d"}, 4);
  menDeleteTextObject(new CString[1], 0);
  // A negative count goes with a single text from plain new, while the counts of zero and more
  // above go with new[]. The two need different forms of delete.
  menDeleteTextObject(new CString("single"), -1);
  menDeleteTextObject(nullptr, 3);
}

TEST(MenuReleaseHelpers, DemoRecordingWithoutAnInterfaceTripsTheCodeGuard) {
  CNetworkInterface *pniWas = netGetNetworkInterface();
  netSetNetworkInterface(nullptr);
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  menBeginDemoRecording();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  EXPECT_FALSE(netIsRecordingDemo());
  dbgRearmCodeGuardSites();
  netSetNetworkInterface(pniWas);
}

}  // namespace
