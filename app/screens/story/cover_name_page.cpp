/*
 * Asks for a name and passes it on through a confirming dialog. Enter in the field and the CONFIRM
 * button both lead to confirm(), which turns an empty text away or opens the dialog, whose OK
 * handler does the rest. The text lives in a state object shared with the field, so it survives
 * rebuilds of the page and can be read when the dialog needs it.
 */
#include "screens/story/cover_name_page.h"

#include "engine/ui/focus.h"
#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"

namespace orvanta {

using namespace engine::ui;

CoverNamePage::CoverNamePage(Ui& ui, GlobalMachine& machine, std::function<void()> confirmed,
                             std::function<void()> back)
    : ui_(ui), machine_(machine), confirmed_(std::move(confirmed)), back_(std::move(back)), fade_(fadeIn(ui)) {}

ViewPtr CoverNamePage::build() {
  const ButtonStyle action{.fontSize = 28};
  return fade(fade_, center(column({
                         text("input your name", {.size = 36}),
                         sized(std::nullopt, 18),
                         textField(name_, {.width = 300,
                                           .style = {.size = 24},
                                           .borderWidth = 1,
                                           .focusedBorderWidth = 3,
                                           .onSubmitted = [this](const std::string&) { confirm(); }}),
                         button(ButtonKind::text, "CONFIRM", [this] { confirm(); }, action),
                         sized(std::nullopt, 50),
                         goesBack(button(ButtonKind::text, "BACK", back_, action)),
                     })));
}

void CoverNamePage::confirm() {
  // Only a text of length zero is refused: a name of two spaces goes on to the dialog.
  if (name_->text().empty()) {
    ui_.showMessage("Please input a name");
    return;
  }
  // Only one question at a time, even when Enter and the button both ask.
  if (dialog_ && dialog_->isOpen()) return;
  dialog_ = ui_.showDialog([this] {
    return alertDialog({.title = "Your name is " + name_->text(),
                        .content = "You cannot edit this in the future",
                        .actions = {
                            button(ButtonKind::text, "OK",
                                   [this] {
                                     // Moving on retires this page: keep what is still needed.
                                     auto dialog = dialog_;
                                     auto& machine = machine_;
                                     // Copied before confirmed_() because name_ belongs to the
                                     // page being left.
                                     std::string name = name_->text();
                                     confirmed_();
                                     // Goes through the local handle, since dialog_ goes away with
                                     // the page that confirmed_() has just replaced.
                                     dialog->close();
                                     machine.add(GlobalEvent::name(std::move(name)));
                                   }),
                            goesBack(button(ButtonKind::text, "Cancel", [this] { dialog_->close(); })),
                        }});
  });
}

}  // namespace orvanta
