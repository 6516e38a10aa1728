/*
 * Defines the keys that tie authored pools, waves and catalogs together, with a text table for
 * each list. Being separate types, they also select the matching overload of GamePool::Find, so
 * equal numbers in two lists never mix.
 */
#pragma once
// The four name lists of the pools. The numbers are stored in authored data and must not change.
#include "core/EnumText.h"

namespace Korvel {

enum class ProjectileName { Laser = 0, Missile_Standard = 1 };

// EnergyExplosion is 4 here and 1 in EffectName; the two name entries in different pools.
enum class VFXName {
  LaserImpact = 0,
  AsteroidTrail = 1,
  AsteroidExplosion = 2,
  AsteroidFlame = 3,
  EnergyExplosion = 4,
  CrystalExplosion = 5,
  CrystalTrail = 6,
  ProbeExplosion = 7,
  MissileTrail = 8,
};

// Also the key of the obstacle catalog, so a new kind needs a record there as well as a pool.
enum class ObstacleName {
  Ast_S1 = 0,
  Ast_M1 = 1,
  Ast_M1_Debris = 2,
  Ast_B1 = 3,
  Ast_B1_Debris = 4,
  Cloud_Electric = 5,
  Energy_Particle = 6,
  Crystal = 7,
  Crystal_Debris = 8,
  Probe_Exploria = 9,
  Probe_CUE = 10,
};

enum class EffectName {
  Wave = 0,
  EnergyExplosion = 1,
  BurnFlame = 2,
  Electric = 3,
  ElectricDamage = 4,
  MissileExplosion = 5
};

// The tables follow their enums' order, from 0 without gaps. A new value needs its text at the
// same place and a larger array size; a size raised without a text leaves a null pointer at the
// end.
template <>
struct EnumNames<ProjectileName> {
  static constexpr std::array<const char*, 2> names{"Laser", "Missile_Standard"};
};
template <>
struct EnumNames<VFXName> {
  static constexpr std::array<const char*, 9> names{"LaserImpact",   "AsteroidTrail",   "AsteroidExplosion",
                                                    "AsteroidFlame", "EnergyExplosion", "CrystalExplosion",
                                                    "CrystalTrail",  "ProbeExplosion",  "MissileTrail"};
};
template <>
struct EnumNames<ObstacleName> {
  static constexpr std::array<const char*, 11> names{"Ast_S1",         "Ast_M1",         "Ast_M1_Debris",   "Ast_B1",
                                                     "Ast_B1_Debris",  "Cloud_Electric", "Energy_Particle", "Crystal",
                                                     "Crystal_Debris", "Probe_Exploria", "Probe_CUE"};
};
template <>
struct EnumNames<EffectName> {
  static constexpr std::array<const char*, 6> names{"Wave",     "EnergyExplosion", "BurnFlame",
                                                    "Electric", "ElectricDamage",  "MissileExplosion"};
};

}  // namespace Korvel
