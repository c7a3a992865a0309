// The platform's system bars (status and navigation bars on phones and tablets). A game
// asks for the immersive mode, bars hidden, and never waits for the answer. Desktop
// windows have no system bars: there the request is accepted and nothing changes. The
// call stays because the game's start-up asks for it, in its order, on every platform.
#pragma once

namespace engine {

inline void requestImmersiveSystemUi() {}

}  // namespace engine
