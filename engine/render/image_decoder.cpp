// The picture decoder's library (see image_decoder.h).
#include "image_decoder.h"

#include <SDL_image.h>

extern "C" SDL_Surface* orv_decode_image(const char* file) { return IMG_Load(file); }
