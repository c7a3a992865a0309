// CoverNamePage: the player types a name and confirms it in a dialog.
//
// An empty name only brings up "Please input a name". Otherwise the dialog asks once
// more; "OK" moves on to the difficulty page and then sends GlobalEvent.name with the text
// exactly as typed, "Cancel" leaves the page as it was. The field starts empty every time
// the page is entered.
#pragma once

#include <functional>
#include <memory>

#include "core/global_machine.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/text_field.h"
#include "screens/story/cover_frame.h"

namespace orvanta {

class CoverNamePage final : public CoverSubpage {
 public:
  CoverNamePage(engine::ui::Ui& ui, GlobalMachine& machine, std::function<void()> confirmed,
                std::function<void()> back);
  engine::ui::ViewPtr build() override;
  void back() override { back_(); }

 private:
  void confirm();

  engine::ui::Ui& ui_;
  GlobalMachine& machine_;
  std::function<void()> confirmed_, back_;
  std::shared_ptr<engine::ui::Animation> fade_;
  std::shared_ptr<engine::ui::TextFieldState> name_ = std::make_shared<engine::ui::TextFieldState>();
  engine::ui::DialogHandle dialog_;
};

}  // namespace orvanta
