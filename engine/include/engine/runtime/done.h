// Done: what a task or an operation yields when success is all there is to say, so it can
// travel as Result<Done> / Task<Done> like any other value.
#pragma once

namespace engine {

struct Done {};

}  // namespace engine
