// What the images ask of the library that decodes pictures (SDL_image, and the format
// libraries it pulls in), which lives in a library of its own beside the engine's, opened
// for the first picture that is not kept decoded (see Images::load): the cover, kept
// decoded, shows without it, and the game's start waits for none of those libraries.
#pragma once

struct SDL_Surface;

namespace engine {

// What the decoder library exports, under the name below: the picture in the file, or null
// with SDL's error telling why.
using DecodeImage = SDL_Surface* (*)(const char* file);
inline constexpr const char* kDecodeImage = "orv_decode_image";

}  // namespace engine
