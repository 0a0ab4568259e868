// The BMP, PNG and GIF readers and the resampler of the picture fuzz target, compiled here
// so that they carry the fuzzer's instrumentation; these definitions take the place of
// the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
