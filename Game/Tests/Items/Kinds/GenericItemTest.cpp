// Generic items: the model path their properties name, the default box for
// a path that is no content path or names no file, and the first pick.
#include "Game/Tests/Items/Kinds/ItemKindsSupport.h"
#include "Game/Items/Kinds/GenericItem.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Builds generic items from a properties object and checks which model they end up with and who
// may pick them. NewGeneric adds the entity to the world before OnCreate applies the properties;
// the tests delete the properties straight after, so later checks read what the entity itself
// holds.
class GenericItem : public ItemKindsFixture {
protected:
  CGenericItemEntity *NewGeneric(CGenericItemProperties *pgip) {
    CGenericItemEntity *pen = ikMade<CGenericItemEntity>();
    wldAddEntity(pen);
    pen->OnCreate(pgip);
    return pen;
  }
};

TEST_F(GenericItem, DefaultPropertiesShowTheBoxAndGoForEverybody) {
  SetGameType(GT_COOPERATIVE);
  CGenericItemProperties *pgip = ikMade<CGenericItemProperties>();
  EXPECT_EQ(pgip->ep_strBodyPath, CString(ITEM_DEFAULT_MODEL));
  CGenericItemEntity *pen = NewGeneric(pgip);
  obDeleteObject(pgip);
  EXPECT_EQ(pen->en_strBodyPath, CString(ITEM_DEFAULT_MODEL));
  EXPECT_TRUE(pen->en_bOnlyFirstPlayerPicks);
  EXPECT_EQ(pen->GetScoreValue(), 0);
  // The item is gone after the ticks below, when pen must no longer be used; the handle then reads
  // null.
  const Handle<CEntity> hen(pen);
  const INDEX iSlotSaved = Slot();
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), ik_ppup);
  EXPECT_EQ(ik_phe->he_strPickedName, CString());
  // The first pick stays recorded here, so without clearing it the touch from the next slot would
  // look like a second pick.
  pen->en_henPicker = Handle<CPuppetEntity>();
  Slot() = iSlotSaved + 1;
  Touch(pen);
  EXPECT_EQ(pen->en_henPicker.Get(), nullptr);
  Slot() = iSlotSaved;
  Ticks(2);
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(GenericItem, ThePathFromTheWorldFileIsUsedOnlyWhenItIsAContentFile) {
  // The second path leads to the same box file as the first, yet its ".." step gets it refused.
  const struct {
    const char *strPath;
    BOOL bKept;
  } acase[] = {
    {"VEDO" IKT_BOX_FILE, TRUE},
    {"VEDOTemp/ItemKinds/../ItemKinds/Box.mdl", FALSE},
    {"VEDO/etc/passwd", FALSE},
    {"VEDOTemp/ItemKinds/Missing.mdl", FALSE},
    {"", FALSE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strPath);
    CLogLines ll(LL_ERROR);
    CGenericItemProperties *pgip = ikMade<CGenericItemProperties>();
    pgip->ep_strBodyPath = c.strPath;
    CGenericItemEntity *pen = NewGeneric(pgip);
    obDeleteObject(pgip);
    EXPECT_EQ(pen->en_strBodyPath, c.bKept ? CString(c.strPath) : CString(ITEM_DEFAULT_MODEL));
    // The error quotes the path asked for, not the default that replaced it, and must be absent
    // when the path is kept.
    EXPECT_EQ(ll.HasPrefix((CString("Can't find model '") + c.strPath + "'").ConstData()), !c.bKept);
    if (c.bKept) { EXPECT_NE(pen->GetMechanism(), nullptr); }
    pen->Delete();
  }
}

}  // namespace
