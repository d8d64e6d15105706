// The device list, packed identifiers, the router and the injected buttons.
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Devices/InputDeviceRouter.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>

// The input service's own steps for the injected-buttons table.
void inpCreateInjectedButtons(void);
// Declared by hand so that the injection test can build and drop the global table itself when none
// exists yet.
void inpDeleteInjectedButtons(void);

namespace {

// A device with a few controls whose values the test sets.
class CFakeDevice : public CInputDevice {
public:
  CString fd_strName;
  INDEX fd_ctControls;
  // The router passes over a member that reads FALSE here when it chooses its target.
  BOOL fd_bConnected = TRUE;
  // The accessors check an index against fd_ctControls alone, so a device must be given at most 8
  // controls; a higher count would index past this array and fd_aulStates.
  FLOAT fd_afValues[8] = {};
  INDEX fd_ctPolls = 0;
  INDEX fd_ctStops = 0;

  CFakeDevice(const char *strName, INDEX ctControls) : fd_strName(strName), fd_ctControls(ctControls) {}
  CString GetName(void) override { return fd_strName; }
  CString GetDisplayName(void) override { return fd_strName; }
  INDEX GetControlCount(void) override { return fd_ctControls; }
  // With four controls, index 2 gives "Control2" while 4 and -1 give "<error>". The tests rely on
  // this text to tell a bad control from a bad device, which has an empty name.
  CString GetControlName(INDEX i) override {
    return i >= 0 && i < fd_ctControls ? CString::PrintF("Control%1", i) : CString("<error>");
  }
  CString GetControlDisplayName(INDEX i) override { return GetControlName(i); }
  BOOL IsConnected(void) override { return fd_bConnected; }
  void StartExclusiveMode(void) override {}
  void StopExclusiveMode(void) override {}
  void Poll(void) override { fd_ctPolls++; }
  void ClearControls(void) override {}
  void SetControlValue(INDEX i, FLOAT f) override {
    if (i >= 0 && i < fd_ctControls) fd_afValues[i] = f;
  }
  FLOAT GetControlValue(INDEX i) override { return i >= 0 && i < fd_ctControls ? fd_afValues[i] : 0.0f; }
  // Set apart from the values: writing fd_afValues leaves the state at 0, so a test must fill in
  // both if it wants both.
  ULONG fd_aulStates[8] = {};
  ULONG GetControlState(INDEX i) override { return i >= 0 && i < fd_ctControls ? fd_aulStates[i] : 0; }
  void StopAllVibrations(void) override { fd_ctStops++; }
};

// Shows its first control under a translation string and its second under a
// plain text that merely holds a "=".
class CTranslatedNamesDevice : public CFakeDevice {
public:
  // Four controls: 0 and 1 have the special texts below, 2 and 3 fall back to the plain name, and
  // anything beyond gives "<error>".
  CTranslatedNamesDevice() : CFakeDevice("Named", 4) {}
  CString GetControlDisplayName(INDEX i) override {
    // RORU marks a translation string. The key runs up to the "=", and the text after it is the
    // one to show when no table has the key.
    if (i == 0) return "RORUInputDevicesTest.Fire=Fire";
    if (i == 1) return "Fire=Fire";
    return GetControlName(i);
  }
};

// The list is global: each test removes what it added, last first.
class DeviceList : public testing::Test {
protected:
  // Takes index 0 when the list starts out empty, because a failed lookup answers 0 and that index
  // must not belong to a real pad.
  CNulInputDevice dl_nid;
  CFakeDevice dl_fdA{"PadA", 4};
  CFakeDevice dl_fdB{"PadB", 4};
  // The count found before the test, which decides in TearDown whether the null device was
  // registered here and has to go.
  INDEX dl_ctBefore = 0;

  void SetUp(void) override {
    dl_ctBefore = inpGetDeviceCount();
    // Must come before the two pads, or PadA would take index 0 and be mistaken for the answer to
    // an unknown name.
    if (dl_ctBefore == 0) inpRegisterDevice(&dl_nid);
    inpRegisterDevice(&dl_fdA);
    inpRegisterDevice(&dl_fdB);
  }
  void TearDown(void) override {
    // Last first, since only removing the device at the end shortens the list. Taking PadA out
    // before PadB would leave an empty slot for a while.
    inpUnregisterDevice(&dl_fdB);
    inpUnregisterDevice(&dl_fdA);
    if (dl_ctBefore == 0) inpUnregisterDevice(&dl_nid);
  }
};

TEST_F(DeviceList, LookupsFailSoftAndIdentifiersReadTheirControls) {
  // Names are matched without regard to case: "pada" finds "PadA", and below "control2" finds
  // "Control2".
  const INDEX iA = inpFindDevice("pada");
  EXPECT_EQ(iA, dl_fdA.id_iDevice);
  EXPECT_TRUE(dl_fdA.id_bEnabled);
  // An unknown name gives 0, the null device, and not -1. The result can therefore go straight
  // into inpFindControl, which gives identifier 0, and reading that gives 0.0, with no check on
  // the way.
  EXPECT_EQ(inpFindDevice("Unknown"), 0);
  EXPECT_EQ(inpFindControl(inpFindDevice("Unknown"), "ButtonA"), 0u);
  EXPECT_EQ(inpFindControl(iA, "control2"), inpMakeControlID(iA, 2));
  EXPECT_EQ(inpFindControl(999, "Control2"), 0u);

  dl_fdA.fd_afValues[2] = 0.75f;
  EXPECT_FLOAT_EQ(inpGetControlValue(inpMakeControlID(iA, 2)), 0.75f);
  EXPECT_FLOAT_EQ(inpGetControlValue(0), 0.0f);
  // Device index out of range, negative, control out of range.
  EXPECT_FLOAT_EQ(inpGetControlValue(inpMakeControlID(999, 2)), 0.0f);
  EXPECT_FLOAT_EQ(inpGetControlValue(0xFFFF0002UL), 0.0f);
  // Index 7 would fit the array of eight values but lies beyond the four controls that PadA
  // reports.
  EXPECT_FLOAT_EQ(inpGetControlValue(inpMakeControlID(iA, 7)), 0.0f);
  // The value is 0.75 but the state is still 0: it is asked of the device separately and not
  // worked out from the value.
  EXPECT_EQ(inpGetControlState(inpMakeControlID(iA, 2)), 0u);

  // Only the difference is checked, so the test does not depend on how often the device was polled
  // before.
  const INDEX ctPolls = dl_fdB.fd_ctPolls;
  inpPollDevices();
  EXPECT_EQ(dl_fdB.fd_ctPolls, ctPolls + 1);
}

TEST_F(DeviceList, AControlStateComesFromAnEnabledDeviceOnly) {
  const INDEX iA = dl_fdA.id_iDevice;
  // Only control 2 gets a state. Control 3 exists and reads 0, which keeps "nothing pressed" and
  // "no such control" alike for the caller.
  dl_fdA.fd_aulStates[2] = ICS_DIGITAL | ICS_DOWN | ICS_PRESSED;
  struct SCase {
    ULONG ulControl;
    ULONG ulState;
  } const aCases[] = {
    {inpMakeControlID(iA, 2), ICS_DIGITAL | ICS_DOWN | ICS_PRESSED},
    {inpMakeControlID(iA, 3), 0},
    {inpMakeControlID(iA, 9), 0},       // no such control
    {inpMakeControlID(999, 2), 0},      // no such device
    {0x80000000UL | inpMakeControlID(iA, 2), 0},  // a negative identifier
    {0, 0},                              // the null device
  };
  for (const SCase &c : aCases) EXPECT_EQ(inpGetControlState(c.ulControl), c.ulState) << std::hex << c.ulControl;
  // A device that is not active reads nothing.
  dl_fdA.id_bEnabled = FALSE;
  // Disabling hides the state without taking the device out of the list; its index and the stored
  // bits stay, so enabling it brings the same state back.
  EXPECT_EQ(inpGetControlState(inpMakeControlID(iA, 2)), 0u);
  dl_fdA.id_bEnabled = TRUE;
  EXPECT_EQ(inpGetControlState(inpMakeControlID(iA, 2)), ICS_DIGITAL | ICS_DOWN | ICS_PRESSED);
}

TEST_F(DeviceList, RemovingTheLastDeviceShrinksTheListAndOthersKeepTheirIndices) {
  // The list keeps the pointer it is given, so a device local to a test has to be unregistered
  // before the test returns.
  CFakeDevice fdC("PadC", 1);
  inpRegisterDevice(&fdC);
  const INDEX ct = inpGetDeviceCount();
  const INDEX iA = dl_fdA.id_iDevice;
  inpUnregisterDevice(&fdC);
  EXPECT_EQ(inpGetDeviceCount(), ct - 1);
  // An index of -1 marks a device that is in no list.
  EXPECT_EQ(fdC.id_iDevice, -1);
  EXPECT_EQ(dl_fdA.id_iDevice, iA);
  // Removing it again trips the guard and changes nothing.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  inpUnregisterDevice(&fdC);
  inpRegisterDevice(nullptr);
  // Greater, not an exact number: a guard site stays silent after its first report until it is
  // re-armed, so the count depends on which sites have reported already.
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(inpGetDeviceCount(), ct - 1);
}

TEST_F(DeviceList, UnregisteringLeavesEveryOtherDeviceInItsPlace) {
  CFakeDevice fdC("PadC", 1);
  CFakeDevice fdD("PadD", 1);
  inpRegisterDevice(&fdC);
  inpRegisterDevice(&fdD);
  const INDEX iC = fdC.id_iDevice;
  // The arithmetic below needs the two devices side by side at the end: fdC at iC, fdD at iC + 1,
  // and so a count of iC + 2.
  ASSERT_EQ(fdD.id_iDevice, iC + 1);
  ASSERT_EQ(inpGetDeviceCount(), iC + 2);
  // A slot before the end stays, empty.
  inpUnregisterDevice(&fdC);
  EXPECT_EQ(fdC.id_iDevice, -1);
  // The slot is emptied and not closed up. Moving fdD down would change its index, and every
  // control identifier already packed with that index would point elsewhere.
  EXPECT_EQ(inpGetDevice(iC), nullptr);
  EXPECT_EQ(inpGetDeviceCount(), iC + 2);
  EXPECT_EQ(inpGetDevice(iC + 1), &fdD);
  // The last slot goes, and the empty ones before it, down to the last device.
  inpUnregisterDevice(&fdD);
  EXPECT_EQ(fdD.id_iDevice, -1);
  // From iC + 2 down to iC in one call: fdD's slot goes, and with it the empty one that fdC left.
  // The trimming stops at PadB, which is still registered.
  EXPECT_EQ(inpGetDeviceCount(), iC);
  EXPECT_EQ(inpGetDevice(iC - 1), &dl_fdB);
  EXPECT_EQ(dl_fdB.id_iDevice, iC - 1);
}

TEST_F(DeviceList, UnregisteringAWrongDeviceChangesNothingAndReportsOncePerSite) {
  CFakeDevice fdC("PadC", 1);
  const INDEX iA = dl_fdA.id_iDevice;
  const INDEX ct = inpGetDeviceCount();
  // Sites that reported in earlier tests would keep silent, so they are armed again. The counter
  // itself is not taken as 0, hence the difference from ctBefore.
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  struct SCase {
    const char *strWhat;
    CFakeDevice *pfd;
    INDEX iStoredIndex;
    // A running total. The null device reports once (1), the second null is silent at the same
    // site (1), the wrong index reports at another site (2), and the unlisted device ends at that
    // site again (2).
    INDEX ctReports;  // since the re-arming
  } const aCases[] = {
    {"a null device", nullptr, 0, 1},
    {"a null device again", nullptr, 0, 1},
    {"a device whose stored index is not its place", &dl_fdA, iA + 1, 2},
    {"a device not in the list (the same site)", &fdC, -1, 2},
  };
  for (const SCase &c : aCases) {
    // dl_fdA is made to claim the slot after its own. Unregistering must compare the device in the
    // slot with the one passed in, or it would clear the slot of some other device.
    if (c.pfd != nullptr) c.pfd->id_iDevice = c.iStoredIndex;
    inpUnregisterDevice(c.pfd);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + c.ctReports) << c.strWhat;
    if (c.pfd != nullptr) {
      // A refused device keeps the index it came with; it is not reset to -1 as after a real
      // removal.
      EXPECT_EQ(c.pfd->id_iDevice, c.iStoredIndex) << c.strWhat;
    }
    EXPECT_EQ(inpGetDeviceCount(), ct) << c.strWhat;
    EXPECT_EQ(inpGetDevice(iA), &dl_fdA) << c.strWhat;
  }
  // The true index must be back before TearDown, or removing dl_fdA would be refused and the list
  // would keep a pointer to a destroyed fixture member.
  dl_fdA.id_iDevice = iA;
}

TEST_F(DeviceList, InjectedControlLeavesOnTheSecondUpdateAfterItReadsZero) {
  // A table of the test's own; the global one is not touched here.
  CInjectedButtons ib;
  const ULONG ulControl = inpMakeControlID(dl_fdA.id_iDevice, 1);
  dl_fdA.fd_afValues[1] = 1.0f;
  ib.Add(ulControl);
  // One add moves the counter by one, as the three injections in the next test show, so a new
  // table starts at 1.
  EXPECT_EQ(ib.GetChangeCounter(), 2u);
  // This update reads 1. The next reads 0 but the last value was still 1, so the entry stays for
  // one more round and the release can be seen. The third finds 0 both times and drops it.
  ib.Update();
  EXPECT_TRUE(ib.Contains(ulControl));
  dl_fdA.fd_afValues[1] = 0.0f;
  ib.Update();
  EXPECT_TRUE(ib.Contains(ulControl));
  ib.Update();
  EXPECT_FALSE(ib.Contains(ulControl));
  const ULONG ulChanges = ib.GetChangeCounter();
  ib.Update();  // empty: no change
  EXPECT_EQ(ib.GetChangeCounter(), ulChanges);
}

TEST_F(DeviceList, InjectingAButtonTwiceKeepsOneFullEntryAndCountsBothPresses) {
  // The table is global: a table the test found keeps its entries after.
  const BOOL bHadTable = inpGetInjectedButtons() != nullptr;
  if (!bHadTable) inpCreateInjectedButtons();
  CInjectedButtons &ib = *inpGetInjectedButtons();
  // Copies, since the entries and the counter are changed in place below and must be put back if
  // the table was there before.
  const CStaticStackArray<CInjectedButtons::SEntry> aibSaved = ib.ib_aib;
  const ULONG ulChangesSaved = ib.ib_ulChanges;
  // Emptied so that entries 0 and 1 below are the ones this test injects.
  ib.ib_aib.PopAll();

  const ULONG ulFirst = inpMakeControlID(dl_fdA.id_iDevice, 2);
  const ULONG ulSecond = inpMakeControlID(dl_fdB.id_iDevice, 3);
  const ULONG ulChanges = ib.GetChangeCounter();
  inpInjectButton(ulFirst);
  inpInjectButton(ulSecond);
  ib.ib_aib[0].ib_fLastValue = 0.0f;  // as an update finds it released
  // The second press of the same button finds its entry and refreshes it in place instead of
  // adding a third.
  inpInjectButton(ulFirst);
  ASSERT_EQ(ib.ib_aib.Count(), 2);
  EXPECT_EQ(ib.ib_aib[0].ib_ulControl, ulFirst);
  // Back at the full value. Left at 0, the entry would be dropped at the next update that reads
  // zero, and the second press would be lost.
  EXPECT_EQ(ib.ib_aib[0].ib_fLastValue, 1.0f);
  EXPECT_EQ(ib.ib_aib[1].ib_ulControl, ulSecond);
  // Three presses, two entries: the counter follows the presses, so whoever compares it notices a
  // repeated press that leaves the entry count as it was.
  EXPECT_EQ(ib.GetChangeCounter(), ulChanges + 3);

  if (!bHadTable) {
    // The reference ib must not be used after this call.
    inpDeleteInjectedButtons();
  } else {
    ib.ib_aib = aibSaved;
    ib.ib_ulChanges = ulChangesSaved;
  }
  // Without a table an injection is dropped.
  if (!bHadTable) inpInjectButton(ulFirst);
  // An injection must not create the table as a side effect.
  EXPECT_EQ(inpGetInjectedButtons() != nullptr, bHadTable);
}

TEST_F(DeviceList, ControlNamesShowTranslatedAndOutOfRangeDevicesHaveNone) {
  CFileTestRoot ftr;
  // The key is the part of control 0's name between RORU and "=", so that control should show as
  // "Feuer".
  ftr.Write("Locales/InputDevicesTest.tbl", "1\nInputDevicesTest.Fire=Feuer\n");
  strLoadTranslationTable("Locales/InputDevicesTest.tbl");
  CTranslatedNamesDevice tnd;
  CFakeDevice fdLast("Last", 1);
  inpRegisterDevice(&tnd);
  // Registered behind tnd, so that removing tnd leaves a hole instead of shortening the list.
  inpRegisterDevice(&fdLast);
  const INDEX iNamed = tnd.id_iDevice;
  const INDEX iLast = fdLast.id_iDevice;
  // An empty slot in the middle of the list.
  inpUnregisterDevice(&tnd);
  ASSERT_EQ(inpGetDevice(iNamed), nullptr);
  EXPECT_STREQ(inpGetControlDisplayName(iNamed, 0), "");
  // This trims the hole as well. tnd then enters the list anew, so the cases read its index from
  // the device and not from iNamed.
  inpUnregisterDevice(&fdLast);
  inpRegisterDevice(&tnd);

  // Two kinds of failure differ: a valid device with a bad control passes on the device's own
  // "<error>", while a bad device index gives an empty string. "Fire=Fire" has no RORU mark and
  // stays whole.
  const struct {
    INDEX iDevice;
    INDEX iControl;
    const char *strName;
  } aCases[] = {
    {tnd.id_iDevice, 0, "Feuer"},
    {tnd.id_iDevice, 1, "Fire=Fire"},
    {tnd.id_iDevice, 2, "Control2"},
    {tnd.id_iDevice, 9, "<error>"},
    {-1, 0, ""},
    {inpGetDeviceCount(), 0, ""},
    {iLast + 100, 0, ""},
  };
  for (const auto &c : aCases) {
    EXPECT_STREQ(inpGetControlDisplayName(c.iDevice, c.iControl), c.strName) << c.iDevice << " " << c.iControl;
  }
  inpUnregisterDevice(&tnd);
  // Translation tables are global too; left loaded, this one would reach later tests.
  strUnloadTranslationTable("Locales/InputDevicesTest.tbl");
}

TEST(DeviceRouter, MembersOfDifferentCountsShowNoControlsUntilATargetIsChosen) {
  CFakeDevice fd1("P1", 4), fd2("P2", 6);
  CInputDeviceRouter idr;
  EXPECT_EQ(idr.GetControlCount(), 0);
  EXPECT_STREQ(idr.GetControlName(0), "Error");
  idr.AddMember(&fd1);
  idr.AddMember(&fd2);
  // The members have 4 and 6 controls, so there is no common count to give.
  EXPECT_EQ(idr.GetControlCount(), 0);
  EXPECT_STREQ(idr.GetControlName(1), "Control1");
  // P2 does have a control 5, but P1 ends at 3, and the name is still "Error".
  EXPECT_STREQ(idr.GetControlName(5), "Error");
  idr.SetSelectOnAnyControl(TRUE);
  fd2.fd_afValues[3] = 0.5f;
  // Reading a value is what makes the choice: control 3 is 0.5 on P2 and 0 on P1, so this call
  // also sets the target, and the count below becomes that of P2.
  EXPECT_FLOAT_EQ(idr.GetControlValue(3), 0.5f);
  EXPECT_EQ(idr.GetTarget(), &fd2);
  EXPECT_EQ(idr.GetControlCount(), 6);
}

TEST(DeviceRouter, FirstMovedPadStaysTheTarget) {
  CFakeDevice fd1("P1", 4), fd2("P2", 4), fdOff("P3", 4);
  fdOff.fd_bConnected = FALSE;
  CInputDeviceRouter idr;
  idr.AddMember(&fdOff);
  idr.AddMember(&fd1);
  idr.AddMember(&fd2);
  // Without select-on-any-control and no selection controls nothing is chosen.
  fd2.fd_afValues[0] = 1.0f;
  // Without a target the read still gives the members' value, but state and vibration below need a
  // target and do nothing.
  EXPECT_FLOAT_EQ(idr.GetControlValue(0), 1.0f);
  EXPECT_EQ(idr.GetTarget(), nullptr);
  EXPECT_EQ(idr.GetControlState(0), 0u);
  idr.StopAllVibrations();
  EXPECT_EQ(fd2.fd_ctStops, 0);

  idr.SetSelectOnAnyControl(TRUE);
  fdOff.fd_afValues[0] = 1.0f;  // not connected: never chosen
  // P3 was added first and reads 1.0 as well, so only its missing connection keeps it from winning
  // the tie with P2.
  EXPECT_FLOAT_EQ(idr.GetControlValue(0), 1.0f);
  EXPECT_EQ(idr.GetTarget(), &fd2);
  fd1.fd_afValues[1] = 1.0f;
  // P1 now moves its control 1, yet the result is 0: once chosen, the target alone is read, and a
  // second player's pad cannot take over.
  EXPECT_FLOAT_EQ(idr.GetControlValue(1), 0.0f);
  EXPECT_EQ(idr.GetTarget(), &fd2);
  idr.StopAllVibrations();
  EXPECT_EQ(fd2.fd_ctStops, 1);
  const INDEX ctPolls = fd2.fd_ctPolls;
  // Polls the target alone, which is why P1's count stays at 0.
  idr.PollTarget();
  EXPECT_EQ(fd2.fd_ctPolls, ctPolls + 1);
  EXPECT_EQ(fd1.fd_ctPolls, 0);
}

TEST(DeviceRouter, EqualValuesKeepTheEarlierMember) {
  CFakeDevice fd1("P1", 4), fd2("P2", 4);
  CInputDeviceRouter idr;
  idr.AddMember(&fd1);
  idr.AddMember(&fd2);
  idr.SetSelectOnAnyControl(TRUE);
  fd1.fd_afValues[2] = fd2.fd_afValues[2] = 0.5f;
  // Called only for its side effect of choosing a target; the value is not needed. With both at
  // 0.5 the member added first wins.
  idr.GetControlValue(2);
  EXPECT_EQ(idr.GetTarget(), &fd1);
}

}  // namespace
