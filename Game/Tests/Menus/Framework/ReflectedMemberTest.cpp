// Widget members found through the reflection by their name and type.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Menus/Framework/Services/ReflectedMember.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include <memory>

namespace {

// Looks widget members up by name and type and tests class membership, both through the reflection
// data that the base fixture's types provide. The widgets are real objects, so a found member can
// be compared with the address of the field itself.
class ReflectedMember : public GameTypesFixture {};

TEST_F(ReflectedMember, AMemberIsFoundInTheClassOrItsBasesOnlyWithItsOwnType) {
  std::unique_ptr<CLabelWidget> plbl(new CLabelWidget);
  std::unique_ptr<CButtonWidget> pbw(new CButtonWidget);
  const struct {
    CWidget *pwid;
    const char *strMember, *strType;
    const void *pvExpected;
  } acases[] = {
    {plbl.get(), "wid_fFontSize", "FLOAT", &plbl->wid_fFontSize},
    {plbl.get(), "wid_boxTitle", "Box2f", &plbl->wid_boxTitle},
    {pbw.get(), "wid_fFontSize", "FLOAT", &pbw->wid_fFontSize},
    // A member of the base.
    {pbw.get(), "wid_vPhysicalOffset", "Vector2f", &pbw->wid_vPhysicalOffset},
    // Another type, another class's member, no member, no widget.
    {plbl.get(), "wid_fFontSize", "INDEX", nullptr},
    {pbw.get(), "wid_mtxtTitle", "CMenuText", nullptr},
    {plbl.get(), "wid_fNoSuchMember", "FLOAT", nullptr},
    {nullptr, "wid_fFontSize", "FLOAT", nullptr},
  };
  for (const auto &c : acases) {
    // Compares addresses inside the live widget; null is expected whenever the name, the type or
    // the widget does not fit.
    EXPECT_EQ(widFindMember(c.pwid, IDENT(c.strMember), IDENT(c.strType)), c.pvExpected)
      << c.strMember << " as " << c.strType;
  }
}

TEST_F(ReflectedMember, AWidgetIsOfItsClassAndOfEveryClassItDerivesFrom) {
  std::unique_ptr<CLabelWidget> plbl(new CLabelWidget);
  EXPECT_TRUE(widIsOfClass(plbl.get(), IDENT("CLabelWidget")));
  EXPECT_TRUE(widIsOfClass(plbl.get(), IDENT("CWidget")));
  EXPECT_FALSE(widIsOfClass(plbl.get(), IDENT("CButtonWidget")));
  // An empty name must fit no class, just as a null widget below must be of no class, even the
  // common base.
  EXPECT_FALSE(widIsOfClass(plbl.get(), IDENT()));
  EXPECT_FALSE(widIsOfClass(nullptr, IDENT("CWidget")));
}

}  // namespace
