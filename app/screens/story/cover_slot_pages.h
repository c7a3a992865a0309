// CoverSavePage and CoverLoadPage: the three save slots, read from the save repository
// every time the page is laid out, and "Back".
//
// The saves are opened in the background when the game starts. Until they are open the
// pages say so instead of showing slots, and show them as soon as the saves say so; if they
// could not be opened (another copy of the game holds them, the folder cannot be written)
// the pages say that, with the reason, and offer only "Back", so nothing is shown as empty
// that is not and nothing is written over.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/global_machine.h"
#include "engine/state/subscription.h"
#include "engine/ui/dialogs.h"
#include "screens/story/cover_frame.h"
#include "store/save_repo.h"

namespace orvanta {

// The layout both pages share: title, slot cards, "Back".
class CoverSlotList {
 public:
  using SlotTapped = std::function<void(int position, const std::optional<GameContent>& game)>;

  static constexpr int slotCount = 3;
  static constexpr const char* opening = "Opening your saved games...";
  static constexpr const char* unavailable = "Your saved games could not be opened.";

  CoverSlotList(engine::ui::Ui& ui, SaveRepo& saves, std::string title, SlotTapped tapped, std::function<void()> back);
  CoverSlotList(const CoverSlotList&) = delete;
  CoverSlotList& operator=(const CoverSlotList&) = delete;

  engine::ui::ViewPtr build();

 private:
  engine::ui::ViewPtr slotCard(int position, float width, float h);
  engine::ui::ViewPtr notice(float width, float h) const;

  engine::ui::Ui& ui_;
  SaveRepo& saves_;
  std::string title_;
  SlotTapped tapped_;
  std::function<void()> back_;
  engine::Subscription watch_;
};

class CoverSavePage final : public CoverSubpage {
 public:
  CoverSavePage(engine::ui::Ui& ui, GlobalMachine& machine, SaveRepo& saves, std::function<void()> back);
  engine::ui::ViewPtr build() override { return list_.build(); }
  void back() override { back_(); }

 private:
  void chosen(int position, const std::optional<GameContent>& game);

  engine::ui::Ui& ui_;
  GlobalMachine& machine_;
  std::function<void()> back_;
  CoverSlotList list_;
  engine::ui::DialogHandle dialog_;
};

class CoverLoadPage final : public CoverSubpage {
 public:
  CoverLoadPage(engine::ui::Ui& ui, GlobalMachine& machine, SaveRepo& saves, std::function<void()> back);
  engine::ui::ViewPtr build() override { return list_.build(); }
  void back() override { back_(); }

 private:
  std::function<void()> back_;
  CoverSlotList list_;
};

}  // namespace orvanta
