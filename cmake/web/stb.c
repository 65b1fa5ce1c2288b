// stb's implementations for the web build (on the desktop they come from Debian's libstb.so): the image
// writer for screenshots and the Vorbis decoder for sound clips.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_vorbis.h>
