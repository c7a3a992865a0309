/*
 * Copies the entry arguments into a service that find<ArgsEcho>() can return.
 */
#include "embed/test_app.h"

#include <memory>

#include "engine/embed/app.h"

extern "C" void test_app_main(engine::EntryContext& context) {
  auto echo = std::make_unique<engine::testing_app::ArgsEcho>();
  // Filled first: the move below leaves echo null.
  echo->arguments = context.arguments;
  (void)context.services.provide<engine::testing_app::ArgsEcho>("test_app", std::move(echo));
}
