/*
 * Declares the collision categories by playing a constant table from top to bottom into
 * CCollisionCategory. A row sets a category's default word, sets its word towards one other
 * category, or copies the words of one category to another. The result depends on the order of the
 * rows, because a copy takes what has been set up to that row and later changes to the source do
 * not reach the copy. prjRegisterCollisionCategories runs the table once and keeps no state
 * besides the flag that says so.
 */
#include "Game/Project/CollisionCategories.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"

namespace {

// The three kinds build on each other. A default covers the categories that have no pair word, a
// pair word overrides the default for one category, and inheriting gives a new category a starting
// set that later pairs adjust. For example "item" has HCF_COLLIDE as its default and HCF_NOTIFY |
// HCF_PASS towards "player"; "item_invisible" inherits both, and its own pair row then changes the
// word towards "player" to HCF_IGNORE.
enum ECollisionDeclaration : INDEX {
  CD_DEFAULT,  // the first category's word towards every category without a pair word
  CD_PAIR,     // the first category's word towards the second (one direction)
  CD_INHERIT,  // the second category takes the first's words as they are now
};

// One row of the table. Which fields count depends on the kind: a default has no second name and
// leaves it null, and an inheriting row does not use its word. The macros below fill the fields by
// position, so a change to their order here has to be made there too.
struct SCollisionDeclaration {
  ECollisionDeclaration cd_eKind;
  const char *cd_strFirst;
  const char *cd_strSecond;
  ULONG cd_ulWord;
};

constexpr ULONG I = HCF_IGNORE;
constexpr ULONG C = HCF_COLLIDE;
constexpr ULONG N = HCF_NOTIFY;
// Used without HCF_NOTIFY in the rows of "ghost_effector" towards bullets and projectiles, while
// "projectile_solid" and "projectile_bullet" answer it with both flags: the two directions of a
// pair may hold different words.
constexpr ULONG P = HCF_PASS;
// A word can combine flags. "detector", for example, ignores by default and has this word towards
// "character", so the characters named in its pair rows stand out from everything else.
constexpr ULONG NP = HCF_NOTIFY | HCF_PASS;  // detectors and touch fields

// The null second name is never turned into a category, because the loop below does not read it
// for this kind.
#define DEF(a, w) {CD_DEFAULT, a, nullptr, w}
// Sets one direction, a towards b. Where both sides need a word there are two rows, as for
// "corpse" and "barrier". With one row the other side keeps what it had: "item" has NP towards
// "player", while "player" towards "item" stays at the HCF_COLLIDE default it inherited from
// "character".
#define PAIR(a, b, w) {CD_PAIR, a, b, w}
// The new category comes second, the source first. In the table this row stands before the pair
// rows that set the new category apart, so that the copied words do not replace them; keep to that
// when adding a category.
#define INHERIT(old, nu) {CD_INHERIT, old, nu, 0}

// In order: a category named in a pair before its own line is made there
// without a default, which its own line then sets.
constexpr SCollisionDeclaration _acdDeclarations[] = {
  DEF("ignoreall", I),
  DEF("solid", C), PAIR("solid", "solid", I),
  DEF("nav_mesh_builder", I), PAIR("nav_mesh_builder", "solid", C), PAIR("nav_mesh_builder", "barrier", C),
  PAIR("nav_mesh_builder", "killer", C), PAIR("nav_mesh_builder", "fluid", C),
  DEF("barrier", I), PAIR("barrier", "nav_mesh_builder", C),
  DEF("custom_barrier", I),
  DEF("character", C), PAIR("character", "solid", N), PAIR("character", "barrier", N), PAIR("character", "prop", N),
  PAIR("character", "character", N), PAIR("character", "debris_with_all", N),
  DEF("prop", N),
  DEF("corpse", I), PAIR("corpse", "solid", N), PAIR("corpse", "prop", N), PAIR("corpse", "", C),
  PAIR("corpse", "barrier", C), PAIR("barrier", "corpse", C),
  INHERIT("corpse", "shootable corpse"),
  DEF("detector", I), PAIR("detector", "character", NP), PAIR("detector", "character_through_barrier", NP),
  PAIR("detector", "character_blocked_by_custom_barrier", NP),
  INHERIT("detector", "custom_detector"), PAIR("custom_detector", "prop", NP),
  INHERIT("detector", "killer"), PAIR("killer", "nav_mesh_builder", C),
  DEF("fluid", C), PAIR("fluid", "corpse", C), PAIR("fluid", "shootable corpse", C), PAIR("corpse", "fluid", C),
  PAIR("shootable corpse", "fluid", C), PAIR("debris_with_all", "fluid", C), PAIR("debris_with_solids", "fluid", C),
  DEF("bouncer", I), PAIR("bouncer", "item", NP), PAIR("bouncer", "prop", NP), PAIR("bouncer", "character", NP),
  DEF("bullet", C), PAIR("bullet", "item", I), PAIR("bullet", "corpse", I), PAIR("bullet", "debris_with_all", I),
  PAIR("shootable corpse", "bullet", C),
  DEF("shootable_ghost", I), PAIR("shootable_ghost", "bullet", C),
  INHERIT("solid", "shoot_trough_solid"), PAIR("shoot_trough_solid", "bullet", I),
  INHERIT("solid", "break_on_touch"), PAIR("break_on_touch", "character", NP),
  DEF("projectile_solid", N),
  DEF("spawn_capsule", N), PAIR("projectile_solid", "item", I),
  INHERIT("projectile_solid", "projectile_magic"), PAIR("projectile_magic", "projectile_magic", I),
  PAIR("projectile_magic", "projectile_solid", I), PAIR("projectile_magic", "bullet", I),
  INHERIT("projectile_solid", "projectile_bullet"), PAIR("projectile_bullet", "projectile_bullet", I),
  PAIR("projectile_solid", "character", NP), PAIR("projectile_magic", "character", NP),
  DEF("debris_with_all", N),
  DEF("debris_with_solids", I), PAIR("debris_with_solids", "solid", N), PAIR("debris_with_solids", "prop", N),
  INHERIT("bullet", "bullet_no_solids"), PAIR("bullet_no_solids", "solid", I), PAIR("bullet_no_solids", "prop", I),
  PAIR("bullet_no_solids", "shootable corpse", I),
  DEF("ghost_effector", I), PAIR("ghost_effector", "bullet", P), PAIR("ghost_effector", "bullet_no_solids", P),
  PAIR("ghost_effector", "projectile_bullet", P), PAIR("projectile_bullet", "ghost_effector", NP),
  PAIR("ghost_effector", "projectile_solid", P), PAIR("projectile_solid", "ghost_effector", NP),
  DEF("local_nav_feelers", I), PAIR("local_nav_feelers", "solid", C), PAIR("local_nav_feelers", "prop", C),
  DEF("range_damage_ray", I), PAIR("range_damage_ray", "solid", C), PAIR("range_damage_ray", "prop", C),
  DEF("character_sees_character", I), PAIR("character_sees_character", "solid", C),
  PAIR("character_sees_character", "prop", C),
  DEF("auto_aim_ray", I), PAIR("auto_aim_ray", "solid", C), PAIR("auto_aim_ray", "prop", C),
  DEF("camera_aim_ray", I), PAIR("camera_aim_ray", "character", C), PAIR("camera_aim_ray", "character_through_barrier", C),
  PAIR("camera_aim_ray", "character_blocked_by_custom_barrier", C), PAIR("camera_aim_ray", "solid", C),
  PAIR("camera_aim_ray", "prop", C),
  DEF("shadow", I), PAIR("shadow", "solid", C),
  DEF("psykick_projectile_deflection", I), PAIR("psykick_projectile_deflection", "projectile_solid", NP),
  PAIR("psykick_projectile_deflection", "projectile_bullet", NP),
  PAIR("psykick_projectile_deflection", "projectile_magic", NP),
  DEF("psykick_bullet_deflection", I), PAIR("psykick_bullet_deflection", "bullet", C),
  INHERIT("character", "psykick_collision_invulnerable"), PAIR("psykick_collision_invulnerable", "projectile_solid", I),
  PAIR("psykick_collision_invulnerable", "projectile_bullet", I),
  PAIR("psykick_collision_invulnerable", "projectile_magic", I), PAIR("psykick_collision_invulnerable", "bullet", I),
  PAIR("psykick_collision_invulnerable", "camera_aim_ray", I),
  DEF("puppet_navigation_feelers", I), PAIR("puppet_navigation_feelers", "solid", C),
  PAIR("puppet_navigation_feelers", "prop", C),
  INHERIT("character", "player"),
  DEF("playerdetector", I), PAIR("playerdetector", "player", NP), PAIR("player", "barrier", N),
  PAIR("barrier", "player", N),
  DEF("plasma_wall", NP), PAIR("plasma_wall", "player", N), PAIR("player", "plasma_wall", N),
  DEF("item", C), PAIR("item", "character", I), PAIR("item", "character_through_barrier", I),
  PAIR("item", "character_blocked_by_custom_barrier", I), PAIR("item", "player", NP),
  INHERIT("item", "item_invisible"), PAIR("item_invisible", "player", I),
  DEF("item_no_gravity", I), PAIR("item_no_gravity", "player", NP),
  INHERIT("character", "character_through_barrier"), PAIR("barrier", "character", C),
  DEF("block_characters", I), PAIR("block_characters", "character", N), PAIR("block_characters", "player", N),
  DEF("block_player", I), PAIR("block_player", "player", N),
  INHERIT("character", "character_blocked_by_custom_barrier"),
  PAIR("character_blocked_by_custom_barrier", "custom_barrier", N),
  PAIR("custom_barrier", "character_blocked_by_custom_barrier", C), PAIR("character_blocked_by_custom_barrier", "item", I),
  INHERIT("character", "character_ws"), PAIR("character_ws", "character_ws", I), PAIR("character_ws", "character", I),
  PAIR("character_ws", "player", I), PAIR("character_ws", "character_blocked_by_custom_barrier", I),
  PAIR("character_ws", "character_through_barrier", I),
  INHERIT("character_blocked_by_custom_barrier", "character_blocked_by_custom_barrier_ws"),
  PAIR("character_blocked_by_custom_barrier_ws", "character_blocked_by_custom_barrier_ws", I),
  PAIR("character_ws", "character_blocked_by_custom_barrier_ws", I),
  PAIR("character_blocked_by_custom_barrier_ws", "character_ws", I),
  PAIR("character_blocked_by_custom_barrier_ws", "player", I),
  PAIR("character_blocked_by_custom_barrier_ws", "character", I),
  PAIR("character_blocked_by_custom_barrier_ws", "character_blocked_by_custom_barrier", I),
  PAIR("character_blocked_by_custom_barrier_ws", "character_through_barrier", I),
  INHERIT("character_through_barrier", "character_through_barrier_ws"),
  PAIR("character_through_barrier_ws", "character_through_barrier_ws", I),
  PAIR("character_ws", "character_through_barrier_ws", I), PAIR("character_through_barrier_ws", "character_ws", I),
  PAIR("character_blocked_by_custom_barrier_ws", "character_through_barrier_ws", I),
  PAIR("character_through_barrier_ws", "character_blocked_by_custom_barrier_ws", I),
  PAIR("character_through_barrier_ws", "player", I), PAIR("character_through_barrier_ws", "character", I),
  PAIR("character_through_barrier_ws", "character_blocked_by_custom_barrier", I),
  PAIR("character_through_barrier_ws", "character_through_barrier", I),
  DEF("decal", I), PAIR("decal", "solid", C),
  INHERIT("playerdetector", "touchfieldplayersonly"),
  INHERIT("detector", "touchfield"), PAIR("touchfield", "projectile_solid", NP), PAIR("touchfield", "projectile_magic", NP),
  INHERIT("touchfieldplayersonly", "touchfieldplayersonly_blocknonplayers"),
  PAIR("touchfieldplayersonly_blocknonplayers", "projectile_solid", NP),
  PAIR("touchfieldplayersonly_blocknonplayers", "projectile_magic", NP),
  PAIR("projectile_solid", "touchfieldplayersonly_blocknonplayers", NP),
  PAIR("projectile_magic", "touchfieldplayersonly_blocknonplayers", NP),
  PAIR("touchfieldplayersonly_blocknonplayers", "character", C),
  INHERIT("touchfield", "touchfield_blocknonplayers"), PAIR("touchfield_blocknonplayers", "projectile_solid", NP),
  PAIR("touchfield_blocknonplayers", "projectile_magic", NP), PAIR("projectile_solid", "touchfield_blocknonplayers", NP),
  PAIR("projectile_magic", "touchfield_blocknonplayers", NP), PAIR("touchfield_blocknonplayers", "character", C),
  INHERIT("solid", "moving_brush"), PAIR("moving_brush", "player", N),
  DEF("twister", I), PAIR("twister", "projectile_solid", NP), PAIR("twister", "player", NP),
  PAIR("twister", "character", NP), PAIR("twister", "solid", C),
  INHERIT("character", "rezaradu"), PAIR("rezaradu", "bullet", I), PAIR("rezaradu", "twister", I),
  INHERIT("projectile_solid", "projectile_summoner"), PAIR("projectile_summoner", "projectile_summoner", I),
  INHERIT("projectile_solid", "projectile_flame"), PAIR("projectile_flame", "projectile_flame", I),
  PAIR("projectile_flame", "bullet", I), PAIR("projectile_flame", "character", NP),
  INHERIT("prop", "rolling_stone"), PAIR("rolling_stone", "item", I),
};

#undef DEF
#undef PAIR
#undef INHERIT

}  // namespace

// Has to run before anything relies on the relations, since the table sets them one by one and
// they are complete after the last row.
void prjRegisterCollisionCategories(void) {
  // Inherited words are those of their moment: a second pass would copy
  // words set after the first one's inheriting. The tables live for the run.
  static BOOL bDeclared = FALSE;
  // For example "projectile_bullet" inherits from "projectile_solid" before that one gets NP
  // towards "character", and so keeps the default N there. A second pass would find the NP already
  // set and copy it.
  if (bDeclared) return;
  bDeclared = TRUE;
  // The array order is the order of declaration, so moving a row can change the outcome without
  // any error. "projectile_summoner" inherits from "projectile_solid" after its "character" pair
  // and gets NP, unlike "projectile_bullet", which inherits before it.
  for (const SCollisionDeclaration &cd : _acdDeclarations) {
    // The first name is filled in for all three kinds, so it is resolved here; the second is
    // resolved inside the cases that have one.
    const CCollisionCategory caFirst(cd.cd_strFirst);
    switch (cd.cd_eKind) {
      case CD_DEFAULT:
        // Sets the word for categories without a pair word: after DEF("item", C), "item" has
        // HCF_COLLIDE towards "bullet", as the pair row of "bullet" and "item" sets the other
        // direction.
        CCollisionCategory::SetDefaultRelation(caFirst, cd.cd_ulWord);
        break;
      case CD_PAIR:
        // Replaces an inherited word as well: "rezaradu" takes over the HCF_COLLIDE default of
        // "character" and is then set to HCF_IGNORE towards "bullet".
        CCollisionCategory::SetRelation(caFirst, CCollisionCategory(cd.cd_strSecond), cd.cd_ulWord);
        break;
      case CD_INHERIT:
        // A copy of the moment, not a link between the two: a word that both should have later
        // needs a row for each, as with "projectile_solid" and "projectile_magic" towards
        // "character".
        CCollisionCategory::CopyRelations(caFirst, CCollisionCategory(cd.cd_strSecond));
        break;
    }
  }
}
