#pragma once
// The expedition chosen to play, as the mission controller sets it before switching into an
// expedition. The expedition catalog and contracts come with the expeditions.
namespace Korvel {

class ExpeditionManager {
 public:
  static void SelectExepedition(int id) {
    selected_ = id;
    contract_ = -1;
  }
  static void SelectFirstContract() { contract_ = 0; }
  static int Selected() { return selected_; }
  static int SelectedContract() { return contract_; }

 private:
  static inline int selected_ = -1;
  static inline int contract_ = -1;
};

}  // namespace Korvel
