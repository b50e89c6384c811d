// The glTF loader's code for the web build (Debian builds it as a shared library natively). Images
// are decoded by the stb_image the web build already compiles; nothing is written.
#define TINYGLTF_IMPLEMENTATION
#ifndef TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#endif
#include <tiny_gltf.h>
