#pragma once
// The library identity the save files record for the game's record classes. Fixed: files written
// by earlier builds name it, and a .NET reader resolves the classes through it.
namespace Korvel {

inline constexpr const char* kSaveAssembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace Korvel
