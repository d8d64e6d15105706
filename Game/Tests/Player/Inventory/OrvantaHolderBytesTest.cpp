// The assistant's message holder read from outside bytes: the written
// holder reads back, also inside the player's inventory as a saved game
// keeps it, damaged values end sound, and every damaged or cut seed is read
// sound or refused.

#include "Game/Player/Fuzz/OrvantaHolderFuzzing.h"
#include "Game/Player/Inventory/PlayerInventory.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Writes message holders to bytes with the nmhFuzz helpers, reads them back and checks that the
// result equals the original, has been repaired, or was refused. The fixture lends its own content
// catalog to the helpers for the length of a test, and Message obtains the written message files
// by name. The first three tests build a holder, change its fields by hand and pass it through a
// write and a read; the last one goes through Run, which hands raw bytes to nmhFuzzHolder and
// returns its count.
class OrvantaHolderBytes : public GameTypesFixture {
protected:
  CCoreFileTypesScope ohb_cfts;
  CNmhContentCatalog ohb_ncc;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    nmhFuzzCatalog() = &ohb_ncc;
    nmhFuzzWriteMessageFiles();
  }
  void TearDown(void) override {
    // Forgetting comes before the catalog pointer is cleared, and the pointer must be cleared
    // because ohb_ncc dies with the fixture.
    nmhFuzzForget(FALSE);
    nmhFuzzCatalog() = nullptr;
    GameTypesFixture::TearDown();
  }
  static INDEX Run(const std::string &str) {
    return nmhFuzzHolder(reinterpret_cast<const uint8_t *>(str.data()), str.size(), FALSE);
  }
  static Ptr<COrvantaMessageData> Message(const char *strName) {
    return COrvantaMessageData::Obtain((CString(NMH_FUZZ_MESSAGES) + strName).ConstData());
  }
};

TEST_F(OrvantaHolderBytes, AWrittenHolderReadsBackWithItsMessages) {
  COrvantaMessageHolder nmh;
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmh.AddMessage(Message("Hint.rsc").Get(), nmp, TRUE));
  ASSERT_TRUE(nmh.AddMessage(Message("Weapon.rsc").Get(), nmp, FALSE));
  // The second add has overwritten nmp, so the level message path leads to the Weapon message, not
  // to the Hint.
  nmh.nmh_nmpLevelMessage = nmp;
  nmh.SetLastViewed(NT_HINTS, 0);
  COrvantaMessageHolder *pnmh = nmhFuzzReadHolder(nmhFuzzHolderBytes(nmh));
  ASSERT_NE(pnmh, nullptr);
  EXPECT_TRUE(nmhFuzzHoldersAreEqual(*pnmh, nmh));
  EXPECT_STREQ(pnmh->GetMessage(NT_WEAPONS, 0)->nm_nmdMessage->nmd_ptrText->tr_str, "Weapon\nIt shoots.");
  // The holder that was read is a separate object belonging to the test, which deletes it through
  // its metadata type.
  mdDeleteObject(mdTypeOf<COrvantaMessageHolder>(), pnmh);
}

TEST_F(OrvantaHolderBytes, ThePlayersInventoryKeepsItsMessagesThroughASave) {
  CPlayerInventory pi;
  OrvantaMessagePath nmp;
  ASSERT_TRUE(pi.pi_nmh.AddMessage(Message("Enemy.rsc").Get(), nmp, FALSE));
  // The message was added as unread, so a set flag after reading can come only from the saved
  // bytes.
  pi.pi_nmh.nmh_antThemes[NT_ENEMIES].nt_anmMessages[0].nm_bRead = TRUE;
  pi.pi_nmh.nmh_bShowLevelMessage = FALSE;
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPlayerInventory>(), &pi);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream's position behind the data, so it goes back to 0 before the read.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The object comes back as an untyped pointer; its type has to be checked before the cast below.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CPlayerInventory>());
  const CPlayerInventory &piRead = *static_cast<const CPlayerInventory *>(mp.mp_pvObject);
  EXPECT_TRUE(nmhFuzzHoldersAreEqual(piRead.pi_nmh, pi.pi_nmh));
  EXPECT_TRUE(piRead.pi_nmh.GetMessage(NT_ENEMIES, 0)->nm_bRead);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(OrvantaHolderBytes, DamagedValuesOfASavedHolderAreMadeSound) {
  COrvantaMessageHolder nmh;
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmh.AddMessage(Message("Hint.rsc").Get(), nmp, FALSE));
  ASSERT_TRUE(nmh.AddMessage(Message("Strategy.rsc").Get(), nmp, FALSE));
  // Two themes too many, a renamed one, a record without data before the
  // last viewed one, ages past the counter and paths out of the holder.
  nmh.nmh_antThemes.Push().nt_strName = "Eighth";
  nmh.nmh_antThemes.Push();
  nmh.nmh_antThemes[NT_MAP].nt_strName = "Lore";
  CStaticStackArray<COrvantaMessage2> &anmHints = nmh.nmh_antThemes[NT_HINTS].nt_anmMessages;
  // The copy is taken before slot 0 is emptied. The list then holds an empty record, Hint and
  // Enemy, with index 2 last viewed; once the empty record is dropped, Enemy is at index 1.
  const COrvantaMessage2 nmHint = anmHints[0];
  anmHints[0] = COrvantaMessage2();
  anmHints.Push(nmHint);
  COrvantaMessage2 &nmEnemy = anmHints.Push();
  nmEnemy.nm_nmdMessage = Message("Enemy.rsc");
  // This is the largest signed 32-bit value. The age counter, set to -4 below, has to come back as
  // this value and not one above it, as an ordinary add would leave it.
  nmEnemy.nm_iCreateAge = 0x7FFFFFFF;
  nmh.SetLastViewed(NT_HINTS, 2);
  // Strategy holds a single message, so index 5 is past its end and is read back as -1, the value
  // for nothing viewed.
  nmh.SetLastViewed(NT_STRATEGY, 5);
  nmh.nmh_nmpDefaultMessage.nmp_ntTheme = NT_EXIT;
  nmh.nmh_nmpDefaultMessage.nmp_iMessageIndex = 0;
  nmh.nmh_nmpLevelMessage.nmp_ntTheme = (OrvantaTheme)8;
  nmh.nmh_nmpLevelMessage.nmp_iMessageIndex = 0;
  nmh.nmh_iMessageCreateAge = -4;
  COrvantaMessageHolder *pnmh = nmhFuzzReadHolder(nmhFuzzHolderBytes(nmh));
  ASSERT_NE(pnmh, nullptr);
  EXPECT_TRUE(nmhFuzzHolderIsSound(*pnmh));
  EXPECT_EQ(pnmh->nmh_antThemes.Count(), NMH_THEME_COUNT);
  EXPECT_STREQ(pnmh->nmh_antThemes[NT_MAP].nt_strName, "Map");
  // The record without data went; the last viewed one moved down with its message.
  ASSERT_EQ(pnmh->nmh_antThemes[NT_HINTS].nt_anmMessages.Count(), 2);
  EXPECT_EQ(pnmh->GetLastViewed(NT_HINTS), 1);
  EXPECT_EQ(pnmh->GetLastViewed(NT_STRATEGY), -1);
  EXPECT_EQ(pnmh->nmh_nmpDefaultMessage.nmp_ntTheme, -1);
  EXPECT_EQ(pnmh->nmh_nmpLevelMessage.nmp_iMessageIndex, -1);
  EXPECT_EQ(pnmh->nmh_iMessageCreateAge, 0x7FFFFFFF);
  mdDeleteObject(mdTypeOf<COrvantaMessageHolder>(), pnmh);
  // A holder of an earlier save, with fewer themes, gets the missing ones.
  nmh.Reset();
  nmh.nmh_antThemes.PopUntil(NT_STATISTICS);
  pnmh = nmhFuzzReadHolder(nmhFuzzHolderBytes(nmh));
  ASSERT_NE(pnmh, nullptr);
  EXPECT_TRUE(nmhFuzzHolderIsSound(*pnmh));
  mdDeleteObject(mdTypeOf<COrvantaMessageHolder>(), pnmh);
}

TEST_F(OrvantaHolderBytes, TheSeedReadsAndAnyDamageEndsSoundOrRefused) {
  const std::string strSeed = nmhFuzzHolderSeed(FALSE);
  EXPECT_EQ(Run(strSeed), 1);
  EXPECT_EQ(Run(std::string()), 0);
  EXPECT_EQ(Run(std::string(200, '\xFF')), 0);
  // Three runs for every third byte come to about one run per seed byte. The masks flip the lowest
  // and the highest bit, so 0x02 becomes 0x03 and then 0x82.
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    for (char chMask : {'\x01', '\x80'}) {
      // A fresh copy for each mask keeps the damage to a single bit.
      std::string str = strSeed;
      str[i] = (char)(str[i] ^ chMask);
      EXPECT_LE(Run(str), 1) << i;
    }
    // The cut keeps the i bytes before this position, starting with none at all. Both 0 and 1
    // pass, as a damaged seed may be refused or still be readable.
    EXPECT_LE(Run(strSeed.substr(0, i)), 1) << i;
  }
}

}  // namespace
