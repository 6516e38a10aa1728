#include "obstacles/ObstacleTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/ObstacleScore.h"
#include "core/GamePool.h"
#include "core/TagReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "obstacles/Asteroid.h"
#include "obstacles/AsteroidCollision.h"
#include "obstacles/ComplexObstacle.h"
#include "obstacles/Crystal.h"
#include "obstacles/CrystalCollision.h"
#include "obstacles/DebrisBehaviour.h"
#include "obstacles/DebrisOwner.h"
#include "obstacles/HazardTemplates.h"
#include "obstacles/HitFlash.h"
#include "obstacles/ObstacleEffectTemplates.h"
#include "obstacles/ObstacleParts.h"
#include "obstacles/Probe.h"
#include "obstacles/ProbeCollision.h"
#include "obstacles/SimpleObstacle.h"

namespace Korvel {

namespace {

using engine::AsteroidSize;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Vec3;

enum class Family { Asteroid, Crystal, Probe };

// The authored values of one kind. A debris entry describes each piece of the set.
struct KindValues {
  ObstacleName name;
  Family family;
  float hitPoints;
  float damage;   // dealt to whatever it hits; crystals strike other obstacles with three times it
  float mass;     // heavier breaking obstacles pass less of their own speed on to their debris
  uint32_t seed;  // which generated model
};

// Bullets of the cannon deal 1 at the lowest power; the ship has 10 hit points and a reserve of 3.
constexpr KindValues kKinds[] = {
    {ObstacleName::Ast_S1, Family::Asteroid, 2, 2, 1, 11},
    {ObstacleName::Ast_M1, Family::Asteroid, 5, 3, 3, 23},
    {ObstacleName::Ast_M1_Debris, Family::Asteroid, 1, 1, 0.5f, 23},
    {ObstacleName::Ast_B1, Family::Asteroid, 10, 5, 8, 37},
    {ObstacleName::Ast_B1_Debris, Family::Asteroid, 2, 2, 1, 37},
    {ObstacleName::Crystal, Family::Crystal, 6, 3, 2, 41},
    {ObstacleName::Crystal_Debris, Family::Crystal, 2, 1, 0.5f, 43},
    {ObstacleName::Probe_Exploria, Family::Probe, 8, 4, 2, 0},
    {ObstacleName::Probe_CUE, Family::Probe, 12, 5, 3, 1},
};

MaterialPtr MakeRockMaterial() {
  auto m = std::make_shared<engine::Material>("Lit");
  static const engine::TexturePtr texture = engine::meshgen::RockTexture();
  m->SetTexture(texture);
  return m;
}

MaterialPtr MakeCrystalMaterial() {
  auto m = std::make_shared<engine::Material>("Lit");
  m->SetColor({0.6f, 0.9f, 1, 1});
  m->SetColor("_EmissionColor", {0.1f, 0.35f, 0.5f, 1});
  m->SetFloat("_GlowIntensity", 0.5f);
  return m;
}

MaterialPtr MakeProbeMaterial() {
  auto m = std::make_shared<engine::Material>("Lit");
  static const engine::TexturePtr texture = engine::meshgen::PanelTexture();
  m->SetTexture(texture);
  return m;
}

// Generated models are built once per process: they never change, and every game scene (and
// every test engine) shares them. Maps keep what they hold in place, so the references handed out
// stay good.
const MeshPtr& RockMesh(AsteroidSize size, uint32_t seed) {
  static std::map<std::pair<AsteroidSize, uint32_t>, MeshPtr> cache;
  auto [it, added] = cache.try_emplace({size, seed});
  if (added) it->second = engine::meshgen::Asteroid(size, seed);
  return it->second;
}

const std::vector<engine::DebrisPiece>& RockPieces(AsteroidSize size, uint32_t seed) {
  static std::map<std::pair<AsteroidSize, uint32_t>, std::vector<engine::DebrisPiece>> cache;
  auto [it, added] = cache.try_emplace({size, seed});
  if (added) it->second = engine::meshgen::AsteroidDebris(size, seed);
  return it->second;
}

const MeshPtr& CrystalMesh(uint32_t seed) {
  static std::map<uint32_t, MeshPtr> cache;
  auto [it, added] = cache.try_emplace(seed);
  if (added) it->second = engine::meshgen::Crystal(seed);
  return it->second;
}

const MeshPtr& ProbeMesh(int design) {
  static const MeshPtr designs[] = {engine::meshgen::Probe(0), engine::meshgen::Probe(1)};
  return designs[design == 0 ? 0 : 1];
}

// Widest horizontal extent of a mesh: what the catalog's width is matched to.
float Width(const engine::Mesh& mesh) {
  const Vec3 extent = mesh.boundsMax() - mesh.boundsMin();
  return std::max(extent.x, extent.z);
}

// The generated rock whose debris comes in this many pieces, or none.
bool RockForPieces(int pieces, uint32_t seed, AsteroidSize& size) {
  for (AsteroidSize s : {AsteroidSize::Small, AsteroidSize::Medium, AsteroidSize::Large})
    if (int(RockPieces(s, seed).size()) == pieces) {
      size = s;
      return true;
    }
  return false;
}

// Everything one template needs, worked out from the catalog before any instance is built.
struct Recipe {
  const KindValues* kind = nullptr;
  float width = 1;  // catalog width
  int score = 0;
  int forceDisableScore = 0;
  bool breaks = false;
  ObstacleName debrisName{};
  int pieces = 0;  // debris set: its pieces
  AsteroidSize rock = AsteroidSize::Small;
  uint32_t seed = 0;
  MaterialPtr material;
  bool visuals = true;
};

void AddModel(GameObject& root, const Recipe& r, const MeshPtr& mesh, float scale) {
  if (!r.visuals) return;
  GameObject& model = root.scene().CreateGameObject("Model", &root.transform());
  model.transform().SetLocalScale(Vec3(scale));
  model.AddComponent<engine::MeshFilter>().SetMesh(mesh);
  model.AddComponent<engine::MeshRenderer>().SetSharedMaterial(r.material);
}

// Debris pieces fly off slowly enough to stay on the screen for a second or two: a player who
// follows a kill up can still shoot them (at the component's default 15 they left the field before
// the cannon could turn to them, so no mission with breaking rocks could be finished whole).
constexpr float kDebrisSpeed = 8;

Obstacle& AddObstacleCore(GameObject& obj, const Recipe& r, float radius, bool complex) {
  ObstacleParts parts{r.kind->name, r.kind->hitPoints, r.kind->damage,      r.kind->mass,
                      radius,       r.score,           r.forceDisableScore, std::nullopt};
  if (complex) {
    parts.debrisName = r.debrisName;
    parts.minDebrisVelocity = kDebrisSpeed;
  }
  return AddObstacleParts(obj, parts);
}

template <class Contact>
Contact& AddContact(GameObject& obj, Health* health, Obstacle& obstacle) {
  auto& contact = obj.AddComponent<Contact>();
  contact.health = health;
  contact.obstacle = &obstacle;
  return contact;
}

// The kind behaviour and contact component of the family.
void AddFamilyParts(GameObject& obj, const Recipe& r, Obstacle& obstacle, bool piece = false) {
  Health* health = obj.GetComponent<Health>();
  if (r.visuals) obj.AddComponent<HitFlash>().health = health;
  const float effectScale = std::max(0.5f, r.width);
  switch (r.kind->family) {
    case Family::Asteroid: {
      auto& asteroid = obj.AddComponent<Asteroid>();
      asteroid.health = health;
      asteroid.explosionScale = effectScale;
      asteroid.trailScale = effectScale;
      asteroid.flameSize = effectScale;
      asteroid.electricSize = effectScale;
      // A whole medium or big rock bursting shakes the view a little; its pieces do not.
      if (!piece && r.width >= 2.5f) asteroid.shakeOnDeath = std::min(0.6f, 0.14f * r.width);
      AddContact<AsteroidCollision>(obj, health, obstacle).asteroid = &asteroid;
      break;
    }
    case Family::Crystal: {
      auto& crystal = obj.AddComponent<Crystal>();
      crystal.health = health;
      crystal.explosionScale = effectScale;
      crystal.trailScale = effectScale;
      AddContact<CrystalCollision>(obj, health, obstacle);
      break;
    }
    case Family::Probe: {
      auto& probe = obj.AddComponent<Probe>();
      probe.health = health;
      AddContact<ProbeCollision>(obj, health, obstacle);
      break;
    }
  }
}

void BuildWhole(GameObject& root, const Recipe& r) {
  Obstacle& obstacle = AddObstacleCore(root, r, 0.5f * r.width, r.breaks);
  AddFamilyParts(root, r, obstacle);
  switch (r.kind->family) {
    case Family::Asteroid:
      AddModel(root, r, RockMesh(r.rock, r.seed), r.width / (2 * engine::meshgen::AsteroidRadius(r.rock)));
      break;
    case Family::Crystal: {
      const MeshPtr& mesh = CrystalMesh(r.seed);
      AddModel(root, r, mesh, r.width / Width(*mesh));
      break;
    }
    case Family::Probe: {
      const MeshPtr& mesh = ProbeMesh(int(r.seed));
      AddModel(root, r, mesh, r.width / Width(*mesh));
      break;
    }
  }
}

// One piece of a debris set: an ordinary obstacle of the set's kind, solid for its first second.
GameObject& AddPiece(GameObject& set, const Recipe& r, int index, const Vec3& localPosition, float radius) {
  GameObject& piece = set.scene().CreateGameObject("Piece" + std::to_string(index), &set.transform());
  piece.transform().SetLocalPosition(localPosition);
  Obstacle& obstacle = AddObstacleCore(piece, r, radius, false);
  AddFamilyParts(piece, r, obstacle, true);
  auto& debris = piece.AddComponent<DebrisBehaviour>();
  debris.debrisCollider = piece.GetComponent<engine::SphereCollider>();
  return piece;
}

void BuildDebrisSet(GameObject& root, const Recipe& r) {
  auto& owner = root.AddComponent<DebrisOwner>();
  if (r.kind->family == Family::Asteroid) {
    // The pieces of the same rock the whole asteroid shows, each at its place in it.
    const float scale = r.width / (2 * engine::meshgen::AsteroidRadius(r.rock));
    const auto& pieces = RockPieces(r.rock, r.seed);
    // Each piece's volume is a sphere of its share of the rock: the wedges reach to the rock's
    // centre, so their bounds would make every piece as large as the whole.
    const float radius = 0.5f * r.width * std::cbrt(1.0f / float(std::max<size_t>(1, pieces.size())));
    for (size_t i = 0; i < pieces.size(); ++i) {
      GameObject& piece = AddPiece(root, r, int(i), pieces[i].offset * scale, radius);
      AddModel(piece, r, pieces[i].mesh, scale);
      owner.debris.push_back(&piece);
    }
    return;
  }
  // A crystal cluster breaks into smaller clusters set round its centre.
  const float pieceWidth = 0.5f * r.width;
  for (int i = 0; i < r.pieces; ++i) {
    const float angle = glm::radians(360.0f * float(i) / float(r.pieces));
    const Vec3 at = Vec3(std::sin(angle), 0, std::cos(angle)) * (0.3f * r.width);
    GameObject& piece = AddPiece(root, r, i, at, 0.5f * pieceWidth);
    const MeshPtr& mesh = CrystalMesh(r.seed + uint32_t(i));
    AddModel(piece, r, mesh, pieceWidth / Width(*mesh));
    owner.debris.push_back(&piece);
  }
}

// The model each family is drawn with when it does not break (or what it breaks into says
// nothing): small rocks for the small asteroid, and so on.
AsteroidSize NaturalRock(ObstacleName name) {
  switch (name) {
    case ObstacleName::Ast_M1:
    case ObstacleName::Ast_M1_Debris: return AsteroidSize::Medium;
    case ObstacleName::Ast_B1:
    case ObstacleName::Ast_B1_Debris: return AsteroidSize::Large;
    default: return AsteroidSize::Small;
  }
}

// Every kind's recipe from the catalog; a kind the catalog lacks is left out.
std::vector<Recipe> RecipesFromCatalog(const Content& content, bool visuals, bool& ok) {
  const MaterialPtr rock = MakeRockMaterial(), crystal = MakeCrystalMaterial(), probe = MakeProbeMaterial();
  std::vector<Recipe> recipes;
  for (const KindValues& kind : kKinds) {
    auto score = content.obstacleScores.find(kind.name);
    if (score == content.obstacleScores.end()) {
      engine::log::Error("obstacle templates: the obstacle catalog has no entry for ", EnumName(kind.name),
                         "; its pool is not registered");
      ok = false;
      continue;
    }
    Recipe r;
    r.kind = &kind;
    r.seed = kind.seed;
    r.visuals = visuals;
    r.rock = NaturalRock(kind.name);
    r.material = kind.family == Family::Asteroid ? rock : (kind.family == Family::Crystal ? crystal : probe);
    r.score = score->second.score;
    r.forceDisableScore = score->second.forceDisableScore;
    r.pieces = score->second.debrisPieces;
    if (score->second.debrisName) {
      r.breaks = true;
      r.debrisName = *score->second.debrisName;
    }
    for (const auto& data : content.obstaclesData->obstacleDatas)
      if (data.obstacleName == kind.name) r.width = data.obstacleSize;
    recipes.push_back(r);
  }
  return recipes;
}

// Rock debris comes in the piece counts of the generated models: the catalog's count picks the
// model of both the set and the asteroid that breaks into it, so the pieces rebuild that rock. A
// set no model fits is dropped (its kind set to none).
void MatchRocksToPieces(std::vector<Recipe>& recipes, bool& ok) {
  for (Recipe& r : recipes) {
    if (!r.kind || r.kind->family != Family::Asteroid || r.pieces <= 0) continue;
    AsteroidSize size;
    if (!RockForPieces(r.pieces, r.seed, size)) {
      engine::log::Error("obstacle templates: ", EnumName(r.kind->name), " has ", r.pieces,
                         " debrisPieces in the obstacle catalog, but no generated rock breaks into that many "
                         "pieces; its pool is not registered");
      r.kind = nullptr;
      ok = false;
      continue;
    }
    r.rock = size;
    for (Recipe& parent : recipes)
      if (parent.kind && parent.breaks && parent.debrisName == r.kind->name) {
        parent.rock = size;
        parent.seed = r.seed;
      }
  }
}

}  // namespace

bool RegisterObstacleTemplates(GamePool& pools, const Content& content, bool visuals) {
  bool ok = true;
  std::vector<Recipe> recipes = RecipesFromCatalog(content, visuals, ok);
  MatchRocksToPieces(recipes, ok);
  auto hasTemplate = [&](ObstacleName name) {
    for (const Recipe& r : recipes)
      if (r.kind && r.kind->name == name) return true;
    return false;
  };
  for (Recipe r : recipes) {
    if (!r.kind) continue;
    if (r.breaks && !hasTemplate(r.debrisName)) {
      engine::log::Error("obstacle templates: ", EnumName(r.kind->name), " breaks into ", EnumName(r.debrisName),
                         ", which has no template; it is registered without breaking");
      r.breaks = false;
      ok = false;
    }
    const bool isDebrisSet = r.pieces > 0;
    pools.obstacles.emplace_back(r.kind->name,
                                 engine::Template{EnumName(r.kind->name), [r, isDebrisSet](GameObject& root) {
                                                    if (isDebrisSet)
                                                      BuildDebrisSet(root, r);
                                                    else
                                                      BuildWhole(root, r);
                                                  }});
  }
  if (!AddHazardTemplates(pools, content, visuals)) ok = false;
  RegisterObstacleEffectTemplates(pools, visuals);
  return ok;
}

}  // namespace Korvel
