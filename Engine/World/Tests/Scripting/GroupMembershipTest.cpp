// Group values: whether an entity is a member, and its position among the
// members that live.

#include "Engine/World/Tests/Scripting/ScriptingTestSupport.h"
#include "Engine/World/Scripting/GroupMembership.h"
#include "ScriptLua/GenericArgStack.h"

namespace {

using GroupMembership = ScriptingFixture;

TEST_F(GroupMembership, MembersAreTheHandleOrTheLiveHandlesOfAnArray) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  CScrTestEntity *penDead = NewEntity("D");
  CScrTestEntity *penOther = NewEntity("O");
  CStaticStackArray<CMetaHandle> amh;
  // The entity that will die is pushed first, so the positions expected below differ from the
  // array slots: A is in slot 1 but counts as 0, and B is in slot 2 but counts as 1.
  amh.Push(penDead->MetaHandle());
  amh.Push(penA->MetaHandle());
  amh.Push(penB->MetaHandle());
  const CVariant vntArray = CVariant::FromMetaHandleArray(amh);
  // Deleted after the variant was made, so the array still holds its handle, now dead.
  obDeleteObject(penDead);
  // A single handle acts as a group of one, with position 0. A value that is neither a handle nor
  // a handle array, such as an index, has no members.
  const struct {
    CVariant vntGroup;
    CEntity *pen;
    INDEX iIndex;
  } acases[] = {
    {CVariant::FromHandle(penA->MetaHandle()), penA, 0},
    {CVariant::FromHandle(penA->MetaHandle()), penB, -1},
    {vntArray, penA, 0},
    {vntArray, penB, 1},
    {vntArray, penOther, -1},
    {vntArray, nullptr, -1},
    {CVariant::FromIndex(3), penA, -1},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(GetMemberIndexImp(c.vntGroup, c.pen), c.iIndex);
    EXPECT_EQ(IsMemberImp(c.vntGroup, c.pen), c.iIndex >= 0);
  }
  // Scripts reach them by name.
  const CDeclaredGlobal *pdg = mdFindGlobal("GetMemberIndex");
  ASSERT_NE(pdg, nullptr);
  CGenericArgStack as;
  // The arguments go on in parameter order, group then entity, and the thunk leaves its result on
  // top of the stack, at -1.
  as.PushVariant(vntArray);
  as.PushPointer(CMetaPointer(mdTypeOf<CScrTestEntity>(), penB));
  pdg->GetThunk()(as);
  EXPECT_EQ(as.GetINDEX(-1), 1);
  ASSERT_NE(mdFindGlobal("IsMember"), nullptr);
}

}  // namespace
