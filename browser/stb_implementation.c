/* Debian's stb comes as headers plus a shared library the web toolchain cannot link; the web build
   compiles the implementations of the parts the game uses from the same headers. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
/* stb_vorbis carries its implementation unless told otherwise. */
#include <stb_vorbis.h>
