// Message items: the parchment hands its assistant message, or an empty
// reference, to the player who picks it, and shows no picked-item line.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/MessageItem.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Notes the messages it is given.
class CMessageNotingPlayer : public CPlayerPuppetEntity {
public:
  // Raw pointers in order of arrival. No reference is taken here, so the count checked at the end
  // of the test is not disturbed by this list.
  std::vector<std::pair<CResource *, ULONG>> mnp_aReceived;
  void ReceiveOrvantaMessage(CResource *pnmd, ULONG ulFlags) override { mnp_aReceived.push_back({pnmd, ulFlags}); }
};

class MessageItem : public ItemKindsFixture {};

TEST_F(MessageItem, ThePickerGetsTheMessageOrAnEmptyReference) {
  CMessageNotingPlayer *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CMessageNotingPlayer;
  wldAddEntity(ppup);
  // This player is made beside the fixture's own, because the fixture's would not note what it
  // receives.
  ppup->OnCreate(nullptr);
  Ptr<COrvantaMessageData> pomd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
  for (const BOOL bMessage : {FALSE, TRUE}) {
    SCOPED_TRACE(bMessage);
    CVQ1MessageItemProperties *pmip = ikMade<CVQ1MessageItemProperties>();
    if (bMessage) pmip->ep_pomdMessage = pomd;
    CVQ1MessageItemEntity *pen = ikMade<CVQ1MessageItemEntity>();
    EXPECT_EQ(pen->en_strBodyPath, CString("VEDOContent/BrovikVimo/Models/Items/Pergament/Pergament_Item.mdl"));
    wldAddEntity(pen);
    pen->OnCreate(pmip);
    obDeleteObject(pmip);
    // The item holds its own reference.
    EXPECT_EQ(pen->en_pomdMessage.Get(), bMessage ? pomd.Get() : nullptr);
    ppup->mnp_aReceived.clear();
    // Taken before the pick: once the item has removed itself, the raw pointer must not be
    // followed, while the handle simply reads null.
    const Handle<CEntity> hen(pen);
    pen->OnItemPicked(ppup, TRUE);
    EXPECT_EQ(pen->en_henPicker.Get(), ppup);
    EXPECT_EQ(pen->en_ulVisible, 0u);
    // Exactly one call with flags 1 in both passes. An item without a message still reports, with
    // a null pointer, rather than staying silent.
    EXPECT_EQ(ppup->mnp_aReceived,
              (std::vector<std::pair<CResource *, ULONG>>{{bMessage ? pomd.Get() : nullptr, 1}}));
    Ticks(2);
    EXPECT_EQ(hen.Get(), nullptr);
  }
  // Both items and both properties are gone by now, so only the test's own reference is left. A
  // count of 2 would mean one of them kept its reference.
  EXPECT_EQ(pomd->so_ctReferences, 1);
  ppup->Delete();
}

TEST_F(MessageItem, APickShowsNoLine) {
  ik_phe->he_strPickedName = CString();
  CVQ1MessageItemEntity *pen = NewItem<CVQ1MessageItemEntity>();
  // The item is made without properties, and so without a message, yet the pick must still go
  // through. The emptied name shows that no line was written.
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
  EXPECT_EQ(ik_phe->he_strPickedName, CString());
  pen->Delete();
}

}  // namespace
