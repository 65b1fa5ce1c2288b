// stb_image_write's implementation for the web build (on the desktop it comes from Debian's libstb.so).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
